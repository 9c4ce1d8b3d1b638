#include "app/SharedTooltipBuilder.h"

#include "app/LoopUiKit.h"
#include "engine/object/Object.h"
#include "engine/text/Label.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayout.h"
#include "ui/SimpleTooltip.h"

namespace brindlecove {

SimpleTooltip* BuildSharedTooltip(engine::GameObject* canvasRoot) {
    using engine::Color;
    engine::Image* card = kit::Panel("SimpleTooltip", canvasRoot, {0, 0}, {200, 60}, kit::kNight.WithAlpha(0.96f), 14.0f);
    card->panel.borderColor = kit::kGold.WithAlpha(0.75f);
    card->panel.borderWidth = 3.0f;
    card->raycastTarget = false;
    engine::GameObject* box = card->gameObject();
    // Placed by its middle-left point, so a caller's offset puts it beside the element.
    card->rectTransform()->pivot = {0.0f, 0.5f};

    // Above everything else on its canvas, whatever is built after it.
    auto* layer = box->AddComponent<engine::Canvas>();
    layer->overrideSorting = true;
    engine::Canvas* root = canvasRoot->GetComponent<engine::Canvas>();
    layer->sortingOrder = (root ? root->sortingOrder : 0) + 1;
    layer->receivesPointer = false;

    engine::VerticalLayout* column = kit::ColumnLayout(box, 2.0f, engine::TextAnchor::MiddleLeft);
    column->padding = {18, 18, 10, 12};
    auto* fit = box->AddComponent<engine::ContentSizeFitter>();
    fit->horizontalFit = fit->verticalFit = engine::FitMode::PreferredSize;

    engine::Label* header = kit::Label("Header", box, {0, 0}, {10, 30}, "", 24, kit::kGold, engine::TextAnchor::MiddleLeft,
                                       kit::Weight::Bold);
    engine::Label* body = kit::Label("Text", box, {0, 0}, {10, 34}, "", 28, kit::kCream, engine::TextAnchor::MiddleLeft);
    for (engine::Label* label : {header, body}) {
        label->wordWrap = false;
        kit::Outline(label, 1.5f);
        // As tall as its lines: a body may run to several.
        auto* sizer = label->gameObject()->AddComponent<engine::ContentSizeFitter>();
        sizer->horizontalFit = sizer->verticalFit = engine::FitMode::PreferredSize;
    }

    auto* group = box->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0.0f);  // its start-up hide is a fade from nothing
    // The fields are set before it wakes: it checks them when it does.
    box->SetActive(false);
    auto* tooltip = box->AddComponent<SimpleTooltip>();
    tooltip->tooltipText = engine::Ref<engine::Label>(body);
    tooltip->headerText = engine::Ref<engine::Label>(header);
    tooltip->canvasGroup = engine::Ref<engine::CanvasGroup>(group);
    tooltip->canvasRectTransform = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(canvasRoot));
    tooltip->uiCamera = engine::Ref<engine::Canvas>(root);
    box->SetActive(true);
    return tooltip;
}

}  // namespace brindlecove
