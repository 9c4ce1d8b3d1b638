/*
 * Builds the reel-in panel as a tree of canvas objects and wires it to a ReelInMinigame on a
 * separate holder. Children are created in drawing order (fire, card, flash overlays, labels and
 * bars, then particles), so moving a block of BuildReelPanel changes what covers what. Helpers
 * pass raw pointers around during the build; what must last goes into Refs on the minigame or into
 * lambdas that capture by value. Feedbacks reach their sounds and bursts by string id, through
 * hooks installed on each player. At the end the panel is hidden, the fire is transparent and the
 * emitters are idle.
 */
#include "app/fishing/ReelPanelBuilder.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/fishing/HudKit.h"
#include "engine/anim/FeedbackPlayer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/ProceduralArt.h"
#include "engine/text/Label.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIParticles.h"
#include "fishing/AutoClickVFX.h"
#include "fishing/ReelInMinigame.h"
#include "presentation/EffectArt.h"
#include "presentation/SoundManager.h"
#include "ui/MaterialImage.h"

namespace brindlecove {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using kit::Anchor;
using kit::Create;
using kit::Image;
using kit::Text;
using kit::kCream;
using kit::kGold;
using kit::kPanel;

// Children are placed from the panel's centre, so its edges lie at x = -160 and 160 and at y =
// -280 and 280. The fixed positions below rely on this size.
constexpr Vec2 kPanelSize{320, 560};
// The card and the flash overlays share this radius, so a flash does not show past the card's
// rounded corners.
constexpr float kPanelRadius = 24.0f;
constexpr Color kEmber = Color::FromHex(0xff8a2a);
constexpr Color kHotRed = Color::FromHex(0xff3b1f);

// A particle emitter drawn on the canvas, at `at` inside `parent`.
engine::ParticleEmitter* CanvasEmitter(const std::string& name, GameObject* parent, Vec2 at) {
    GameObject* go = Create(name, parent);
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->sizeDelta = {10, 10};
    rect->SetAnchoredPosition(at);
    auto* emitter = go->AddComponent<engine::ParticleEmitter>();
    // Not started and at rate 0, a new emitter gives off nothing by itself. Embers and sparks come
    // from explicit Emit calls; steam and smoke keep the rate of 0 until something raises it.
    emitter->playOnAwake = false;
    emitter->rate = 0.0f;
    go->AddComponent<engine::UIParticles>();
    return emitter;
}

// A full-panel tint over the background and under the contents, lit by flashes.
engine::Image* FlashOverlay(const std::string& name, GameObject* panel) {
    engine::Image* overlay = Image(name, panel, {0, 0}, kPanelSize, Color::Clear(), kPanelRadius);
    overlay->rectTransform()->Stretch();
    return overlay;
}

// The effect carries its own painter, which gives the overlay the passed colour at alpha maxAlpha
// * strength. With maxAlpha 0.3 and strength 0.5 the alpha is 0.15, so maxAlpha is the ceiling
// while strength stays within 0 to 1.
engine::FeedbackEffect Flash(engine::Image* overlay, Color color, float maxAlpha, float duration) {
    engine::FeedbackEffect e;
    e.kind = engine::FeedbackKind::Flash;
    e.color = color;
    e.duration = duration;
    // The lambda outlives this call, so it keeps a Ref and tests it instead of holding the raw
    // pointer: once the overlay is gone, the flash does nothing.
    engine::Ref<engine::Image> ref(overlay);
    e.flash = [ref, maxAlpha](Color c, float strength) {
        if (ref) ref->color = c.WithAlpha(maxAlpha * strength);
    };
    return e;
}

engine::FeedbackEffect Shake(engine::FeedbackKind kind, GameObject* target, float amplitude, float duration,
                             float delay = 0.0f) {
    engine::FeedbackEffect e;
    e.kind = kind;
    // Children move with their parent, so shaking the panel itself carries fire, card and labels
    // along, while shaking a label moves that label alone.
    e.target = engine::Ref<GameObject>(target);
    e.amplitude = amplitude;
    e.duration = duration;
    e.delay = delay;
    e.frequency = 30.0f;
    return e;
}

// A sound or a particle burst, by its id.
engine::FeedbackEffect Cue(engine::FeedbackKind kind, std::string id, int count = 0, float volume = 1.0f) {
    engine::FeedbackEffect e;
    e.kind = kind;
    e.id = std::move(id);
    // A particle cue sets count and leaves volume at 1; a sound cue passes 0 here just to reach
    // the volume argument.
    e.count = count;
    e.volume = volume;
    return e;
}

// The panel's steam, smoke, fire and sparks.
struct HeatParts {
    engine::ParticleEmitter* steam = nullptr;
    engine::ParticleEmitter* smoke = nullptr;
    // Steam and smoke are also handed to the minigame, whereas these two are passed on only to the
    // feedback hooks.
    engine::ParticleEmitter* embers = nullptr;
    engine::ParticleEmitter* sparks = nullptr;
};

// Flames stand behind the panel's sides and lick out past its edges; the
// right-hand ones are mirrored, so the heat tilts every flame outwards.
void BuildFire(GameObject* panel, ReelInMinigame& reel) {
    GameObject* fire = Create("Fire", panel);
    auto* fireRect = fire->AddComponent<engine::RectTransform>();
    fireRect->Stretch();
    auto* group = fire->AddComponent<engine::CanvasGroup>();
    // One group covers the glow and the flames, so raising its alpha from 0 brings the whole fire
    // in together.
    group->SetAlpha(0.0f);
    group->blocksRaycasts = false;
    group->interactable = false;
    // A rim of glow round the card's sides and foot, not above it, where the tracker card sits.
    engine::Image* glow = Image("Glow", fire, {0, -11}, kPanelSize + Vec2{26, 22}, kEmber.WithAlpha(0.9f), kPanelRadius + 12);
    // The glow is 346 by 582 and sits 11 lower than the panel. It sticks out 13 at each side and
    // 22 at the foot, while its top, -11 + 291 = 280, ends level with the panel's.
    glow->panel.topTint = Color(1.0f, 0.7f, 0.4f, 1.0f);
    // The flames share this one material, so a change made through reel.fireMaterial shows on all
    // of them. It must exist before the loop that hands it out.
    reel.fireMaterial = engine::Material::Create(engine::MaterialShader::Flicker, "ReelFire");
    struct Piece {
        Vec2 at;
        Vec2 size;
        float lean;
    };
    // The right-hand side of the panel is near the screen's edge: smaller,
    // upright flames there, so even at full tilt they stay on screen.
    const Piece pieces[] = {{{-150, -292}, {120, 190}, 10.0f}, {{-158, -120}, {96, 150}, 6.0f},
                            {{-156, 40}, {80, 118}, 4.0f},     {{146, -290}, {72, 112}, 0.0f},
                            {{148, -130}, {62, 96}, 0.0f},     {{148, 20}, {54, 80}, 0.0f}};
    engine::Sprite flame = EffectArt::Flame();
    for (const Piece& p : pieces) {
        bool right = p.at.x > 0.0f;
        GameObject* go = Create(right ? "FlameRight" : "FlameLeft", fire);
        auto* rect = go->AddComponent<engine::RectTransform>();
        rect->sizeDelta = p.size;
        // With the pivot at the foot, p.at places the foot and the flame leans around it. Before
        // leaning, the first piece stands at y = -292, 12 below the panel's edge, rises to -102
        // and spans x from -210 to -90, so 50 units of it show beside the card.
        rect->pivot = {0.5f, 0.0f};
        rect->SetAnchoredPosition(p.at);
        auto* image = go->AddComponent<MaterialImage>();
        image->sprite = flame;
        image->raycastTarget = false;
        image->material = reel.fireMaterial;
        go->SetLocalScale({right ? -1.0f : 1.0f, 1.0f});
        // The sign flips on the right so that a positive lean means outwards on both sides.
        go->SetLocalRotation(right ? -p.lean : p.lean);
        reel.fireRects.emplace_back(rect);
    }
    reel.fireCanvasGroup = engine::Ref<engine::CanvasGroup>(group);
}

// How a stream of puffs (steam, smoke) drifts and grows.
struct PuffStyle {
    // The styles below are filled by position, and nearly every field is a float: reordering the
    // fields would still compile but swap values such as speed and direction.
    float lifetime, speed, direction, spread, radius;
    Vec2 gravity;
    float drag, startSize, endSize;
    std::vector<engine::ColorKey> colors;
};

engine::ParticleEmitter* Puffs(const std::string& name, GameObject* panel, Vec2 at, const PuffStyle& style,
                               std::uint32_t seed) {
    engine::ParticleEmitter* e = CanvasEmitter(name, panel, at);
    e->lifetime = style.lifetime;
    e->speed = style.speed;
    e->direction = style.direction;
    e->spread = style.spread;
    e->emitRadius = style.radius;
    e->gravity = style.gravity;
    e->drag = style.drag;
    e->startSize = style.startSize;
    e->endSize = style.endSize;
    e->colorOverLife = style.colors;
    // Steam and smoke get different seeds, so their puffs do not follow the same random sequence.
    e->SetSeed(seed);
    return e;
}

HeatParts BuildParticles(GameObject* panel, ReelInMinigame& reel) {
    HeatParts parts;
    // Steam off the reel's upper side and smoke from its foot, both drifting
    // out over the water to the left, where no other card sits.
    parts.steam = Puffs("Steam", panel, {-150, 110},
                        {1.4f, 80.0f, 120.0f, 40.0f, 24.0f, {-20.0f, 30.0f}, 0.4f, 34.0f, 90.0f,
                         {{0.0f, Color(1, 1, 1, 0.0f)}, {0.12f, Color(0.95f, 0.97f, 1.0f, 0.8f)}, {1.0f, Color(1, 1, 1, 0.0f)}}},
                        11);
    // Like the steam, each puff starts and ends at alpha 0, so it neither pops in nor cuts off.
    // Smoke is densest at 15% of its 1.8 seconds, which is 0.27 seconds after it appears.
    parts.smoke = Puffs("Smoke", panel, {-140, -250},
                        {1.8f, 70.0f, 135.0f, 35.0f, 30.0f, {-15.0f, 40.0f}, 0.35f, 40.0f, 110.0f,
                         {{0.0f, Color(0.16f, 0.14f, 0.14f, 0.0f)},
                          {0.15f, Color(0.2f, 0.18f, 0.17f, 0.85f)},
                          {1.0f, Color(0.38f, 0.38f, 0.4f, 0.0f)}}},
                        23);
    // Embers start 10 units above the panel's foot and shoot upwards while gravity pulls them
    // back. The radius of 120 spreads them over 240 of the panel's 320 units of width.
    parts.embers = CanvasEmitter("Embers", panel, {0, -270});
    parts.embers->loop = false;
    parts.embers->lifetime = 0.8f;
    parts.embers->speed = 220.0f;
    parts.embers->direction = 90.0f;
    parts.embers->spread = 70.0f;
    parts.embers->emitRadius = 120.0f;
    parts.embers->gravity = {0.0f, -200.0f};
    parts.embers->startSize = 12.0f;
    parts.embers->endSize = 3.0f;
    parts.embers->colorOverLife = {{0.0f, Color::FromHex(0xffe08a)}, {0.6f, kEmber}, {1.0f, kHotRed.WithAlpha(0.0f)}};
    // This puts the sparks at the height of the click counters, which sit at 166 to 170.
    parts.sparks = CanvasEmitter("CritSparks", panel, {-10, 170});
    parts.sparks->loop = false;
    parts.sparks->sprite = engine::ProceduralArt::Instance().Shape(engine::ShapeKind::Sparkle);
    parts.sparks->lifetime = 0.55f;
    parts.sparks->speed = 330.0f;
    parts.sparks->drag = 3.0f;
    parts.sparks->startSize = 28.0f;
    parts.sparks->endSize = 6.0f;
    parts.sparks->colorOverLife = {{0.0f, Color::White()}, {0.4f, kGold}, {1.0f, kGold.WithAlpha(0.0f)}};
    reel.steamParticles = engine::Ref<engine::ParticleEmitter>(parts.steam);
    reel.smokeParticles = engine::Ref<engine::ParticleEmitter>(parts.smoke);
    return parts;
}

// A click mark: at rest it is a ring, pressed a burst; AutoClickVFX plays it
// once and removes it.
engine::Prefab ClickMark(const char* name, float size, Color tint) {
    // The capture copies the pointer in name, not its text, so the string must live as long as the
    // prefab; both callers pass literals. Each call builds a new mark at the centre of its parent.
    return [=](GameObject* parent) -> GameObject* {
        engine::Image* image = Image(name, parent, {0, 0}, {size, size}, tint);
        image->sprite = EffectArt::ClickIdle();
        auto* vfx = image->gameObject()->AddComponent<AutoClickVFX>();
        vfx->idleSprite = EffectArt::ClickIdle();
        vfx->clickSprite = EffectArt::ClickPressed();
        return image->gameObject();
    };
}

struct Feedbacks {
    engine::FeedbackPlayer* crit = nullptr;
    engine::FeedbackPlayer* warm = nullptr;
    engine::FeedbackPlayer* hot = nullptr;
    engine::FeedbackPlayer* overload = nullptr;
};

Feedbacks BuildFeedbacks(GameObject* holder, const HeatParts& parts) {
    // The keys must equal the ids given to Cue for particles, letter for letter.
    std::map<std::string, engine::Ref<engine::ParticleEmitter>> bursts{
        {"Embers", engine::Ref<engine::ParticleEmitter>(parts.embers)},
        {"CritSparks", engine::Ref<engine::ParticleEmitter>(parts.sparks)}};
    auto make = [&](const char* name) {
        auto* player = Create(name, holder)->AddComponent<engine::FeedbackPlayer>();
        // A cue's volume replaces the sound entry's own: the feedbacks are quieter than the click itself.
        player->soundHook = [](const std::string& id, float volume, Vec2, float) { SoundManager::PlaySound(id, volume); };
        // The map is captured by copy because bursts ends with BuildFeedbacks while the players
        // live on. An unknown id or a destroyed emitter is skipped silently, so a misspelt id
        // shows only as missing particles.
        player->particleHook = [bursts](const std::string& id, int count, Vec2, float) {
            auto it = bursts.find(id);
            if (it != bursts.end() && it->second) it->second->Emit(count);
        };
        return player;
    };
    // Braces are evaluated left to right and fill the struct by position, so this order must match
    // the fields of Feedbacks. Swapping two entries would still compile and attach effects to the
    // wrong player.
    return {make("CritFeedback"), make("WarmFeedback"), make("HotFeedback"), make("OverloadFeedback")};
}

}  // namespace

// The visual tree comes first, then the references on the minigame, and the feedbacks last,
// because they need the emitters, overlays and labels made before them.
ReelInMinigame* BuildReelPanel(GameObject* hud, GameObject* managers) {
    GameObject* holder = Create("ReelInMinigame", managers);
    auto* reel = holder->AddComponent<ReelInMinigame>();
    // The slid and punched rectangle holds the fire behind the card, the card
    // and everything on it.
    engine::RectTransform* rect = kit::Rect("ReelPanel", hud, {0, 0}, kPanelSize);
    // Both anchors share one point, so the panel keeps its size and only its place follows the
    // canvas. On a 1920 by 1080 canvas the centre is at x = 1680, the right edge at 1840, and the
    // top at 421 + 280 = 701, about 379 below the canvas top.
    rect->anchorMin = rect->anchorMax = {0.875f, 0.39f};
    GameObject* p = rect->gameObject();
    auto* group = p->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0.01f);  // hidden until a reel starts
    // The panel lies over the scene without taking the pointer from what is beneath it.
    group->blocksRaycasts = false;
    BuildFire(p, *reel);
    engine::Image* card = kit::Panel("Card", p, {0, 0}, kPanelSize, kPanel.WithAlpha(0.96f), kPanelRadius);
    card->rectTransform()->Stretch();
    // Warm and hot share one overlay, while overload and crit have their own, so a crit during a
    // heat flash does not overwrite its colour.
    engine::Image* heatFlash = FlashOverlay("HeatFlash", p);
    engine::Image* overloadFlash = FlashOverlay("OverloadFlash", p);
    engine::Image* critFlash = FlashOverlay("CritFlash", p);
    engine::Label* title = HudLabel("Title", p, {0, 235}, {300, 60}, Text("#ui.hud.reel.title", "REEL IN!"), 42, kGold);
    title->bold = true;
    // The pivot at the foot keeps a bar standing at y = -215 when its height changes; at the full
    // 330 it reaches 115. Each dark back has the same rectangle as its bar and is made first, so
    // it shows wherever the bar does not reach.
    auto makeBar = [p](const char* name, Vec2 at, Vec2 size, Color color, float radius) {
        engine::Image* image = Image(name, p, at, size, color, radius);
        Anchor(image->rectTransform(), {0.5f, 0.5f}, {0.5f, 0.0f});
        return image;
    };
    makeBar("BarBack", {-40, -215}, {90, 330}, Color(0, 0, 0, 0.35f), 14.0f);
    engine::Image* progress = makeBar("ProgressBar", {-40, -215}, {90, 330}, Color::FromHex(0x5ee27a), 14.0f);
    makeBar("TimerBack", {75, -215}, {30, 330}, Color(0, 0, 0, 0.35f), 10.0f);
    engine::Image* timer = makeBar("TimerBar", {75, -215}, {30, 330}, Color::FromHex(0x5ee27a), 10.0f);
    // The counter boxes meet round the slash without overlapping: this one spans x from -140 to
    // -4, the slash 0 to 24 and the target 30 to 140. Right and left alignment keep both numbers
    // close to the slash whatever their length.
    engine::Label* current = HudLabel("CurrentClicks", p, {-72, 170}, {136, 70}, "0", 58, kCream, engine::TextAnchor::MiddleRight);
    current->bold = true;
    engine::Label* slash = HudLabel("Slash", p, {12, 166}, {24, 50}, "/", 40, kCream.WithAlpha(0.7f));
    engine::Label* target = HudLabel("TargetClicks", p, {85, 166}, {110, 50}, "", 40, kCream.WithAlpha(0.85f),
                                     engine::TextAnchor::MiddleLeft);
    engine::Label* dps = HudLabel("Dps", p, {0, 126}, {260, 32}, "", 22, kGold);
    engine::Label* hint = HudLabel("Hint", p, {0, -248}, {300, 40}, "", 26, kCream);
    for (engine::Label* l : {title, current, slash, target, hint, dps}) l->outlineWidth = 0.0f;
    // Strong reels reach six-figure counts: the counters shrink to stay on one line.
    for (engine::Label* l : {current, target}) {
        l->wordWrap = false;
        l->autoSize = true;
        // The size set at creation becomes the maximum, so short numbers keep their 58 and 40.
        l->fontSizeMax = l->fontSize;
        l->fontSizeMin = 24.0f;
    }
    // Made after the card and the labels, so the particles are drawn in front of them.
    HeatParts parts = BuildParticles(p, *reel);

    reel->mainCanvasGroup = engine::Ref<engine::CanvasGroup>(group);
    reel->panelRectTransform = engine::Ref<engine::RectTransform>(rect);
    reel->panelBackgroundImage = engine::Ref<engine::Image>(card);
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
    reel->normalClickVFXPrefab = ClickMark("ClickMark", 52.0f, Color::White().WithAlpha(0.9f));
    reel->passiveClickVFXPrefab = ClickMark("PassiveClickMark", 38.0f, Color::FromHex(0x7fe8ff).WithAlpha(0.9f));

    Feedbacks fb = BuildFeedbacks(holder, parts);
    using K = engine::FeedbackKind;
    // The crit shakes only the counter and the title, so the bars stay steady while it plays.
    fb.crit->effects = {Flash(critFlash, kGold, 0.3f, 0.2f), Shake(K::PositionShake, current->gameObject(), 9.0f, 0.25f),
                        Shake(K::RotationShake, title->gameObject(), 7.0f, 0.3f), Cue(K::Particles, "CritSparks", 10),
                        Cue(K::Sound, "CritSparkle", 0, 0.3f)};
    // The heat steps escalate: flash alpha goes 0.1, 0.16, 0.18 and embers 2, 4, 6. Keep that
    // order when tuning, or a hotter reel will look calmer.
    fb.warm->effects = {Flash(heatFlash, kEmber, 0.1f, 0.12f), Cue(K::Particles, "Embers", 2)};
    fb.hot->effects = {Flash(heatFlash, kEmber, 0.16f, 0.14f), Shake(K::PositionShake, title->gameObject(), 4.0f, 0.15f),
                       Cue(K::Particles, "Embers", 4)};
    // Only this step shakes the whole panel and adds a sound.
    fb.overload->effects = {Flash(overloadFlash, kHotRed, 0.18f, 0.14f), Shake(K::RotationShake, p, 1.6f, 0.18f),
                            Cue(K::Particles, "Embers", 6), Cue(K::Sound, "HeatSizzle", 0, 0.18f)};
    reel->critPlayer = engine::Ref<engine::FeedbackPlayer>(fb.crit);
    reel->feedbackWarm = engine::Ref<engine::FeedbackPlayer>(fb.warm);
    reel->feedbackHot = engine::Ref<engine::FeedbackPlayer>(fb.hot);
    reel->feedbackOverload = engine::Ref<engine::FeedbackPlayer>(fb.overload);
    return reel;
}

}  // namespace brindlecove
