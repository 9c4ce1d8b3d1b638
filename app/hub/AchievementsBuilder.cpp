/*
 * Builds the achievements tab: a scrolling list of rows on the left and a detail panel on the
 * right. The code creates the widgets and hands references to them to AchievementsPanel and
 * AchievementEntryUI, leaving names, amounts and progress blank for later. BuildAchievements lays
 * out the fixed parts and gives the panel MakeRow as a prefab, so rows are made when that prefab
 * is called. Rows and detail panel share the helpers for bars, reward pills and tooltips.
 */
#include "app/hub/AchievementsBuilder.h"

#include <string>

#include "app/LoopUiKit.h"
#include "core/AchievementManager.h"
#include "engine/object/World.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "ui/AchievementEntryUI.h"
#include "ui/AchievementsPanel.h"
#include "ui/SimpleTooltipTrigger.h"

namespace brindlecove {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;
using namespace kit;

namespace {

constexpr const char* kHiddenReward = "icon/lock";
constexpr Vec2 kRowSize{980, 124};
const Color kRowText = kCream;
const Color kRowSoft = Color::FromHex(0xc9d6e2);

// One line that shrinks, down to `minSize`, rather than spill out of its box.
engine::Label* OneLine(engine::Label* label, float minSize) {
    label->wordWrap = false;
    label->autoSize = true;
    label->fontSizeMin = minSize;
    // The size the label came with becomes the upper limit, so it has to be set before this call.
    label->fontSizeMax = label->fontSize;
    return label;
}

// The reward tooltip shows above the element, starting at its left edge, so it
// never covers the amount it explains.
void TooltipAbove(GameObject* go, float left, float height) {
    // Here left is the distance from the element's centre to the tooltip's left edge, so callers
    // pass half the width. The 190 by 72 claim button passes 95 and 72 and gets an offset of -95,
    // 66.
    go->AddComponent<SimpleTooltipTrigger>()->positionOffset = {-left, height * 0.5f + 30.0f};
}

// Hands the fill back through the reference, because that is the part the caller must connect to
// its progress; the return value is the trough behind it. The fill has the trough's full size and
// its Filled type lets progress cut it off, so the rounded left end is not squeezed at low values.
engine::Image* Bar(const std::string& name, GameObject* parent, Vec2 at, Vec2 size, engine::Image*& fill) {
    engine::Image* back = Image(name, parent, at, size, Color(0, 0, 0, 0.35f), size.y * 0.5f);
    fill = Image("Fill", back->gameObject(), {0, 0}, size, kTeal, size.y * 0.5f);
    fill->type = engine::ImageType::Filled;
    fill->panel.topTint = Color(1.3f, 1.3f, 1.3f, 1.0f);
    return back;
}

// A rounded pill holding a reward: its icon and its amount; it takes the
// pointer so its tooltip can show.
engine::Image* RewardPill(const std::string& name, GameObject* parent, Vec2 at, Vec2 size, float fontSize,
                          engine::Label*& amount, engine::Image*& icon) {
    engine::Image* pill = Image(name, parent, at, size, Color(0, 0, 0, 0.38f), size.y * 0.5f);
    pill->panel.borderWidth = 2.0f;
    pill->panel.borderColor = kGold.WithAlpha(0.7f);
    pill->raycastTarget = true;
    float iconSize = size.y * 0.72f;
    // The icon is centred in the pill's rounded left end, 2 units in. In a 220 by 66 pill that is
    // x = -110 + 33 + 2 = -75.
    icon = Picture("RewardIcon", pill->gameObject(), {-size.x * 0.5f + size.y * 0.5f + 2.0f, 0}, {iconSize, iconSize},
                   "icon/coin");
    // Shifted right and narrowed to clear the icon. In the 220 by 66 pill the text box runs from
    // about -48 to 94, while the icon ends near -51.
    amount = Label("Amount", pill->gameObject(), {size.y * 0.35f, 0}, {size.x - size.y - 12.0f, size.y}, "", fontSize, kGold,
                   TextAnchor::MiddleCenter, Weight::Bold);
    OneLine(amount, fontSize * 0.6f);
    Outline(amount, 2.0f);
    TooltipAbove(pill->gameObject(), size.x * 0.5f, size.y);
    // The icon has a trigger of its own, and these numbers make its tooltip open at the same place
    // as the pill's: from the icon's centre at -75, going 35 left ends at -110, the pill's edge.
    // The full pill height is passed for the same reason.
    TooltipAbove(icon->gameObject(), size.y * 0.5f + 2.0f, size.y);
    return pill;
}

// Builds one row with the parts for all of its states at once. The reward, the claim button and
// the stamp overlap at the right end and none of them is hidden here, so the entry has to switch
// them before the row looks right.
AchievementEntryUI* MakeRow(GameObject* parent) {
    // The row's own rectangle is its background and its select button.
    engine::Image* back = Image("AchievementRow", parent, {0, 0}, kRowSize, kit::kPanel, 20);
    GameObject* row = back->gameObject();
    auto* entry = row->AddComponent<AchievementEntryUI>();
    entry->hiddenRewardSprite = kHiddenReward;
    back->panel.topTint = Color(1.25f, 1.25f, 1.25f, 1.0f);
    back->panel.borderWidth = 2.0f;
    back->panel.borderColor = Color(1, 1, 1, 0.12f);
    // The background must take the pointer, since it is the button's target and a click anywhere
    // on the row should select it.
    back->raycastTarget = true;
    auto* select = row->AddComponent<engine::Button>();
    select->targetGraphic = back;
    entry->rowBackground = engine::Ref<engine::Image>(back);
    entry->selectButton = engine::Ref<engine::Button>(select);

    // The icon card on the left; once done, its reward sits over the dimmed icon.
    const float cardX = -kRowSize.x * 0.5f + 66.0f;
    // The row is 980 wide, so cardX is -424 and the card covers -476 to -372, 14 in from the row's
    // left edge.
    engine::Image* card = Image("Card", row, {cardX, 0}, {104, 104}, kPanelLight, 16);
    card->panel.topTint = Color(1.3f, 1.3f, 1.3f, 1.0f);
    engine::Image* icon = Picture("Icon", card->gameObject(), {0, 4}, {80, 80}, "icon/star");
    // Covers the card at the same size and corner radius. Icon, overlay and reward are made from
    // back to front, so the reward is not dimmed along with the icon.
    engine::Image* overlay = Image("Overlay", card->gameObject(), {0, 0}, {104, 104}, Color(0, 0, 0, 0.45f), 16);
    entry->iconImage = engine::Ref<engine::Image>(icon);
    entry->cardOverlay = engine::Ref<engine::Image>(overlay);
    engine::Label* leftAmount = nullptr;
    engine::Image* leftIcon = nullptr;
    engine::Image* left = RewardPill("ClaimableReward", card->gameObject(), {0, -30}, {100, 38}, 22, leftAmount, leftIcon);
    entry->claimableLeftBadge = engine::Ref<GameObject>(left->gameObject());
    entry->claimableRewardText = engine::Ref<engine::Label>(leftAmount);
    entry->claimableRewardIcon = engine::Ref<engine::Image>(leftIcon);

    // Name, bar and progress line in the middle.
    const float textX = cardX + 70.0f, textWidth = 560.0f, midX = textX + textWidth * 0.5f;
    // The text column runs from x -354 to 206. The reward pill begins at 230 and the claim button
    // at 221, so widening the column by more than 15 would run it under the button.
    engine::Label* name = OneLine(Label("Name", row, {midX, 28}, {textWidth, 44}, "", 30, kRowText, TextAnchor::MiddleLeft, Weight::Bold), 20);
    entry->nameText = engine::Ref<engine::Label>(name);
    engine::Image* fill = nullptr;
    Bar("Progress", row, {midX, -10}, {textWidth, 20}, fill);
    entry->progressFillImage = engine::Ref<engine::Image>(fill);
    engine::Label* progress =
        Label("ProgressText", row, {midX, -40}, {textWidth, 32}, "", 22, kRowSoft, TextAnchor::MiddleLeft, Weight::Bold);
    progress->wordWrap = false;
    progress->autoSize = true;
    progress->fontSizeMin = 16;
    progress->fontSizeMax = 22;
    entry->progressText = engine::Ref<engine::Label>(progress);

    // The right end: the reward while in progress, the claim button while claimable, the stamp once claimed.
    const float rightX = kRowSize.x * 0.5f - 150.0f;
    engine::Label* amount = nullptr;
    engine::Image* rewardIcon = nullptr;
    engine::Image* reward = RewardPill("Reward", row, {rightX, 0}, {220, 66}, 30, amount, rewardIcon);
    entry->inProgressRewardBadge = engine::Ref<GameObject>(reward->gameObject());
    entry->inProgressRewardText = engine::Ref<engine::Label>(amount);
    entry->inProgressRewardIcon = engine::Ref<engine::Image>(rewardIcon);
    // Set 24 left of the reward's centre so that it ends at 411, clear of the check mark that
    // starts at 426. Centred on rightX it would reach 435 and collide.
    engine::Button* claim = Button("Claim", row, {rightX - 24, 0}, {190, 72}, Text("#ui.achievements.claim", "Claim!"), kGreen, 32);
    TooltipAbove(claim->gameObject(), 95, 72);
    entry->claimButton = engine::Ref<engine::Button>(claim);
    // The claimed stamp: a gold star.
    engine::Image* stamp = Picture("Claimed", row, {rightX - 24, 0}, {72, 72}, "icon/star");
    entry->claimedBadge = engine::Ref<GameObject>(stamp->gameObject());
    engine::Image* check = Picture("Check", row, {kRowSize.x * 0.5f - 40.0f, 0}, {48, 48}, "icon/check", kGreen);
    entry->rightCheckmark = engine::Ref<GameObject>(check->gameObject());

    // A frame with an invisible middle, 4 units larger than the row on each side; the radius of 24
    // is the row's 20 plus those 4, which keeps the corners parallel. The list's 12 unit gap
    // between rows leaves room for it.
    engine::Image* highlight = Image("Selection", row, {0, 0}, {kRowSize.x + 8, kRowSize.y + 8}, Color(0, 0, 0, 0), 24);
    highlight->panel.borderWidth = 5.0f;
    highlight->panel.borderColor = kGold;
    entry->selectionHighlight = engine::Ref<GameObject>(highlight->gameObject());
    return entry;
}

// Stacks the parts at fixed distances below the panel's top edge. The claim button ends 672 + 43 =
// 715 down, so a panel of 740 leaves 25 below it, and one shorter than 715 would let the button
// stick out. Only the widths of the texts and the bar follow the panel's size.
void BuildDetailPanel(AchievementsPanel* screen, GameObject* board, Vec2 at, Vec2 size) {
    engine::Image* panel = Panel("Detail", board, at, size, kPanel, 26);
    panel->panel.borderWidth = 3.0f;
    panel->panel.borderColor = kGoldDeep;
    GameObject* d = panel->gameObject();
    const float top = size.y * 0.5f, inner = size.x - 60.0f;
    screen->detailPanel = engine::Ref<GameObject>(d);

    engine::Image* card = Image("Card", d, {0, top - 130}, {190, 190}, kPanelLight, 26);
    card->panel.topTint = Color(1.3f, 1.3f, 1.3f, 1.0f);
    screen->detailIcon = engine::Ref<engine::Image>(Picture("Icon", card->gameObject(), {0, 0}, {150, 150}, "icon/star"));
    // Centred near the card's lower right corner: the card ends at 95 and the mark at 112, so it
    // sticks out by 17.
    engine::Image* check = Picture("Check", card->gameObject(), {80, -80}, {64, 64}, "icon/check", kGreen);
    screen->detailCheckmark = engine::Ref<engine::Image>(check);

    engine::Label* name = OneLine(Label("Name", d, {0, top - 262}, {inner, 56}, "", 38, kCream, TextAnchor::MiddleCenter, Weight::Bold), 24);
    Outline(name, 2.0f);
    screen->detailNameText = engine::Ref<engine::Label>(name);
    // Unlike the name, this may wrap; it shrinks from 26 to 18 to stay within its 90 units of
    // height, as the progress bar follows close below.
    engine::Label* description = Label("Description", d, {0, top - 340}, {inner, 90}, "", 26, kRowSoft, TextAnchor::UpperCenter);
    description->autoSize = true;
    description->fontSizeMin = 18;
    description->fontSizeMax = 26;
    screen->detailDescriptionText = engine::Ref<engine::Label>(description);

    engine::Image* fill = nullptr;
    Bar("Progress", d, {0, top - 420}, {inner, 26}, fill);
    screen->detailProgressFill = engine::Ref<engine::Image>(fill);
    engine::Label* progress = OneLine(Label("ProgressText", d, {0, top - 462}, {inner, 40}, "", 24, kCream, TextAnchor::MiddleCenter, Weight::Bold), 16);
    screen->detailProgressText = engine::Ref<engine::Label>(progress);

    Label("RewardCaption", d, {0, top - 520}, {inner, 34}, Text("#ui.achievements.reward", "Reward"), 24, kRowSoft,
          TextAnchor::MiddleCenter, Weight::Bold);
    engine::Label* amount = nullptr;
    engine::Image* rewardIcon = nullptr;
    engine::Image* reward = RewardPill("Reward", d, {0, top - 574}, {280, 72}, 34, amount, rewardIcon);
    screen->detailRewardBadge = engine::Ref<GameObject>(reward->gameObject());
    screen->detailRewardBadgeText = engine::Ref<engine::Label>(amount);
    screen->detailRewardIcon = engine::Ref<engine::Image>(rewardIcon);

    engine::Button* claim = JuicyButton("Claim", d, {0, top - 672}, {320, 86}, Text("#ui.achievements.claim", "Claim!"), kGreen, 38);
    TooltipAbove(claim->gameObject(), 160, 86);
    screen->detailClaimButton = engine::Ref<engine::Button>(claim);
}

}  // namespace

// Groups the bonus types into categories, each with one icon. T::None stands for a plain gold
// reward and shares the coin that new pills start with. A type appears in one category only, and
// one that is not listed has no icon here, so a new bonus type needs adding to a group.
std::vector<RewardCategoryIcon> AchievementRewardIcons() {
    using T = SkillBonusType;
    return {
        {"Gold", {T::None}, "icon/coin"},
        {"Catching",
         {T::mult_fish_value, T::add_rare_fish_chance, T::mult_rare_fish_chance, T::add_double_catch_chance,
          T::add_triple_catch_chance, T::add_bobber_synergy, T::mult_fish_value_based_on_zone_level,
          T::mult_rare_chance_based_on_zone_level, T::enable_frenzy_mode},
         "icon/fish"},
        {"Clicks",
         {T::add_click_power, T::mult_click_power, T::add_crit_click_chance, T::add_crit_click_mult, T::add_passive_clicks,
          T::add_passive_click_strength, T::add_passive_click_speed, T::add_hold_click_rate, T::mult_clicks_required},
         "icon/hook"},
        {"Timing",
         {T::add_reaction_time, T::add_perfect_catch_time, T::add_time_refund_on_perfect_catch, T::add_faster_catching,
          T::add_perfect_start_progress, T::add_catch_time},
         "icon/star"},
        {"Growth",
         {T::add_pond_experience, T::mult_pond_experience, T::add_fish_catch_experience, T::mult_fish_catch_experience,
          T::mult_experience_gain, T::add_passive_income, T::mult_passive_income, T::mult_sponsorship_bonus},
         "icon/arrow_up"},
        {"Savings", {T::mult_skill_cost, T::mult_all_costs}, "icon/arrow_down"},
        {"Tools", {T::add_fish_tracker_tier, T::enable_tracker_tier2, T::enable_tracker_tier3}, "icon/cog"},
    };
}

void BuildAchievements(GameObject* panel) {
    // Narrow enough to stay clear of the pause button in the corner.
    constexpr Vec2 kBoard{1660, 880};
    GameObject* board = Board("AchievementBoard", panel, {0, -20}, kBoard, Text("#ui.hub.achievements.title", "Achievements"), "")
                            ->gameObject();
    // An empty object that carries only the panel component. The list and the detail panel hang on
    // the board beside it, so switching the host off does not hide them.
    GameObject* host = Create("AchievementsScreen", board);
    // Kept inactive until the references below are filled in, so that the component does not start
    // up half connected. The matching SetActive(true) has to stay last.
    host->SetActive(false);
    auto* screen = host->AddComponent<AchievementsPanel>();
    screen->hiddenRewardSprite = kHiddenReward;

    // On a board 1660 wide the list covers x -820 to 210 and the detail panel 258 to 798. The list
    // is 50 wider than a row, which leaves the selection frame space at both sides.
    engine::RectTransform* content = ScrollList("Rows", board, {-305, -40}, {kRowSize.x + 50, 740});
    ColumnLayout(content->gameObject(), 12, TextAnchor::UpperCenter);
    screen->contentParent = engine::Ref<GameObject>(content->gameObject());
    // Relies on ScrollList returning the content object, with the ScrollView on its direct parent.
    screen->scrollRect = engine::Ref<engine::ScrollView>(content->gameObject()->Parent()->GetComponent<engine::ScrollView>());
    // Captures nothing, so the panel can go on calling it long after this function has returned.
    screen->achievementEntryPrefab = [](GameObject* parent) { return MakeRow(parent); };
    BuildDetailPanel(screen, board, {528, -40}, {540, 740});
    host->SetActive(true);
    // The list fills when the tab first opens, as the hub refreshes it then.
}

}  // namespace brindlecove
