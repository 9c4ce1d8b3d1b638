#pragma once
// The story's two waits: a dialogue shown and waited for, and a timeline
// played as a one-phase cutscene and waited for. Each is skipped when what it
// needs is missing.
#include <memory>

#include "engine/object/Object.h"

struct DialogueSequenceSO;
namespace engine {
struct TimelineAsset;
}

// Shows `dialogue` in the scene's box and waits for its end; `owner` holds the end listener.
engine::Routine ShowDialogueAndWait(const engine::Behaviour& owner, const DialogueSequenceSO* dialogue);
// Plays `timeline` as one skippable phase that blocks fishing behind cinematic bars, and waits until no cutscene plays.
engine::Routine PlayTimelineAndWait(std::shared_ptr<const engine::TimelineAsset> timeline);
