#include "app/FishingSceneBuilder.h"

#include <cstdint>
#include <string>
#include <vector>

#include "app/DialogueBoxBuilder.h"
#include "app/EndOfDayBuilder.h"
#include "app/LoopUiKit.h"
#include "app/PersistentManagers.h"
#include "app/fishing/CutsceneStage.h"
#include "app/fishing/HudKit.h"
#include "app/fishing/ZoneSceneries.h"
#include "core/CurrencyFormatter.h"
#include "core/Fish.h"
#include "core/GameManager.h"
#include "core/Inventory.h"
#include "core/PlayerManager.h"
#include "core/PlayerStats.h"
#include "engine/locale/Locale.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/ScreenOverlays.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Tilemap.h"
#include "engine/text/Format.h"
#include "engine/text/Label.h"
#include "engine/text/TypewriterText.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "presentation/ArtLookup.h"
#include "fishing/BiteIndicatorMinigame.h"
#include "fishing/Bobber.h"
#include "fishing/CameraController.h"
#include "fishing/FishCaughtAlert.h"
#include "fishing/FishTrackerHUD.h"
#include "fishing/FishingManager.h"
#include "fishing/GameGrid.h"
#include "fishing/NewFishDiscoveryPanel.h"
#include "fishing/NotificationManager.h"
#include "fishing/PopupNotification.h"
#include "fishing/ReelInMinigame.h"
#include "fishing/Tile.h"
#include "fishing/ZoneSpawner.h"
#include "presentation/SoundManager.h"
#include "presentation/VFXPooler.h"
#include "story/CutsceneManager.h"
#include "story/DialogueManager.h"
#include "story/KrakenEventManager.h"
#include "ui/EndOfDayPanel.h"

namespace brindlecove {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr float kCameraSize = 5.4f;  // half the view height at rest: 10.8 units for 1080 pixels

std::string& StartZone() {
    static std::string zone;
    return zone;
}

using kit::AddSprite;
using kit::Create;
using kit::Text;

template <class T>
T* AddNamed(const std::string& name, GameObject* parent) {
    return Create(name, parent)->AddComponent<T>();
}

// ---------------------------------------------------------------- small scene behaviours

// Replays its particle burst whenever the pool hands the effect out.
class BurstOnEnable : public engine::Behaviour {
public:
    int count = 12;
    void OnEnable() override {
        if (auto* emitter = gameObject()->GetComponent<engine::ParticleEmitter>()) emitter->Emit(count);
    }
};

// A ring that widens and fades each time the pool hands it out.
class RippleOnEnable : public engine::Behaviour {
public:
    void OnEnable() override {
        GameObject* go = gameObject();
        auto* sprite = go->GetComponent<engine::SpriteRenderer>();
        if (!sprite) return;
        engine::Tweens::Kill(go);
        go->SetLocalScale({0.3f, 0.15f});
        sprite->color.a = 0.85f;
        engine::Tweens::Scale(go, Vec2{1.6f, 0.8f}, 0.9f).SetEase(engine::Ease::OutCubic);
        engine::Ref<engine::SpriteRenderer> ref(sprite);
        engine::Tweens::To([ref] { return ref ? ref->color.a : 0.0f; }, [ref](float a) { if (ref) ref->color.a = a; },
                           0.0f, 0.9f)
            .SetLink(go->Handle());
    }
};

// The plain casts, day and gold readouts of the HUD.
class HudReadouts : public engine::Behaviour {
public:
    engine::Ref<engine::Label> castsLabel;
    engine::Ref<engine::Label> moneyLabel;
    engine::Ref<engine::Label> dayLabel;

    void Start() override {
        if (PlayerManager* day = PlayerManager::Instance()) {
            subscriptions_ += day->OnCastsChanged.Add(Handle(), [this](int current, int max) { ShowCasts(current, max); });
            PlayerStats* stats = PlayerStats::Instance();
            ShowCasts(day->currentEnergy, stats ? stats->MaxEnergy() : day->currentEnergy);
        }
        subscriptions_ += GameManager::OnMoneyChanged.Add(Handle(), [this](double total) { ShowMoney(total); });
        if (GameManager* game = GameManager::Instance()) ShowMoney(game->totalMoney);
    }

    void LateUpdate() override {
        GameManager* game = GameManager::Instance();
        if (!game || game->CurrentDay() == shownDay_) return;
        shownDay_ = game->CurrentDay();
        if (engine::Label* label = dayLabel.Get()) label->SetText(engine::Format(Text("#ui.hud.day", "Day {0}"), shownDay_));
    }

private:
    void ShowCasts(int current, int max) {
        PlayerStats* stats = PlayerStats::Instance();
        int cost = stats ? std::max(1, stats->EnergyCostPerCast()) : 1;
        if (engine::Label* label = castsLabel.Get())
            label->SetText(engine::Format("{0}  <b>{1}</b> / {2}", Text("#ui.hud.casts", "Casts"), current / cost, max / cost));
    }
    void ShowMoney(double total) {
        if (engine::Label* label = moneyLabel.Get()) label->SetText(CurrencyFormatter::FormatMoneyPrecise(total) + " G");
    }
    engine::SubscriptionBag subscriptions_;
    int shownDay_ = -1;
};

// ---------------------------------------------------------------- managers

ZoneData* ChooseZone(GameManager& game) {
    const std::string& wanted = StartZone();
    if (!wanted.empty()) {
        for (ZoneData* zone : game.allZones)
            if (zone && (engine::EqualsIgnoreCaseInvariant(zone->zoneName, wanted) ||
                         engine::EqualsIgnoreCaseInvariant(GameLevelName(zone->level), wanted)))
                return zone;
        engine::Log::Warning("[FishingScene] No zone named '" + wanted + "'; fishing in the current zone instead.");
    }
    if (game.currentZone) return game.currentZone;
    for (ZoneData* zone : game.allZones)
        if (zone && zone->isUnlocked) return zone;
    return game.allZones.empty() ? nullptr : game.allZones.front();
}

// ---------------------------------------------------------------- bobber and effects

engine::Prefab BobberTemplate() {
    return [](GameObject* parent) -> GameObject* {
        GameObject* root = Create("Bobber", parent);
        auto* bobber = root->AddComponent<Bobber>();
        GameObject* shadow = Create("Shadow", root);
        auto* shadowSprite = AddSprite(shadow, "shape/soft", {0.5f, 0.22f}, Color(0.02f, 0.1f, 0.18f, 0.45f), 20);
        GameObject* visuals = Create("Float", root);
        auto* floatSprite = AddSprite(visuals, "bobber", {0.42f, 0.42f}, Color::White(), 22);
        bobber->bobberVisuals = engine::Ref<GameObject>(visuals);
        bobber->shadowVisuals = engine::Ref<GameObject>(shadow);
        bobber->fadeRenderers = {engine::Ref<engine::SpriteRenderer>(floatSprite),
                                 engine::Ref<engine::SpriteRenderer>(shadowSprite)};
        return root;
    };
}

engine::Prefab BurstEffect(Color from, Color to, int count, float speed, float size) {
    return [=](GameObject* parent) -> GameObject* {
        GameObject* go = Create("Burst", parent);
        auto* emitter = go->AddComponent<engine::ParticleEmitter>();
        emitter->playOnAwake = false;
        emitter->loop = false;
        emitter->rate = 0.0f;
        emitter->lifetime = 0.7f;
        emitter->speed = speed;
        emitter->gravity = {0.0f, -4.0f};
        emitter->startSize = size;
        emitter->endSize = 0.0f;
        emitter->colorOverLife = {{0.0f, from}, {1.0f, to}};
        emitter->sortingOrder = 30;
        go->AddComponent<BurstOnEnable>()->count = count;
        return go;
    };
}

engine::Prefab RippleEffect() {
    return [](GameObject* parent) -> GameObject* {
        GameObject* go = Create("Ripple", parent);
        AddSprite(go, "shape/ring", {1.0f, 1.0f}, Color(0.9f, 0.98f, 1.0f, 0.85f), 8);
        go->AddComponent<RippleOnEnable>();
        return go;
    };
}

void AddPools(VFXPooler& pooler) {
    pooler.AddPool({"WaterRipple", RippleEffect(), 8, 1.0f});
    pooler.AddPool({"FishBite", BurstEffect(Color(0.85f, 0.95f, 1.0f, 1.0f), Color(0.6f, 0.85f, 1.0f, 0.0f), 14, 2.5f, 0.16f), 4, 1.0f});
    pooler.AddPool({"FishCatch", BurstEffect(Color(1.0f, 0.92f, 0.3f, 1.0f), Color(1.0f, 0.6f, 0.2f, 0.0f), 26, 3.5f, 0.2f), 4, 1.2f});
}

// ---------------------------------------------------------------- water

GameObject* BuildWater(GameObject* root, GameGrid& grid, const ZonePalette& palette) {
    GameObject* water = Create("Water", root);
    water->SetPosition({-kPondWidth * 0.5f, -kPondHeight * 0.5f});
    auto* tilemap = water->AddComponent<engine::Tilemap>();
    tilemap->sortingOrder = -10;
    tilemap->color = palette.waterTint;
    std::vector<engine::Sprite> frames;
    for (int f = 0; f < 8; ++f) frames.push_back(FindArt("water/" + std::to_string(f)));
    int tile = tilemap->AddTile(std::move(frames));
    for (int y = 0; y < kPondHeight; ++y)
        for (int x = 0; x < kPondWidth; ++x) {
            tilemap->SetTile({x, y}, tile);
            bool edge = x == 0 || y == 0 || x == kPondWidth - 1 || y == kPondHeight - 1;
            GameObject* cell = Create(edge ? "Shallows" : "Open water", water);
            cell->SetPosition(tilemap->CellToWorld({x, y}));
            cell->AddComponent<engine::BoxCollider2D>()->size = {1.0f, 1.0f};
            GameObject* bubbles = Create("Bubbles", cell);
            auto* emitter = bubbles->AddComponent<engine::ParticleEmitter>();
            emitter->rate = 3.0f;
            emitter->lifetime = 1.4f;
            emitter->speed = 0.25f;
            emitter->spread = 40.0f;
            emitter->emitRadius = 0.3f;
            emitter->startSize = 0.09f;
            emitter->endSize = 0.03f;
            emitter->colorOverLife = {{0.0f, Color(1, 1, 1, 0.8f)}, {1.0f, Color(1, 1, 1, 0.0f)}};
            emitter->sortingOrder = 4;
            emitter->SetSeed(static_cast<std::uint32_t>(1 + x + y * kPondWidth));
            auto* t = cell->AddComponent<Tile>();
            t->bubbleEffect = engine::Ref<GameObject>(bubbles);
        }
    grid.gridParent = engine::Ref<GameObject>(water);
    return water;
}

// ---------------------------------------------------------------- HUD

using kit::Anchor;
using kit::Fill;
using kit::Image;
using kit::Panel;
using kit::Picture;
using kit::Typewriter;
using kit::kCream;
using kit::kGold;
using kit::kInk;
using kit::kPanel;

void BuildReadouts(GameObject* hud) {
    auto* readouts = hud->AddComponent<HudReadouts>();
    // Wide enough for "Casts  11 / 11" and two-digit allowances without running past the edge.
    engine::Image* casts = Panel("CastsPanel", hud, {215, -62}, {380, 84}, kPanel.WithAlpha(0.9f), kHudRadius);
    Anchor(casts->rectTransform(), {0.0f, 1.0f});
    Picture("RodIcon", casts->gameObject(), {-147, 0}, {56, 56}, "icon/hook", kCream);
    engine::Label* castsText = HudLabel("Casts", casts->gameObject(), {28, 0}, {280, 60}, "", 36, kCream,
                                        engine::TextAnchor::MiddleLeft);
    castsText->wordWrap = false;
    readouts->castsLabel = engine::Ref<engine::Label>(castsText);
    engine::Image* money = Panel("MoneyPanel", hud, {-190, -62}, {330, 84}, kPanel.WithAlpha(0.9f), kHudRadius);
    Anchor(money->rectTransform(), {1.0f, 1.0f});
    Picture("CoinIcon", money->gameObject(), {-122, 0}, {56, 56}, "icon/coin");
    readouts->moneyLabel = engine::Ref<engine::Label>(HudLabel("Gold", money->gameObject(), {28, 0}, {230, 60}, "", 36, kGold,
                                                           engine::TextAnchor::MiddleLeft));
    engine::Label* day = HudLabel("Day", hud, {0, -50}, {400, 60}, "", 40, kCream);
    Anchor(day->rectTransform(), {0.5f, 1.0f});
    day->bold = true;
    readouts->dayLabel = engine::Ref<engine::Label>(day);
}

BiteIndicatorMinigame* BuildBitePanel(GameObject* hud, GameObject* managers) {
    GameObject* holder = Create("BiteIndicatorMinigame", managers);
    auto* bite = holder->AddComponent<BiteIndicatorMinigame>();
    engine::Image* panel = Panel("BitePanel", hud, {0, 190}, {900, 74}, Color::FromHex(0x1b2838).WithAlpha(0.95f), 37);
    Anchor(panel->rectTransform(), {0.5f, 0.0f});
    GameObject* p = panel->gameObject();
    engine::Image* zone = Image("GreenZone", p, {0, 0}, {0, 0}, Color::FromHex(0x5ee27a), 10.0f);
    engine::Image* line = Image("TimingLine", p, {0, 0}, {10, 104}, kCream, 5.0f);
    engine::TypewriterText* result = Typewriter("BiteResult", p, {0, 96}, {700, 80}, 54, kCream);
    bite->indicatorPanel = engine::Ref<engine::RectTransform>(panel->rectTransform());
    bite->greenZone = engine::Ref<engine::RectTransform>(zone->rectTransform());
    bite->greenZoneFeedbackImage = engine::Ref<engine::Image>(zone);
    bite->greenZoneMaterial = engine::Material::Create(engine::MaterialShader::Sprite, "GreenZone");
    bite->greenZoneMaterial->SetColor(engine::Material::kColor, Color::FromHex(0x5ee27a));
    bite->timingLine = engine::Ref<engine::RectTransform>(line->rectTransform());
    bite->backgroundImage = engine::Ref<engine::Image>(panel);
    bite->autoHookText.target = engine::Ref<GameObject>(result->gameObject());
    return bite;
}

ReelInMinigame* BuildReelPanel(GameObject* hud, GameObject* managers) {
    GameObject* holder = Create("ReelInMinigame", managers);
    auto* reel = holder->AddComponent<ReelInMinigame>();
    engine::Image* panel = Panel("ReelPanel", hud, {0, 0}, {320, 560}, kPanel.WithAlpha(0.96f), 24);
    engine::RectTransform* rect = panel->rectTransform();
    rect->anchorMin = rect->anchorMax = {0.875f, 0.39f};
    GameObject* p = panel->gameObject();
    auto* group = p->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0.01f);  // hidden until a reel starts
    group->blocksRaycasts = false;
    engine::Label* title = HudLabel("Title", p, {0, 235}, {300, 60}, Text("#ui.hud.reel.title", "REEL IN!"), 42, kGold);
    title->bold = true;
    auto makeBar = [p](const char* name, Vec2 at, Vec2 size, Color color, float radius) {
        engine::Image* image = Image(name, p, at, size, color, radius);
        Anchor(image->rectTransform(), {0.5f, 0.5f}, {0.5f, 0.0f});
        return image;
    };
    makeBar("BarBack", {-40, -215}, {90, 330}, Color(0, 0, 0, 0.35f), 14.0f);
    engine::Image* progress = makeBar("ProgressBar", {-40, -215}, {90, 330}, Color::FromHex(0x5ee27a), 14.0f);
    makeBar("TimerBack", {75, -215}, {30, 330}, Color(0, 0, 0, 0.35f), 10.0f);
    engine::Image* timer = makeBar("TimerBar", {75, -215}, {30, 330}, Color::FromHex(0x5ee27a), 10.0f);
    engine::Label* current = HudLabel("CurrentClicks", p, {-60, 170}, {110, 70}, "0", 58, kCream, engine::TextAnchor::MiddleRight);
    current->bold = true;
    engine::Label* slash = HudLabel("Slash", p, {12, 166}, {24, 50}, "/", 40, kCream.WithAlpha(0.7f));
    engine::Label* target = HudLabel("TargetClicks", p, {85, 166}, {110, 50}, "", 40, kCream.WithAlpha(0.85f),
                                     engine::TextAnchor::MiddleLeft);
    engine::Label* dps = HudLabel("Dps", p, {0, 126}, {260, 32}, "", 22, kGold);
    engine::Label* hint = HudLabel("Hint", p, {0, -248}, {300, 40}, "", 26, kCream);
    for (engine::Label* l : {title, current, slash, target, hint, dps}) l->outlineWidth = 0.0f;
    reel->mainCanvasGroup = engine::Ref<engine::CanvasGroup>(group);
    reel->panelRectTransform = engine::Ref<engine::RectTransform>(rect);
    reel->panelBackgroundImage = engine::Ref<engine::Image>(panel);
    reel->progressBar = engine::Ref<engine::Image>(progress);
    reel->timerBar = engine::Ref<engine::Image>(timer);
    reel->currentClicksText.target = engine::Ref<GameObject>(current->gameObject());
    reel->targetText.target = engine::Ref<GameObject>(target->gameObject());
    reel->tutorialHintText.target = engine::Ref<GameObject>(hint->gameObject());
    reel->tutorialHintText.SetColor(kCream);
    reel->dpsText.target = engine::Ref<GameObject>(dps->gameObject());
    reel->dpsText.SetColor(kGold);
    reel->currentClicksText.SetColor(kCream);
    reel->targetText.SetColor(kCream.WithAlpha(0.85f));
    return reel;
}

engine::Prefab PopupTemplate() {
    return [](GameObject* parent) -> GameObject* {
        engine::Label* label = HudLabel("Popup", parent, {0, 0}, {520, 70}, "", 44, kCream);
        label->bold = true;
        label->outlineWidth = 3.0f;
        auto* popup = label->gameObject()->AddComponent<PopupNotification>();
        popup->label.target = engine::Ref<GameObject>(label->gameObject());
        // Canvas units: the popups live on the HUD. Fast enough that two texts
        // raised a quarter second apart on the same side no longer sit on each other.
        popup->floatSpeed = 180.0f;
        return label->gameObject();
    };
}

void BuildAlert(GameObject* hud, GameObject* managers) {
    GameObject* holder = Create("FishCaughtAlert", managers);
    auto* alert = holder->AddComponent<FishCaughtAlert>();
    engine::Image* card = Panel("AlertCard", hud, {330, 150}, {580, 300}, kPanel.WithAlpha(0.97f), 22);
    card->panel.borderColor = kGold.WithAlpha(0.8f);
    card->panel.borderWidth = 4.0f;
    Anchor(card->rectTransform(), {0.0f, 0.5f});
    card->raycastTarget = false;  // display only: a cast on the water beneath it still lands
    GameObject* c = card->gameObject();
    Image("IconFrame", c, {-168, 20}, {210, 170}, Color::FromHex(0x35506e), 16.0f);
    engine::Image* icon = Picture("FishIcon", c, {-168, 20}, {200, 125}, "fish/pebble_minnow/common");
    engine::TypewriterText* name = Typewriter("FishName", c, {100, 100}, {340, 56}, 40, kCream);
    name->bold = true;
    engine::TypewriterText* rarity = Typewriter("Rarity", c, {100, 52}, {340, 40}, 30, kCream);
    engine::Label* level = HudLabel("Level", c, {-168, -92}, {200, 40}, "", 28, kCream);
    engine::Label* gold = HudLabel("Gold", c, {100, -24}, {360, 44}, "", 30, kCream);
    engine::Label* perfect = HudLabel("Perfect", c, {100, -66}, {340, 36}, "", 28, kGold);
    perfect->bold = true;
    Image("XpBack", c, {0, -124}, {520, 22}, Color(0, 0, 0, 0.35f), 11.0f);
    engine::Image* xp = Image("XpFill", c, {0, -124}, {520, 22}, Color::FromHex(0x4fb1c9), 11.0f);
    xp->type = engine::ImageType::Filled;
    xp->fillMethod = engine::FillMethod::Horizontal;
    GameObject* stars = Create("Stars", c);
    stars->AddComponent<engine::RectTransform>()->sizeDelta = {300, 40};
    engine::RectTransform::Of(stars)->SetAnchoredPosition({100, 10});
    for (int i = 0; i < 5; ++i) Picture("Star", stars, {-100.0f + 42.0f * static_cast<float>(i), 0}, {38, 38}, "icon/star", kGold);
    engine::Label* banner = HudLabel("Banner", c, {0, 178}, {420, 56}, "", 40, Color::FromHex(0x4fe0ff));
    banner->bold = true;
    alert->fishNameText.target = engine::Ref<GameObject>(name->gameObject());
    alert->fishNameText.SetColor(kCream);
    alert->rarityText.target = engine::Ref<GameObject>(rarity->gameObject());
    alert->levelText.target = engine::Ref<GameObject>(level->gameObject());
    alert->levelText.SetColor(kCream);
    alert->goldValueText.target = engine::Ref<GameObject>(gold->gameObject());
    alert->goldValueText.SetColor(kCream);
    alert->perfectCatchText.target = engine::Ref<GameObject>(perfect->gameObject());
    alert->perfectCatchText.SetColor(kGold);
    alert->catchBonusText.target = engine::Ref<GameObject>(banner->gameObject());
    alert->catchBonusText.SetColor(Color::FromHex(0x4fe0ff));
    alert->fishIconImage = engine::Ref<engine::Image>(icon);
    alert->starRatingParent = engine::Ref<GameObject>(stars);
    alert->xpBarFillImage = engine::Ref<engine::Image>(xp);
    alert->mainPanel = engine::Ref<engine::RectTransform>(card->rectTransform());
    alert->doubleCatchBanner = engine::Ref<GameObject>(banner->gameObject());
}

NewFishDiscoveryPanel* BuildDiscovery(GameObject* hud, GameObject* managers) {
    GameObject* holder = Create("NewFishDiscoveryPanel", managers);
    auto* reveal = holder->AddComponent<NewFishDiscoveryPanel>();
    GameObject* s = Fill("DiscoveryPanel", hud)->gameObject();
    auto* group = s->AddComponent<engine::CanvasGroup>();
    engine::Image* dim = Image("Dim", s, {0, 0}, {0, 0}, Color(0.03f, 0.05f, 0.1f, 0.78f));
    dim->rectTransform()->Stretch();
    dim->raycastTarget = true;  // the reveal holds the pointer while it shows
    engine::Image* sun = Picture("Sunburst", s, {0, 0}, {900, 900}, "shape/sparkle", Color(1.0f, 0.9f, 0.5f, 0.28f));
    engine::Image* art = Picture("FishArt", s, {0, 0}, {560, 350}, "fish/pebble_minnow/common");
    engine::Label* banner = HudLabel("Banner", s, {0, 300}, {900, 90}, "", 72, kGold);
    banner->bold = true;
    engine::Label* name = HudLabel("Name", s, {0, -260}, {900, 80}, "", 56, kCream);
    reveal->fishImageRect = engine::Ref<engine::RectTransform>(art->rectTransform());
    reveal->fishImage = engine::Ref<engine::Image>(art);
    reveal->panelGroup = engine::Ref<engine::CanvasGroup>(group);
    reveal->fishNameText.target = engine::Ref<GameObject>(name->gameObject());
    reveal->fishNameText.SetColor(kCream);
    reveal->discoveryBannerText.target = engine::Ref<GameObject>(banner->gameObject());
    reveal->discoveryBannerText.SetColor(kGold);
    reveal->sunburstImage = engine::Ref<engine::RectTransform>(sun->rectTransform());
    group->SetAlpha(0.0f);
    s->SetActive(false);
    return reveal;
}

void BuildTracker(GameObject* hud, GameObject* managers) {
    auto* tracker = AddNamed<FishTrackerHUD>("FishTrackerHUD", managers);
    engine::Image* panel = Panel("TrackerPanel", hud, {-190, -240}, {330, 270}, kPanel.WithAlpha(0.85f), kHudRadius);
    Anchor(panel->rectTransform(), {1.0f, 1.0f});
    panel->raycastTarget = false;
    GameObject* p = panel->gameObject();
    auto* group = p->AddComponent<engine::CanvasGroup>();
    HudLabel("Title", p, {0, 108}, {300, 40}, Text("#ui.hud.tracker.title", "Fish tracker"), 28, kGold)->bold = true;
    engine::Label* status = HudLabel("Status", p, {0, 76}, {300, 30}, "", 22, kCream.WithAlpha(0.7f));
    engine::Label* list = HudLabel("List", p, {0, -30}, {290, 170}, "", 24, kCream, engine::TextAnchor::UpperCenter);
    tracker->panelGroup = engine::Ref<engine::CanvasGroup>(group);
    group->SetAlpha(0.0f);
    tracker->statusText.target = engine::Ref<GameObject>(status->gameObject());
    tracker->statusText.SetColor(kCream.WithAlpha(0.7f));
    tracker->listText.target = engine::Ref<GameObject>(list->gameObject());
    tracker->listText.SetColor(kCream);
}

}  // namespace

void SetFishingStartZone(std::string zoneName) { StartZone() = std::move(zoneName); }

void BuildFishingSceneContents(engine::Scene&) {
    // A direct start (--scene FishingScene) has no title or hub in front of it.
    EnsurePersistentManagers();
    GameManager* game = GameManager::Instance();
    ZoneData* zone = game ? ChooseZone(*game) : nullptr;
    if (game && zone && game->currentZone != zone) {
        if (!zone->isUnlocked) engine::Log::Info("[FishingScene] Fishing in locked zone '" + zone->zoneName + "' (direct start).");
        game->currentZone = zone;
    }
    SoundManager::SetZoneAudio(zone);
    engine::ScreenOverlays::Reset();
    const ZoneScenery& scenery = SceneryFor(zone);
    const ZonePalette& palette = scenery.palette;

    // Everything is built inactive so each behaviour's fields are set before it wakes.
    GameObject* root = Create("FishingScene", nullptr);
    root->SetActive(false);

    GameObject* cameraObject = Create("Main Camera", root);
    cameraObject->SetTag(engine::Camera::kMainCameraTag);
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = kCameraSize;
    camera->backgroundColor = palette.land;
    auto* cameraController = cameraObject->AddComponent<CameraController>();
    cameraController->cam = engine::Ref<engine::Camera>(camera);
    cameraController->postProcessVolume = &engine::ScreenOverlays::Instance();
    cameraController->pixelsPerUnit = 1080.0f / (2.0f * kCameraSize);
    cameraController->zoomInSize = 3.4f;

    GameObject* managers = Create("Managers", root);
    auto* stats = AddNamed<PlayerStats>("PlayerStats", managers);
    // One energy per cast: a day is the allowance's number of casts and always ends.
    stats->baseEnergyCostPerCast = 1;
    BuildCutsceneManager(managers, game ? game->allZones : std::vector<ZoneData*>{});
    AddNamed<KrakenEventManager>("KrakenEventManager", managers);
    AddPools(*AddNamed<VFXPooler>("VFXPooler", managers));
    GameObject* player = Create("Player", managers);
    auto* inventory = player->AddComponent<Inventory>();
    auto* fishing = player->AddComponent<FishingManager>();
    auto* day = player->AddComponent<PlayerManager>();
    auto* grid = AddNamed<GameGrid>("GameGrid", managers);
    auto* spawner = AddNamed<ZoneSpawner>("ZoneSpawner", managers);
    if (zone) spawner->zoneTemplates[zone->zonePrefab] = scenery.build(zone, palette);

    BuildWater(root, *grid, palette);

    // The HUD is built awake: a widget placed before its rectangle wakes would
    // be put back on its anchors when it does.
    GameObject* hud = Create("HUD", nullptr);
    auto* canvas = hud->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 10;
    hud->AddComponent<engine::RectTransform>();
    BuildReadouts(hud);
    engine::Label* idleHint = HudLabel("IdleHint", hud, {0, 70}, {1000, 60}, Text("#ui.hud.idle.hint", "Click the water to cast"),
                                       38, kCream.WithAlpha(0.0f));
    Anchor(idleHint->rectTransform(), {0.5f, 0.0f});
    BuildTracker(hud, managers);
    BiteIndicatorMinigame* bite = BuildBitePanel(hud, managers);
    ReelInMinigame* reel = BuildReelPanel(hud, managers);
    BuildAlert(hud, managers);
    NewFishDiscoveryPanel* reveal = BuildDiscovery(hud, managers);
    // Above the new-species reveal: its dim would otherwise swallow the "caught"
    // text of every first catch of a species.
    engine::RectTransform* notifications = Fill("Notifications", hud);
    auto* notes = AddNamed<NotificationManager>("NotificationManager", managers);
    notes->parentCanvas = engine::Ref<GameObject>(notifications->gameObject());
    notes->notificationPrefab = PopupTemplate();
    EndOfDayPanel* endOfDay = BuildEndOfDayPanel(hud, managers);
    BuildDialogueBox();

    fishing->inventory = engine::Ref<Inventory>(inventory);
    fishing->playerManager = engine::Ref<PlayerManager>(day);
    fishing->reelInMinigame = engine::Ref<ReelInMinigame>(reel);
    fishing->biteIndicatorMinigame = engine::Ref<BiteIndicatorMinigame>(bite);
    fishing->bobberTemplate = BobberTemplate();
    fishing->discoveryPanel = engine::Ref<NewFishDiscoveryPanel>(reveal);
    fishing->idleHintText.target = engine::Ref<GameObject>(idleHint->gameObject());
    // The HUD text pushes its own text with every colour step: it must hold the hint.
    fishing->idleHintText.SetText(idleHint->Text());
    fishing->idleHintText.SetColor(kCream.WithAlpha(0.0f));

    day->inventory = engine::Ref<Inventory>(inventory);
    day->fishingManager = engine::Ref<engine::Behaviour>(fishing);
    day->endOfDayPanel = engine::Ref<engine::Behaviour>(endOfDay);
    engine::Ref<EndOfDayPanel> panelRef(endOfDay);
    day->showEndOfDayPanel = [panelRef](PlayerManager& pm, Inventory& inv) {
        if (EndOfDayPanel* p = panelRef.Get()) p->ShowPanel(&pm, &inv);
    };
    day->hideEndOfDayPanel = [panelRef] {
        if (EndOfDayPanel* p = panelRef.Get()) p->Hide();
    };
    day->createBubbleSpots = [](int count) {
        if (GameGrid* g = GameGrid::Instance()) g->CreateBubbleSpots(count);
    };

    root->SetActive(true);
}

}  // namespace brindlecove
