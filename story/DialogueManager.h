#pragma once
// Typed dialogue, so far only the flag the fishing loop reads and the end event.
#include "engine/event/Event.h"
#include "engine/object/SingleInstance.h"

class DialogueManager : public engine::SingleInstance<DialogueManager> {
public:
    // True while a dialogue sequence is on screen; casts, pans and the idle hint wait.
    bool isCutsceneActive = false;

    static inline engine::Event<> OnDialogueEnd;

    void Awake() override;
};
