#include "ui/CursorManager.h"

#include "engine/app/Engine.h"
#include "engine/input/InputState.h"

void CursorManager::SetOverUI(bool over) {
    if (over == overUI_) return;
    overUI_ = over;
    Apply();
}

void CursorManager::Apply() {
    auto& input = engine::Engine::Current().Input();
    bool held = input.IsHeld(engine::MouseButton::Left) || input.IsHeld(engine::MouseButton::Right) ||
                input.IsHeld(engine::MouseButton::Middle);
    current_ = held ? CursorKind::Click : overUI_ ? CursorKind::Hover : CursorKind::Default;
}
