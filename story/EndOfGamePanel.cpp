#include "story/EndOfGamePanel.h"

// The flag is static; a panel that goes with its scene must not leave fishing frozen.
void EndOfGamePanel::OnDestroy() { IsVisible = false; }
