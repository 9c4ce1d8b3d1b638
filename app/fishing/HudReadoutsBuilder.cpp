/*
 * Builds the cards along the top of the HUD and connects them to the behaviours that keep them
 * current. The casts card is driven by a CastsLeftUI on its own holder, while gold and day belong
 * to a HudReadouts placed on the HUD itself. Gold follows the money event, and the day is polled
 * each frame because it is compared with a counter. The labels are assigned after the behaviours
 * are added, so those must not rely on them before Start.
 */
#include "app/fishing/HudReadoutsBuilder.h"

#include <string>

#include "app/fishing/HudKit.h"
#include "core/GameManager.h"
#include "core/PlayerManager.h"
#include "engine/object/Object.h"
#include "engine/text/Format.h"
#include "engine/text/Label.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "fishing/CastsLeftUI.h"

namespace brindlecove {
namespace {

using engine::Color;
using engine::GameObject;

// The gold and day readouts, following the game's money event and day counter.
class HudReadouts : public engine::Behaviour {
public:
    engine::Ref<engine::Label> moneyLabel;
    engine::Ref<engine::Label> dayLabel;

    void Start() override {
        // The event reports changes, so the current total is shown once by hand as well; without
        // that the gold would stay blank until the first sale or purchase. With no GameManager
        // yet, the label waits for the event.
        subscriptions_ += GameManager::OnMoneyChanged.Add(Handle(), [this](double total) { ShowMoney(total); });
        if (GameManager* game = GameManager::Instance()) ShowMoney(game->totalMoney);
    }

    void LateUpdate() override {
        GameManager* game = GameManager::Instance();
        // The text is rebuilt just when the day differs from the one last shown, which spares a
        // format and layout every frame.
        if (!game || game->CurrentDay() == shownDay_) return;
        shownDay_ = game->CurrentDay();
        if (engine::Label* label = dayLabel.Get())
            label->SetText(engine::Format(kit::Text("#ui.hud.day", "Day {0}"), shownDay_));
    }

private:
    void ShowMoney(double total) {
        if (engine::Label* label = moneyLabel.Get()) label->SetText(PlayerManager::MoneyText(total));
    }
    engine::SubscriptionBag subscriptions_;
    // Starts at -1 so that the first real day, 0 or 1 alike, counts as a change and gets written.
    int shownDay_ = -1;
};

void BuildCastsCounter(GameObject* hud, GameObject* managers) {
    // Wide enough for "Casts 11 / 11" and two-digit allowances.
    engine::Image* card = kit::Panel("CastsPanel", hud, {215, -62}, {380, 84}, kit::kPanel.WithAlpha(0.9f), kHudRadius);
    kit::Anchor(card->rectTransform(), {0.0f, 1.0f});
    GameObject* c = card->gameObject();
    // The spent part of the rod stays as a shadow of itself.
    kit::Picture("RodEmpty", c, {-148, 0}, {64, 64}, "icon/rod", Color(0.04f, 0.07f, 0.13f, 0.55f));
    // Lies exactly over the dark rod at the same place and size, so lowering the vertical fill
    // uncovers the shadow beneath.
    engine::Image* rod = kit::Picture("RodFill", c, {-148, 0}, {64, 64}, "icon/rod");
    rod->type = engine::ImageType::Filled;
    rod->fillMethod = engine::FillMethod::Vertical;
    HudLabel("CastsWord", c, {-48, 0}, {120, 60}, kit::Text("#ui.hud.casts", "Casts"), 34, kit::kCream,
             engine::TextAnchor::MiddleLeft);
    // Right-aligned against the slash, so one digit or two read the same way.
    engine::Label* current = HudLabel("CurrentCasts", c, {44, 0}, {64, 60}, "", 40, kit::kCream,
                                      engine::TextAnchor::MiddleRight);
    current->bold = true;
    current->wordWrap = false;
    // The pieces meet around the slash: the current count ends at 76, the slash spans 81 to 101
    // and the maximum starts at 104. Moving or widening one means shifting the others.
    HudLabel("Slash", c, {91, 0}, {20, 60}, "/", 34, kit::kCream.WithAlpha(0.8f));
    engine::Label* max = HudLabel("MaxCasts", c, {140, 0}, {72, 60}, "", 34, kit::kCream.WithAlpha(0.85f),
                                  engine::TextAnchor::MiddleLeft);
    max->wordWrap = false;

    auto* counter = kit::Create("CastsLeftUI", managers)->AddComponent<CastsLeftUI>();
    counter->currentCastsText = engine::Ref<engine::Label>(current);
    counter->maxCastsText = engine::Ref<engine::Label>(max);
    // The container is the whole card, so the counter can act on background, rod and text
    // together.
    counter->castsContainer = engine::Ref<GameObject>(c);
    counter->rodFillImage = engine::Ref<engine::Image>(rod);
}

}  // namespace

void BuildReadouts(GameObject* hud, GameObject* managers) {
    BuildCastsCounter(hud, managers);
    auto* readouts = hud->AddComponent<HudReadouts>();
    engine::Image* money = kit::Panel("MoneyPanel", hud, {-190, -62}, {330, 84}, kit::kPanel.WithAlpha(0.9f), kHudRadius);
    // Anchored to the top right, the 330 wide card centred at -190 ends 25 from the edge, the same
    // margin the casts card keeps on the left.
    kit::Anchor(money->rectTransform(), {1.0f, 1.0f});
    kit::Picture("CoinIcon", money->gameObject(), {-122, 0}, {56, 56}, "icon/coin");
    readouts->moneyLabel = engine::Ref<engine::Label>(HudLabel("Gold", money->gameObject(), {28, 0}, {230, 60}, "", 36,
                                                               kit::kGold, engine::TextAnchor::MiddleLeft));
    engine::Label* day = HudLabel("Day", hud, {0, -50}, {400, 60}, "", 40, kit::kCream);
    kit::Anchor(day->rectTransform(), {0.5f, 1.0f});
    day->bold = true;
    readouts->dayLabel = engine::Ref<engine::Label>(day);
}

}  // namespace brindlecove
