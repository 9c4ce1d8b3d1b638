#pragma once
// Typed dialogue as the fishing loop and the pause menu see it: the flag the
// fishing loop reads, the end event and the pause menu's hold.
#include "engine/event/Event.h"
#include "engine/object/SingleInstance.h"

struct DialogueSequenceSO;

class DialogueManager : public engine::SingleInstance<DialogueManager> {
public:
    // True while a dialogue sequence is on screen; casts, pans and the idle hint wait.
    bool isCutsceneActive = false;

    static inline engine::Event<> OnDialogueEnd;

    void Awake() override;

    // Opens the box on the sequence's first line; OnDialogueEnd is raised when
    // it closes. Waiters subscribe first, then call this.
    void ShowDialogue(const DialogueSequenceSO* sequence);

    // The pause menu holds the box while it is open: no input, printing frozen.
    void PauseDialogue() { _isPausedByMenu = true; }
    void UnpauseDialogue() { _isPausedByMenu = false; }
    bool IsPausedByMenu() const { return _isPausedByMenu; }

private:
    bool _isPausedByMenu = false;
};
