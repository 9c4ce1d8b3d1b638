/*
 * Turns the authored critter records of one zone into roaming objects on its banks. CritterCastFor
 * reads and checks the records, and BuildCritterCast builds an area marker, a sprite, a collider,
 * a behaviour and a hidden bonus prompt for each one that passed. The preset name ties the two
 * halves together: it is checked against the hopper and walker tables while reading, then picks
 * the behaviour class and the picture while building. A zone that yields no valid record gets no
 * group object at all.
 */
#include "app/fishing/CritterCastBuilder.h"

#include <cctype>
#include <string_view>
#include <utility>

#include "app/LoopUiKit.h"
#include "core/ZoneData.h"
#include "engine/app/Engine.h"
#include "engine/content/ContentStore.h"
#include "engine/content/RecordReader.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/CritterArt.h"
#include "presentation/HoppingCritter.h"
#include "presentation/LandCritter.h"

namespace brindlecove {
namespace {

using engine::GameObject;
using engine::Vec2;

constexpr const char* kFile = "Scenery/Critters.json";
// Over the banks' scenery, under the bobber and the fish effects.
constexpr int kCritterOrder = 8;

// The table a name stands in decides which behaviour class the critter gets. A new name also has
// to go into the error text in CritterCastFor, which spells the accepted names out by hand.
const std::pair<std::string_view, HoppingCritter::HopPreset> kHoppers[] = {
    {"Frog", HoppingCritter::HopPreset::Frog},
    {"Bunny", HoppingCritter::HopPreset::Bunny},
    {"Penguin", HoppingCritter::HopPreset::Penguin}};
const std::pair<std::string_view, LandCritter::WalkPreset> kWalkers[] = {
    {"Duck", LandCritter::WalkPreset::Duck},
    {"Crab", LandCritter::WalkPreset::Crab},
    {"Turtle", LandCritter::WalkPreset::Turtle},
    {"Ghost", LandCritter::WalkPreset::Ghost}};

// Returns a pointer into the static table, or null for an unknown name. The match is exact, so
// "frog" does not find "Frog".
template <class T, std::size_t N>
const T* Find(const std::pair<std::string_view, T> (&table)[N], std::string_view name) {
    for (auto& [n, v] : table)
        if (n == name) return &v;
    return nullptr;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values, which a plain char may hold, hence the step
    // through unsigned char.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// An absent optional field gives `def` without an error. A field of the wrong shape, such as [1]
// or [1, "a"], records an error on the reader and still returns `def`, so the caller can go on
// checking the remaining fields.
Vec2 ReadPair(engine::RecordReader& r, std::string_view field, Vec2 def, bool required) {
    if (!required && !r.Has(field)) return def;
    const nlohmann::json& a = r.Array(field);
    if (a.size() != 2 || !a[0].is_number() || !a[1].is_number()) {
        r.Error(field, "must be an array of two numbers");
        return def;
    }
    return {a[0].get<float>(), a[1].get<float>()};
}

// The golden bonus prompt: a soft glow behind the critter and a coin bubble over its head.
GameObject* BuildPrompt(GameObject* critter, float height) {
    // Both parts scale with the critter: at height 2 the glow is 3.2 by 2.8 and centred 0.8 up,
    // while the coin is 1.2 square and 2.3 up. The sorting orders put the glow one step behind the
    // critter and the coin one step in front.
    GameObject* prompt = kit::Create("BonusPrompt", critter);
    prompt->SetActive(false);
    GameObject* halo = kit::Create("Glow", prompt);
    halo->SetLocalPosition({0.0f, height * 0.4f});
    kit::AddSprite(halo, "roamer/halo", Vec2{1.6f, 1.4f} * height, engine::Color::White(), kCritterOrder - 1);
    GameObject* coin = kit::Create("Coin", prompt);
    coin->SetLocalPosition({0.0f, height * 1.15f});
    kit::AddSprite(coin, "roamer/prompt", Vec2{0.6f, 0.6f} * height, engine::Color::White(), kCritterOrder + 1);
    return prompt;
}

}  // namespace

std::vector<CritterPlacement> CritterCastFor(const ZoneData* zone) {
    std::vector<CritterPlacement> cast;
    if (!zone) return cast;
    auto& content = engine::Engine::Instance().Content();
    // Having no critters file is a normal case and leaves the cast empty.
    if (!content.Exists(kCrittersContentPath)) return cast;
    std::optional<nlohmann::json> record = content.Load(kCrittersContentPath);
    if (!record || !record->is_object()) return cast;
    engine::RecordReader root(*record, kFile);
    // The loop does not stop at the first match, so several entries for the same zonePrefab add
    // up.
    for (engine::RecordReader z : root.Objects("zones")) {
        if (z.String("zonePrefab", "") != zone->zonePrefab) continue;
        for (engine::RecordReader c : z.Objects("critters")) {
            // Each critter gets a reader of its own, so the Ok() test below judges this record and
            // a bad one does not take its neighbours with it.
            engine::RecordReader one(c.Json(), kFile, "critter of '" + zone->zonePrefab + "'");
            CritterPlacement p;
            p.preset = one.String("preset");
            if (!Find(kHoppers, p.preset) && !Find(kWalkers, p.preset))
                one.Error("preset", "must be one of Frog, Bunny, Penguin, Duck, Crab, Turtle, Ghost");
            p.centre = ReadPair(one, "center", p.centre, true);
            p.size = ReadPair(one, "size", p.size, false);
            // The default size is positive, so a size that failed to parse is not reported a
            // second time here.
            if (p.size.x <= 0.0f || p.size.y <= 0.0f) one.Error("size", "must be positive");
            p.spawnChance = one.Enum<CritterSpawnChance>("spawnChance",
                                                         {{"Always", CritterSpawnChance::Always},
                                                          {"VeryLikely", CritterSpawnChance::VeryLikely},
                                                          {"Likely", CritterSpawnChance::Likely},
                                                          {"Sometimes", CritterSpawnChance::Sometimes},
                                                          {"Rare", CritterSpawnChance::Rare},
                                                          {"VeryRare", CritterSpawnChance::VeryRare}},
                                                         CritterSpawnChance::Always);
            p.height = one.Float("height", p.height);
            if (p.height <= 0.0f) one.Error("height", "must be positive");
            p.canBeAdBonusCritter = one.Bool("canBeAdBonusCritter", true);
            // The checks above record errors without leaving the loop, so one pass can report
            // several bad fields before the record is dropped.
            if (one.Ok()) cast.push_back(std::move(p));
        }
    }
    return cast;
}

void BuildCritterCast(GameObject* parent, const ZoneData* zone) {
    std::vector<CritterPlacement> cast = CritterCastFor(zone);
    if (cast.empty()) return;
    GameObject* group = kit::Create("Critters", parent);
    for (const CritterPlacement& p : cast) {
        // The area is a sibling of the critter, not its child; as a child it would travel along
        // and the roaming rectangle would drift with it.
        GameObject* area = kit::Create("CritterArea_" + p.preset, group);
        area->SetPosition(p.centre);
        GameObject* go = kit::Create("Critter_" + p.preset, group);
        go->SetPosition(p.centre);
        kit::AddSprite(go, std::string(CritterArt::kPrefix) + Lower(p.preset), {p.height, p.height},
                       engine::Color::White(), kCritterOrder);
        auto* collider = go->AddComponent<engine::CircleCollider2D>();
        // For a height of 1 the circle has radius 0.42 and its centre 0.4 up, so it spans about
        // -0.02 to 0.82 above the critter's position.
        collider->radius = p.height * 0.42f;
        collider->offset = {0.0f, p.height * 0.4f};
        RoamingCritter* critter = nullptr;
        if (const auto* hop = Find(kHoppers, p.preset)) {
            auto* hopper = go->AddComponent<HoppingCritter>();
            hopper->preset = *hop;
            critter = hopper;
        } else {
            auto* walker = go->AddComponent<LandCritter>();
            // The lookup is dereferenced unchecked: this relies on CritterCastFor having admitted
            // just names found in one of the two tables.
            walker->preset = *Find(kWalkers, p.preset);
            // Painted critters have no animator states: they waddle and wobble procedurally.
            walker->useAnimator = false;
            critter = walker;
        }
        critter->boundsCenter = engine::Ref<GameObject>(area);
        critter->boundsSize = p.size;
        critter->spawnChance = p.spawnChance;
        critter->canBeAdBonusCritter = p.canBeAdBonusCritter;
        critter->adPromptObject = engine::Ref<GameObject>(BuildPrompt(go, p.height));
    }
}

}  // namespace brindlecove
