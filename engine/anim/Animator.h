#pragma once
// Small animator state machines. A controller (content or code) has states,
// each with a length, a loop flag, optional property curves over its
// normalised time and timed events; transitions move between states when
// named bool parameters match, optionally only after an exit time. No
// blending: a transition switches at once, as the game's decorative animators need.
//
// Events "call a method": a handler bound with BindEvent, and every component
// on the object implementing AnimationEventReceiver, hear the method's name.
//
// Content form:
//   {"defaultState": "Idle", "parameters": {"IsOpen": false},
//    "states": [{"name": "Idle", "length": 1.0, "loop": true,
//                "curves": {"scale": [[0, 1], [0.5, 1.05], [1, 1]]},
//                "events": [{"time": 0.5, "method": "OnBlink"}]}],
//    "transitions": [{"from": "Idle", "to": "Open", "when": {"IsOpen": true}},
//                    {"from": "Any", "to": "Idle", "when": {"IsOpen": false}, "exitTime": 1.0}]}
// Curve targets: positionX, positionY, scale, scaleX, scaleY, rotation (the
// object's local transform) and any other name, raised through onFloat.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/event/Event.h"
#include "engine/object/Object.h"

namespace engine {

class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(std::string_view method) = 0;
};

struct AnimatorEventKey {
    float time = 0.0f;  // seconds into the state
    std::string method;
};

struct AnimatorCurve {
    std::string target;  // positionX, positionY, scale, scaleX, scaleY, rotation, or a custom name
    AnimationCurve curve;  // over the state's normalised time
};

struct AnimatorState {
    std::string name;
    float length = 1.0f;  // seconds
    bool loop = true;
    float speed = 1.0f;
    std::vector<AnimatorCurve> curves;
    std::vector<AnimatorEventKey> events;
};

struct AnimatorTransition {
    std::string from;  // a state name, or "Any"
    std::string to;
    std::vector<std::pair<std::string, bool>> conditions;
    std::optional<float> exitTime;  // normalised time the state must reach first
};

struct AnimatorController {
    std::string name;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;
    std::map<std::string, bool> parameters;

    const AnimatorState* Find(std::string_view state) const;
    // Reads the content form; errors name `file` and the field, and leave out what is broken.
    static std::optional<AnimatorController> FromJson(const nlohmann::json& json, const std::string& file,
                                                      const std::string& context);
};

class Animator : public Behaviour {
public:
    float speed = 1.0f;
    bool useUnscaledTime = false;

    // Raised with the method name of every event, after the bound handler.
    Event<const std::string&> onAnimationEvent;
    Event<const std::string&> onStateEntered;
    // Custom curve targets: name and value each frame.
    Event<const std::string&, float> onFloat;

    void SetController(AnimatorController controller);
    const AnimatorController& Controller() const { return controller_; }

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    // Jumps to a state (no transition conditions asked).
    void Play(const std::string& state, float normalizedTime = 0.0f);

    const std::string& CurrentStateName() const;
    bool IsInState(std::string_view state) const { return CurrentStateName() == state; }
    // Seconds of the current state (its length divided by its speed).
    float CurrentStateLength() const;
    // Loops completed plus the fraction of the current one; one-shot states stop at 1.
    float NormalizedTime() const;

    void BindEvent(const std::string& method, std::function<void()> handler);

    // Advances by `seconds` (Update calls it with the frame's delta).
    void Advance(float seconds);

    void Update() override;

private:
    void Enter(const AnimatorState* state, float time);
    void Apply();
    void FireEvents(float from, float to);
    void Fire(const std::string& method);
    bool TryTransition();

    AnimatorController controller_;
    const AnimatorState* current_ = nullptr;
    float time_ = 0.0f;  // seconds into the current state (unbounded for loops)
    std::map<std::string, std::function<void()>> bound_;
};

}  // namespace engine
