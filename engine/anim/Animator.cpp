/*
 * Runs a state machine on a game object: each Advance moves the state's clock, fires the timed
 * events it passed, writes the curves' values and switches state when a transition matches. Every
 * switch goes through Enter, which sets the clock and tells the listeners. Listeners and event
 * handlers may switch state themselves, so several steps compare current_ with the state they
 * began with. current_ points into the controller's own state list, so that list must not change
 * while a state is playing.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/content/RecordReader.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {

// The first state wins when names repeat. The pointer goes stale once the states vector changes.
const AnimatorState* AnimatorController::Find(std::string_view state) const {
    for (const auto& s : states)
        if (s.name == state) return &s;
    return nullptr;
}

std::optional<AnimatorController> AnimatorController::FromJson(const nlohmann::json& json, const std::string& file,
                                                               const std::string& context) {
    if (!json.is_object()) {
        Log::Error("[Content] " + file + ": " + context + ": an animator must be an object");
        return std::nullopt;
    }
    RecordReader r(json, file, context);
    AnimatorController c;
    c.name = r.String("name", "");
    for (RecordReader s : r.Objects("states")) {
        AnimatorState state;
        state.name = s.String("name");
        state.length = s.Float("length", 1.0f);
        state.loop = s.Bool("loop", true);
        state.speed = s.Float("speed", 1.0f);
        // The length must be above 0 because the playback code divides by it.
        if (state.length <= 0.0f) {
            s.Error("length", "must be above 0");
            state.length = 1.0f;
        }
        // An absent field becomes null, which tells it apart from one of the wrong type. The
        // conditional yields a temporary that the reference keeps alive.
        const nlohmann::json& curves = s.Json().contains("curves") ? s.Json()["curves"] : nlohmann::json();
        if (curves.is_object()) {
            for (auto it = curves.begin(); it != curves.end(); ++it) {
                auto curve = AnimationCurve::FromJson(it.value(), file, context + ": state '" + state.name + "' curve '" + it.key() + "'");
                // A curve that can't be read is left out while the state and its other curves
                // stay.
                if (curve) state.curves.push_back({it.key(), std::move(*curve)});
            }
        } else if (!curves.is_null()) {
            s.Error("curves", "must be an object of target name to curve");
        }
        for (RecordReader e : s.Objects("events", RecordReader::Optional))
            state.events.push_back({e.Float("time", 0.0f), e.String("method")});
        c.states.push_back(std::move(state));
    }
    for (RecordReader t : r.Objects("transitions", RecordReader::Optional)) {
        AnimatorTransition tr;
        tr.from = t.String("from", "Any");
        tr.to = t.String("to");
        // Left unset when absent, which differs from 0: TryTransition ignores a transition that
        // has neither conditions nor an exit time.
        if (t.Has("exitTime")) tr.exitTime = t.Float("exitTime", 1.0f);
        const nlohmann::json& when = t.Json().contains("when") ? t.Json()["when"] : nlohmann::json();
        if (when.is_object()) {
            for (auto it = when.begin(); it != when.end(); ++it) {
                if (!it.value().is_boolean()) {
                    t.Error("when." + it.key(), "must be true or false");
                    continue;
                }
                tr.conditions.push_back({it.key(), it.value().get<bool>()});
            }
        } else if (!when.is_null()) {
            t.Error("when", "must be an object of parameter name to true or false");
        }
        // The states are read before the transitions so that the target can be looked up here.
        // Dropping unknown targets keeps TryTransition from entering a null state.
        if (!c.Find(tr.to)) {
            t.Error("to", "names no state");
            continue;
        }
        c.transitions.push_back(std::move(tr));
    }
    if (r.Has("parameters")) {
        const auto& params = r.Json()["parameters"];
        if (params.is_object()) {
            for (auto it = params.begin(); it != params.end(); ++it)
                c.parameters[it.key()] = it.value().is_boolean() && it.value().get<bool>();
        } else {
            r.Error("parameters", "must be an object of name to true or false");
        }
    }
    c.defaultState = r.String("defaultState", c.states.empty() ? std::string() : c.states.front().name);
    if (c.states.empty()) {
        r.Error("states", "must hold at least one state");
        return std::nullopt;
    }
    if (!c.Find(c.defaultState)) {
        r.Error("defaultState", "names no state");
        c.defaultState = c.states.front().name;
    }
    return c;
}

void Animator::SetController(AnimatorController controller) {
    controller_ = std::move(controller);
    // The old pointer led into the state list just replaced. Parameters set earlier are replaced
    // along with the controller, while handlers from BindEvent stay.
    current_ = nullptr;
    Enter(controller_.Find(controller_.defaultState), 0.0f);
}

// Nothing switches here; the next Advance tests the new value.
void Animator::SetBool(const std::string& name, bool value) { controller_.parameters[name] = value; }

bool Animator::GetBool(const std::string& name) const {
    auto it = controller_.parameters.find(name);
    // A parameter that was never set reads as false, so a condition asking for false matches it.
    return it != controller_.parameters.end() && it->second;
}

void Animator::Play(const std::string& state, float normalizedTime) {
    const AnimatorState* s = controller_.Find(state);
    if (!s) {
        Log::Warning("[Animator] no state '" + state + "' on " + (gameObject() ? gameObject()->Name() : std::string("?")));
        return;
    }
    // Turns the fraction into seconds: 0.25 of a 2 second state starts at 0.5. Playing the current
    // state restarts it and raises onStateEntered again.
    Enter(s, normalizedTime * s->length);
}

const std::string& Animator::CurrentStateName() const {
    static const std::string kNone;
    return current_ ? current_->name : kNone;
}

float Animator::CurrentStateLength() const {
    if (!current_) return 0.0f;
    // The sign is dropped so that reversed playback still has a positive length. A 3 second state
    // at speeds 2 and 0.75 lasts 3 / 1.5 = 2 seconds; at speed 0 the plain length is returned.
    float s = std::fabs(current_->speed * speed);
    return s > 0.0f ? current_->length / s : current_->length;
}

float Animator::NormalizedTime() const {
    if (!current_ || current_->length <= 0.0f) return 0.0f;
    float t = time_ / current_->length;
    return current_->loop ? t : std::min(t, 1.0f);
}

void Animator::BindEvent(const std::string& method, std::function<void()> handler) { bound_[method] = std::move(handler); }

// State and clock are set before the listeners run, so they see the new state. Events at the entry
// time are fired here because FireEvents takes only those later than its start.
void Animator::Enter(const AnimatorState* state, float time) {
    current_ = state;
    time_ = time;
    if (!state) return;
    onStateEntered.Invoke(state->name);
    if (current_ != state) return;  // a listener moved on already
    Apply();
    // Events at the very start fire on entry.
    for (const auto& e : state->events)
        if (e.time <= time && e.time >= time - 1e-6f) Fire(e.method);
}

// The bound handler runs first, then the receivers among the object's live components, then
// onAnimationEvent.
void Animator::Fire(const std::string& method) {
    if (auto it = bound_.find(method); it != bound_.end() && it->second) it->second();
    if (GameObject* go = gameObject())
        for (auto& c : go->Components())
            if (c->IsAlive())
                if (auto* r = dynamic_cast<AnimationEventReceiver*>(c.get())) r->OnAnimationEvent(method);
    onAnimationEvent.Invoke(method);
}

void Animator::FireEvents(float from, float to) {
    // Time that stands still or runs backwards fires no events.
    if (!current_ || to <= from) return;
    const AnimatorState* state = current_;
    float len = state->length;
    // The clock of a one-shot state stops at its length, so an event placed exactly there fires on
    // the frame that arrives and not again.
    if (!state->loop) {
        for (const auto& e : state->events)
            if (e.time > from && e.time <= to && e.time <= len) Fire(e.method);
        return;
    }
    // Each loop pass fires its events in time order.
    float loopStart = std::floor(from / len) * len;
    // Goes through each pass the step touched. With length 1 and a step from 0.9 to 2.3, an event
    // at 0.25 is tried at 0.25, 1.25 and 2.25 and fires for the last two. No further pass starts
    // once a handler has changed the state.
    for (float base = loopStart; base <= to && current_ == state; base += len)
        for (const auto& e : state->events) {
            float at = base + e.time;
            if (at > from && at <= to) Fire(e.method);
        }
}

void Animator::Apply() {
    if (!current_) return;
    GameObject* go = gameObject();
    float t = current_->loop ? std::fmod(time_ / current_->length, 1.0f) : std::min(time_ / current_->length, 1.0f);
    // A loop played backwards has a negative remainder: -0.25 becomes 0.75.
    if (t < 0.0f) t += 1.0f;
    for (const auto& c : current_->curves) {
        float v = c.curve.Evaluate(t);
        if (!go) continue;
        Transform& tr = go->LocalTransform();
        // Known targets overwrite the local transform rather than add to it, so a curve replaces
        // whatever other code wrote to that property.
        if (c.target == "positionX") tr.localPosition.x = v;
        else if (c.target == "positionY") tr.localPosition.y = v;
        else if (c.target == "scale") tr.localScale = {v, v};
        else if (c.target == "scaleX") tr.localScale.x = v;
        else if (c.target == "scaleY") tr.localScale.y = v;
        else if (c.target == "rotation") tr.localRotation = v;
        else onFloat.Invoke(c.target, v);
    }
}

bool Animator::TryTransition() {
    if (!current_) return false;
    float normalized = time_ / current_->length;
    // The first matching transition in list order wins.
    for (const auto& tr : controller_.transitions) {
        bool fromAny = tr.from == "Any";
        if (!fromAny && tr.from != current_->name) continue;
        // Without this, an "Any" transition whose conditions stay true would restart its own
        // target on each call.
        if (fromAny && tr.to == current_->name) continue;
        // The normalised time keeps growing over loops, so an exit time of 1.5 is reached halfway
        // through the second pass.
        if (tr.exitTime && normalized < *tr.exitTime) continue;
        bool ok = true;
        for (const auto& [name, value] : tr.conditions)
            if (GetBool(name) != value) ok = false;
        if (!ok || (tr.conditions.empty() && !tr.exitTime)) continue;
        Enter(controller_.Find(tr.to), 0.0f);
        return true;
    }
    return false;
}

void Animator::Advance(float seconds) {
    if (!current_) {
        if (!controller_.states.empty()) Enter(controller_.Find(controller_.defaultState), 0.0f);
        if (!current_) return;
    }
    // Switching before the clock moves lets a parameter set since the last frame act on this one.
    // The start time is read afterwards, because Enter resets it.
    TryTransition();
    float before = time_;
    time_ += seconds * speed * current_->speed;
    if (!current_->loop) time_ = std::min(time_, current_->length);
    const AnimatorState* state = current_;
    FireEvents(before, time_);
    // If an event switched the state, Enter has already applied the new one.
    if (current_ == state) Apply();
    // A transition whose exit time was reached this frame switches now.
    TryTransition();
}

void Animator::Update() { Advance(useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

}  // namespace engine
