#include "story/KrakenEventManager.h"

void KrakenEventManager::Awake() { ClaimInstance(/*persistent=*/false); }
