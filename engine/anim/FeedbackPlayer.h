#pragma once
// A feedback player: a list of effects played as one unit, optionally at a
// position and with an intensity (a bigger catch, a bigger splash). Effects
// start after their own delay and scale their strength by the intensity:
// position and rotation shakes (settling back), a scale punch, a flash, and
// a sound and a particle burst handed to hooks the game installs on each
// player (the engine has no sound or particle names of its own).
//
// Shakes and punches move the target by offsets and take them back off, so
// they stack with other motion. Content form for the effect list:
//   [{"type": "PositionShake", "amplitude": 0.2, "duration": 0.3},
//    {"type": "ScalePunch", "amplitude": 0.15, "duration": 0.25, "delay": 0.05},
//    {"type": "Flash", "color": "#FFFFFF", "duration": 0.1},
//    {"type": "Sound", "id": "Splash", "volume": 0.8},
//    {"type": "Particles", "id": "SplashDrops", "count": 14}]
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/event/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

namespace engine {

enum class FeedbackKind { PositionShake, RotationShake, ScalePunch, Flash, Sound, Particles };

struct FeedbackEffect {
    FeedbackKind kind = FeedbackKind::PositionShake;
    float delay = 0.0f;
    float duration = 0.3f;
    float amplitude = 0.2f;   // units (position), degrees (rotation), fraction of scale (punch)
    float frequency = 24.0f;  // shake changes per second; punch swings over the duration
    Color color = Color::White();  // flash
    std::string id;           // sound or particle id
    float volume = 1.0f;
    int count = 12;           // particles
    Ref<GameObject> target;   // shakes and punches: unset means the player's own object
    // Flash: called each frame with the colour and its strength (1 at the start, 0 at the end).
    std::function<void(Color, float)> flash;
};

class FeedbackPlayer : public Behaviour {
public:
    std::vector<FeedbackEffect> effects;
    bool useUnscaledTime = false;
    // Raised once every effect has finished.
    Event<> onComplete;

    // The game's sound and particle players: (id, volume, position, intensity),
    // (id, count, position, intensity). Unset hooks skip those effects.
    std::function<void(const std::string&, float, Vec2, float)> soundHook;
    std::function<void(const std::string&, int, Vec2, float)> particleHook;
    // Flash effects without their own callback call this one.
    std::function<void(Color, float)> flashHook;

    void PlayFeedbacks();
    void PlayFeedbacks(Vec2 position, float intensity = 1.0f);
    // Ends every effect now; shakes and punches take their offsets back.
    void StopFeedbacks();
    bool IsPlaying() const { return playing_; }
    // Seconds from play to the end of the last effect.
    float TotalDuration() const;

    static std::optional<std::vector<FeedbackEffect>> EffectsFromJson(const nlohmann::json& json,
                                                                      const std::string& file,
                                                                      const std::string& context);

    void Update() override;
    void OnDisable() override { StopFeedbacks(); }

private:
    struct Running {
        Ref<GameObject> target;
        bool started = false;
        bool finished = false;
        Vec2 offset{};       // position or scale currently added
        float angle = 0.0f;  // rotation currently added
        Vec2 shakeDir{};
        float nextShake = 0.0f;
    };
    void Step(float dt);
    void Finish(std::size_t i);

    std::vector<Running> running_;
    float clock_ = 0.0f;
    Vec2 position_{};
    float intensity_ = 1.0f;
    bool playing_ = false;
    std::uint32_t seed_ = 0x9E3779B9u;
};

}  // namespace engine
