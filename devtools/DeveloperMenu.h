#pragma once
// The developer tools of a development build: the ImGui pass over every
// scene with the debug overlays, and the developer menu that switches them,
// edits the developer settings, jumps to a zone and runs the arithmetic
// checks. F8 shows or hides the overlays, F9 opens or closes the menu (the
// game itself uses no function key). Lives across scene loads.
#include <functional>
#include <memory>

#include "engine/event/Event.h"
#include "engine/input/InputState.h"
#include "engine/object/Ref.h"
#include "engine/object/SingleInstance.h"

class DebugOverlayUI;
class FPSCounterTMP;
class ImGuiLayer;
class ZoneData;

namespace engine {
class Renderer;
}

class DeveloperMenu : public engine::SingleInstance<DeveloperMenu> {
public:
    static constexpr engine::Key OverlaysKey = engine::Key::F8;
    static constexpr engine::Key MenuKey = engine::Key::F9;
    // Above every interface canvas.
    static constexpr int OverlayOrder = 100000;

    bool showPlayTime = false;
    bool showFps = false;
    bool showFishingOdds = false;
    bool menuOpen = false;
    int rarityCheckLevel = 1;

    engine::Ref<DebugOverlayUI> debugOverlay;
    engine::Ref<FPSCounterTMP> fpsCounter;
    // Travels to a zone's fishing scene (the app sets it; the jump is offered only with it).
    std::function<void(ZoneData*)> travelToZone;

    DeveloperMenu();
    ~DeveloperMenu() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    bool OverlaysShown() const { return showPlayTime || showFps || showFishingOdds; }
    void SetOverlaysShown(bool shown);
    // Travels to the zone of the developer settings' jump target; false when none is set or found.
    bool JumpToTarget();
    // Plays out the rest of the fishing day at once; false outside the fishing scene.
    bool SimulateDay();
    // Opens the money graph on the newest economy log; false when there is none.
    bool OpenMoneyGraph();
    // The pass itself: overlays, then the menu (an ImGui frame is current).
    void OnGUI();
    ImGuiLayer& Gui() { return *gui_; }

private:
    void Draw(engine::Renderer& renderer);
    void DrawMenu();

    std::unique_ptr<ImGuiLayer> gui_;
    engine::Subscription drawer_;
};
