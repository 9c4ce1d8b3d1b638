#pragma once
// Sizes its own rectangle to what its content asks for (a label's text, a
// layout group's children): a list's content that grows with its items.
#include "engine/object/Object.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter : public Behaviour, public ILayoutController {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    bool ControlsSelf() const override { return true; }
    void Awake() override;

private:
    void Fit(int axis);
};

}  // namespace engine
