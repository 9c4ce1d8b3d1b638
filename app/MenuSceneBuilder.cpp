/*
 * Builds the hub scene as a tree of objects and wires it to one MenuUIManager. A table with one
 * row per tab drives the work: each row gives the look of the tab's button, the name of its panel,
 * the function that fills it and its tutorial. The panels are built first, then the top bar from
 * the looks, then the tooltip, the dialogue box and the controller that ties them together. Panel,
 * look, button and Tab value share one index throughout, so the table must keep the order of the
 * enum.
 */
#include "app/MenuSceneBuilder.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/DialogueBoxBuilder.h"
#include "app/LoopUiKit.h"
#include "app/SharedTooltipBuilder.h"
#include "app/WidgetEffectsKit.h"
#include "app/hub/AchievementsBuilder.h"
#include "app/hub/FishLogBuilder.h"
#include "app/hub/PassiveWidgetsBuilder.h"
#include "app/hub/SkillTreeBuilder.h"
#include "app/hub/TopBarBuilder.h"
#include "app/hub/ZoneGridBuilder.h"
#include "app/hub/ZoneMapBuilder.h"
#include "core/GameManager.h"
#include "core/PlayerStats.h"
#include "core/ZoneData.h"
#include "engine/object/World.h"
#include "engine/text/Format.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/AchievementsPanel.h"
#include "ui/FishLogPanel.h"
#include "ui/MenuUIManager.h"
#include "ui/SkillTreePanel.h"

namespace brindlecove {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using namespace kit;
using Tab = MenuUIManager::Tab;

// The sea behind every tab.
void BuildBackground(GameObject* canvas) {
    engine::Image* sea = Image("Sea", canvas, {0, 0}, {0, 0}, kSeaDeep);
    sea->rectTransform()->Stretch();
    sea->panel.topTint = Color(1.9f, 1.8f, 1.5f, 1.0f);
    GameObject* s = sea->gameObject();
    // Soft pools of light and slow rows of wave marks.
    const Vec2 glows[] = {{-620, 220}, {540, -120}, {-120, -380}, {760, 330}};
    for (std::size_t i = 0; i < std::size(glows); ++i)
        Picture("Glow" + std::to_string(i), s, glows[i], {720, 520}, "shape/soft", Color(0.6f, 0.9f, 1.0f, 0.10f))
            ->screenEffect = true;
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 9; ++col) {
            // Odd rows shift by 115, half the column step of 230, so the marks stagger: row 0
            // starts at x -900 and row 1 at -785. The last row, 6, sits at y -480.
            float x = -900.0f + col * 230.0f + (row % 2) * 115.0f, y = 420.0f - row * 150.0f;
            Image("Wave", s, {x, y}, {70, 6}, Color(1, 1, 1, 0.07f), 3);
        }
}

// The zones tab holds two views of the same zones, the map and the grid of
// cards; one button swaps them.
void BuildZonesTab(GameObject* panel, const std::vector<ZoneData*>& zones) {
    BuildZoneMap(panel, zones);
    engine::CanvasGroup* grid = BuildZoneGrid(panel, zones);
    // Both views are built up front and the map shows first. The grid is hidden by its alpha, so
    // its input flags go off with it; otherwise the unseen cards could take clicks meant for the
    // map.
    grid->SetAlpha(0.0f);
    grid->interactable = grid->blocksRaycasts = false;
    engine::Button* swap =
        Reactive(Button("ViewSwitch", panel, {-60, -36}, {240, 64}, Text("#ui.hub.map.all", "All zones"), kSlate, 28));
    // The button hangs from the panel's top right corner. With the pivot in the same corner, the
    // position set below puts its right edge 60 in from the panel's side and its top edge 14 down.
    engine::RectTransform::Of(swap->gameObject())->SetAnchors({1, 1}, {1, 1});
    engine::RectTransform::Of(swap->gameObject())->pivot = {1, 1};
    engine::RectTransform::Of(swap->gameObject())->SetAnchoredPosition({-60, -14});
    engine::Ref<engine::CanvasGroup> gridRef(grid);
    engine::Ref<engine::Button> swapRef(swap);
    // Both captions are looked up once and copied into the handler, so it needs no further lookup
    // when the views swap.
    std::string allText = Text("#ui.hub.map.all", "All zones"), mapText = Text("#ui.hub.map.back", "Map");
    OnClick(swap, [gridRef, swapRef, allText, mapText] {
        engine::CanvasGroup* g = gridRef.Get();
        if (!g) return;
        // The grid's alpha is the only record of which view is up. The first click finds 0, shows
        // the grid and turns the caption to the map's; the next finds 1 and undoes it. The map's
        // own state is not touched here.
        bool show = g->Alpha() < 0.5f;
        g->SetAlpha(show ? 1.0f : 0.0f);
        g->interactable = g->blocksRaycasts = show;
        if (engine::Button* b = swapRef.Get())
            if (engine::Label* label = ButtonLabel(b)) label->SetText(show ? mapText : allText);
    });
}

// The area under the top bar, where each tab's screen lives.
engine::CanvasGroup* TabPanel(const std::string& name, GameObject* canvas) {
    engine::RectTransform* rt = Fill(name, canvas);
    // Taking the bar's height off a stretched rectangle trims half from each end, so it also moves
    // down by half. With a bar of 100, the top edge ends 100 below the screen's top and the bottom
    // edge stays on the screen's.
    rt->sizeDelta = {0, -kTopBarHeight};
    rt->SetAnchoredPosition({0, -kTopBarHeight * 0.5f});
    return rt->gameObject()->AddComponent<engine::CanvasGroup>();
}

// Everything the hub knows of one tab: its button, its screen and its first-visit tutorial.
struct HubTab {
    TabLook look;
    const char* panelName;
    // Called once, while BuildMenuSceneContents is still running, which is why a row may capture
    // that function's zones by reference.
    std::function<void(GameObject* panel)> build;
    const char* tutorial;  // dialogue content id; empty: none
    const char* tutorialFlag;
    int tutorialDayAbove;
};

}  // namespace

void BuildMenuSceneContents(engine::Scene&) {
    // An instance that is already there is kept, so its stats are not replaced.
    if (!PlayerStats::Instance()) Create("PlayerStats")->AddComponent<PlayerStats>();
    GameManager* gm = GameManager::Instance();
    // Without a GameManager the list is empty and the hub is still built. Only the pointers are
    // copied; the zones themselves are shared.
    std::vector<ZoneData*> zones = gm ? gm->allZones : std::vector<ZoneData*>{};

    GameObject* root = Create("MenuScene");
    GameObject* c = CanvasRoot("HubCanvas", 0);
    c->SetParent(root);
    BuildBackground(c);

    // One row per tab, in the order of MenuUIManager::Tab.
    const HubTab tabs[MenuUIManager::kTabCount] = {
        {{"#ui.hub.tab.zones", "Zones", "icon/hook", kTeal, 196.0f, true},
         "ZonesPanel", [&zones](GameObject* panel) { BuildZonesTab(panel, zones); }, "", "", 0},
        {{"#ui.hub.tab.upgrades", "Upgrades", "icon/arrow_up", kGreen, 250.0f, false},
         "UpgradesPanel", BuildSkillTree, "SkillTreeTutorial", "SkillTreeTutorSeen", 0},
        {{"#ui.hub.tab.fishlog", "Fish Log", "icon/fish", kBlue, 226.0f, true},
         "FishLogPanel", BuildFishLog, "FishLogTutorial", "FishLogTutorSeen", 0},
        {{"#ui.hub.tab.achievements", "Achievements", "icon/star", kRust, 326.0f, true},
         "AchievementsPanel", BuildAchievements, "AchievementsTutorial", "AchievementsTutorSeen", 1},
    };
    engine::CanvasGroup* panels[MenuUIManager::kTabCount] = {};
    TabLooks looks{};
    for (std::size_t i = 0; i < MenuUIManager::kTabCount; ++i) {
        panels[i] = TabPanel(tabs[i].panelName, c);
        tabs[i].build(panels[i]->gameObject());
        looks[i] = tabs[i].look;
    }

    TopBar bar = BuildTopBar(c, looks);
    BuildPassiveClickToggle(panels[static_cast<std::size_t>(Tab::Upgrades)]->gameObject());
    // The tooltip is given the money label's parent and grandparent, so it depends on how deep
    // BuildTopBar nests that label. Another wrapper around the label would shift both.
    BuildPassiveIncomeTooltip(c, bar.money->gameObject()->Parent()->Parent(), bar.money->gameObject()->Parent());
    BuildSharedTooltip(c);
    // Any day below 1 is shown as day 1; without a GameManager the label keeps the text the top
    // bar gave it.
    if (bar.day && gm) bar.day->SetText(engine::Format(Text("#ui.hub.day", "Day {0}"), std::max(1, gm->CurrentDay())));

    BuildDialogueBox();

    // The controller wakes once wired: its creation hook hides the highlights and badges.
    GameObject* controller = Create("HubController", c);
    controller->SetActive(false);
    auto* hub = controller->AddComponent<MenuUIManager>();
    for (std::size_t i = 0; i < MenuUIManager::kTabCount; ++i) {
        MenuUIManager::TabParts& parts = hub->tabs[i];
        // This assignment replaces the whole entry, so it has to come before the panel and
        // tutorial fields are filled in.
        parts = bar.tabs[i];
        parts.panel = engine::Ref<engine::CanvasGroup>(panels[i]);
        parts.tutorial = tabs[i].tutorial;
        parts.tutorialFlag = tabs[i].tutorialFlag;
        parts.tutorialDayAbove = tabs[i].tutorialDayAbove;
        // A fresh copy in each pass gives every button's handler its own tab; capturing the loop
        // counter by reference would not.
        auto tab = static_cast<Tab>(i);
        if (engine::Button* button = parts.button.Get()) OnClick(button, [hub, tab] { hub->OnTabClicked(tab); });
    }
    // These lookups read the panels through the controller's own entries, so they must follow the
    // loop above. The skill tree script is expected on the panel itself, the fish log and
    // achievements scripts are searched for below it; a builder that moves its script has to keep
    // to that.
    hub->skillTreePanel = engine::Ref<SkillTreePanel>(hub->Parts(Tab::Upgrades).panel->gameObject()->GetComponent<SkillTreePanel>());
    hub->fishLogPanelScript =
        engine::Ref<FishLogPanel>(hub->Parts(Tab::FishLog).panel->gameObject()->GetComponentInChildren<FishLogPanel>(true));
    hub->moneyText = engine::Ref<engine::Label>(bar.money);
    hub->moneyTextShadow = engine::Ref<engine::Label>(bar.moneyShadow);
    hub->introTutorial = "IntroTutorial";
    hub->achievementsPanelScript = engine::Ref<AchievementsPanel>(
        hub->Parts(Tab::Achievements).panel->gameObject()->GetComponentInChildren<AchievementsPanel>());
    controller->SetActive(true);
}

}  // namespace brindlecove
