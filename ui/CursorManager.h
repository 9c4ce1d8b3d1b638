#pragma once
// The pointer cursor, as far as the hover markers need it: whether the pointer
// is over the interface. The cursor images and their hot spots come with the
// cursor screen; until then the manager keeps the flag and the cursor kind it
// would show.
#include "engine/object/SingleInstance.h"

class CursorManager : public engine::SingleInstance<CursorManager> {
public:
    enum class CursorKind { Default, Hover, Click };

    // The same value again changes nothing.
    void SetOverUI(bool over);
    bool IsOverUI() const { return overUI_; }
    CursorKind Current() const { return current_; }

    void Awake() override { ClaimInstance(/*persistent=*/true); }

private:
    void Apply();
    bool overUI_ = false;
    CursorKind current_ = CursorKind::Default;
};
