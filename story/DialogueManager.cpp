#include "story/DialogueManager.h"

void DialogueManager::Awake() { ClaimInstance(/*persistent=*/false); }
