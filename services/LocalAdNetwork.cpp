/*
 * Plays ads locally, using delayed calls for the waiting and a LocalAdCard for the showing. A unit
 * goes from loading to loaded to showing, and a successful Show uses up the loaded ad, so Load
 * must be called again before the next one. When the card closes, the unit restores the time scale
 * and then tells its notify handlers. Units keep a reference to their network and read its
 * settings when needed, so the network must outlive them.
 */
#include "services/LocalAdNetwork.h"

#include "engine/object/World.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "services/LocalAdCard.h"

namespace {

class LocalAdUnit final : public AdUnit {
public:
    LocalAdUnit(const LocalAdNetwork& network, AdFormat format) : network_(network), format_(format) {}

    // The delayed call and the card's callback both capture this unit, so both are dropped here.
    // Abandon skips OnClosed, which leaves giving back the time scale to this Unpause.
    ~LocalAdUnit() override {
        loadCall_.Kill();
        if (LocalAdCard* card = card_.Get()) card->Abandon();
        Unpause();
    }

    void Load() override {
        if (loading_ || loaded_ || showing_) return;
        loading_ = true;
        loadCall_ = engine::Tweens::DelayedCall(network_.loadDelaySeconds, [this] {
                        loading_ = false;
                        loaded_ = true;
                        if (notify.loaded) notify.loaded();
                    }).SetUpdate(true);
    }

    bool IsAdReady() const override { return loaded_ && !showing_; }

    void Show(const std::string& /*placement*/) override {
        if (!IsAdReady()) {
            if (notify.displayFailed) notify.displayFailed(std::string("No ad is loaded"));
            return;
        }
        LocalAdCard* card = LocalAdNetwork::cardLook ? LocalAdNetwork::cardLook(format_) : BareCard();
        // Failing here leaves loaded_ set, so the same ad can still be shown by a later call.
        if (!card) {
            if (notify.displayFailed) notify.displayFailed(std::string("The ad could not be drawn"));
            return;
        }
        loaded_ = false;
        showing_ = true;
        card_ = engine::Ref<LocalAdCard>(card);
        Pause();
        card->Play(format_ == AdFormat::Rewarded, network_.adSeconds, [this](bool earned) { OnClosed(earned); });
        if (notify.displayed) notify.displayed();
    }

private:
    static LocalAdCard* BareCard() {
        engine::GameObject* go = engine::World::Instance().CreateObject("LocalAdCard");
        engine::World::Instance().DontDestroyOnLoad(go);
        return go->AddComponent<LocalAdCard>();
    }

    void OnClosed(bool earned) {
        // State and time scale are put back before the handlers run, so a handler can call Load at
        // once. The reward is told before the closing.
        showing_ = false;
        card_.Reset();
        Unpause();
        if (format_ == AdFormat::Rewarded && earned && notify.rewarded) notify.rewarded();
        if (notify.closed) notify.closed();
    }

    void Pause() {
        // Pausing twice would save 0 as the scale to give back, hence the paused_ check.
        if (!network_.PausesGameWhileShowing() || paused_) return;
        paused_ = true;
        previousTimeScale_ = engine::Time::TimeScale();
        engine::Time::SetTimeScale(0.0f);
    }

    // Gives back the time scale the ad took, unless someone else has set one since.
    void Unpause() {
        if (!paused_) return;
        paused_ = false;
        if (engine::Time::TimeScale() == 0.0f) engine::Time::SetTimeScale(previousTimeScale_);
    }

    const LocalAdNetwork& network_;
    AdFormat format_;
    bool loading_ = false;
    bool loaded_ = false;
    bool showing_ = false;
    bool paused_ = false;
    float previousTimeScale_ = 1.0f;
    engine::Tween loadCall_;
    engine::Ref<LocalAdCard> card_;
};

}  // namespace

LocalAdNetwork::~LocalAdNetwork() { initCall_.Kill(); }

void LocalAdNetwork::Initialize(const std::string& /*appKey*/, std::function<void()> onInitialized,
                                AdUnit::ErrorHandler /*onInitFailed*/) {
    // A start still waiting from an earlier call is dropped, so its callback doesn't run as well.
    initCall_.Kill();
    initCall_ = engine::Tweens::DelayedCall(initDelaySeconds, std::move(onInitialized)).SetUpdate(true);
}

void LocalAdNetwork::CancelInitialization() { initCall_.Kill(); }

std::unique_ptr<AdUnit> LocalAdNetwork::CreateAdUnit(AdFormat format, const std::string& /*unitId*/) {
    return std::make_unique<LocalAdUnit>(*this, format);
}
