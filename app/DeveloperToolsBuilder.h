#pragma once
// The developer tools of a development build: the persistent developer menu
// with its overlays, and the fishing scene's odds box.
namespace engine {
class GameObject;
}

namespace brindlecove {

// Creates the developer menu with the version, play-time and frame-rate
// overlays once per engine, in a development build only; `showOverlays`
// starts with the overlays on (--debug-overlays).
void EnsureDeveloperTools(bool showOverlays = false);
// The live catch odds box under `root` of the fishing scene, in a development build.
void BuildFishingOddsDisplay(engine::GameObject* root);

}  // namespace brindlecove
