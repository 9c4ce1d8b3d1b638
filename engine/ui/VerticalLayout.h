#pragma once
// Children stacked top to bottom.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class VerticalLayout : public LinearLayout {
public:
    VerticalLayout() : LinearLayout(true) {}
};

}  // namespace engine
