/*
 * Keeps the row in step with the applied quality by checking it on every Update, and redraws the
 * widgets only when the preset index or the name has changed. The arrow buttons call Step, which
 * applies a neighbouring preset through the quality manager and then redraws at once. Without a
 * manager the row still shows the engine's own level name, but both arrows are off.
 */
#include "ui/QualitySettingRow.h"

#include <algorithm>

#include "engine/render/QualityLevels.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "presentation/QuavRuntimeQualityManager.h"

using Quav::QuavRuntimeQualityManager;

std::string QualitySettingRow::CurrentName() {
    QuavRuntimeQualityManager* manager = QuavRuntimeQualityManager::Instance();
    if (manager && manager->CurrentPresetIndex() >= 0) return manager->GetCurrentDisplayName();
    return engine::QualityLevels::CurrentLevel().name;
}

void QualitySettingRow::Start() {
    if (engine::Button* b = previousButton.Get()) b->onClick.Add(gameObject()->Handle(), [this] { Step(-1); }).Release();
    if (engine::Button* b = nextButton.Get()) b->onClick.Add(gameObject()->Handle(), [this] { Step(+1); }).Release();
    Refresh();
}

void QualitySettingRow::Step(int direction) {
    QuavRuntimeQualityManager* manager = QuavRuntimeQualityManager::Instance();
    if (!manager || manager->PresetCount() == 0) return;
    int current = manager->CurrentPresetIndex();
    if (current < 0) {
        // A level without a preset: start from the preset nearest below it.
        int level = engine::QualityLevels::Current();
        current = 0;
        // Takes the last preset that fits, so it is the nearest one only if presets are ordered by
        // rising level. With preset levels 0, 2, 4 and level 3 applied, current becomes 1.
        for (int i = 0; i < manager->PresetCount(); ++i)
            if (manager->GetPreset(i)->qualityLevel <= level) current = i;
    }
    // At the last of four presets, +1 gives 4, clamped back to 3, and nothing is applied.
    int target = std::clamp(current + direction, 0, manager->PresetCount() - 1);
    if (target == manager->CurrentPresetIndex()) return;
    manager->ApplyPresetIndex(target);
    Refresh();
}

// The calibration may change the quality while the panel is open.
void QualitySettingRow::Update() { Refresh(); }

void QualitySettingRow::Refresh() {
    QuavRuntimeQualityManager* manager = QuavRuntimeQualityManager::Instance();
    int index = manager ? manager->CurrentPresetIndex() : -1;
    std::string name = CurrentName();
    // shownIndex_ starts at -2, unlike the -1 used without a manager, so the first call draws.
    if (index == shownIndex_ && name == shown_) return;
    shownIndex_ = index;
    shown_ = name;
    if (engine::Label* label = valueText.Get()) label->SetText(name);
    int count = manager ? manager->PresetCount() : 0;
    if (engine::Button* b = previousButton.Get()) b->SetInteractable(count > 0 && index != 0);
    if (engine::Button* b = nextButton.Get()) b->SetInteractable(count > 0 && index != count - 1);
}
