#pragma once
// One line of the sale receipt: "> name [rarity]" on the left, a dot leader
// and the gold on the right, and a perfect-catch bonus line under it when the
// line holds perfect catches. The row is invisible from creation until its
// AnimateIn, so the receipt can print it in.
#include <string>

#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class Label;
}  // namespace engine

class FishEntryUI : public engine::Behaviour {
public:
    engine::Ref<engine::Label> fishText;
    engine::Ref<engine::Label> dotAndMoneyText;
    engine::Ref<engine::GameObject> perfectCatchContainer;
    engine::Ref<engine::Label> perfectCatchMoneyText;

    void Setup(const std::string& fishName, const std::string& rarity, int moneyGained, bool isPerfectCatch,
               int perfectBonusMoney);
    // Scale 0.9, then fade in while growing to 1.05 (OutBack), then settle at 1
    // (OutQuad), each half of `duration`. The sequence is kept after it
    // completes: the caller owns it.
    engine::Sequence AnimateIn(float duration);

    // Dots fill what the money text leaves of maxDots characters, then one space.
    static std::string DotLeader(const std::string& money, int width);

    engine::CanvasGroup* Group() const { return _canvasGroup.Get(); }

    void Awake() override;

private:
    int maxDots = 18;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
};
