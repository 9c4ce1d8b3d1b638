#pragma once
// The hub "MenuScene" builder: the sea behind everything, one panel per hub
// tab filled by that tab's builder (app/hub/), the top bar, and the hub
// controller wired to them.
namespace engine {
class Scene;
}

namespace brindlecove {

void BuildMenuSceneContents(engine::Scene& scene);

}  // namespace brindlecove
