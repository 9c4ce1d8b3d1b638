/*
 * Turns mouse buttons and an over-interface flag into one of three cursors. Update watches the
 * left and right buttons, SetOverUI takes the flag from outside, and both call Apply when their
 * state changes.
 */
#include "ui/CursorManager.h"

#include "engine/app/Engine.h"
#include "engine/input/InputState.h"

void CursorManager::Awake() {
    if (!ClaimInstance(/*persistent=*/true)) return;
    // Remembered for OnDestroy, so that a duplicate which failed to claim the instance does not
    // reset the cursor of the one in charge.
    claimed_ = true;
    engine::Cursor::SetVisible(false);
    Apply();
}

void CursorManager::Update() {
    const engine::InputState& input = engine::Engine::Instance().Input();
    if (!pointerSeen_ && (input.PointerDelta().x != 0.0f || input.PointerDelta().y != 0.0f)) {
        pointerSeen_ = true;
        engine::Cursor::SetVisible(true);
    }
    bool down = input.WasPressedThisFrame(engine::MouseButton::Left) || input.WasPressedThisFrame(engine::MouseButton::Right);
    bool up = input.WasReleasedThisFrame(engine::MouseButton::Left) || input.WasReleasedThisFrame(engine::MouseButton::Right);
    if (down && !clicking_) {
        clicking_ = true;
        Apply();
    } else if (!down && up && clicking_) {
        clicking_ = false;
        Apply();
    }
}

void CursorManager::SetOverUI(bool over) {
    if (over == overUI_) return;
    overUI_ = over;
    Apply();
}

void CursorManager::Apply() {
    // Click comes before hover. Without a click cursor a press falls through to the hover test, so
    // the hover cursor stays while pressing over the interface.
    if (clicking_ && clickCursor) {
        current_ = CursorKind::Click;
        engine::Cursor::SetCursor(*clickCursor, clickHotspot);
    } else if (overUI_ && hoverCursor) {
        current_ = CursorKind::Hover;
        engine::Cursor::SetCursor(*hoverCursor, hoverHotspot);
    } else {
        current_ = CursorKind::Default;
        engine::Cursor::SetCursor(defaultCursor, defaultHotspot);
    }
}

// The cursor is the host's, not the scene's: hand it back when the manager goes.
void CursorManager::OnDestroy() {
    if (!claimed_) return;
    engine::Cursor::Reset();
    engine::Cursor::SetVisible(true);
}
