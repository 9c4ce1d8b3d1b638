#include "app/EndOfDayBuilder.h"

#include <string>

#include "app/LoopUiKit.h"
#include "engine/object/Prefab.h"
#include "engine/object/World.h"
#include "engine/text/Label.h"
#include "engine/text/TypewriterText.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayout.h"
#include "engine/ui/Widgets.h"
#include "ui/EndOfDayPanel.h"
#include "ui/FishEntryUI.h"
#include "ui/FishMasteryRowUI.h"
#include "ui/ReceiptUI.h"

namespace brindlecove {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using namespace kit;

constexpr float kReceiptWidth = 600.0f;
constexpr float kReceiptText = 27.0f;
constexpr float kNameColumn = 0.63f;  // share of a receipt line for the fish's name

engine::Label* Ink(const std::string& name, GameObject* parent, Vec2 at, Vec2 size, const std::string& text,
                   float fontSize = kReceiptText, engine::TextAnchor alignment = engine::TextAnchor::MiddleLeft) {
    engine::Label* label = Label(name, parent, at, size, text, fontSize, kInk, alignment);
    label->wordWrap = false;
    return label;
}

engine::VerticalLayout* Stack(GameObject* go, float spacing) {
    auto* layout = go->AddComponent<engine::VerticalLayout>();
    layout->spacing = spacing;
    layout->childControlWidth = true;
    layout->childForceExpandWidth = true;
    layout->childControlHeight = true;
    layout->childForceExpandHeight = false;
    return layout;
}

void Height(GameObject* go, float height) { go->AddComponent<engine::LayoutElement>()->preferredHeight = height; }

// One receipt line: name and rarity on the left, dots and gold on the right,
// and the perfect-catch note under it when the line has perfect catches.
engine::Prefab FishEntryTemplate() {
    return [](GameObject* parent) -> GameObject* {
        engine::RectTransform* row = engine::Widgets::CreateRect("FishEntry", parent, {0, 0}, {kReceiptWidth - 60, 40});
        GameObject* r = row->gameObject();
        Stack(r, 0.0f);
        engine::RectTransform* line = engine::Widgets::CreateRect("Line", r, {0, 0}, {kReceiptWidth - 60, 36});
        Height(line->gameObject(), 36);
        // Name and gold each keep to their own column; a long species name
        // shrinks rather than running into the dot leader.
        engine::Label* name = Ink("FishText", line->gameObject(), {0, 0}, {0, 0}, "");
        name->rectTransform()->Stretch();
        name->rectTransform()->anchorMax.x = kNameColumn;
        name->autoSize = true;
        name->fontSizeMin = 17.0f;
        name->fontSizeMax = kReceiptText;
        engine::Label* money = Ink("DotAndMoney", line->gameObject(), {0, 0}, {0, 0}, "", kReceiptText,
                                   engine::TextAnchor::MiddleRight);
        money->rectTransform()->Stretch();
        money->rectTransform()->anchorMin.x = kNameColumn + 0.01f;
        money->autoSize = true;
        money->fontSizeMin = 17.0f;
        money->fontSizeMax = kReceiptText;
        engine::RectTransform* perfect = engine::Widgets::CreateRect("Perfect", r, {0, 0}, {kReceiptWidth - 60, 28});
        Height(perfect->gameObject(), 28);
        engine::Label* note = Ink("PerfectText", perfect->gameObject(), {0, 0}, {0, 0}, "", 22);
        note->rectTransform()->Stretch();
        note->rectTransform()->anchorMin.x = 0.06f;
        note->color = kGoldDeep;
        note->italic = true;
        auto* entry = r->AddComponent<FishEntryUI>();
        entry->fishText = engine::Ref<engine::Label>(name);
        entry->dotAndMoneyText = engine::Ref<engine::Label>(money);
        entry->perfectCatchContainer = engine::Ref<GameObject>(perfect->gameObject());
        entry->perfectCatchMoneyText = engine::Ref<engine::Label>(note);
        return r;
    };
}

engine::Prefab MasteryRowTemplate() {
    return [](GameObject* parent) -> GameObject* {
        engine::Image* back = engine::Widgets::CreateImage("MasteryRow", parent, {0, 0}, {640, 58}, Color(1, 1, 1, 0.06f));
        back->panel.cornerRadius = 12.0f;
        back->raycastTarget = false;
        GameObject* r = back->gameObject();
        Height(r, 58);
        auto* group = r->AddComponent<engine::CanvasGroup>();
        engine::Image* icon = Picture("Icon", r, {0, 0}, {76, 48}, "fish/pebble_minnow/common");
        Anchor(icon->rectTransform(), {0.0f, 0.5f});
        icon->rectTransform()->SetAnchoredPosition({50, 0});
        engine::Label* text = Label("MainText", r, {0, 0}, {380, 32}, "", 27, kCream, engine::TextAnchor::MiddleLeft);
        Anchor(text->rectTransform(), {0.0f, 0.5f}, {0.0f, 0.5f});
        text->rectTransform()->SetAnchoredPosition({100, 8});
        engine::Image* barBack = engine::Widgets::CreateImage("XpBack", r, {0, 0}, {380, 10}, Color(0, 0, 0, 0.35f));
        Anchor(barBack->rectTransform(), {0.0f, 0.5f}, {0.0f, 0.5f});
        barBack->rectTransform()->SetAnchoredPosition({100, -16});
        barBack->panel.cornerRadius = 5.0f;
        barBack->raycastTarget = false;
        engine::Image* bar = engine::Widgets::CreateImage("XpFill", r, {0, 0}, {380, 10}, kTeal);
        Anchor(bar->rectTransform(), {0.0f, 0.5f}, {0.0f, 0.5f});
        bar->rectTransform()->SetAnchoredPosition({100, -16});
        bar->panel.cornerRadius = 5.0f;
        bar->type = engine::ImageType::Filled;
        bar->fillMethod = engine::FillMethod::Horizontal;
        bar->raycastTarget = false;
        engine::RectTransform* badgeRect = engine::Widgets::CreateRect("LevelUp", r, {0, 0}, {130, 40});
        Anchor(badgeRect, {1.0f, 0.5f}, {1.0f, 0.5f});
        badgeRect->SetAnchoredPosition({-16, 0});
        auto* badge = badgeRect->gameObject()->AddComponent<engine::TypewriterText>();
        badge->fontSize = 30;
        badge->bold = true;
        badge->alignment = engine::TextAnchor::MiddleRight;
        badge->useUnscaledTime = false;
        badge->raycastTarget = false;
        auto* row = r->AddComponent<FishMasteryRowUI>();
        row->fishIcon = engine::Ref<engine::Image>(icon);
        row->mainText = engine::Ref<engine::Label>(text);
        row->levelUpSuperText = engine::Ref<engine::TypewriterText>(badge);
        row->xpBarImage = engine::Ref<engine::Image>(bar);
        row->rowCanvasGroup = engine::Ref<engine::CanvasGroup>(group);
        group->alpha = 0.0f;
        return r;
    };
}

// The till roll. Its summary rows are laid out from the bottom of the paper up.
void BuildReceipt(GameObject* panel, ReceiptUI& receipt) {
    engine::Image* paper = Panel("Receipt", panel, {-420, -20}, {kReceiptWidth + 40, 770}, kPaper, 10);
    paper->panel.borderColor = kPaperEdge.WithAlpha(0.35f);
    paper->panel.borderWidth = 2.0f;
    GameObject* p = paper->gameObject();
    float inner = kReceiptWidth - 60;

    engine::Label* day = Ink("DayCounter", p, {0, 335}, {inner, 50}, "", 40, engine::TextAnchor::MiddleCenter);
    day->bold = true;
    engine::Label* heading = Ink("Heading", p, {0, 290}, {inner, 36}, "", 28, engine::TextAnchor::MiddleCenter);
    Ink("Rule", p, {0, 262}, {inner, 24}, std::string(44, '-'), 20, engine::TextAnchor::MiddleCenter)->color =
        kInk.WithAlpha(0.45f);

    engine::RectTransform* list = engine::Widgets::CreateRect("FishLines", p, {0, 52}, {inner, 390});
    list->pivot = {0.5f, 1.0f};
    list->SetAnchoredPosition({0, 246});
    list->gameObject()->AddComponent<engine::RectMask>();
    Stack(list->gameObject(), 2.0f);

    auto row = [&](const char* name, float y) {
        engine::RectTransform* rect = engine::Widgets::CreateRect(name, p, {0, y}, {inner, 34});
        return rect->gameObject();
    };
    GameObject* header = row("SummaryHeader", -158);
    Ink("Rule", header, {0, 0}, {inner, 30}, std::string(44, '-'), 20, engine::TextAnchor::MiddleCenter)->color =
        kInk.WithAlpha(0.45f);
    GameObject* base = row("BasePrices", -192);
    engine::Label* baseText = Ink("Text", base, {0, 0}, {inner, 34}, "");
    GameObject* perfect = row("PerfectBonus", -242);
    engine::RectTransform::Of(perfect)->sizeDelta.y = 64;
    engine::Label* perfectLabel = Ink("Label", perfect, {0, 15}, {inner, 32}, "");
    engine::Label* perfectMoney = Ink("Money", perfect, {24, -17}, {inner - 48, 32}, "");
    GameObject* other = row("OtherBonuses", -292);
    engine::Label* otherText = Ink("Text", other, {0, 0}, {inner, 34}, "");
    GameObject* total = row("Total", -344);
    engine::RectTransform::Of(total)->sizeDelta.y = 56;
    engine::Image* band = engine::Widgets::CreateImage("Band", total, {0, 0}, {inner + 20, 56}, kGold.WithAlpha(0.35f));
    band->panel.cornerRadius = 8.0f;
    band->raycastTarget = false;
    engine::Label* totalCaption = Ink("Caption", total, {12, 0}, {inner, 56}, "", 30);
    totalCaption->bold = true;
    engine::Label* totalMoney = Ink("Money", total, {-12, 0}, {inner, 56}, "", 34, engine::TextAnchor::MiddleRight);
    totalMoney->bold = true;
    totalMoney->color = kGoldDeep;

    receipt.receiptDayCounterText = engine::Ref<engine::Label>(day);
    receipt.fishCaughtHeading = engine::Ref<engine::Label>(heading);
    receipt.fishEntryParent = engine::Ref<GameObject>(list->gameObject());
    receipt.fishEntryPrefab = FishEntryTemplate();
    receipt.summarySectionHeaderParent = engine::Ref<GameObject>(header);
    receipt.basePricesEntryParent = engine::Ref<GameObject>(base);
    receipt.basePricesMoneyText = engine::Ref<engine::Label>(baseText);
    receipt.perfectCatchBonusEntryParent = engine::Ref<GameObject>(perfect);
    receipt.perfectCatchCountText = engine::Ref<engine::Label>(perfectLabel);
    receipt.perfectCatchBonusMoneyText = engine::Ref<engine::Label>(perfectMoney);
    receipt.otherBonusesEntryParent = engine::Ref<GameObject>(other);
    receipt.otherBonusesMoneyText = engine::Ref<engine::Label>(otherText);
    receipt.totalEarningsPanelParent = engine::Ref<GameObject>(total);
    receipt.totalEarningsText = engine::Ref<engine::Label>(totalCaption);
    receipt.totalEarningsMoneyText = engine::Ref<engine::Label>(totalMoney);
}

void BuildZoneCard(GameObject* panel, EndOfDayPanel& eod) {
    engine::Image* card = Panel("ZoneCard", panel, {380, 236}, {720, 230}, kPanelLight, 18);
    GameObject* c = card->gameObject();
    engine::Label* name = Label("ZoneName", c, {0, 78}, {660, 50}, "", 38, kGold);
    name->bold = true;
    Outline(name);
    engine::Label* current = Label("CurrentLevel", c, {-265, 18}, {150, 40}, "", 30, kCream, engine::TextAnchor::MiddleLeft);
    current->bold = true;
    engine::Image* barBack = engine::Widgets::CreateImage("XpBack", c, {0, 18}, {360, 26}, Color(0, 0, 0, 0.35f));
    barBack->panel.cornerRadius = 13.0f;
    barBack->raycastTarget = false;
    engine::Image* bar = engine::Widgets::CreateImage("XpFill", c, {0, 18}, {360, 26}, kTeal);
    bar->panel.cornerRadius = 13.0f;
    bar->panel.topTint = Color(1.25f, 1.25f, 1.25f, 1.0f);
    bar->type = engine::ImageType::Filled;
    bar->fillMethod = engine::FillMethod::Horizontal;
    bar->raycastTarget = false;
    engine::Label* next = Label("NextLevel", c, {265, 18}, {150, 40}, "", 30, kCream, engine::TextAnchor::MiddleRight);
    next->bold = true;
    engine::Label* income = Label("Income", c, {0, -44}, {660, 40}, "", 28, kCream.WithAlpha(0.9f));
    engine::RectTransform* badgeRect = engine::Widgets::CreateRect("LevelUpBadge", c, {280, 70}, {160, 50});
    auto* badge = badgeRect->gameObject()->AddComponent<engine::TypewriterText>();
    badge->fontSize = 36;
    badge->bold = true;
    badge->alignment = engine::TextAnchor::MiddleRight;
    badge->useUnscaledTime = false;
    badge->raycastTarget = false;
    Label("XpCaption", c, {0, -88}, {660, 30}, Text("#ui.eod.zone.xp", "Zone XP"), 22, kCream.WithAlpha(0.55f));

    eod.zoneNameText = engine::Ref<engine::Label>(name);
    eod.zoneCurrentLevelText = engine::Ref<engine::Label>(current);
    eod.zoneLevelText = engine::Ref<engine::Label>(next);
    eod.zoneIncomeText = engine::Ref<engine::Label>(income);
    eod.zoneXpBar = engine::Ref<engine::Image>(bar);
    eod.zoneLevelUpBadge = engine::Ref<engine::TypewriterText>(badge);
}

void BuildMastery(GameObject* panel, EndOfDayPanel& eod) {
    engine::Image* card = Panel("MasteryCard", panel, {380, -46}, {720, 300}, kPanelLight, 18);
    GameObject* c = card->gameObject();
    engine::Label* title = Label("Title", c, {0, 122}, {660, 40}, Text("#ui.eod.mastery", "FISH MASTERY"), 28, kGold);
    title->bold = true;
    engine::RectTransform* list = engine::Widgets::CreateRect("MasteryList", c, {0, 0}, {680, 240});
    list->pivot = {0.5f, 1.0f};
    list->SetAnchoredPosition({0, 100});
    list->gameObject()->AddComponent<engine::RectMask>();
    Stack(list->gameObject(), 4.0f);
    eod.masteryListParent = engine::Ref<GameObject>(list->gameObject());
    eod.fishMasteryRowPrefab = MasteryRowTemplate();
}

}  // namespace

EndOfDayPanel* BuildEndOfDayPanel(GameObject* hud, GameObject* managers) {
    GameObject* holder = Create("EndOfDayPanel", managers);
    bool wasActive = holder->ActiveSelf();
    holder->SetActive(false);
    auto* receipt = holder->AddComponent<ReceiptUI>();
    auto* panel = holder->AddComponent<EndOfDayPanel>();

    Modal modal = ModalScreen("EndOfDay", hud, Color(0.02f, 0.04f, 0.08f, 0.62f), {1600, 920}, kTeal.WithAlpha(0.45f), 28);
    GameObject* s = modal.screen;
    engine::Image* body = modal.card;
    GameObject* b = body->gameObject();
    auto* group = b->AddComponent<engine::CanvasGroup>();
    Heading("Title", b, {0, 408}, {1400, 80}, Text("#ui.eod.title", "Day complete!"), 60, 3.0f);

    BuildReceipt(b, *receipt);
    BuildZoneCard(b, *panel);
    BuildMastery(b, *panel);

    Label("EarningsCaption", b, {200, -218}, {360, 36}, Text("#ui.eod.total", "Today's earnings"), 26,
          kCream.WithAlpha(0.8f));
    Picture("Coin", b, {60, -266}, {56, 56}, "icon/coin");
    engine::Label* gold = Label("TotalGold", b, {230, -266}, {300, 70}, "0 G", 58, kGold, engine::TextAnchor::MiddleLeft);
    Anchor(gold->rectTransform(), {0.5f, 0.5f}, {0.0f, 0.5f});
    gold->rectTransform()->SetAnchoredPosition({100, -266});
    gold->bold = true;
    Outline(gold, 3.0f);
    engine::Button* twice = Button("DoubleEarnings", b, {590, -250}, {320, 76}, "", kGoldDeep, 28);

    engine::RectTransform* buttons = engine::Widgets::CreateRect("Buttons", b, {380, -376}, {720, 92});
    GameObject* row = buttons->gameObject();
    engine::Button* next = Button("NextDay", row, {-240, 0}, {230, 84}, Text("#ui.eod.next", "Next day"), kGreen, 32);
    engine::Button* replay = Button("Replay", row, {0, 0}, {230, 84}, Text("#ui.eod.replay", "Replay"), kSlate, 32);
    engine::Button* back = Button("Return", row, {240, 0}, {230, 84}, Text("#ui.eod.return", "Back to camp"), kRust, 32);

    panel->panelRoot = engine::Ref<GameObject>(s);
    panel->mainPanelRect = engine::Ref<engine::RectTransform>(body->rectTransform());
    panel->mainCanvasGroup = engine::Ref<engine::CanvasGroup>(group);
    panel->fishingReceiptUI = engine::Ref<ReceiptUI>(receipt);
    panel->totalGoldText = engine::Ref<engine::Label>(gold);
    panel->startNewDayButton = engine::Ref<engine::Button>(next);
    panel->replayDayButton = engine::Ref<engine::Button>(replay);
    panel->returnToMenuButton = engine::Ref<engine::Button>(back);
    panel->doubleEarningsButton = engine::Ref<engine::Button>(twice);
    panel->doubleEarningsLabel = engine::Ref<engine::Label>(ButtonLabel(twice));
    holder->SetActive(wasActive);
    return panel;
}

}  // namespace brindlecove
