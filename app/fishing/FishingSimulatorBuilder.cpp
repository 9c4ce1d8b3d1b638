/*
 * Builds the day simulator and, when the start flag is set, adds a behaviour that runs it
 * unattended. That run waits one frame, simulates the day, prints the report, waits for the
 * end-of-day sale and then quits the application. The flag is read while the scene is being built,
 * so it has to be set before BuildFishingSimulator is called.
 */
#include "app/fishing/FishingSimulatorBuilder.h"

#include <iostream>
#include <string>

#include "app/LoopUiKit.h"
#include "core/PlayerManager.h"
#include "devtools/FishingSimulator.h"
#include "engine/app/Application.h"
#include "engine/object/Object.h"
#include "engine/routine/Routine.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "ui/EndOfDayPanel.h"

namespace brindlecove {
namespace {

bool gSimulateOnStart = false;
// The end-of-day panel counts the sale up in a few seconds; a stuck one does not hold the run.
constexpr double kSaleTimeout = 60.0;

class DaySimulationRun : public engine::Behaviour {
public:
    engine::Ref<FishingSimulator> simulator;
    void Start() override { StartRoutine(Run()); }

private:
    engine::Routine Run() {
        // The day starts on the scene's first frame.
        co_await engine::NextFrame();
        if (FishingSimulator* sim = simulator.Get()) {
            sim->SimulateDay();
            // The log's rich-text tags mean nothing on a terminal.
            for (const std::string& line : sim->lastReport) std::cout << engine::StripRichText(line) << "\n";
            std::cout.flush();
        }
        // With no simulator the reference stays empty, sold() is true at once and the run goes
        // straight to quitting.
        engine::Ref<PlayerManager> day = simulator ? simulator->playerManager : engine::Ref<PlayerManager>{};
        // The sale counts as done once the return button is active in the hierarchy. The panel is
        // looked up afresh on each call, and a missing one counts as done, since there is nothing
        // to wait for.
        auto sold = [day] {
            EndOfDayPanel* panel = day ? dynamic_cast<EndOfDayPanel*>(day->endOfDayPanel.Get()) : nullptr;
            engine::Button* done = panel ? panel->returnToMenuButton.Get() : nullptr;
            return !panel || (done && done->gameObject()->ActiveInHierarchy());
        };
        // Unscaled time keeps the limit at 60 real seconds even if the game clock is slowed or
        // paused.
        co_await engine::WaitUntil(sold, kSaleTimeout, /*unscaledTimeout=*/true);
        // The wait ends on success and on timeout alike, so the condition is tested again to tell
        // them apart.
        if (!sold())
            std::cout << "The end-of-day sale did not finish within " << kSaleTimeout
                      << " s (a story scene holds the day); the catch was not sold.\n";
        engine::Application::Instance().Quit();
    }
};

}  // namespace

void SetSimulateDayOnStart(bool on) { gSimulateOnStart = on; }

FishingSimulator* BuildFishingSimulator(engine::GameObject* managers, PlayerManager& day) {
    engine::GameObject* go = kit::Create("FishingSimulator", managers);
    auto* simulator = go->AddComponent<FishingSimulator>();
    simulator->playerManager = engine::Ref<PlayerManager>(&day);
    if (gSimulateOnStart) go->AddComponent<DaySimulationRun>()->simulator = engine::Ref<FishingSimulator>(simulator);
    return simulator;
}

}  // namespace brindlecove
