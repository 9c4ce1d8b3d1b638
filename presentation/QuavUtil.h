#pragma once
// The maker's small utility kit, shared by the rest of the game.
#include <string>
#include <string_view>

#include "engine/object/Object.h"

namespace Quav {

class QuavUtil {
public:
    static constexpr const char* LocalizationTable = "Skills";

    // The entry of the string table "Skills" in the selected locale, with the
    // localisation system's own fallback and nothing of ours: callers treat an
    // empty text, or one still beginning with "#", as missing.
    static std::string LocalizeString(std::string_view key);
    // Whether the pointer (the first touch, else the mouse) is over an
    // interface element that takes it, as the event system sees it; false
    // without an event system. World sprites are never interface elements.
    static bool IsPointerOverUI();
    static void Log(std::string_view message);
};

// Keeps its object alive across scene loads from its first frame on.
class DontDestroy : public engine::Behaviour {
public:
    void Start() override;
};

}  // namespace Quav
