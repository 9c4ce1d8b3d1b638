/*
 * Finds the height of a widget's root canvas, or gives 1080 when a link on the way is null or the
 * height is not above 0.
 */
#include "engine/ui/CanvasHeight.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float RootCanvasHeight(const RectTransform* rect) {
    if (rect)
        if (Canvas* canvas = rect->GetCanvas())
            if (Canvas* root = canvas->RootCanvas())
                if (RectTransform* screen = root->Rect(); screen && screen->Height() > 0.0f) return screen->Height();
    return 1080.0f;
}

}  // namespace engine
