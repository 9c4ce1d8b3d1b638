#include "story/DialogueManager.h"

void DialogueManager::Awake() { ClaimInstance(/*persistent=*/false); }

void DialogueManager::ShowDialogue(const DialogueSequenceSO* sequence) {
    if (!sequence) return;
    // No box is placed yet: the conversation ends at once so its waiters go on.
    OnDialogueEnd.Invoke();
}
