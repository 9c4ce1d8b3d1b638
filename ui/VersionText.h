#pragma once
// The version overlay: "V" + the application's version, small and
// semi-transparent at the bottom centre of every screen, above all other
// interface. Bootstrap builds it once before the first scene; it lives until
// the application ends, and a copy placed in a scene destroys itself.
#include "engine/object/Ref.h"
#include "engine/object/SingleInstance.h"

namespace engine {
class Label;
}

class VersionText : public engine::SingleInstance<VersionText> {
public:
    static constexpr int OverlaySortOrder = 32000;
    // Our text renderer draws one built-in font; a named font asset has nowhere to go,
    // so the label always shows in the default font.
    static constexpr const char* FontResourcePath = "Fonts & Materials/Match 7 SDF";

    engine::Ref<engine::Label> versionText;

    // The start-up hook: builds the overlay unless one already exists.
    static void Bootstrap();

    void Awake() override;
    void Start() override;
};
