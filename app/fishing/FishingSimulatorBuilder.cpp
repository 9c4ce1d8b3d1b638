#include "app/fishing/FishingSimulatorBuilder.h"

#include <iostream>
#include <string>
#include <string_view>

#include "app/LoopUiKit.h"
#include "core/PlayerManager.h"
#include "devtools/FishingSimulator.h"
#include "engine/app/Application.h"
#include "engine/object/Object.h"
#include "engine/object/World.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "ui/EndOfDayPanel.h"

namespace brindlecove {
namespace {

bool gSimulateOnStart = false;
// The end-of-day panel counts the sale up in a few seconds; a stuck one does not hold the run.
constexpr double kSaleTimeout = 60.0;

// The log's rich-text tags mean nothing on a terminal.
std::string PlainText(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            std::size_t close = text.find('>', i);
            std::string_view tag = close == std::string_view::npos ? std::string_view{} : text.substr(i + 1, close - i - 1);
            if (!tag.empty() && tag.find_first_of("< ") == std::string_view::npos) {
                i = close;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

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
            for (const std::string& line : sim->lastReport) std::cout << PlainText(line) << "\n";
            std::cout.flush();
        }
        auto sold = [] {
            EndOfDayPanel* panel = engine::World::Instance().FindObjectOfType<EndOfDayPanel>(true);
            engine::Button* done = panel ? panel->returnToMenuButton.Get() : nullptr;
            return !panel || (done && done->gameObject()->ActiveInHierarchy());
        };
        co_await engine::WaitUntil(sold, kSaleTimeout, /*unscaledTimeout=*/true);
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
