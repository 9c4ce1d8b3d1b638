#pragma once
// What the phone games sign-in asks of the phone games service. The desktop
// game is not a phone: its backend says so and is never asked to sign in;
// tests drive every branch with a scripted backend.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

enum class SignInStatus { Success, InternalError, Canceled };

std::string_view SignInStatusName(SignInStatus status);

class PhoneGamesBackend {
public:
    virtual ~PhoneGamesBackend() = default;
    // The platform check: only phones have the service.
    virtual bool IsPhone() const = 0;
    virtual std::string PlatformName() const = 0;
    virtual void SetDebugLogEnabled(bool enabled) = 0;
    virtual void Activate() = 0;
    // The callback receives the outcome, on the main thread.
    virtual void Authenticate(std::function<void(SignInStatus)> callback) = 0;
    // The callback receives whether the service accepted the unlock, on the main thread.
    virtual void UnlockAchievement(const std::string& id, std::function<void(bool)> callback) = 0;
    virtual void ShowAchievementsUI() = 0;
};

// The desktop's answer: not a phone.
std::unique_ptr<PhoneGamesBackend> MakeDesktopPhoneGamesBackend();
