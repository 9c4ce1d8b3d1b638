/*
 * Turns one JSON record into a tree of scene objects under a root named AmbientCast. Both public
 * builders end in BuildCast, which loads the content file, finds the record by its key and passes
 * it, wrapped in a Reader, to one Place function per kind of life. The Reader carries its path
 * through the record, so a field of the wrong type is logged with its place and the rest of the
 * cast is still built. The Place functions create objects and fill in component fields; the
 * components do the moving later. Readers only borrow the JSON, so code that runs later captures
 * copied values or Refs, never a Reader.
 */
#include "app/fishing/AmbientCastBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/LoopUiKit.h"
#include "app/fishing/ZoneSceneries.h"
#include "core/ZoneData.h"
#include "engine/app/Engine.h"
#include "engine/app/Random.h"
#include "engine/content/ContentStore.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ProceduralArt.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "presentation/AmbientArt.h"
#include "presentation/AmbientBirdSpawner.h"
#include "presentation/AmbientCritter.h"
#include "presentation/AmbientFish.h"
#include "presentation/BirdFlyby.h"
#include "presentation/ButterflyMovement.h"
#include "presentation/GhostEffect.h"
#include "presentation/RailCartMover.h"
#include "presentation/SceneryAnimators.h"

namespace brindlecove {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Rect;
using engine::Vec2;
using nlohmann::json;
using kit::AddSprite;
using kit::Create;

constexpr const char* kFile = "Scenery/AmbientLife";
// Shares one key space with the zonePrefab ids in the file, so a zone whose zonePrefab is "title"
// would get the title screen's cast.
constexpr const char* kTitleKey = "title";
constexpr int kBirdOrder = 40;  // over everything in the world; their shadows one below
constexpr int kLifeOrder = -6;  // over the shore's props, under the floats and lily pads
constexpr int kFishOrder = -9;  // just over the water tiles

// Reads the zone's record field by field; a bad field is reported with the
// zone and the field's name and its default is kept.
class Reader {
public:
    // Holds a reference to the record, not a copy. A Reader must not outlive the JSON it came
    // from, which in BuildCast is the local `all`.
    Reader(const json& record, std::string context) : record_(record), context_(std::move(context)) {}

    // The object under `field`, when there is one and it is an object (reported when not).
    std::optional<Reader> Child(const char* field) const {
        const json* v = Get(field);
        if (!v) return std::nullopt;
        if (!v->is_object()) {
            Bad(field, "an object");
            return std::nullopt;
        }
        // The path grows by one word per level: `birds` inside the record "title" is reported as
        // "title birds".
        return Reader(*v, context_ + " " + field);
    }
    // Null means the field is absent, which the typed readers take as "use the default" without
    // logging. A JSON null is present, so they report it as a wrong type.
    const json* Get(const char* field) const {
        auto it = record_.find(field);
        return it == record_.end() ? nullptr : &*it;
    }
    float Float(const char* field, float fallback) const {
        const json* v = Get(field);
        if (!v) return fallback;
        if (v->is_number()) return v->get<float>();
        Bad(field, "a number");
        return fallback;
    }
    bool Bool(const char* field, bool fallback) const {
        const json* v = Get(field);
        if (!v) return fallback;
        if (v->is_boolean()) return v->get<bool>();
        Bad(field, "true or false");
        return fallback;
    }
    std::string String(const char* field, std::string fallback = {}) const {
        const json* v = Get(field);
        if (!v) return fallback;
        if (v->is_string()) return v->get<std::string>();
        Bad(field, "a text");
        return fallback;
    }
    Vec2 Point(const char* field, Vec2 fallback) const {
        const json* v = Get(field);
        if (!v) return fallback;
        if (std::optional<Vec2> p = AsPoint(*v)) return *p;
        Bad(field, "two numbers [x, y]");
        return fallback;
    }
    // Malformed entries are logged and dropped, so the result can be shorter than the list in the
    // file. Callers that need a minimum must check the size afterwards, as PlaceCart does.
    std::vector<Vec2> Points(const char* field) const {
        std::vector<Vec2> out;
        const json* v = Get(field);
        if (!v) return out;
        if (!v->is_array()) {
            Bad(field, "a list of points");
            return out;
        }
        for (const json& p : *v) {
            if (std::optional<Vec2> at = AsPoint(p)) out.push_back(*at);
            else Bad(field, "a list of [x, y] points");
        }
        return out;
    }
    void Bad(const char* field, const char* wanted) const {
        engine::Log::Error(std::string("[AmbientLife] ") + kFile + ".json, " + context_ + ": '" + field + "' should be " +
                           wanted + "; using the default.");
    }
    const std::string& Context() const { return context_; }

private:
    // Exactly two numbers make a point: [1, 2] passes, while [1], [1, 2, 3] and ["1", 2] give
    // nullopt and leave the reporting to the caller.
    static std::optional<Vec2> AsPoint(const json& v) {
        if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number())
            return Vec2{v[0].get<float>(), v[1].get<float>()};
        return std::nullopt;
    }
    const json& record_;
    std::string context_;
};

// The list under `field`, each object handed to `each` with its own reader.
template <class Fn>
void ForEach(const Reader& parent, const char* field, Fn each) {
    const json* list = parent.Get(field);
    if (!list) return;
    if (!list->is_array()) {
        parent.Bad(field, "a list");
        return;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& item = (*list)[i];
        // The index counts every entry in the file, skipped ones included, so "title
        // butterflies[2]" is the third one listed even when the second was left out.
        std::string context = parent.Context() + " " + field + "[" + std::to_string(i) + "]";
        if (!item.is_object()) {
            engine::Log::Error(std::string("[AmbientLife] ") + kFile + ".json, " + context + ": should be an object; left out.");
            continue;
        }
        // This Reader is a temporary that ends with the call, so `each` may use it at once but
        // must not store it or capture it for later.
        each(Reader(item, context));
    }
}

// Gives the full picture id: prefix "bird/" and name "gull" become "ambient/bird/gull". The lookup
// uses the id without "ambient/". The fallback is not looked up again after a miss, so it has to
// name a picture that exists.
std::string Art(const Reader& r, const char* field, const std::string& prefix, const std::string& fallback) {
    std::string name = r.String(field, fallback);
    if (!AmbientArt::Exists(prefix + name)) {
        engine::Log::Error(std::string("[AmbientLife] ") + kFile + ".json, " + r.Context() + ": no picture '" + prefix + name +
                           "'; using '" + fallback + "'.");
        name = fallback;
    }
    return "ambient/" + prefix + name;
}

// The position of the matching name becomes the enum value, so `names` must follow the
// enumerators' order, counted from zero: "Sine", second among the bird patterns, gives value 1.
// Case matters. An absent or empty text gives the fallback silently, an unknown name is reported
// first.
template <class E>
E Enum(const Reader& r, const char* field, std::initializer_list<const char*> names, E fallback) {
    std::string value = r.String(field);
    if (value.empty()) return fallback;
    int i = 0;
    for (const char* n : names) {
        if (value == n) return static_cast<E>(i);
        ++i;
    }
    r.Bad(field, "one of the listed names");
    return fallback;
}

// ------------------------------------------------------------ birds

engine::Prefab BirdTemplate(std::string art, float size, FlyPattern pattern, float speed, bool kingfisher) {
    // Everything is captured by value, because the prefab is stored in the spawner and can run
    // after PlaceBirds has returned and the JSON is gone.
    return [=](GameObject* parent) {
        GameObject* bird = Create(kingfisher ? "Kingfisher" : "Bird", parent);
        AddSprite(bird, art, {size, size}, Color::White(), kBirdOrder);
        GameObject* shadow = Create("Shadow", bird);
        // The shadow scales with the bird: a size of 0.9 gives a flat patch 0.72 wide and 0.27
        // high.
        auto* shadowSprite = AddSprite(shadow, "shape/soft", {size * 0.8f, size * 0.3f}, Color(0, 0, 0, 0.3f), kBirdOrder - 1);
        auto* flyby = bird->AddComponent<BirdFlyby>();
        flyby->pattern = pattern;
        flyby->flySpeed = speed;
        flyby->isKingfisher = kingfisher;
        flyby->shadowSprite = engine::Ref<engine::SpriteRenderer>(shadowSprite);
        flyby->shadowGroundOffset = 2.6f;
        flyby->shadowAlpha = 0.22f;
        return bird;
    };
}

// A zone without a `birds` object gets no spawner at all, while an empty object gets one with the
// default settings and no kinds.
void PlaceBirds(GameObject* cast, const Reader& zone) {
    std::optional<Reader> child = zone.Child("birds");
    if (!child) return;
    const Reader& r = *child;
    GameObject* go = Create("AmbientBirdSpawner", cast);
    auto* spawner = go->AddComponent<AmbientBirdSpawner>();
    spawner->frequency = Enum(r, "frequency", {"Rare", "Occasional", "Frequent", "DebugSpam"},
                              AmbientBirdSpawner::SpawnFrequency::Occasional);
    spawner->allowFlocks = r.Bool("allowFlocks", false);
    // The fraction is cut off before clamping: 5.9 gives 5, 0 gives 1 and 20 gives 9.
    spawner->flockSize = std::clamp(static_cast<int>(r.Float("flockSize", 5)), 1, 9);
    spawner->fromLeft = r.Bool("fromLeft", true);
    spawner->fromRight = r.Bool("fromRight", true);
    ForEach(r, "kinds", [&](const Reader& k) {
        std::string art = Art(k, "art", "bird/", "gull");
        FlyPattern pattern = Enum(k, "pattern", {"Straight", "Sine", "Dive", "Erratic"}, FlyPattern::Straight);
        // A negative weight is raised to zero, so the spawner's list never holds one.
        spawner->birds.push_back({BirdTemplate(art, k.Float("size", 0.9f), pattern, k.Float("speed", 8.0f),
                                               k.Bool("kingfisher", false)),
                                  std::max(k.Float("weight", 1.0f), 0.0f)});
    });
}

// ------------------------------------------------------------ small life

void PlaceButterflies(GameObject* cast, const Reader& zone) {
    ForEach(zone, "butterflies", [&](const Reader& r) {
        Vec2 lo = r.Point("min", {-9.0f, -3.0f}), hi = r.Point("max", {-7.2f, 3.0f});
        GameObject* go = Create("Butterfly", cast);
        // Starts in the middle of its area; the default corners give (-8.1, 0).
        go->SetPosition({(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f});
        AddSprite(go, Art(r, "tint", "butterfly/", "orange"), Vec2{0.5f, 0.5f} * r.Float("size", 1.0f), Color::White(),
                  kLifeOrder + 2);
        auto* b = go->AddComponent<ButterflyMovement>();
        // The corners are sorted per axis, so the file may name any two opposite ones: min [3, 1]
        // with max [1, 2] becomes (1, 1) to (3, 2).
        b->minBounds = {std::min(lo.x, hi.x), std::min(lo.y, hi.y)};
        b->maxBounds = {std::max(lo.x, hi.x), std::max(lo.y, hi.y)};
        b->moveSpeed = r.Float("speed", 1.2f);
        b->flutterHeight = 0.5f;
    });
}

void PlaceCritters(GameObject* cast, const Reader& zone) {
    ForEach(zone, "critters", [&](const Reader& r) {
        Vec2 at = r.Point("at", {-8.0f, -2.0f});
        // `range` is the reach to each side of `at`, not the full width. The floor of 0.2 keeps
        // zero or a negative number from giving an empty or reversed strip.
        float halfRange = std::max(r.Float("range", 1.0f), 0.2f);
        GameObject* go = Create("AmbientCritter", cast);
        go->SetPosition(at);
        float size = r.Float("size", 0.6f);
        // Read once raw to look for a slash. A name with one is used as a full picture id and
        // skips Art's check and its "ambient/" prefix; a plain name goes through Art.
        std::string art = r.String("art", "snail");
        // Critters the other painters know ("critter/crab") are welcome too.
        std::string id = art.find('/') != std::string::npos ? art : Art(r, "art", "", "snail");
        AddSprite(go, id, {size, size}, Color::White(), kLifeOrder);
        auto* c = go->AddComponent<AmbientCritter>();
        c->moveDistance = r.Float("moveDistance", 1.0f);
        c->moveSpeed = r.Float("speed", 0.4f);
        // A random wait of up to two seconds keeps critters of the same zone from setting off in
        // step.
        c->startDelay = engine::Random::Range(0.0f, 2.0f);
        // A strip with no height, centred on the start: at x = -8 with range 1 it begins at -9 and
        // is 2 wide, so it ends at -7.
        c->bounds = {at.x - halfRange, at.y, halfRange * 2.0f, 0.0f};
    });
}

void PlaceGhosts(GameObject* cast, const Reader& zone) {
    ForEach(zone, "ghosts", [&](const Reader& r) {
        GameObject* go = Create("Ghost", cast);
        go->SetPosition(r.Point("at", {8.0f, 0.0f}));
        float size = r.Float("size", 0.9f);
        // The sprite starts fully transparent. The record's `alpha` goes to GhostEffect as
        // visibleAlpha and not into this colour.
        AddSprite(go, "critter/ghost", {size, size}, Color(1, 1, 1, 0.0f), kLifeOrder + 1);
        auto* g = go->AddComponent<GhostEffect>();
        g->visibleAlpha = r.Float("alpha", 0.55f);
        g->bobStrength = r.Float("bob", 0.35f);
    });
}

// Faint shapes under the surface that cross the pond now and then.
class PondShadows : public engine::Behaviour {
public:
    // Must not be negative: Update casts it to size_t, where -1 would become a huge limit.
    // PlaceFish sets it to between 0 and 4.
    int count = 2;
    void Update() override {
        timer_ -= engine::Time::DeltaTime();
        if (timer_ > 0.0f) return;
        // Rearmed before the limit is checked, so a full pond waits another 3 to 7 seconds instead
        // of being checked again each frame.
        timer_ = engine::Random::Range(3.0f, 7.0f);
        // Refs to destroyed fish read as empty. They have to go before the count below, or
        // departed fish would keep their places and the pond would stop refilling.
        std::erase_if(fish_, [](const engine::Ref<GameObject>& f) { return !f; });
        if (fish_.size() >= static_cast<std::size_t>(count)) return;
        // Direction 1 starts at the left edge and -1 at the right; the picture is flipped for -1
        // to match.
        int direction = engine::Random::Value() < 0.5f ? 1 : -1;
        float edge = kPondWidth * 0.5f - 0.6f;
        GameObject* go = Create("PondShadow", gameObject());
        go->SetPosition({-direction * edge, engine::Random::Range(-kPondHeight * 0.5f + 0.9f, kPondHeight * 0.5f - 0.9f)});
        auto* sr = AddSprite(go, "fish/pebble_minnow/common", {0.9f, 0.56f}, Color(0.05f, 0.12f, 0.2f, 0.16f), kFishOrder);
        sr->flipX = direction < 0;
        auto* fish = go->AddComponent<AmbientFish>();
        fish->Setup(engine::Random::Range(0.5f, 1.0f), direction);
        // Slightly beyond the starting x, so a new fish does not begin exactly on its own limit.
        fish->destroyX = edge + 0.01f;
        fish->waveMagnitude = 0.25f;
        fish_.emplace_back(go);
    }

private:
    std::vector<engine::Ref<GameObject>> fish_;
    float timer_ = 2.0f;
};

void PlaceFish(GameObject* cast, const Reader& zone) {
    // Read as a float and cut to a whole number below: 2.9 gives 2, and anything above 4 is capped
    // at 4.
    float count = zone.Float("pondShadows", 0.0f);
    if (count <= 0.0f) return;
    auto* shadows = Create("PondShadows", cast)->AddComponent<PondShadows>();
    shadows->count = std::min(static_cast<int>(count), 4);
}

// ------------------------------------------------------------ props

void PlaceProp(GameObject* parent, const Reader& r, int depth) {
    // Builds one prop, then its children by calling itself. Position comes first because the move
    // target is worked out from it. A prop without `art` gets no sprite but can still carry
    // children and effects, for instance as a pivot for a `spin`.
    GameObject* go = Create(r.String("name", "Prop"), parent);
    Vec2 at = r.Point("at", {0, 0});
    // A top-level prop is placed in world coordinates, a child relative to its parent.
    if (depth == 0) go->SetPosition(at);
    else go->SetLocalPosition(at);
    std::string art = r.String("art");
    if (!art.empty()) {
        std::string id = art.find('/') != std::string::npos ? art : Art(r, "art", "", "flower_red");
        Vec2 size = r.Point("size", {1.0f, 1.0f});
        Color tint = Color::White();
        std::string hex = r.String("color");
        // The length and digit checks mean stoul gets exactly six hex digits, so it can neither
        // throw nor overflow. Text in another form is reported and the tint stays white.
        if (hex.size() == 7 && hex[0] == '#' && hex.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos)
            tint = Color::FromHex(static_cast<std::uint32_t>(std::stoul(hex.substr(1), nullptr, 16)));
        else if (!hex.empty())
            r.Bad("color", "\"#RRGGBB\"");
        // Set after the colour, because the assignment from FromHex replaces the whole tint, alpha
        // included.
        tint.a = std::clamp(r.Float("alpha", 1.0f), 0.0f, 1.0f);
        // The default order of -12 lies between the rails at -13 and the cart at -11.
        auto* sr = AddSprite(go, id, size, tint, static_cast<int>(r.Float("order", -12)));
        sr->flipX = r.Bool("flipX", false);
        sr->flipY = r.Bool("flipY", false);
    }
    if (const json* spin = r.Get("spin")) {
        if (spin->is_number()) go->AddComponent<LightHouseSpin>()->rotationSpeed = spin->get<float>();
        else r.Bad("spin", "a number");
    }
    if (const json* fan = r.Get("fan")) {
        if (fan->is_number()) go->AddComponent<RotatingFan>()->rotationSpeed = fan->get<float>();
        else r.Bad("fan", "a number");
    }
    // One duration serves all three tweens below; the file cannot time them separately.
    float duration = r.Float("duration", 1.0f);
    if (r.Get("move")) {
        auto* t = go->AddComponent<MoveTween>();
        // `move` is an offset from where the prop stands, not a destination: a child at (2, 1)
        // with move [0, 0.5] heads for (2, 1.5).
        t->m_moveTarget = go->LocalPosition() + r.Point("move", {0, 0});
        t->m_moveDuration = duration;
    }
    if (r.Get("rotate")) {
        auto* t = go->AddComponent<RotateTween>();
        t->m_rotationTarget = r.Float("rotate", 0.0f);
        t->m_rotationDuration = duration;
    }
    if (r.Get("scale")) {
        auto* t = go->AddComponent<ScaleTween>();
        t->m_scaleTarget = r.Point("scale", {1, 1});
        t->m_scaleDuration = duration;
    }
    // A reflection hangs below its object's origin, upside down.
    if (r.Bool("mirror", false)) go->SetLocalScale({1.0f, -1.0f});
    if (r.Get("parallax")) go->AddComponent<SpriteParallax>()->parallaxAmount = r.Float("parallax", 0.5f);
    if (r.Get("reflection")) go->AddComponent<ReflectionUpdater>()->scaleMultiplier = r.Float("reflection", 8.0f);
    if (r.Bool("reactive", false)) {
        auto* box = go->AddComponent<engine::BoxCollider2D>();
        box->size = r.Point("size", {1.0f, 1.0f});
        // Over the picture, wherever its pivot sits.
        if (auto* sr = go->GetComponent<engine::SpriteRenderer>()) {
            // Shifts the box from the pivot to the picture's centre. With pivot (0.5, 0) and size
            // (1, 2) the offset is (0, 1), so a prop that stands on its base is covered from foot
            // to top.
            Vec2 pivot = engine::ProceduralArt::Instance().Find(sr->ArtId()).pivot;
            box->offset = {(0.5f - pivot.x) * box->size.x, (0.5f - pivot.y) * box->size.y};
        }
        auto* prop = go->AddComponent<ReactiveProp>();
        if (r.Get("entrance")) {
            // Copied out now, since the delayed call runs when the Reader no longer exists.
            // `entrance` is looked at only for reactive props, because ReactiveProp plays it.
            float delay = r.Float("entrance", 0.0f);
            engine::Ref<ReactiveProp> ref(prop);
            // Scene content: the prop grows in once the scene has woken.
            engine::Tweens::DelayedCall(0.0f, [ref, delay] {
                if (ReactiveProp* p = ref.Get()) p->AnimateEntrance(delay);
            }).SetLink(go->Handle());
        }
    }
    if (r.Get("pop")) {
        auto* pop = go->AddComponent<ScalePop>();
        engine::Ref<ScalePop> ref(pop);
        // Waits at least 0.05 seconds, even for zero or a negative `pop`. The Ref is tested when
        // the call runs, so a prop destroyed in the meantime is left alone.
        engine::Tweens::DelayedCall(std::max(r.Float("pop", 1.0f), 0.05f), [ref] {
            if (ScalePop* p = ref.Get()) p->Pop();
        }).SetLink(go->Handle());
    }
    // Depths 0 to 3 are built, four levels in all. Children listed under a prop at depth 3 are
    // ignored without a log entry.
    if (depth < 3) ForEach(r, "children", [&](const Reader& child) { PlaceProp(go, child, depth + 1); });
}

void PlaceProps(GameObject* cast, const Reader& zone) {
    ForEach(zone, "props", [&](const Reader& r) { PlaceProp(cast, r, 0); });
}

// ------------------------------------------------------------ rail cart

void PlaceCart(GameObject* cast, const Reader& zone) {
    std::optional<Reader> child = zone.Child("cart");
    if (!child) return;
    const Reader& r = *child;
    std::vector<Vec2> track = r.Points("track");
    // Counts the points that survived reading, so a two-point track with one malformed entry also
    // ends here, before any rail or cart is created.
    if (track.size() < 2) {
        r.Bad("track", "at least two points");
        return;
    }
    bool loop = r.Bool("loop", true);
    GameObject* rails = Create("RailTrack", cast);
    // Four points make four rails on a closed track and three on an open one. The modulo below
    // wraps only for the closing run.
    std::size_t runs = loop ? track.size() : track.size() - 1;
    for (std::size_t i = 0; i < runs; ++i) {
        Vec2 a = track[i], b = track[(i + 1) % track.size()];
        GameObject* run = Create("Rail", rails);
        // Each rail is centred between its two points and set 0.18 below the line the waypoints
        // follow.
        run->SetPosition((a + b) * 0.5f - Vec2{0.0f, 0.18f});
        // The extra 0.3 lets a rail reach 0.15 past each point, so neighbouring runs meet at
        // corners.
        float length = Vec2::Distance(a, b) + 0.3f;
        // Rails lie only flat or upright. A slanted run is drawn along its longer axis, and an
        // exact diagonal counts as horizontal.
        bool vertical = std::abs(b.y - a.y) > std::abs(b.x - a.x);
        run->SetLocalRotation(vertical ? 90.0f : 0.0f);
        AddSprite(run, "ambient/rail", {length, 0.3f}, Color::White(), -13);
    }
    std::vector<engine::Ref<GameObject>> points;
    for (std::size_t i = 0; i < track.size(); ++i) {
        GameObject* wp = Create("Waypoint" + std::to_string(i), rails);
        wp->SetPosition(track[i]);
        points.emplace_back(wp);
    }
    GameObject* cart = Create("RailCart", cast);
    // Starts on the first waypoint.
    cart->SetPosition(track.front());
    float size = r.Float("size", 0.8f);
    AddSprite(cart, "ambient/cart/horizontal", {size, size}, Color::White(), -11);
    auto* mover = cart->AddComponent<RailCartMover>();
    mover->waypoints = std::move(points);
    mover->speed = r.Float("speed", 1.2f);
    mover->loop = loop;
    mover->spriteHorizontal = "ambient/cart/horizontal";
    mover->spriteVertical = "ambient/cart/vertical";
    mover->turnUpRight = "ambient/cart/up_right";
    mover->turnUpLeft = "ambient/cart/up_left";
    mover->turnDownRight = "ambient/cart/down_right";
    mover->turnDownLeft = "ambient/cart/down_left";
}

// The cast listed under `key`.
GameObject* BuildCast(GameObject* root, const std::string& key) {
    // Created before anything can fail, so callers always get a cast root, if only an empty one.
    GameObject* cast = Create("AmbientCast", root);
    std::optional<json> all = engine::Engine::Instance().Content().Load(kFile);
    if (!all) return cast;
    if (!all->is_object()) {
        engine::Log::Error(std::string("[AmbientLife] ") + kFile + ".json should map zonePrefab ids to casts; nothing placed.");
        return cast;
    }
    auto it = all->find(key);
    // A missing key is only a warning, while a record of the wrong type is an error; both return
    // the empty root.
    if (it == all->end()) {
        engine::Log::Warning("[AmbientLife] No cast for '" + key + "' in " + kFile + ".json.");
        return cast;
    }
    if (!it->is_object()) {
        engine::Log::Error(std::string("[AmbientLife] ") + kFile + ".json, " + key + ": should be an object; nothing placed.");
        return cast;
    }
    Reader r(*it, key);
    PlaceBirds(cast, r);
    PlaceButterflies(cast, r);
    PlaceCritters(cast, r);
    PlaceGhosts(cast, r);
    PlaceFish(cast, r);
    PlaceProps(cast, r);
    PlaceCart(cast, r);
    return cast;
}

}  // namespace

GameObject* BuildAmbientCast(GameObject* root, const ZoneData* zone) {
    // Without a zone the root stays empty and nothing is loaded or logged.
    if (!zone) return Create("AmbientCast", root);
    return BuildCast(root, zone->zonePrefab);
}

GameObject* BuildTitleAmbience(GameObject* root) { return BuildCast(root, kTitleKey); }

}  // namespace brindlecove
