/*
 * Plays a list of effects side by side, each after its own delay: shakes and punches move a
 * target's transform, while flashes, sounds and particles go out through hooks. Starting again
 * first stops the run in progress, and Update then steps one shared clock until all effects are
 * done. A moving effect remembers the offset it has added, applies only the change on each step
 * and takes the rest off at the end, so movement from other code is kept. The running records
 * match the effects by index, so the list must not be reordered during a run.
 */
#include "engine/anim/FeedbackPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/content/RecordReader.h"
#include "engine/log/Log.h"
#include "engine/text/RichText.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;

// One xorshift step, which changes the caller's seed. A seed of 0 would stay 0 for ever, so it
// must start at another value. The low 24 bits fit a float exactly and give 0 to 1, both included.
float NextUnit(std::uint32_t& s) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return (s & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}
}  // namespace

// Effects overlap, so the latest end counts and not the sum. A shake with delay 0.1 and duration
// 0.3 ends at 0.4; a sound delayed by 0.6 makes the total 0.6, as its duration is ignored.
float FeedbackPlayer::TotalDuration() const {
    float total = 0.0f;
    for (const auto& e : effects) {
        bool instant = e.kind == FeedbackKind::Sound || e.kind == FeedbackKind::Particles;
        total = std::max(total, e.delay + (instant ? 0.0f : e.duration));
    }
    return total;
}

void FeedbackPlayer::PlayFeedbacks() { PlayFeedbacks(gameObject() ? gameObject()->Position() : Vec2{}, 1.0f); }

void FeedbackPlayer::PlayFeedbacks(Vec2 position, float intensity) {
    // Must come before the records are replaced, since they hold the offsets still to be taken off
    // the old targets.
    StopFeedbacks();
    position_ = position;
    intensity_ = intensity;
    clock_ = 0.0f;
    // Each effect gets a fresh record. One without a target of its own acts on this player's
    // object.
    running_.assign(effects.size(), Running{});
    // A target that was set and has gone since moves nothing.
    for (std::size_t i = 0; i < effects.size(); ++i)
        running_[i].target = effects[i].target.Handle().slot != 0 ? effects[i].target : Ref<GameObject>(gameObject());
    playing_ = true;
    // Starts the effects without a delay in this same call. A list that is empty or holds just
    // undelayed sounds and particles also completes here, raising onComplete before PlayFeedbacks
    // returns.
    Step(0.0f);
}

void FeedbackPlayer::Finish(std::size_t i) {
    Running& r = running_[i];
    // An effect ends once, so its offset can't be subtracted twice when StopFeedbacks runs over
    // those already done.
    if (r.finished) return;
    r.finished = true;
    const FeedbackEffect& e = effects[i];
    if (GameObject* t = r.target.Get()) {
        Transform& tr = t->LocalTransform();
        if (e.kind == FeedbackKind::PositionShake) tr.localPosition -= r.offset;
        if (e.kind == FeedbackKind::ScalePunch) tr.localScale -= r.offset;
        if (e.kind == FeedbackKind::RotationShake) tr.localRotation -= r.angle;
    }
    r.offset = {};
    r.angle = 0.0f;
    // A last call with strength 0 clears the flash. One still waiting for its delay has shown
    // nothing and is left alone.
    if (e.kind == FeedbackKind::Flash && r.started) {
        if (e.flash) e.flash(e.color, 0.0f);
        else if (flashHook) flashHook(e.color, 0.0f);
    }
}

// Stopping early takes the offsets off but doesn't raise onComplete.
void FeedbackPlayer::StopFeedbacks() {
    if (!playing_) return;
    for (std::size_t i = 0; i < running_.size(); ++i) Finish(i);
    playing_ = false;
}

void FeedbackPlayer::Step(float dt) {
    clock_ += dt;
    bool allDone = true;
    for (std::size_t i = 0; i < running_.size() && i < effects.size(); ++i) {
        Running& r = running_[i];
        const FeedbackEffect& e = effects[i];
        if (r.finished) continue;
        // Seconds since this effect's own start; below 0 it is still waiting and keeps the run
        // going.
        float local = clock_ - e.delay;
        if (local < 0.0f) {
            allDone = false;
            continue;
        }
        // Read before the flag is set, because a shake must pick a direction on its first step.
        bool first = !r.started;
        r.started = true;
        switch (e.kind) {
            case FeedbackKind::Sound:
                // Intensity can lower the volume but not raise it: volume 0.8 gives 0.4 at
                // intensity 0.5 and stays 0.8 at 2. The full intensity is passed along as well.
                if (soundHook) soundHook(e.id, e.volume * std::min(1.0f, intensity_), position_, intensity_);
                r.finished = true;
                continue;
            case FeedbackKind::Particles:
                // At least one particle is asked for: a count of 12 gives 6 at intensity 0.5 and 1
                // at intensity 0.
                if (particleHook)
                    particleHook(e.id, std::max(1, static_cast<int>(std::lround(e.count * intensity_))), position_,
                                 intensity_);
                r.finished = true;
                continue;
            default: break;
        }
        // The end is tested before anything is drawn, so an effect of zero duration finishes
        // without showing. allDone isn't cleared, which lets the run complete on the step that
        // ends the last effect.
        if (local >= e.duration) {
            Finish(i);
            continue;
        }
        allDone = false;
        float t = e.duration > 0.0f ? local / e.duration : 1.0f;
        float strength = e.amplitude * intensity_;
        GameObject* target = r.target.Get();
        switch (e.kind) {
            case FeedbackKind::PositionShake:
            case FeedbackKind::RotationShake: {
                if (first || local >= r.nextShake) {
                    // A random angle gives a direction of length 1. Rotation uses just its x part,
                    // which lies between -1 and 1.
                    float a = NextUnit(seed_) * 2.0f * kPi;
                    r.shakeDir = {std::cos(a), std::sin(a)};
                    // A frequency of 24 holds each direction for about 0.042 seconds; values below
                    // 1 count as 1.
                    r.nextShake = local + 1.0f / std::max(1.0f, e.frequency);
                }
                float decay = 1.0f - t;
                // With its target gone, the effect moves nothing but still runs out its time.
                if (!target) break;
                Transform& tr = target->LocalTransform();
                if (e.kind == FeedbackKind::PositionShake) {
                    Vec2 next = r.shakeDir * (strength * decay);
                    // If the last offset was 0.2 and the next is 0.15, the target moves by -0.05.
                    tr.localPosition += next - r.offset;
                    r.offset = next;
                } else {
                    float next = r.shakeDir.x * strength * decay;
                    tr.localRotation += next - r.angle;
                    r.angle = next;
                }
                break;
            }
            case FeedbackKind::ScalePunch: {
                if (!target) break;
                // Out and back, one and a half swings, dying away.
                float s = std::sin(t * kPi * 3.0f) * (1.0f - t) * strength;
                Transform& tr = target->LocalTransform();
                // The effect's own offset is removed first, so the punch is sized from the
                // target's real scale and doesn't build on itself. With strength 0.2 the first
                // peak, near t = 1/6, adds about 0.17 of that scale.
                Vec2 base = tr.localScale - r.offset;
                Vec2 next = base * s;
                tr.localScale += next - r.offset;
                r.offset = next;
                break;
            }
            case FeedbackKind::Flash: {
                float k = 1.0f - t;
                // The effect's own callback takes the place of the shared hook. The strength fades
                // from at most 1 towards 0.
                if (e.flash) e.flash(e.color, k * std::min(1.0f, intensity_));
                else if (flashHook) flashHook(e.color, k * std::min(1.0f, intensity_));
                break;
            }
            default: break;
        }
    }
    // The flag is cleared before the event so that a listener can start a new run. Testing it
    // first keeps a run that a hook stopped during this step from counting as completed.
    if (allDone && playing_) {
        playing_ = false;
        onComplete.Invoke();
    }
}

void FeedbackPlayer::Update() {
    if (!playing_) return;
    Step(useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

std::optional<std::vector<FeedbackEffect>> FeedbackPlayer::EffectsFromJson(const nlohmann::json& json,
                                                                         const std::string& file,
                                                                         const std::string& context) {
    if (!json.is_array()) {
        Log::Error("[Content] " + file + ": " + context + ": effects must be an array");
        return std::nullopt;
    }
    std::vector<FeedbackEffect> out;
    for (std::size_t i = 0; i < json.size(); ++i) {
        if (!json[i].is_object()) {
            Log::Error("[Content] " + file + ": " + context + ": effect " + std::to_string(i) + " must be an object");
            // A bad entry is left out and the rest are still read; only a value that isn't an
            // array gives nothing.
            continue;
        }
        RecordReader r(json[i], file, context + " effect " + std::to_string(i));
        FeedbackEffect e;
        e.kind = r.Enum<FeedbackKind>("type",
                                      {{"PositionShake", FeedbackKind::PositionShake},
                                       {"RotationShake", FeedbackKind::RotationShake},
                                       {"ScalePunch", FeedbackKind::ScalePunch},
                                       {"Flash", FeedbackKind::Flash},
                                       {"Sound", FeedbackKind::Sound},
                                       {"Particles", FeedbackKind::Particles}},
                                      FeedbackKind::PositionShake);
        // Position shake is just the fallback value, so a missing type is reported rather than
        // played as a shake.
        if (!r.Has("type")) r.Error("type", "is required");
        e.delay = r.Float("delay", 0.0f);
        e.duration = r.Float("duration", 0.3f);
        e.amplitude = r.Float("amplitude", 0.2f);
        e.frequency = r.Float("frequency", 24.0f);
        e.id = r.String("id", "");
        e.volume = r.Float("volume", 1.0f);
        e.count = r.Int("count", 12);
        std::string color = r.String("color", "");
        if (!color.empty()) {
            if (auto c = ParseColor(color)) e.color = *c;
            else r.Error("color", "must be a colour name or #RRGGBB");
        }
        if ((e.kind == FeedbackKind::Sound || e.kind == FeedbackKind::Particles) && e.id.empty())
            r.Error("id", "is required for sounds and particles");
        if (r.Ok()) out.push_back(std::move(e));
    }
    return out;
}

}  // namespace engine
