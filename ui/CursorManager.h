#pragma once
// The persistent pointer cursor: the click cursor while a mouse button is
// held, the hover cursor while the pointer is over the interface, else the
// default one, each with its own hot spot. The hover and click cursors are
// optional; without them the default one shows. The cursor stays hidden until
// the pointer first moves, so a run without a mouse shows none.
#include <optional>

#include "engine/math/Vec2.h"
#include "engine/object/SingleInstance.h"
#include "engine/ui/Cursor.h"

class CursorManager : public engine::SingleInstance<CursorManager> {
public:
    enum class CursorKind { Default, Hover, Click };

    engine::CursorImage defaultCursor;
    std::optional<engine::CursorImage> hoverCursor;
    std::optional<engine::CursorImage> clickCursor;
    engine::Vec2 defaultHotspot{0.0f, 0.0f};
    engine::Vec2 hoverHotspot{0.0f, 0.0f};
    engine::Vec2 clickHotspot{0.0f, 0.0f};

    // The same value again changes nothing.
    void SetOverUI(bool over);
    bool IsOverUI() const { return overUI_; }
    bool IsClicking() const { return clicking_; }
    CursorKind Current() const { return current_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Apply();
    bool overUI_ = false;
    bool clicking_ = false;
    CursorKind current_ = CursorKind::Default;
    bool pointerSeen_ = false;
    bool claimed_ = false;
};
