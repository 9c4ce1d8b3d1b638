#pragma once
// Cutscene timelines: tracks of timed clips played by a TimelinePlayer.
//   Activation  the bound object is active during its clips, inactive outside them
//   Movement    the bound object's local position goes from -> to over each clip (eased)
//   Animation   the bound object's Animator plays a state when each clip starts
//   Signal      named methods called at points in time, in time order
//   Dialogue    lines handed to onDialogue when their clip starts
// Tracks bind to objects by name (Bind, or looked up in the world when first needed).
//
// Content form ("Cutscenes/<name>"):
//   {"name": "Intro", "duration": 6,
//    "tracks": [{"type": "Activation", "binding": "Boat", "clips": [{"start": 0, "duration": 4}]},
//               {"type": "Movement", "binding": "Boat",
//                "clips": [{"start": 0, "duration": 3, "from": [0, 0], "to": [5, 0], "ease": "InOutSine"}]},
//               {"type": "Animation", "binding": "Gull", "clips": [{"start": 1, "state": "Fly"}]},
//               {"type": "Signal", "clips": [{"time": 2, "method": "ZoomToTarget"}]},
//               {"type": "Dialogue", "clips": [{"start": 3, "duration": 2, "speaker": "Old Angler", "text": "..."}]}]}
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/event/Event.h"
#include "engine/math/Vec2.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class TimelineTrackKind { Activation, Movement, Animation, Signal, Dialogue };

struct TimelineClip {
    double start = 0.0;
    double duration = 0.0;
    Vec2 from{}, to{};        // movement
    Ease ease = Ease::Linear; // movement
    std::string state;        // animation
    std::string method;       // signal
    bool retroactive = false; // signal: also fires when a jump (skip) passes it
    std::string speaker;      // dialogue
    std::string text;         // dialogue
    double End() const { return start + duration; }
};

struct TimelineTrack {
    TimelineTrackKind kind = TimelineTrackKind::Signal;
    std::string binding;  // object name
    std::vector<TimelineClip> clips;  // sorted by start
};

struct TimelineAsset {
    std::string name;
    double duration = 0.0;  // 0: the end of the last clip
    std::vector<TimelineTrack> tracks;

    double Duration() const;
    static std::optional<TimelineAsset> FromJson(const nlohmann::json& json, const std::string& file,
                                                 const std::string& context);
};

enum class TimelineWrap { None, Hold, Loop };
enum class TimelineState { Stopped, Paused, Playing };

class TimelinePlayer : public Behaviour {
public:
    TimelineWrap extrapolationMode = TimelineWrap::None;
    bool playOnAwake = false;
    bool useUnscaledTime = false;

    // Every signal's method name, after its bound handler.
    Event<const std::string&> onSignal;
    Event<const TimelineClip&> onDialogue;
    Event<> stopped;

    void SetAsset(std::shared_ptr<const TimelineAsset> asset);
    void SetAsset(TimelineAsset asset) { SetAsset(std::make_shared<const TimelineAsset>(std::move(asset))); }
    const TimelineAsset* Asset() const { return asset_.get(); }
    std::string AssetName() const { return asset_ ? asset_->name : std::string(); }

    void Play();
    void Pause();
    // Stops and returns to the initial time (activation tracks let go of their objects).
    void Stop();
    // Applies the tracks at the current time without advancing it. A jump
    // forward fires the retroactive signals it passed.
    void Evaluate();

    double Time() const { return time_; }
    void SetTime(double t) { time_ = t; }
    double InitialTime() const { return initialTime_; }
    void SetInitialTime(double t) { initialTime_ = t; }
    double Duration() const { return asset_ ? asset_->Duration() : 0.0; }
    TimelineState State() const { return state_; }
    bool IsPlaying() const { return state_ == TimelineState::Playing; }

    void Bind(const std::string& binding, GameObject* go);
    void BindSignal(const std::string& method, std::function<void()> handler);

    // Advances playback by `seconds` (Update calls it with the frame's delta).
    void Advance(double seconds);

    void Awake() override;
    void Update() override;

private:
    GameObject* Resolve(const std::string& binding);
    void Apply(double from, double to, bool playing);
    void FireSignal(const std::string& method);

    std::shared_ptr<const TimelineAsset> asset_;
    double time_ = 0.0;
    double initialTime_ = 0.0;
    double applied_ = 0.0;  // the time the tracks were last applied at
    bool hasApplied_ = false;
    TimelineState state_ = TimelineState::Stopped;
    std::map<std::string, Ref<GameObject>> bindings_;
    std::map<std::string, std::function<void()>> signals_;
};

}  // namespace engine
