#pragma once
// The settings panel's graphics quality picker: the applied preset's name
// between two arrows that step to the neighbouring preset (stopping at the
// ends), applied and stored through the quality manager. Shows the host
// level's name when a level without a preset is applied.
#include <string>

#include "engine/object/Object.h"
#include "engine/object/Ref.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

class QualitySettingRow : public engine::Behaviour {
public:
    engine::Ref<engine::Button> previousButton;
    engine::Ref<engine::Button> nextButton;
    engine::Ref<engine::Label> valueText;

    void Step(int direction);
    // The text the row shows for the applied quality.
    static std::string CurrentName();

    void Start() override;
    void Update() override;

private:
    void Refresh();
    std::string shown_;
    int shownIndex_ = -2;
};
