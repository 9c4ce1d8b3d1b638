/*
 * Forwards pointer enter and exit to the shared cursor manager, doing nothing while none exists.
 */
#include "ui/UIHoverCursor.h"

#include "ui/CursorManager.h"

void UIHoverCursor::OnPointerEnter() {
    if (CursorManager* cursor = CursorManager::Instance()) cursor->SetOverUI(true);
}

void UIHoverCursor::OnPointerExit() {
    if (CursorManager* cursor = CursorManager::Instance()) cursor->SetOverUI(false);
}
