#pragma once
// What AdsManager needs of an ad network: start it with the app key, create
// one rewarded and one interstitial unit, and hear back from each unit. Every
// notification arrives on the main thread, on a later frame or inside the call
// that caused it. The desktop game plays LocalAdNetwork; tests script a fake.
#include <functional>
#include <memory>
#include <optional>
#include <string>

enum class AdFormat { Rewarded, Interstitial };

class AdUnit {
public:
    // An absent error has no text at all (not an empty one).
    using ErrorHandler = std::function<void(const std::optional<std::string>& error)>;

    // Set by the owner right after creation; the unit calls the ones that are set.
    struct Notifications {
        std::function<void()> loaded;
        std::function<void()> displayed;
        ErrorHandler loadFailed;
        ErrorHandler displayFailed;
        std::function<void()> closed;
        std::function<void()> rewarded;  // rewarded units only
    };

    virtual ~AdUnit() = default;
    virtual void Load() = 0;
    virtual bool IsAdReady() const = 0;
    virtual void Show(const std::string& placement) = 0;

    Notifications notify;
};

class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    // Exactly one of the two handlers runs once the start-up has ended.
    virtual void Initialize(const std::string& appKey, std::function<void()> onInitialized,
                            AdUnit::ErrorHandler onInitFailed) = 0;
    // Forgets the handlers of a start-up still under way.
    virtual void CancelInitialization() = 0;
    // Holds the game (time scale 0) while a full-screen ad is up.
    virtual void SetPauseGameWhileShowing(bool pause) = 0;
    virtual std::unique_ptr<AdUnit> CreateAdUnit(AdFormat format, const std::string& unitId) = 0;
};
