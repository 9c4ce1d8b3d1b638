#pragma once

namespace brindlecove {

// Connects the model's hooks and events to the screens, sound, story and
// platform services that answer them. Safe to repeat: each call replaces the
// connections of the one before, so every new engine is wired exactly once.
void WireGameHooks();

}  // namespace brindlecove
