#pragma once
// The scene's one shared hover tooltip (SimpleTooltip): a small card with an
// optional gold header over its text, sized to what it shows, drawn above the
// rest of the canvas it is placed on.
namespace engine {
class GameObject;
}
class SimpleTooltip;

namespace brindlecove {

// Builds the tooltip as a direct child of `canvasRoot` (a root canvas), which
// it is placed in and projected through.
SimpleTooltip* BuildSharedTooltip(engine::GameObject* canvasRoot);

}  // namespace brindlecove
