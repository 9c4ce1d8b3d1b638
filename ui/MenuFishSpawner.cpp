/*
 * Keeps the menu's background stocked with swimmers: Start can fill it at once, and Update then
 * adds one at a time at random intervals while the total is below its limit. A single nearness
 * value per fish sets its height, size, tint and speed, so these agree with each other. Pictures
 * come from a cache of caught artworks, which is rebuilt when the fish log reports an update.
 */
#include "ui/MenuFishSpawner.h"

#include <algorithm>
#include <cmath>

#include "core/Fish.h"
#include "core/FishLogManager.h"
#include "core/FishRarity.h"
#include "engine/app/Random.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "presentation/AmbientFish.h"

namespace {
// A counter's slot in a run of `slots` values; fewer than two slots are one.
int Slot(int counter, int slots) { return counter % (slots < 2 ? 1 : slots); }
}  // namespace

void MenuFishSpawner::Start() {
    timer_ = 0.5f;
    // Has to come before Prewarm, which picks its pictures from this cache.
    BuildCaughtSpriteCache();
    if (forceCameraZSort)
        if (engine::Camera* camera = engine::Camera::Main()) camera->sortByDepth = true;
    // The far band fills the orders from farSortingOrder up to one less than a full band above it.
    // With far at 0 and 100 slots it reaches 99, so the front has to start at 100 or higher.
    if (useUniqueSortingOrder && frontSortingOrder - farSortingOrder < sortingOrderSlotsPerBand)
        engine::Log::Warning(
            engine::Format("[MenuFishSpawner] frontSortingOrder ({0}) must be at least ", frontSortingOrder) +
            engine::Format("{0} above farSortingOrder ({1}) so the two ", sortingOrderSlotsPerBand,
                                    farSortingOrder) +
            "bands don't overlap. Increase frontSortingOrder, decrease sortingOrderSlotsPerBand, or front fish may be "
            "drawn behind far fish.");
    if (prewarmOnStart) Prewarm();
}

// Returns at once when already subscribed or when there is no log manager yet; each cache rebuild
// tries again. The marker is a Ref, so it turns false if that manager is destroyed and a later
// call can subscribe to a new one.
void MenuFishSpawner::TrySubscribe() {
    if (subscribedLog_) return;
    FishLogManager* log = FishLogManager::Instance();
    if (!log) return;
    logUpdated_ = log->OnLogUpdated.Add(gameObject()->Handle(), [this] { BuildCaughtSpriteCache(); });
    subscribedLog_ = engine::Ref<FishLogManager>(log);
}

void MenuFishSpawner::OnDestroy() {
    logUpdated_.Reset();
    subscribedLog_ = nullptr;
}

bool MenuFishSpawner::IsCaught(const Fish& species, const std::string& rarityName) const {
    // The log manager's count comes first. Without a manager the stored counter is read directly,
    // so the key built below has to match the one the counts are saved under.
    if (FishLogManager* log = FishLogManager::Instance())
        return log->GetCatchCount(species.speciesName, rarityName) > 0;
    return engine::Prefs::GetInt("FishLog_" + species.speciesName + "_" + rarityName, 0) > 0;
}

void MenuFishSpawner::BuildCaughtSpriteCache() {
    caughtSpriteCache_.clear();
    hasCaughtFish_ = false;
    TrySubscribe();
    if (!useCaughtFishSprites) return;
    FishLogManager* log = FishLogManager::Instance();
    const std::vector<Fish*>& species = log && !log->allFish.empty() ? log->allFish : fishSpeciesPool;
    for (const Fish* fish : species) {
        if (!fish || (excludeBossFish && fish->isBossFish)) continue;
        // Each caught rarity adds its own entry, so a species caught in three rarities is picked
        // three times as often as one caught in a single rarity.
        for (const RarityData& entry : fish->availableRarities)
            if (!entry.artwork.empty() && IsCaught(*fish, FishRarityName(entry.rarity)))
                caughtSpriteCache_.push_back(entry.artwork);
    }
    hasCaughtFish_ = !caughtSpriteCache_.empty();
}

// With a ratio of 0.5, a limit of 5 gives 2.5 and so 2 fish, while a limit of 7 gives 3.5 and so
// 4.
void MenuFishSpawner::Prewarm() {
    // Half-way shares round to the even count, as the limit's other uses do.
    auto n = static_cast<int>(std::nearbyint(prewarmFillRatio * static_cast<float>(MaxTotal())));
    for (int i = 0; i < n; ++i) Spawn(true);
}

void MenuFishSpawner::Update() {
    auto gone = [](const engine::Ref<engine::GameObject>& f) { return !f; };
    // Fish that no longer exist are dropped first, so the sizes checked below and in Spawn count
    // only living ones.
    std::erase_if(allFish_, gone);
    std::erase_if(frontFish_, gone);
    timer_ -= engine::Time::DeltaTime();
    if (timer_ > 0.0f) return;
    if (static_cast<int>(allFish_.size()) < MaxTotal()) Spawn(false);
    // Restarts even when the limit blocked a spawn, so a freed place waits for the next interval.
    timer_ = engine::Random::Range(MinInterval(), MaxInterval());
}

void MenuFishSpawner::Spawn(bool prewarmed) {
    if (!fishPrefab) return;

    // Nearness t: 0 the farthest swimmer, 1 the nearest.
    bool far = engine::Random::Value() < chanceForFarFish || static_cast<int>(frontFish_.size()) >= MaxFront();
    // The gap between 0.4 and 0.7 keeps the two groups apart. A full front group forces a far fish
    // whatever the roll was.
    float t = far ? engine::Random::Range(0.0f, 0.4f) : engine::Random::Range(0.7f, 1.0f);

    float x = 0.0f;
    bool movesRight = true;
    if (prewarmed) {
        // Prewarmed fish start anywhere between the padded edges. Padding larger than the offset
        // gives 0, which puts them all in the centre.
        float m = std::max(0.0f, spawnXOffset - prewarmEdgePadding);
        x = engine::Random::Range(-m, m);
        movesRight = engine::Random::Value() < 0.5f;
    } else {
        movesRight = spawnFromLeft_;
        x = movesRight ? -spawnXOffset : spawnXOffset;
    }

    float z = 0.0f;
    // Depths repeat after zSlotCount fish: with 3 slots they run 0, 1, 2 and 0 times zStep.
    if (useStableZSorting) z = zStep * static_cast<float>(Slot(zCounter_++, zSlotCount));

    engine::GameObject* go = engine::Instantiate(fishPrefab, gameObject());
    if (!go) return;
    go->SetPosition({x, farY + (nearY - farY) * t});
    float s = minScale + (maxScale - minScale) * t;
    // The template faces left; a swimmer going right is its mirror image.
    go->SetLocalScale({movesRight ? -s : s, s});

    if (auto* sprite = go->GetComponent<engine::SpriteRenderer>()) {
        // Without a caught fish the template's own picture stays. The size is passed as the upper
        // bound, so this relies on the integer Range leaving that bound out.
        if (hasCaughtFish_)
            sprite->SetArt(caughtSpriteCache_[static_cast<std::size_t>(
                engine::Random::Range(0, static_cast<int>(caughtSpriteCache_.size())))]);
        auto lerp = [t](float from, float to) { return from + (to - from) * t; };
        sprite->color = {lerp(farColor.r, nearColor.r), lerp(farColor.g, nearColor.g), lerp(farColor.b, nearColor.b),
                         lerp(farColor.a, nearColor.a)};
        sprite->depth = z;
        // Each band has its own counter, so far and front fish cycle through their slots
        // independently.
        int& counter = far ? farOrderCounter_ : frontOrderCounter_;
        sprite->sortingOrder = far ? farSortingOrder : frontSortingOrder;
        if (useUniqueSortingOrder) sprite->sortingOrder += Slot(counter++, sortingOrderSlotsPerBand);
    }
    // Far fish get less of the rolled speed: 60% at nearness 0, 76% at 0.4 and all of it at 1.
    if (auto* swim = go->GetComponent<AmbientFish>())
        swim->Setup((0.6f + 0.4f * t) * engine::Random::Range(minSpeed, maxSpeed), movesRight ? 1 : -1);

    engine::Ref<engine::GameObject> ref(go);
    if (!far) frontFish_.push_back(ref);
    allFish_.push_back(ref);
    // Only a completed regular spawn switches sides, so prewarming doesn't disturb the
    // alternation.
    if (!prewarmed) spawnFromLeft_ = !spawnFromLeft_;
}
