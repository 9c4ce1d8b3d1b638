#include "story/StoryWaits.h"

#include "story/CutsceneManager.h"
#include "story/DialogueManager.h"

engine::Routine ShowDialogueAndWait(const engine::Behaviour& owner, const DialogueSequenceSO* dialogue) {
    DialogueManager* box = DialogueManager::Instance();
    if (!dialogue || !box) co_return;
    // The box announces an end twice (its close begins, then it is gone): the
    // one before must be quite gone, or its last word would end this one too.
    engine::Ref<DialogueManager> shown(box);
    co_await engine::WaitUntil([shown] { return !shown || !shown->isCutsceneActive; });
    if (!shown) co_return;
    bool done = false;
    engine::Subscription ended = DialogueManager::OnDialogueEnd.Add(owner.Handle(), [&done] { done = true; });
    shown->ShowDialogue(dialogue);
    co_await engine::WaitUntil([&done] { return done; });
}

engine::Routine PlayTimelineAndWait(std::shared_ptr<const engine::TimelineAsset> timeline) {
    CutsceneManager* cutscenes = CutsceneManager::Instance();
    if (!timeline || !cutscenes) co_return;
    CutsceneEntry entry;
    entry.timelineAsset = std::move(timeline);
    entry.playOnce = false;
    entry.skippable = true;
    entry.blockFishing = true;
    entry.hideUI = true;
    entry.showCinematicBars = true;
    entry.stopDirectorOnComplete = true;
    cutscenes->PlayCutscene({entry});
    co_await engine::WaitUntil([] {
        CutsceneManager* c = CutsceneManager::Instance();
        return !c || !c->IsCutsceneActive();
    });
}
