/*
 * Fills one receipt row and builds the tween that prints it in. Awake hides the row through a
 * canvas group, Setup writes its texts, and AnimateIn returns a sequence that raises the same
 * group's alpha to 1.
 */
#include "ui/FishEntryUI.h"

#include <algorithm>

#include "core/CurrencyFormatter.h"
#include "engine/locale/Locale.h"
#include "engine/text/Format.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace {
std::string GoldUnit() { return engine::Locale::GetString("Skills", "#ui.unit.gold"); }
}  // namespace

void FishEntryUI::Awake() {
    // A group already on the object is reused, so the alpha that AnimateIn fades is this one.
    engine::CanvasGroup* group = gameObject()->GetOrAddComponent<engine::CanvasGroup>();
    group->alpha = 0.0f;
    _canvasGroup = engine::Ref<engine::CanvasGroup>(group);
}

// Length is counted in UTF-16 units, not bytes, so multi-byte letters do not shorten the leader.
// With width 18, "50 gold" takes 7 and gets 11 dots. Text longer than the width gets none: the max
// stops a negative count from becoming a huge size_t.
std::string FishEntryUI::DotLeader(const std::string& money, int width) {
    auto length = static_cast<int>(engine::Utf16Length(money));
    return std::string(static_cast<std::size_t>(std::max(0, width - length)), '.') + " " + money;
}

void FishEntryUI::Setup(const std::string& fishName, const std::string& rarity, int moneyGained, bool isPerfectCatch,
                        int perfectBonusMoney) {
    std::string gold = GoldUnit();
    if (engine::Label* label = fishText.Get()) label->SetText("> " + fishName + " [" + rarity + "]");
    if (engine::Label* label = dotAndMoneyText.Get())
        label->SetText(DotLeader(CurrencyFormatter::FormatMoney(moneyGained) + " " + gold, maxDots));
    if (engine::GameObject* perfect = perfectCatchContainer.Get()) perfect->SetActive(isPerfectCatch);
    if (!isPerfectCatch) return;
    if (engine::Label* label = perfectCatchMoneyText.Get())
        label->SetText(engine::Locale::GetString("Skills", "#ui.text.perfect.catch") + " (+" +
                       CurrencyFormatter::FormatMoney(perfectBonusMoney) + " " + gold + ")");
}

engine::Sequence FishEntryUI::AnimateIn(float duration) {
    engine::GameObject* go = gameObject();
    go->SetLocalScale({0.9f, 0.9f});
    float half = duration * 0.5f;
    engine::Sequence sequence = engine::Tweens::Sequence();
    // The fade and the growth share the first half, and the settling is appended after them. A
    // duration of 0.4 gives 0.2 for each half.
    if (engine::CanvasGroup* group = _canvasGroup.Get()) sequence.Append(engine::Tweens::Fade(group, 1.0f, half));
    sequence.Join(engine::Tweens::Scale(go, 1.05f, half).SetEase(engine::Ease::OutBack))
        .Append(engine::Tweens::Scale(go, 1.0f, half).SetEase(engine::Ease::OutQuad))
        .SetLink(go->Handle())
        .SetAutoKill(false);
    return sequence;
}
