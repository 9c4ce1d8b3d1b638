/*
 * Builds the overlay in code, with the canvas on a persistent root and the label on its child, and
 * fills in the version text once Start runs.
 */
#include "ui/VersionText.h"

#include "engine/app/Application.h"
#include "engine/object/World.h"
#include "engine/text/Label.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {
constexpr float kFontSize = 50.0f;
constexpr float kAlpha = 0.6f;
constexpr float kAboveBottom = 16.0f;
constexpr engine::Vec2 kLabelSize{400.0f, 60.0f};
}  // namespace

void VersionText::Bootstrap() {
    if (Instance()) return;
    engine::World& world = engine::World::Instance();
    engine::GameObject* overlay = world.CreateObject("VersionTextOverlay");
    world.DontDestroyOnLoad(overlay);
    overlay->AddComponent<engine::RectTransform>();
    auto* canvas = overlay->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::CanvasRenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = OverlaySortOrder;
    canvas->scaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = {1920.0f, 1080.0f};
    canvas->matchWidthOrHeight = 0.5f;

    engine::GameObject* child = world.CreateObject("VersionLabel");
    child->SetParent(overlay);
    auto* rect = child->AddComponent<engine::RectTransform>();
    // Anchors and pivot share the bottom centre, so the offset set below is the gap between the
    // screen's bottom edge and the label's.
    rect->anchorMin = rect->anchorMax = {0.5f, 0.0f};
    rect->pivot = {0.5f, 0.0f};
    rect->sizeDelta = kLabelSize;
    rect->SetAnchoredPosition({0.0f, kAboveBottom});
    auto* label = child->AddComponent<engine::Label>();
    // The canvas sorts above other interface, so a label that caught the pointer would block what
    // lies beneath it.
    label->raycastTarget = false;
    label->fontSize = kFontSize;
    label->color = engine::Color(1.0f, 1.0f, 1.0f, kAlpha);
    label->alignment = engine::TextAnchor::LowerCenter;

    // Added after the label exists so the reference can be filled in right away. Start is what
    // reads it; Awake does not need it.
    auto* text = overlay->AddComponent<VersionText>();
    text->versionText = engine::Ref<engine::Label>(label);
}

// Persistence is asked for only when the object is a root; under a parent it claims the instance
// without it.
void VersionText::Awake() { ClaimInstance(/*persistent=*/gameObject()->Parent() == nullptr); }

void VersionText::Start() {
    if (engine::Label* label = versionText.Get()) label->SetText("V" + engine::Application::Instance().Version());
}
