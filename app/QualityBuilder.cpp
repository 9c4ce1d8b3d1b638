/*
 * Builds the graphics quality pieces and attaches the components that run them. The manager and
 * the calibration each get an object of their own in the world. The settings row is plain widgets
 * whose button and label references are handed to a QualitySettingRow on the picker frame.
 */
#include "app/QualityBuilder.h"

#include "app/LoopUiKit.h"
#include "engine/object/World.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "presentation/AutoQualityAdjuster.h"
#include "presentation/QuavRuntimeQualityManager.h"
#include "ui/QualitySettingRow.h"

namespace brindlecove {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

void EnsureQualityManager() {
    if (Quav::QuavRuntimeQualityManager::Instance()) return;
    engine::World::Instance().CreateObject("QuavRuntimeQualityManager")->AddComponent<Quav::QuavRuntimeQualityManager>();
}

// Unlike EnsureQualityManager there is no check for an existing instance, so each call adds
// another adjuster object.
void AddQualityCalibration() {
    engine::World::Instance().CreateObject("AutoQualityAdjuster")->AddComponent<AutoQualityAdjuster>();
}

void BuildQualityRow(GameObject* panel, float y) {
    kit::Label("QualityLabel", panel, {-250, y}, {300, 56}, kit::Text("#ui.settings.quality", "Graphics quality"), 30,
               kit::kCream, engine::TextAnchor::MiddleLeft);
    // Framed like the drop-downs beside it, so the column reads as one.
    engine::Image* back = kit::Image("QualityPicker", panel, {160, y}, {440, 60}, kit::kPanelLight, 14.0f);
    back->panel.borderWidth = 2.0f;
    back->panel.borderColor = Color(1.0f, 1.0f, 1.0f, 0.18f);
    back->panel.topTint = Color(1.12f, 1.12f, 1.12f, 1.0f);
    GameObject* go = back->gameObject();
    // Offsets here are from the picker's middle. Its half width is 220, and a 48 wide arrow at 190
    // reaches 214, so it stays 6 inside the frame.
    engine::Button* previous = kit::IconButton("QualityPrevious", go, {-190, 0}, 48, "icon/arrow_left", kit::kSlate);
    engine::Button* next = kit::IconButton("QualityNext", go, {190, 0}, 48, "icon/arrow_right", kit::kSlate);
    // Starts blank; the label is handed to the row component below.
    engine::Label* value = kit::Label("QualityValue", go, {0, 0}, {300, 60}, "", 28, kit::kCream);
    auto* row = go->AddComponent<QualitySettingRow>();
    row->previousButton = engine::Ref<engine::Button>(previous);
    row->nextButton = engine::Ref<engine::Button>(next);
    row->valueText = engine::Ref<engine::Label>(value);
}

}  // namespace brindlecove
