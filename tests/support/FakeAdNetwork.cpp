/*
 * Plays the network's side of the exchange with the ads manager: requests are counted or recorded,
 * then answered through stored callbacks, either at once or when a test calls the matching finish
 * or fail method. The caller of CreateAdUnit owns the unit, while the network keeps a raw pointer
 * that the unit's destructor removes. The network must therefore outlive its units.
 */
#include "tests/support/FakeAdNetwork.h"

#include <algorithm>
#include <memory>

#include "engine/object/World.h"
#include "engine/tween/Tweens.h"
#include "services/AdsManager.h"

FakeAdUnit::FakeAdUnit(FakeAdNetwork& network, AdFormat f, std::string unitId)
    : format(f), id(std::move(unitId)), network_(network) {}

FakeAdUnit::~FakeAdUnit() {
    // The delayed call captures this, so it must not fire once the unit is gone.
    play_.Kill();
    auto& units = network_.units;
    units.erase(std::remove(units.begin(), units.end(), this), units.end());
}

void FakeAdUnit::Load() {
    ++loadRequests;
    if (!network_.holdLoads) FinishLoad();
}

void FakeAdUnit::Show(const std::string& placement) {
    // Recorded before the readiness check, so a refused show also leaves its placement here.
    shownPlacements.push_back(placement);
    if (!IsAdReady()) {
        FailDisplay(std::string("fake: nothing loaded"));
        return;
    }
    // Both flags change before the callback runs, so a handler that asks IsAdReady gets false
    // until the next load finishes and the ad is closed.
    loaded = false;
    showing = true;
    if (notify.displayed) notify.displayed();
    if (network_.playSeconds)
        play_ = engine::Tweens::DelayedCall(*network_.playSeconds, [this] {
                    if (format == AdFormat::Rewarded && network_.grants) Reward();
                    Close();
                }).SetUpdate(true);
}

void FakeAdUnit::FinishLoad() {
    loaded = true;
    if (notify.loaded) notify.loaded();
}

void FakeAdUnit::FailLoad(const std::optional<std::string>& error) {
    if (notify.loadFailed) notify.loadFailed(error);
}

void FakeAdUnit::Reward() {
    if (notify.rewarded) notify.rewarded();
}

void FakeAdUnit::Close() {
    showing = false;
    if (notify.closed) notify.closed();
}

void FakeAdUnit::FailDisplay(const std::optional<std::string>& error) {
    showing = false;
    if (notify.displayFailed) notify.displayFailed(error);
}

void FakeAdNetwork::Initialize(const std::string& key, std::function<void()> onInitialized,
                               AdUnit::ErrorHandler onInitFailed) {
    ++initRequests;
    appKey = key;
    onInitialized_ = std::move(onInitialized);
    onInitFailed_ = std::move(onInitFailed);
    if (!holdInit) FinishInit();
}

void FakeAdNetwork::CancelInitialization() {
    onInitialized_ = nullptr;
    onInitFailed_ = nullptr;
}

void FakeAdNetwork::FinishInit() {
    // The callback is moved out and both slots are cleared before it runs, so it can call
    // Initialize again without losing the new callbacks, and a second FinishInit does nothing.
    auto done = std::move(onInitialized_);
    CancelInitialization();
    if (done) done();
}

void FakeAdNetwork::FailInit(const std::optional<std::string>& error) {
    auto failed = std::move(onInitFailed_);
    CancelInitialization();
    if (failed) failed(error);
}

std::unique_ptr<AdUnit> FakeAdNetwork::CreateAdUnit(AdFormat format, const std::string& unitId) {
    auto unit = std::make_unique<FakeAdUnit>(*this, format, unitId);
    units.push_back(unit.get());
    return unit;
}

// Returns the earliest created unit still alive with this format, or null if there is none.
FakeAdUnit* FakeAdNetwork::Unit(AdFormat format) const {
    for (FakeAdUnit* unit : units)
        if (unit->format == format) return unit;
    return nullptr;
}

AdsManager* MakeFakeAds(FakeAdNetwork*& network, bool start) {
    auto* ads = engine::World::Instance().CreateObject("AdsManager")->AddComponent<AdsManager>();
    auto owned = std::make_unique<FakeAdNetwork>();
    network = owned.get();
    ads->UseNetwork(std::move(owned));
    ads->desktopAppKey = "0123abcde";
    ads->desktopRewardedAdUnitId = "rewardedunit0001";
    ads->desktopInterstitialAdUnitId = "interstitial0001";
    // With start true, Initialize runs before the caller can set holdInit or holdLoads; pass false
    // to script those first.
    if (start) ads->Initialize();
    return ads;
}
