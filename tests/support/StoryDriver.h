#pragma once
// Plays through the story's dialogues the way a player does: steps frames
// and, while a dialogue box is up, clicks it on. Holds whether a dialogue
// closes at once or waits for clicks.
#include <functional>

namespace engine {
class Engine;
}

// Steps until `done` holds, clicking through dialogues; false after `seconds`
// of unscaled time (a dialogue may stop game time).
bool StepThroughStory(engine::Engine& engine, const std::function<bool()>& done, double seconds);
