#pragma once
// Typed dialogue as the fishing loop and the pause menu see it: the flag the
// fishing loop reads, the end event and the pause menu's hold.
#include "engine/event/Event.h"
#include "engine/object/SingleInstance.h"

class DialogueManager : public engine::SingleInstance<DialogueManager> {
public:
    // True while a dialogue sequence is on screen; casts, pans and the idle hint wait.
    bool isCutsceneActive = false;

    static inline engine::Event<> OnDialogueEnd;

    void Awake() override;

    // The pause menu holds the box while it is open: no input, printing frozen.
    void PauseDialogue() { _isPausedByMenu = true; }
    void UnpauseDialogue() { _isPausedByMenu = false; }
    bool IsPausedByMenu() const { return _isPausedByMenu; }

private:
    bool _isPausedByMenu = false;
};
