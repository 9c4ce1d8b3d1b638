/*
 * Follows a widget to its canvas, then to the root canvas and its rect, giving 1080 when a link is
 * null or the height is not positive.
 */
#include "fishing/CanvasHeight.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

float RootCanvasHeight(const engine::RectTransform* rect) {
    if (rect)
        if (engine::Canvas* canvas = rect->GetCanvas())
            if (engine::Canvas* root = canvas->RootCanvas())
                if (engine::RectTransform* screen = root->Rect(); screen && screen->Height() > 0.0f) return screen->Height();
    return 1080.0f;
}
