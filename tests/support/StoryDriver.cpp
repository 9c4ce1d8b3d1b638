#include "tests/support/StoryDriver.h"

#include "engine/app/Engine.h"
#include "engine/input/InputState.h"
#include "engine/time/Time.h"
#include "story/DialogueManager.h"

bool StepThroughStory(engine::Engine& engine, const std::function<bool()>& done, double seconds) {
    double until = engine::Time::UnscaledTime() + seconds;
    int frame = 0;
    while (!done()) {
        if (engine::Time::UnscaledTime() > until) return false;
        DialogueManager* box = DialogueManager::Instance();
        // Off the pond and clear of every HUD button, so the click can only reach the box.
        if (box && box->isCutsceneActive && ++frame % 6 == 0 && engine.Input().Injector().Idle())
            engine.Input().Injector().Click({24.0f, 1060.0f});
        engine.StepFrames(1);
    }
    return true;
}
