/*
 * Builds the end-of-day screen: a paper receipt on the left, and zone progress, fish mastery,
 * earnings and buttons on the right. The visible parts go under the HUD, while ReceiptUI and
 * EndOfDayPanel sit on a separate holder under the managers and reach them through references.
 * Fish lines and mastery rows are handed over as templates, functions that build one row under a
 * given parent. The receipt's height follows from its layout: rows state a preferred height, the
 * stacks add them up, and a capped viewport limits the fish lines.
 */
#include "app/EndOfDayBuilder.h"

#include <algorithm>
#include <string>

#include "app/LoopUiKit.h"
#include "engine/object/Prefab.h"
#include "engine/object/World.h"
#include "engine/text/Label.h"
#include "engine/text/TypewriterText.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayout.h"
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

// The till roll: every line in the fixed-width face at one size, so texts the
// receipt pads to a character count (dot leaders, amounts) end in one column.
constexpr float kPaperWidth = 720.0f;
// Used on the left and the right, which leaves 720 - 2 * 50 = 620 for kInner.
constexpr float kPaperMargin = 50.0f;
constexpr float kInner = kPaperWidth - 2.0f * kPaperMargin;
constexpr float kLineText = 20.0f;
constexpr float kNoteText = 18.0f;
constexpr float kLineHeight = 30.0f;
constexpr float kNoteHeight = 26.0f;
// With the top edge at 365 and at most 770 of height, the paper reaches down to -405, inside the
// 920 high card that ends at -460.
constexpr float kPaperTop = 365.0f;          // in the panel, under the title
constexpr float kPaperMaxHeight = 770.0f;    // the panel's room for the paper
// Sets the width of the amount column in FishEntryTemplate. A longer run of dots and digits in the
// receipt's text needs a larger count here.
constexpr int kMoneyColumnCharacters = 20;   // a fish line's dot leader and amount, and a space
// Everything but the fish lines: margins, the rows above and below them, and the spacing between the nine rows.
constexpr float kFixedPartsHeight = (24 + 28) + (50 + 36 + 22) + (30 + 32 + 32 + 32 + 56) + 8 * 4;

// Creates a label that fills its parent, so the row decides size and place and callers shift only
// the anchors or the offset. The fixed-width face is what makes padded texts line up, and wrapping
// is off because a row has the height of a single line.
engine::Label* Ink(const std::string& name, GameObject* parent, const std::string& text, float fontSize = kLineText,
                   engine::TextAnchor alignment = engine::TextAnchor::MiddleLeft) {
    engine::Label* label = Label(name, parent, {0, 0}, {0, 0}, text, fontSize, kInk, alignment);
    label->rectTransform()->Stretch();
    label->wordWrap = false;
    label->monospace = true;
    return label;
}

// Width of one character of the fixed-width face at `fontSize`.
float Column(float fontSize) { return engine::GlyphAtlas::Instance().Advance(U'0', engine::FontFace::Mono) * fontSize; }

// Places children below one another at full width. The layout sets their heights from what they
// prefer and does not spread spare room among them, so a short list stays packed at the top.
engine::VerticalLayout* Stack(GameObject* go, float spacing) {
    auto* layout = go->AddComponent<engine::VerticalLayout>();
    layout->spacing = spacing;
    layout->childControlWidth = true;
    layout->childForceExpandWidth = true;
    layout->childControlHeight = true;
    layout->childForceExpandHeight = false;
    return layout;
}

// States a row's height to its parent stack. The size given to Rect is not enough, because the
// stack controls the heights of its children.
void Height(GameObject* go, float height) { go->AddComponent<engine::LayoutElement>()->preferredHeight = height; }

// Asks its parent layout for the height its content wants, up to a cap: the
// fish lines grow the paper until it reaches the panel's room, then clip.
class CappedContentHeight : public engine::Behaviour, public engine::ILayoutElement {
public:
    // Greatest height to ask for, set by the builder; at the default of 0 the viewport would ask
    // for no room at all.
    float cap = 0.0f;
    engine::Ref<engine::RectTransform> content;
    // Claims no minimum, so an empty day can close the gap completely.
    float MinHeight() const override { return 0.0f; }
    // Takes the content's own preferred height on the vertical axis and cuts it at the cap. With a
    // cap of 396, three plain lines ask for 3 * 30 + 2 * 2 = 94, while thirteen would need 414 and
    // get 396. If the content is gone the answer is 0.
    float PreferredHeight() const override {
        engine::RectTransform* rect = content.Get();
        return rect ? std::min(cap, engine::LayoutUtility::GetPreferredSize(rect, 1)) : 0.0f;
    }
    int LayoutPriority() const override { return 2; }
};

// One receipt line: name and rarity on the left, dots and gold on the right,
// and the perfect-catch note under it when the line has perfect catches.
engine::Prefab FishEntryTemplate() {
    // The returned function runs once for every line and captures nothing, so it can outlive this
    // call. A row stacks two parts without a gap: the line itself, 30 high, and the note, 26 high.
    // FishEntryUI gets the note's container as well as its label, so the note can be hidden
    // together with its height.
    return [](GameObject* parent) -> GameObject* {
        engine::RectTransform* row = Rect("FishEntry", parent, {0, 0}, {kInner, kLineHeight});
        GameObject* r = row->gameObject();
        Stack(r, 0.0f);
        engine::RectTransform* line = Rect("Line", r, {0, 0}, {kInner, kLineHeight});
        Height(line->gameObject(), kLineHeight);
        // The gold keeps its column; a name too long for the rest ends in "…".
        float money = kMoneyColumnCharacters * Column(kLineText);
        engine::Label* name = Ink("FishText", line->gameObject(), "");
        // The name ends at the same fraction of the width where the gold begins, so the two cannot
        // overlap. If a character were 12 wide, the money would take 20 * 12 = 240 of 620, and
        // both anchors would stand at about 0.61.
        name->rectTransform()->anchorMax.x = 1.0f - money / kInner;
        name->overflow = engine::TextOverflow::Ellipsis;
        engine::Label* gold = Ink("DotAndMoney", line->gameObject(), "", kLineText, engine::TextAnchor::MiddleRight);
        gold->rectTransform()->anchorMin.x = 1.0f - money / kInner;
        engine::RectTransform* perfect = Rect("Perfect", r, {0, 0}, {kInner, kNoteHeight});
        Height(perfect->gameObject(), kNoteHeight);
        engine::Label* note = Ink("PerfectText", perfect->gameObject(), "", kNoteText);
        // Indents the note by two characters, measured at the size of the line above and not at
        // the note's smaller one, so that it keeps to that line's columns.
        note->rectTransform()->anchorMin.x = 2.0f * Column(kLineText) / kInner;
        note->color = kGoldDeep;
        note->italic = true;
        auto* entry = r->AddComponent<FishEntryUI>();
        entry->fishText = engine::Ref<engine::Label>(name);
        entry->dotAndMoneyText = engine::Ref<engine::Label>(gold);
        entry->perfectCatchContainer = engine::Ref<GameObject>(perfect->gameObject());
        entry->perfectCatchMoneyText = engine::Ref<engine::Label>(note);
        return r;
    };
}

// Returns a function that builds one mastery row: icon, text over an experience bar, and a
// level-up badge at the right end. The parts hang from the row's left or right edge, because the
// list stretches the row to its own width of 680.
engine::Prefab MasteryRowTemplate() {
    return [](GameObject* parent) -> GameObject* {
        engine::Image* back = Image("MasteryRow", parent, {0, 0}, {640, 58}, Color(1, 1, 1, 0.06f), 12.0f);
        GameObject* r = back->gameObject();
        Height(r, 58);
        auto* group = r->AddComponent<engine::CanvasGroup>();
        engine::Image* icon = Picture("Icon", r, {0, 0}, {76, 48}, "fish/pebble_minnow/common");
        Anchor(icon->rectTransform(), {0.0f, 0.5f});
        // Spans 12 to 88 from the row's left edge, which leaves a gap of 12 before the text and
        // the bar, both starting at 100.
        icon->rectTransform()->SetAnchoredPosition({50, 0});
        engine::Label* text = Label("MainText", r, {0, 0}, {380, 32}, "", 27, kCream, engine::TextAnchor::MiddleLeft);
        Anchor(text->rectTransform(), {0.0f, 0.5f}, {0.0f, 0.5f});
        text->rectTransform()->SetAnchoredPosition({100, 8});
        engine::Image* barBack = Image("XpBack", r, {0, 0}, {380, 10}, Color(0, 0, 0, 0.35f), 5.0f);
        Anchor(barBack->rectTransform(), {0.0f, 0.5f}, {0.0f, 0.5f});
        barBack->rectTransform()->SetAnchoredPosition({100, -16});
        // Same place and size as its dark back, so the part not yet filled shows the back. The
        // fill is drawn over it and must be created after it.
        engine::Image* bar = Image("XpFill", r, {0, 0}, {380, 10}, kTeal, 5.0f);
        Anchor(bar->rectTransform(), {0.0f, 0.5f}, {0.0f, 0.5f});
        bar->rectTransform()->SetAnchoredPosition({100, -16});
        bar->type = engine::ImageType::Filled;
        bar->fillMethod = engine::FillMethod::Horizontal;
        engine::RectTransform* badgeRect = Rect("LevelUp", r, {0, 0}, {130, 40});
        Anchor(badgeRect, {1.0f, 0.5f}, {1.0f, 0.5f});
        badgeRect->SetAnchoredPosition({-16, 0});
        auto* badge = badgeRect->gameObject()->AddComponent<engine::TypewriterText>();
        badge->fontSize = 30;
        badge->bold = true;
        badge->alignment = engine::TextAnchor::MiddleRight;
        // The badge types in game time, so it stands still while the time scale is zero, unlike
        // the dialogue line.
        badge->useUnscaledTime = false;
        badge->raycastTarget = false;
        auto* row = r->AddComponent<FishMasteryRowUI>();
        row->fishIcon = engine::Ref<engine::Image>(icon);
        row->mainText = engine::Ref<engine::Label>(text);
        row->levelUpSuperText = engine::Ref<engine::TypewriterText>(badge);
        row->xpBarImage = engine::Ref<engine::Image>(bar);
        row->rowCanvasGroup = engine::Ref<engine::CanvasGroup>(group);
        // The row starts invisible but still takes its place in the list; it is shown by raising
        // the alpha of rowCanvasGroup.
        group->alpha = 0.0f;
        return r;
    };
}

// The paper grows with its lines from under the title: an empty day is a
// short receipt whose summary follows the heading.
void BuildReceipt(GameObject* panel, ReceiptUI& receipt) {
    // Created with no height, as the size fitter below sets it from the rows.
    engine::Image* paper = Panel("Receipt", panel, {0, 0}, {kPaperWidth, 0}, kPaper, 10);
    paper->panel.borderColor = kPaperEdge.WithAlpha(0.35f);
    paper->panel.borderWidth = 2.0f;
    engine::RectTransform* paperRect = paper->rectTransform();
    // With the pivot on the top edge the paper grows downwards and its top stays at kPaperTop. A
    // centred pivot would push it up into the title.
    paperRect->pivot = {0.5f, 1.0f};
    paperRect->SetAnchoredPosition({-400, kPaperTop});
    GameObject* p = paper->gameObject();
    engine::VerticalLayout* layout = Stack(p, 4.0f);
    // The 24 and 28 are also counted in kFixedPartsHeight, and so is the spacing of 4 above;
    // change them together.
    layout->padding = {kPaperMargin, kPaperMargin, 24.0f, 28.0f};
    p->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::FitMode::PreferredSize;

    // Adds one row of fixed height to the paper, in the order of the calls. The heights passed
    // below are repeated by hand in kFixedPartsHeight: a row made taller here alone would let a
    // full receipt grow past kPaperMaxHeight.
    auto row = [&](const char* name, float height) {
        GameObject* go = Rect(name, p, {0, 0}, {kInner, height})->gameObject();
        Height(go, height);
        return go;
    };
    // As many dashes as fit the inner width, rounded down so the rule does not stick out. At 12
    // per character, 620 / 12 gives 51 dashes.
    const std::string rule(static_cast<std::size_t>(kInner / Column(kLineText)), '-');

    engine::Label* day = Ink("DayCounter", row("DayCounter", 50), "", 36, engine::TextAnchor::MiddleCenter);
    day->bold = true;
    engine::Label* heading = Ink("Heading", row("Heading", 36), "", 24, engine::TextAnchor::MiddleCenter);
    Ink("Rule", row("Rule", 22), rule, kLineText, engine::TextAnchor::MiddleCenter)->color = kInk.WithAlpha(0.45f);

    // The window onto the fish lines. It starts with no height and gets it from
    // CappedContentHeight below, and the mask cuts off whatever the list has beyond it.
    GameObject* viewport = Rect("FishLineView", p, {0, 0}, {kInner, 0})->gameObject();
    viewport->AddComponent<engine::RectMask>();
    engine::RectTransform* list = Rect("FishLines", viewport, {0, 0}, {0, 0});
    // The list hangs from the window's top edge and takes its width. Its own size fitter gives it
    // the full height of its lines, even beyond the window, so the overflow lies at the bottom and
    // the first lines stay in view.
    list->anchorMin = {0.0f, 1.0f};
    list->anchorMax = {1.0f, 1.0f};
    list->pivot = {0.5f, 1.0f};
    list->sizeDelta = {0.0f, 0.0f};
    list->SetAnchoredPosition({0, 0});
    Stack(list->gameObject(), 2.0f);
    list->gameObject()->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::FitMode::PreferredSize;
    auto* cap = viewport->AddComponent<CappedContentHeight>();
    // The fixed parts add up to 374, which leaves 770 - 374 = 396 for fish. Twelve lines without
    // notes need 12 * 30 + 11 * 2 = 382 and fit; a thirteenth is cut.
    cap->cap = kPaperMaxHeight - kFixedPartsHeight;
    cap->content = engine::Ref<engine::RectTransform>(list);

    GameObject* header = row("SummaryHeader", 30);
    Ink("Rule", header, rule, kLineText, engine::TextAnchor::MiddleCenter)->color = kInk.WithAlpha(0.45f);
    // The summary's amounts end at the right edge, under the fish lines' amounts.
    GameObject* base = row("BasePrices", 32);
    engine::Label* baseText = Ink("Text", base, "", kLineText, engine::TextAnchor::MiddleRight);
    GameObject* perfect = row("PerfectBonus", 32);
    // This row has two labels over its full width, one aligned left and one right, while the rows
    // before and after it hold a single text aligned right.
    engine::Label* perfectLabel = Ink("Label", perfect, "");
    engine::Label* perfectMoney = Ink("Money", perfect, "", kLineText, engine::TextAnchor::MiddleRight);
    GameObject* other = row("OtherBonuses", 32);
    engine::Label* otherText = Ink("Text", other, "", kLineText, engine::TextAnchor::MiddleRight);
    GameObject* total = row("Total", 56);
    // Sticks out 10 beyond the text on both sides, within the margin of 50. It is created before
    // the labels so that they are drawn on top of it.
    Image("Band", total, {0, 0}, {kInner + 20, 56}, kGold.WithAlpha(0.35f), 8.0f);
    engine::Label* totalCaption = Ink("Caption", total, "", 26);
    // Moves the stretched label inwards so the text does not touch the band's end; the amount is
    // moved by the same 12 from the other side.
    totalCaption->rectTransform()->SetAnchoredPosition({12, 0});
    totalCaption->bold = true;
    engine::Label* totalMoney = Ink("Money", total, "", 30, engine::TextAnchor::MiddleRight);
    totalMoney->rectTransform()->SetAnchoredPosition({-12, 0});
    totalMoney->bold = true;
    totalMoney->color = kGoldDeep;

    receipt.receiptDayCounterText = engine::Ref<engine::Label>(day);
    receipt.fishCaughtHeading = engine::Ref<engine::Label>(heading);
    // Entries must go into the list and not the window around it, since the list is what stacks
    // them and reports their height.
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

// Fills the upper right of the panel with the zone's name, level, experience bar and income. The
// card spans 20 to 740, clear of the receipt, which ends at -40.
void BuildZoneCard(GameObject* panel, EndOfDayPanel& eod) {
    engine::Image* card = Panel("ZoneCard", panel, {380, 236}, {720, 230}, kPanelLight, 18);
    GameObject* c = card->gameObject();
    engine::Label* name = Label("ZoneName", c, {0, 78}, {660, 50}, "", 38, kGold);
    name->bold = true;
    Outline(name);
    engine::Label* current = Label("CurrentLevel", c, {-265, 18}, {150, 40}, "", 30, kCream, engine::TextAnchor::MiddleLeft);
    current->bold = true;
    // The bar runs from -180 to 180 between the two level labels, which end and begin at -190 and
    // 190. The current level is aligned left and the next one right, so both keep to the outer
    // sides.
    Image("XpBack", c, {0, 18}, {360, 26}, Color(0, 0, 0, 0.35f), 13.0f);
    engine::Image* bar = Image("XpFill", c, {0, 18}, {360, 26}, kTeal, 13.0f);
    bar->panel.topTint = Color(1.25f, 1.25f, 1.25f, 1.0f);
    bar->type = engine::ImageType::Filled;
    bar->fillMethod = engine::FillMethod::Horizontal;
    engine::Label* next = Label("NextLevel", c, {265, 18}, {150, 40}, "", 30, kCream, engine::TextAnchor::MiddleRight);
    next->bold = true;
    engine::Label* income = Label("Income", c, {0, -44}, {660, 40}, "", 28, kCream.WithAlpha(0.9f));
    engine::RectTransform* badgeRect = Rect("LevelUpBadge", c, {280, 70}, {160, 50});
    auto* badge = badgeRect->gameObject()->AddComponent<engine::TypewriterText>();
    badge->fontSize = 36;
    badge->bold = true;
    badge->alignment = engine::TextAnchor::MiddleRight;
    // Like the mastery badge, this one types in game time and not in real time.
    badge->useUnscaledTime = false;
    badge->raycastTarget = false;
    Label("XpCaption", c, {0, -88}, {660, 30}, Text("#ui.eod.zone.xp", "Zone XP"), 22, kCream.WithAlpha(0.55f));

    eod.zoneNameText = engine::Ref<engine::Label>(name);
    eod.zoneCurrentLevelText = engine::Ref<engine::Label>(current);
    // Despite its name this field holds the label to the right of the bar, the next level; the one
    // on the left is zoneCurrentLevelText.
    eod.zoneLevelText = engine::Ref<engine::Label>(next);
    eod.zoneIncomeText = engine::Ref<engine::Label>(income);
    eod.zoneXpBar = engine::Ref<engine::Image>(bar);
    eod.zoneLevelUpBadge = engine::Ref<engine::TypewriterText>(badge);
}

// Fills the space under the zone card: its top edge lies at 104 and the zone card ends at 121.
// Rows are not created here, the panel just gets the list and the template.
void BuildMastery(GameObject* panel, EndOfDayPanel& eod) {
    engine::Image* card = Panel("MasteryCard", panel, {380, -46}, {720, 300}, kPanelLight, 18);
    GameObject* c = card->gameObject();
    engine::Label* title = Label("Title", c, {0, 122}, {660, 40}, Text("#ui.eod.mastery", "FISH MASTERY"), 28, kGold);
    title->bold = true;
    engine::RectTransform* list = Rect("MasteryList", c, {0, 0}, {680, 240});
    // The pivot is moved to the top so that 100 means the list's upper edge, just below the title.
    list->pivot = {0.5f, 1.0f};
    list->SetAnchoredPosition({0, 100});
    // The list keeps its height of 240 and has no size fitter. Three rows take 3 * 58 + 2 * 4 =
    // 182; the mask hides whatever reaches beyond the list.
    list->gameObject()->AddComponent<engine::RectMask>();
    Stack(list->gameObject(), 4.0f);
    eod.masteryListParent = engine::Ref<GameObject>(list->gameObject());
    eod.fishMasteryRowPrefab = MasteryRowTemplate();
}

}  // namespace

// Creates the logic under managers and the picture under hud, so hiding the screen does not switch
// off the components that control it. The panel also gets the receipt component, which the
// returned pointer does not expose otherwise.
EndOfDayPanel* BuildEndOfDayPanel(GameObject* hud, GameObject* managers) {
    GameObject* holder = Create("EndOfDayPanel", managers);
    // Remembered so that the last step can restore the holder's own state instead of forcing it
    // on. In between it is off, which keeps both components from going live before their
    // references are set.
    bool wasActive = holder->ActiveSelf();
    holder->SetActive(false);
    auto* receipt = holder->AddComponent<ReceiptUI>();
    auto* panel = holder->AddComponent<EndOfDayPanel>();

    Modal modal = ModalScreen("EndOfDay", hud, Color(0.02f, 0.04f, 0.08f, 0.62f), {1600, 920}, kTeal.WithAlpha(0.45f), 28);
    GameObject* s = modal.screen;
    engine::Image* body = modal.card;
    GameObject* b = body->gameObject();
    // On the card and not on the whole screen, so fading it leaves the dimmed background as it is.
    auto* group = b->AddComponent<engine::CanvasGroup>();
    Heading("Title", b, {0, 408}, {1400, 80}, Text("#ui.eod.title", "Day complete!"), 60, 3.0f);

    BuildReceipt(b, *receipt);
    BuildZoneCard(b, *panel);
    BuildMastery(b, *panel);

    Label("EarningsCaption", b, {200, -218}, {360, 36}, Text("#ui.eod.total", "Today's earnings"), 26,
          kCream.WithAlpha(0.8f));
    Picture("Coin", b, {60, -266}, {56, 56}, "icon/coin");
    engine::Label* gold = Label("TotalGold", b, {230, -266}, {300, 70}, "0 G", 58, kGold, engine::TextAnchor::MiddleLeft);
    // Moves the pivot to the left edge, so the position of 230 from the line above is replaced by
    // 100. The amount then starts 12 to the right of the coin, which ends at 88, and grows to the
    // right.
    Anchor(gold->rectTransform(), {0.5f, 0.5f}, {0.0f, 0.5f});
    gold->rectTransform()->SetAnchoredPosition({100, -266});
    gold->bold = true;
    Outline(gold, 3.0f);
    // Created without a caption; the panel writes it through doubleEarningsLabel. It begins at
    // 430, just past the gold label's end at 400.
    engine::Button* twice = Button("DoubleEarnings", b, {590, -250}, {320, 76}, "", kGoldDeep, 28);

    engine::RectTransform* buttons = Rect("Buttons", b, {380, -376}, {720, 92});
    GameObject* row = buttons->gameObject();
    // Three buttons of 230 at steps of 240 leave gaps of 10 and fill 710 of the row's 720, so a
    // wider button needs new positions.
    engine::Button* next = Button("NextDay", row, {-240, 0}, {230, 84}, Text("#ui.eod.next", "Next day"), kGreen, 32);
    engine::Button* replay = Button("Replay", row, {0, 0}, {230, 84}, Text("#ui.eod.replay", "Replay"), kSlate, 32);
    engine::Button* back = Button("Return", row, {240, 0}, {230, 84}, Text("#ui.eod.return", "Back to camp"), kRust, 32);

    // The root is the whole screen with its dimming, while the rect and the group below belong to
    // the card, so the card can be moved or faded by itself.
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
    // Comes after the wiring because switching the holder back on can bring both components to
    // life.
    holder->SetActive(wasActive);
    return panel;
}

}  // namespace brindlecove
