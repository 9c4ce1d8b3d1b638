#pragma once
// The conversation box of a scene: a dimmed backdrop, a paper card with the
// speaker's round portrait, a wooden name plate, the typed line and a
// pulsing "go on" arrow, drawn over the scene's own screens and under the
// pause menu.
class DialogueManager;

namespace brindlecove {

// Builds the box and its DialogueManager, awake and closed.
DialogueManager* BuildDialogueBox();

}  // namespace brindlecove
