#pragma once
// The title scene "MainMenu": a lake at the edge of the cove with fish going
// by, the game's name, and the title menu with its popup, credits and the
// cloud-save conflict prompt.

namespace engine {
class Scene;
}

namespace brindlecove {

void BuildMainMenuContents(engine::Scene& scene);

}  // namespace brindlecove
