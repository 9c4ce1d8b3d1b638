/*
 * Assembles the Kraken event from the 'Kraken' content record: the event manager and boss fight on
 * one holder, the hidden creature in the scenery, the anomaly meter on the HUD and the end-of-game
 * panel on a canvas of its own. BuildKrakenEvent reads names from the record, and small helpers
 * resolve them into zones, dialogues and timelines. A name that is absent or cannot be resolved
 * gives null instead of stopping the build. The creature and the end panel are left inactive, to
 * be shown later by the story.
 */
#include "app/fishing/KrakenBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "app/LoopUiKit.h"
#include "app/fishing/HudKit.h"
#include "core/FishCatalogue.h"
#include "core/GameManager.h"
#include "engine/anim/Timeline.h"
#include "engine/app/Engine.h"
#include "engine/content/ContentStore.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Tilemap.h"
#include "engine/text/Label.h"
#include "engine/text/TypewriterText.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "story/AnomalyMeterUI.h"
#include "story/DialogueSequence.h"
#include "story/EndOfGamePanel.h"
#include "story/KrakenBossFight.h"
#include "story/KrakenEventManager.h"

namespace brindlecove {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using kit::Text;

constexpr Color kEmber = Color::FromHex(0xff8c1a);
constexpr Color kAbyss = Color::FromHex(0x1a1030);
// Where the Kraken rests once it has risen, in world units.
constexpr Vec2 kKrakenRest{0.0f, 1.2f};

// The risen Kraken breathes: a slow heave and a little sway.
class KrakenIdle : public engine::Behaviour {
public:
    Vec2 rest = kKrakenRest;
    void OnEnable() override { start_ = engine::Time::TimeSinceStart(); }
    // Sways around `rest` with three sines of different periods, about 7 seconds sideways, 4 up
    // and down and 9 for the tilt, so the motion does not visibly loop. The offsets reach at most
    // about 0.13 from rest, well inside the 0.3 limit, so the idle never shuts itself off. A
    // timeline has to bring the Kraken within 0.3 of rest before the breathing takes over.
    void Update() override {
        // A timeline moving the Kraken owns its position.
        if (Vec2::Distance(gameObject()->LocalPosition(), rest) > 0.3f) return;
        double t = engine::Time::TimeSinceStart() - start_;
        gameObject()->SetLocalPosition({rest.x + 0.05f * static_cast<float>(std::sin(t * 0.9)),
                                        rest.y + 0.12f * static_cast<float>(std::sin(t * 1.6))});
        gameObject()->SetLocalRotation(1.5f * static_cast<float>(std::sin(t * 0.7)));
    }

private:
    double start_ = 0.0;
};

// A missing field and one that is not a string both come back empty, which the helpers below treat
// as "not set".
std::string Field(const nlohmann::json& record, const char* name) {
    auto it = record.find(name);
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// An empty name means no timeline is wanted and is passed over in silence, while a name with no
// content behind it is logged. Both give null, as does content that fails to parse, so a caller
// cannot tell the cases apart from the result.
std::shared_ptr<const engine::TimelineAsset> LoadTimeline(const std::string& name) {
    if (name.empty()) return nullptr;
    std::optional<nlohmann::json> json = engine::Engine::Instance().Content().Load("Cutscenes/" + name);
    if (!json) {
        engine::Log::Error("[Kraken] No timeline 'Cutscenes/" + name + "'.");
        return nullptr;
    }
    std::optional<engine::TimelineAsset> asset = engine::TimelineAsset::FromJson(*json, "Cutscenes/" + name, name);
    return asset ? std::make_shared<const engine::TimelineAsset>(std::move(*asset)) : nullptr;
}

const DialogueSequenceSO* Dialogue(const nlohmann::json& record, const char* field) {
    std::string id = Field(record, field);
    return id.empty() ? nullptr : FindDialogueSequence(id);
}

// Matches on zoneName, exactly and with the first hit winning; null entries in the list are
// skipped. An empty name or an absent GameManager returns null without a log line, so the error
// below means a name was given and not found.
ZoneData* ZoneNamed(const std::string& name) {
    GameManager* game = GameManager::Instance();
    if (!game || name.empty()) return nullptr;
    for (ZoneData* zone : game->allZones)
        if (zone && zone->zoneName == name) return zone;
    engine::Log::Error("[Kraken] No zone named '" + name + "' for the Kraken event.");
    return nullptr;
}

AnomalyMeterUI* BuildMeter(GameObject* hud) {
    // Bottom left, right of the pause button: the top left holds the casts card
    // and the day's catch, the middle left the catch alert.
    engine::Image* panel = kit::Panel("AnomalyMeter", hud, {345, 62}, {380, 72}, kAbyss.WithAlpha(0.92f), kHudRadius);
    // The anchor is the bottom left corner, so the 380 wide card centred at 345 runs from 155 to
    // 535, which leaves the corner to the pause button.
    kit::Anchor(panel->rectTransform(), {0.0f, 0.0f});
    panel->panel.borderColor = kEmber.WithAlpha(0.55f);
    panel->panel.borderWidth = 3.0f;
    GameObject* p = panel->gameObject();
    p->AddComponent<engine::CanvasGroup>();
    auto* meter = p->AddComponent<AnomalyMeterUI>();
    engine::Label* title = HudLabel("Title", p, {-114, 0}, {130, 40}, Text("#ui.kraken.meter.title", "ANOMALY"), 22, kEmber);
    title->bold = true;
    title->wordWrap = false;
    // Segments sit at -12, 44, 100 and 156. Each back is 48 wide, leaving gaps of 8, and the last
    // ends at 180, 10 short of the card's edge. The loop fills indexes 0 to 3, so `segments` must
    // hold at least four.
    for (int i = 0; i < 4; ++i) {
        float x = -12.0f + 56.0f * static_cast<float>(i);
        kit::Image("SegmentBack", p, {x, 0}, {48, 34}, Color(0, 0, 0, 0.45f), 9.0f);
        engine::Image* segment = kit::Image("Segment", p, {x, 0}, {40, 26}, Color(0.2f, 0.2f, 0.2f, 0.7f), 7.0f);
        meter->segments[static_cast<std::size_t>(i)] = engine::Ref<engine::Image>(segment);
    }
    return meter;
}

GameObject* BuildKrakenModel(GameObject* root) {
    GameObject* kraken = kit::Create("Kraken", root);
    // Placed at rest from the start, so the idle motion has a valid position even if no timeline
    // moves the creature first.
    kraken->SetLocalPosition(kKrakenRest);
    // Over the water, its bubbles and lily pads; under the ripples and the floats.
    kit::AddSprite(kraken, "kraken", {5.6f, 4.9f}, Color::White(), 6);
    kraken->AddComponent<KrakenIdle>();
    // Hidden until the event needs it; activating it runs KrakenIdle's OnEnable, which restarts
    // the breathing from zero.
    kraken->SetActive(false);
    return kraken;
}

engine::TypewriterText* PanelText(const std::string& name, GameObject* parent, Vec2 at, Vec2 size, float fontSize,
                                  Color color, const std::string& text, bool bold = false) {
    engine::TypewriterText* t = kit::Typewriter(name, parent, at, size, fontSize, color);
    t->bold = bold;
    t->useUnscaledTime = true;
    // Has to be set before SetText, otherwise setting the text would start it typing; this way the
    // words are in place at once. Unscaled time lets later typing run while the game clock is
    // stopped.
    t->typeOnSetText = false;
    t->SetText(text);
    return t;
}

void BuildEndOfGamePanel() {
    GameObject* canvas = kit::CanvasRoot("EndOfGameCanvas", 40);
    // The panel's own object is the one that slides; its dim reaches past the
    // screen's edges so the slide never shows a gap.
    GameObject* screen = kit::Fill("EndOfGamePanel", canvas)->gameObject();
    engine::Image* dim = kit::Image("Dim", screen, {0, 0}, {0, 0}, Color(0.02f, 0.03f, 0.08f, 0.82f));
    // The negative inset pushes each side 120 beyond the parent, which is the room the slide has
    // before an edge would show.
    dim->rectTransform()->Stretch(-120.0f);
    // The dim takes the pointer, so clicks beside the card do not reach the widgets underneath.
    dim->raycastTarget = true;
    engine::Image* card = kit::Panel("Card", screen, {0, 0}, {1180, 800}, kit::kPanel.WithAlpha(0.98f), 30.0f);
    card->panel.borderColor = kit::kGold.WithAlpha(0.85f);
    card->panel.borderWidth = 5.0f;
    GameObject* c = card->gameObject();
    kit::Picture("Kraken", c, {0, 250}, {250, 219}, "kraken/portrait");
    auto* panel = screen->AddComponent<EndOfGamePanel>();
    panel->titleText = engine::Ref<engine::TypewriterText>(
        PanelText("Title", c, {0, 100}, {1080, 90}, 68, kit::kGold, Text("#ui.endofdemo.title", "THE KRAKEN IS CAUGHT!"), true));
    panel->subtitleText = engine::Ref<engine::TypewriterText>(
        PanelText("Subtitle", c, {0, 32}, {1040, 50}, 32, kit::kCream,
                  Text("#ui.endofdemo.subtitle", "The legend of Brindlecove has a new ending, and it's yours.")));
    // The three lines land at -44, -106 and -168. Each is 56 high, so 6 remains between them, and
    // the last ends at -196, above the closing text that begins at -213. A fourth line would run
    // into it.
    float y = -44.0f;
    // The loop goes over the addresses of the panel's fields, so each pass stores its new text
    // straight into the panel. The order here is the order on screen.
    for (auto* stat : {&panel->timeStat, &panel->fishStat, &panel->skillsStat}) {
        *stat = engine::Ref<engine::TypewriterText>(PanelText("Stat", c, {0, y}, {900, 56}, 40, kit::kCream, ""));
        y -= 62.0f;
    }
    panel->closingText = engine::Ref<engine::TypewriterText>(
        PanelText("Closing", c, {0, -236}, {1040, 46}, 28, kit::kCream.WithAlpha(0.85f),
                  Text("#ui.endofdemo.closing", "Thank you for fishing with us. The cove will keep your spot warm.")));
    panel->returnToMenuButton = engine::Ref<engine::Button>(
        kit::Button("ReturnToMenu", c, {-230, -320}, {400, 92}, Text("#ui.endofdemo.menu", "Back to the cove"), kit::kBlue));
    panel->continueJourneyButton = engine::Ref<engine::Button>(
        kit::JuicyButton("ContinueJourney", c, {230, -320}, {400, 92}, Text("#ui.endofdemo.continue", "Keep fishing")));
    // Switched off last, once all its references are filled in.
    screen->SetActive(false);
}

}  // namespace

void BuildKrakenEvent(GameObject* root, GameObject* hud, GameObject* managers, engine::Tilemap* water) {
    std::optional<nlohmann::json> loaded = engine::Engine::Instance().Content().Load("Kraken");
    // Falls back to an empty object, so the reads below need no null checks: each lookup simply
    // finds nothing and the rest is still built.
    nlohmann::json record = loaded && loaded->is_object() ? *loaded : nlohmann::json::object();
    if (!loaded) engine::Log::Error("[Kraken] No 'Kraken' content record; the event has no zone.");

    GameObject* holder = kit::Create("KrakenEventManager", managers);
    auto* event = holder->AddComponent<KrakenEventManager>();
    auto* fight = holder->AddComponent<KrakenBossFight>();
    event->zoneData = ZoneNamed(Field(record, "zone"));
    // Values below 1 are raised to 1, so 0 or -3 both ask for one legendary. A missing value, or
    // one that is not an integer such as 2.5 or "3", leaves the component's default in place.
    if (auto it = record.find("legendariesRequired"); it != record.end() && it->is_number_integer())
        event->legendariesRequired = std::max(1, it->get<int>());
    event->preDialogue = Dialogue(record, "preDialogue");
    event->postDialogue = Dialogue(record, "postDialogue");
    event->krakenTimeline = LoadTimeline(Field(record, "timeline"));
    event->waterTilemap = engine::Ref<engine::Tilemap>(water);

    // Without a catalogue the fight keeps its default fish, and the rest of the setup goes on.
    if (std::shared_ptr<FishCatalogue> catalogue = FishCatalogue::Instance())
        fight->krakenFishSO = catalogue->FindFish(Field(record, "krakenFish"));
    // The model goes under the scenery root, not the managers' holder, so it moves and disappears
    // with the zone's scenery.
    fight->krakenModel = engine::Ref<GameObject>(BuildKrakenModel(root));
    fight->defeatCutscene = LoadTimeline(Field(record, "defeatTimeline"));
    fight->postDefeatDialogue = Dialogue(record, "postDefeatDialogue");
    fight->retryDialogue = Dialogue(record, "retryDialogue");

    BuildMeter(hud);
    BuildEndOfGamePanel();
}

}  // namespace brindlecove
