#pragma once
// The interface that lives for the whole run: the scene curtain, the pause
// menu with its on-screen button, the settings panel shared by the title and
// the pause menu, the notice that progress cannot be saved, the cursor and the
// cloud-save service. Built once, before
// the first scene loads, right after the stored device settings are applied.
// Also the look of the welcome-back panel, built when the game manager opens one.
#include <string>

class WelcomeBackPanel;

namespace brindlecove {

// The start-up hook, before any scene exists: the stored frame rate and
// language, and the version overlay over every screen.
void ApplyStartupSettings();
// Creates what is missing of the persistent interface; later calls do nothing.
// The cloud save lives in `cloudDir` when one is given; else the store is never ready.
void EnsurePersistentInterface(const std::string& cloudDir = {});
// The welcome-back panel's widgets on a root canvas of its own, above the
// scene's screens and below the pause menu; kept across scene loads.
WelcomeBackPanel* BuildWelcomeBackPanel(const std::string& objectName);

}  // namespace brindlecove
