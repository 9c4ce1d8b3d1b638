/*
 * Assembles a day of fishing as two object trees: a root that sleeps until the end, with camera,
 * managers and water, and a HUD that is awake from the start. The zone is chosen first, since its
 * scenery, palette and catches feed the later steps. The helpers above the main builder each make
 * one piece and return what must be linked, or a template that makes the piece on demand. Links
 * between the managers, the panels and the day's callbacks are filled in once both trees stand,
 * and waking the root starts the behaviours with those links in place.
 */
#include "app/FishingSceneBuilder.h"

#include <cstdint>
#include <string>
#include <vector>

#include "app/DeveloperToolsBuilder.h"
#include "app/DialogueBoxBuilder.h"
#include "app/EndOfDayBuilder.h"
#include "app/LoopUiKit.h"
#include "app/PersistentManagers.h"
#include "app/SharedTooltipBuilder.h"
#include "app/fishing/AmbientCastBuilder.h"
#include "app/fishing/CatchAlertBuilder.h"
#include "app/fishing/CatchStripBuilder.h"
#include "app/fishing/CritterCastBuilder.h"
#include "app/fishing/CutsceneStage.h"
#include "app/fishing/EffectPools.h"
#include "app/fishing/FishingSimulatorBuilder.h"
#include "app/fishing/HudKit.h"
#include "app/fishing/HudReadoutsBuilder.h"
#include "app/fishing/KrakenBuilder.h"
#include "app/fishing/ReelPanelBuilder.h"
#include "app/fishing/TileHoverBuilder.h"
#include "app/fishing/TrackerBuilder.h"
#include "app/fishing/WaterLayerBuilder.h"
#include "app/fishing/ZoneSceneries.h"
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
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "presentation/ArtLookup.h"
#include "fishing/BiteIndicatorMinigame.h"
#include "fishing/Bobber.h"
#include "fishing/CameraController.h"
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
#include "ui/EndOfDayPanel.h"

namespace brindlecove {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr float kCameraSize = 5.4f;  // half the view height at rest: 10.8 units for 1080 pixels

// Holds its value until the setter is called again, so every build of the scene reads it, not just
// the first.
std::string& StartZone() {
    static std::string zone;
    return zone;
}

using kit::AddSprite;
using kit::Create;
using kit::Text;

// For a behaviour that has an object to itself. Under a sleeping parent it does not wake yet, so
// the caller can still set fields on the returned pointer.
template <class T>
T* AddNamed(const std::string& name, GameObject* parent) {
    return Create(name, parent)->AddComponent<T>();
}

// ---------------------------------------------------------------- managers

ZoneData* ChooseZone(GameManager& game) {
    // Order of choice: the requested name, the game's current zone, the first unlocked zone, then
    // the first in the list. The request may match either the zone's own name or its level's name,
    // and it can return a locked zone.
    const std::string& wanted = StartZone();
    if (!wanted.empty()) {
        for (ZoneData* zone : game.allZones)
            if (zone && (engine::EqualsIgnoreCaseInvariant(zone->zoneName, wanted) ||
                         engine::EqualsIgnoreCaseInvariant(GameLevelName(zone->level), wanted)))
                return zone;
        // A name that matches nothing is not fatal: control falls through to the same choices as a
        // start without a name.
        engine::Log::Warning("[FishingScene] No zone named '" + wanted + "'; fishing in the current zone instead.");
    }
    if (game.currentZone) return game.currentZone;
    for (ZoneData* zone : game.allZones)
        if (zone && zone->isUnlocked) return zone;
    // Reached only when no zone is unlocked, so the result may be locked, and it is null for an
    // empty list.
    return game.allZones.empty() ? nullptr : game.allZones.front();
}

// ---------------------------------------------------------------- bobber

engine::Prefab BobberTemplate() {
    // The template is a function, not an object: each call builds a fresh bobber with its own
    // shadow and float, so bobbers share no state.
    return [](GameObject* parent) -> GameObject* {
        GameObject* root = Create("Bobber", parent);
        auto* bobber = root->AddComponent<Bobber>();
        GameObject* shadow = Create("Shadow", root);
        // Sorting order 20 against the float's 22 keeps the shadow underneath it, and both are
        // above the water at -10 and the bubbles at 4.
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

// ---------------------------------------------------------------- water

GameObject* BuildWater(GameObject* root, GameGrid& grid, const ZonePalette& palette) {
    GameObject* water = Create("Water", root);
    // Shifting the origin by half the pond's size centres the pond on the world's origin. It must
    // happen before the loop, which asks the tilemap for world positions.
    water->SetPosition({-kPondWidth * 0.5f, -kPondHeight * 0.5f});
    auto* tilemap = water->AddComponent<engine::Tilemap>();
    tilemap->sortingOrder = -10;
    tilemap->followsWaterDetail = true;
    tilemap->color = palette.waterTint;
    std::vector<engine::Sprite> frames;
    // Eight pictures, water/0 to water/7, become the frames of one animated tile, and every cell
    // below uses that same tile index.
    for (int f = 0; f < 8; ++f) frames.push_back(FindArt("water/" + std::to_string(f)));
    int tile = tilemap->AddTile(std::move(frames));
    for (int y = 0; y < kPondHeight; ++y)
        for (int x = 0; x < kPondWidth; ++x) {
            tilemap->SetTile({x, y}, tile);
            // The outermost ring of cells is named differently from the rest. The name is the only
            // difference made here: both kinds get the same collider, bubbles and Tile.
            bool edge = x == 0 || y == 0 || x == kPondWidth - 1 || y == kPondHeight - 1;
            GameObject* cell = Create(edge ? "Shallows" : "Open water", water);
            cell->SetPosition(tilemap->CellToWorld({x, y}));
            cell->AddComponent<engine::BoxCollider2D>()->size = {1.0f, 1.0f};
            GameObject* bubbles = Create("Bubbles", cell);
            auto* emitter = bubbles->AddComponent<engine::ParticleEmitter>();
            // Three bubbles a second living 1.4 seconds each means about four alive per cell at a
            // time (3 x 1.4 = 4.2).
            emitter->rate = 3.0f;
            emitter->lifetime = 1.4f;
            emitter->speed = 0.25f;
            emitter->spread = 40.0f;
            emitter->emitRadius = 0.3f;
            emitter->startSize = 0.09f;
            emitter->endSize = 0.03f;
            emitter->colorOverLife = {{0.0f, Color(1, 1, 1, 0.8f)}, {1.0f, Color(1, 1, 1, 0.0f)}};
            emitter->sortingOrder = 4;
            // Row-major numbering from 1 gives each cell its own seed, never zero: cell (0,0) gets
            // 1, (2,0) gets 3, and (0,1) gets 1 + kPondWidth. With a shared seed the cells would
            // bubble in step.
            emitter->SetSeed(static_cast<std::uint32_t>(1 + x + y * kPondWidth));
            auto* t = cell->AddComponent<Tile>();
            t->bubbleEffect = engine::Ref<GameObject>(bubbles);
            DecorateTile(cell);
        }
    // The grid is handed the parent, not a list of cells; the cells are the direct children of
    // this object.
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

// The behaviour sits under the sleeping managers while its widgets go on the awake HUD, so the
// widgets are laid out and linked before it wakes.
BiteIndicatorMinigame* BuildBitePanel(GameObject* hud, GameObject* managers) {
    GameObject* holder = Create("BiteIndicatorMinigame", managers);
    auto* bite = holder->AddComponent<BiteIndicatorMinigame>();
    engine::Image* panel = Panel("BitePanel", hud, {0, 190}, {900, 74}, Color::FromHex(0x1b2838).WithAlpha(0.95f), 37);
    Anchor(panel->rectTransform(), {0.5f, 0.0f});
    GameObject* p = panel->gameObject();
    // Zero size: nothing of the zone shows until its rectangle is resized through the greenZone
    // reference set below.
    engine::Image* zone = Image("GreenZone", p, {0, 0}, {0, 0}, Color::FromHex(0x5ee27a), 10.0f);
    // At 104 units tall on a 74 unit panel, the line stands out by 30 in total.
    engine::Image* line = Image("TimingLine", p, {0, 0}, {10, 104}, kCream, 5.0f);
    engine::TypewriterText* result = Typewriter("BiteResult", p, {0, 96}, {700, 80}, 54, kCream);
    bite->indicatorPanel = engine::Ref<engine::RectTransform>(panel->rectTransform());
    bite->greenZone = engine::Ref<engine::RectTransform>(zone->rectTransform());
    bite->greenZoneFeedbackImage = engine::Ref<engine::Image>(zone);
    // The panel gets a material of its own, so recolouring it touches no other sprite. Its
    // starting colour repeats the image's and the two should change together.
    bite->greenZoneMaterial = engine::Material::Create(engine::MaterialShader::Sprite, "GreenZone");
    bite->greenZoneMaterial->SetColor(engine::Material::kColor, Color::FromHex(0x5ee27a));
    bite->timingLine = engine::Ref<engine::RectTransform>(line->rectTransform());
    bite->backgroundImage = engine::Ref<engine::Image>(panel);
    bite->autoHookText.target = engine::Ref<GameObject>(result->gameObject());
    return bite;
}

// Each call makes one popup whose label and behaviour share an object. At 180 units a second a
// popup has moved 45 units after a quarter second, just over its font size of 44.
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


}  // namespace

// Takes effect at the next build of the scene; a scene already standing keeps its zone.
void SetFishingStartZone(std::string zoneName) { StartZone() = std::move(zoneName); }

void BuildFishingSceneContents(engine::Scene&) {
    // A direct start (--scene FishingScene) has no title or hub in front of it.
    EnsurePersistentManagers();
    // Without a GameManager the zone stays null and the build still goes on: the tracker then
    // counts 0 catches, the cutscenes get an empty list and no zone template is registered.
    GameManager* game = GameManager::Instance();
    ZoneData* zone = game ? ChooseZone(*game) : nullptr;
    // A locked zone is accepted and only logged; its isUnlocked flag is left as it was.
    if (game && zone && game->currentZone != zone) {
        if (!zone->isUnlocked) engine::Log::Info("[FishingScene] Fishing in locked zone '" + zone->zoneName + "' (direct start).");
        game->currentZone = zone;
    }
    // The assignment above does not go through OnZoneEntered, whose handler makes this same call,
    // so the sound is set here, for an unchanged zone too.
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
    // 1080 / (2 x 5.4) = 100 pixels per world unit at the resting size.
    cameraController->pixelsPerUnit = 1080.0f / (2.0f * kCameraSize);
    // Also a half height: 6.8 units are in view when zoomed in, about 1.6 times closer than at
    // rest.
    cameraController->zoomInSize = 3.4f;

    GameObject* managers = Create("Managers", root);
    auto* stats = AddNamed<PlayerStats>("PlayerStats", managers);
    // One energy per cast: a day is the allowance's number of casts and always ends.
    stats->baseEnergyCostPerCast = 1;
    BuildCutsceneManager(managers, game ? game->allZones : std::vector<ZoneData*>{});
    AddPools(*AddNamed<VFXPooler>("VFXPooler", managers));
    GameObject* player = Create("Player", managers);
    auto* inventory = player->AddComponent<Inventory>();
    auto* fishing = player->AddComponent<FishingManager>();
    auto* day = player->AddComponent<PlayerManager>();
    BuildFishingSimulator(managers, *day);
    auto* grid = AddNamed<GameGrid>("GameGrid", managers);
    auto* spawner = AddNamed<ZoneSpawner>("ZoneSpawner", managers);
    // Only the chosen zone's template is registered here, under its own zonePrefab key.
    if (zone) spawner->zoneTemplates[zone->zonePrefab] = scenery.build(zone, scenery);

    GameObject* water = BuildWater(root, *grid, palette);
    BuildCritterCast(root, zone);
    BuildAmbientCast(root, zone);
    // Has to follow BuildWater, which always adds the Tilemap dereferenced here.
    BuildWaterLayer(root, *camera, *water->GetComponent<engine::Tilemap>(), scenery);

    // The HUD is built awake: a widget placed before its rectangle wakes would
    // be put back on its anchors when it does.
    GameObject* hud = Create("HUD", nullptr);
    auto* canvas = hud->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 10;
    hud->AddComponent<engine::RectTransform>();
    // From here on the order of the calls decides what covers what: a later child of the HUD draws
    // over the earlier ones.
    BuildReadouts(hud, managers);
    BuildCatchStrip(hud, managers);
    // Above the version line along the bottom edge, below the bite panel that takes its place during a cast.
    engine::Label* idleHint = HudLabel("IdleHint", hud, {0, 120}, {1000, 60}, Text("#ui.hud.idle.hint", "Click the water to cast"),
                                       38, kCream.WithAlpha(0.0f));
    // Anchored to the bottom centre like the bite panel, so the heights compare directly: 120 here
    // against 190 there.
    Anchor(idleHint->rectTransform(), {0.5f, 0.0f});
    BuildTracker(hud, zone ? static_cast<int>(zone->possibleCatches.size()) : 0);
    // With the other cards: the reveal's dim and the day's end panel draw over the meter.
    BuildKrakenEvent(root, hud, managers, water->GetComponent<engine::Tilemap>());
    BiteIndicatorMinigame* bite = BuildBitePanel(hud, managers);
    ReelInMinigame* reel = BuildReelPanel(hud, managers);
    BuildAlert(hud, managers);
    NewFishDiscoveryPanel* reveal = BuildDiscovery(hud, managers);
    // Above the new-species reveal: its dim would otherwise swallow the "caught"
    // text of every first catch of a species.
    engine::RectTransform* notifications = Fill("Notifications", hud);
    auto* notes = AddNamed<NotificationManager>("NotificationManager", managers);
    // Popups are parented to this full-size layer, not to the HUD itself, so they stay above the
    // reveal yet below the end-of-day panel, which is built next.
    notes->parentCanvas = engine::Ref<GameObject>(notifications->gameObject());
    notes->notificationPrefab = PopupTemplate();
    // Copies the template as it is now, so it must come after the line that sets it.
    reel->critTextPrefab = notes->notificationPrefab;
    EndOfDayPanel* endOfDay = BuildEndOfDayPanel(hud, managers);
    BuildSharedTooltip(hud);
    BuildDialogueBox();
    BuildFishingOddsDisplay(root);

    fishing->inventory = engine::Ref<Inventory>(inventory);
    fishing->playerManager = engine::Ref<PlayerManager>(day);
    fishing->reelInMinigame = engine::Ref<ReelInMinigame>(reel);
    fishing->biteIndicatorMinigame = engine::Ref<BiteIndicatorMinigame>(bite);
    fishing->bobberTemplate = BobberTemplate();
    fishing->discoveryPanel = engine::Ref<NewFishDiscoveryPanel>(reveal);
    // The target comes first, because the text and colour set below are passed on to the label it
    // names.
    fishing->idleHintText.target = engine::Ref<GameObject>(idleHint->gameObject());
    // The HUD text pushes its own text with every colour step: it must hold the hint.
    fishing->idleHintText.SetText(idleHint->Text());
    fishing->idleHintText.SetColor(kCream.WithAlpha(0.0f));

    day->inventory = engine::Ref<Inventory>(inventory);
    day->fishingManager = engine::Ref<engine::Behaviour>(fishing);
    day->endOfDayPanel = engine::Ref<engine::Behaviour>(endOfDay);
    engine::Ref<EndOfDayPanel> panelRef(endOfDay);
    // PlayerManager holds the panel only as a plain Behaviour, so these callbacks carry the
    // concrete type. They capture a reference that is checked on each call: once the panel is gone
    // they do nothing.
    day->showEndOfDayPanel = [panelRef](PlayerManager& pm, Inventory& inv) {
        if (EndOfDayPanel* p = panelRef.Get()) p->ShowPanel(&pm, &inv);
    };
    day->hideEndOfDayPanel = [panelRef] {
        if (EndOfDayPanel* p = panelRef.Get()) p->Hide();
    };
    // Looks the grid up at each call instead of capturing it, and does nothing when there is none.
    day->createBubbleSpots = [](int count) {
        if (GameGrid* g = GameGrid::Instance()) g->CreateBubbleSpots(count);
    };

    // Must stay last: this wakes everything under the root, and a field set after it would come
    // too late for a behaviour that reads it on waking.
    root->SetActive(true);
}

}  // namespace brindlecove
