#pragma once
// A scripted ad network for tests. By default it starts at once and each unit
// loads at once; a test can hold the start-up or the loads and finish or fail
// them by hand, and a shown ad either waits for the test (Display, Reward,
// Close) or, with `playSeconds` set, plays itself through in that many real
// seconds, rewarding when `grants` is set.
#include <optional>
#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "services/AdNetwork.h"

class AdsManager;

class FakeAdUnit final : public AdUnit {
public:
    FakeAdUnit(class FakeAdNetwork& network, AdFormat format, std::string id);
    ~FakeAdUnit() override;

    void Load() override;
    bool IsAdReady() const override { return loaded && !showing; }
    void Show(const std::string& placement) override;

    // The network's answers.
    void FinishLoad();
    void FailLoad(const std::optional<std::string>& error);
    void Reward();
    void Close();
    void FailDisplay(const std::optional<std::string>& error);

    AdFormat format;
    std::string id;
    bool loaded = false;
    bool showing = false;
    int loadRequests = 0;
    std::vector<std::string> shownPlacements;

private:
    FakeAdNetwork& network_;
    engine::Tween play_;
};

class FakeAdNetwork final : public AdNetwork {
public:
    void Initialize(const std::string& appKey, std::function<void()> onInitialized,
                    AdUnit::ErrorHandler onInitFailed) override;
    void CancelInitialization() override;
    void SetPauseGameWhileShowing(bool pause) override { pausesGame = pause; }
    std::unique_ptr<AdUnit> CreateAdUnit(AdFormat format, const std::string& unitId) override;

    void FinishInit();
    void FailInit(const std::optional<std::string>& error);

    FakeAdUnit* Rewarded() const { return Unit(AdFormat::Rewarded); }
    FakeAdUnit* Interstitial() const { return Unit(AdFormat::Interstitial); }
    FakeAdUnit* Unit(AdFormat format) const;

    // Script.
    bool holdInit = false;
    bool holdLoads = false;
    std::optional<float> playSeconds;
    bool grants = true;

    // What it was asked.
    int initRequests = 0;
    std::string appKey;
    bool pausesGame = false;
    std::vector<FakeAdUnit*> units;

private:
    std::function<void()> onInitialized_;
    AdUnit::ErrorHandler onInitFailed_;
};

// An ads manager on a fake network with the phone-like identifiers set,
// started and (unless the network holds them) with both units loaded.
AdsManager* MakeFakeAds(FakeAdNetwork*& network, bool start = true);
