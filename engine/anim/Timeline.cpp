/*
 * Reads cutscene timelines from JSON and plays them on game objects. FromJson builds an asset with
 * each track's clips sorted by start; Update feeds frame time to Advance, which moves time_ and
 * passes the stretch it covered to Apply. Apply first fires the points passed in that stretch,
 * then sets activation and movement for its end time. applied_ and hasApplied_ record the last
 * application, which lets Evaluate find the size of a jump and lets a fresh start include its very
 * first instant.
 */
#include "engine/anim/Timeline.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/content/RecordReader.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/time/Time.h"

namespace engine {

// A positive duration wins even when clips run past it. Otherwise clips of 0 to 4 and 3 to 5 give
// 5, and a signal counts by its time alone because its duration stays 0.
double TimelineAsset::Duration() const {
    if (duration > 0.0) return duration;
    double end = 0.0;
    for (const auto& t : tracks)
        for (const auto& c : t.clips) end = std::max(end, c.End());
    return end;
}

namespace {

// A missing field gives nullopt without an error, so callers can fall back; a malformed one is
// reported as well.
std::optional<Vec2> ReadVec2(RecordReader& r, const char* field) {
    if (!r.Has(field)) return std::nullopt;
    const auto& j = r.Json()[field];
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) {
        r.Error(field, "must be [x, y]");
        return std::nullopt;
    }
    return Vec2{j[0].get<float>(), j[1].get<float>()};
}

}  // namespace

// Reading goes on after a bad field, so one load can report several errors; the Ok check at the
// end decides whether an asset comes back. context also serves as the name when the record has
// none.
std::optional<TimelineAsset> TimelineAsset::FromJson(const nlohmann::json& json, const std::string& file,
                                                     const std::string& context) {
    if (!json.is_object()) {
        Log::Error("[Content] " + file + ": " + context + ": a timeline must be an object");
        return std::nullopt;
    }
    RecordReader r(json, file, context);
    TimelineAsset asset;
    asset.name = r.String("name", context);
    asset.duration = r.Double("duration", 0.0);
    for (RecordReader t : r.Objects("tracks")) {
        TimelineTrack track;
        track.kind = t.Enum<TimelineTrackKind>("type",
                                               {{"Activation", TimelineTrackKind::Activation},
                                                {"Movement", TimelineTrackKind::Movement},
                                                {"Animation", TimelineTrackKind::Animation},
                                                {"Signal", TimelineTrackKind::Signal},
                                                {"Dialogue", TimelineTrackKind::Dialogue}},
                                               TimelineTrackKind::Signal);
        // Checked separately because the Enum call above already supplies Signal as a fallback
        // kind.
        if (!t.Has("type")) t.Error("type", "is required");
        track.binding = t.String("binding", "");
        bool needsBinding = track.kind == TimelineTrackKind::Activation || track.kind == TimelineTrackKind::Movement ||
                            track.kind == TimelineTrackKind::Animation;
        if (needsBinding && track.binding.empty()) t.Error("binding", "is required for this track type");
        for (RecordReader c : t.Objects("clips")) {
            TimelineClip clip;
            if (track.kind == TimelineTrackKind::Signal) {
                clip.start = c.Double("time", c.Double("start", 0.0));
                clip.method = c.String("method");
                clip.retroactive = c.Bool("retroactive", false);
            } else {
                clip.start = c.Double("start", 0.0);
                clip.duration = c.Double("duration", track.kind == TimelineTrackKind::Animation ? 0.0 : 1.0);
            }
            if (clip.start < 0.0 || clip.duration < 0.0) c.Error("start", "clips cannot start or last below 0");
            if (track.kind == TimelineTrackKind::Movement) {
                clip.from = ReadVec2(c, "from").value_or(Vec2{});
                clip.to = ReadVec2(c, "to").value_or(Vec2{});
                std::string ease = c.String("ease", "Linear");
                if (auto e = ParseEase(ease)) clip.ease = *e;
                else c.Error("ease", "names no ease");
            }
            if (track.kind == TimelineTrackKind::Animation) clip.state = c.String("state");
            if (track.kind == TimelineTrackKind::Dialogue) {
                clip.speaker = c.String("speaker", "");
                clip.text = c.String("text");
            }
            track.clips.push_back(std::move(clip));
        }
        // Stable, so clips with equal starts keep their file order. Apply relies on it: among
        // movement clips that match, the later one wins.
        std::stable_sort(track.clips.begin(), track.clips.end(),
                         [](const TimelineClip& a, const TimelineClip& b) { return a.start < b.start; });
        asset.tracks.push_back(std::move(track));
    }
    if (!r.Ok()) return std::nullopt;
    return asset;
}

void TimelinePlayer::Awake() {
    if (playOnAwake && asset_) Play();
}

// Clearing hasApplied_ makes the next Apply count clips that start exactly at its first instant.
// Time, state and bindings carry over to the new asset.
void TimelinePlayer::SetAsset(std::shared_ptr<const TimelineAsset> asset) {
    asset_ = std::move(asset);
    hasApplied_ = false;
}

void TimelinePlayer::Bind(const std::string& binding, GameObject* go) { bindings_[binding] = Ref<GameObject>(go); }

void TimelinePlayer::BindSignal(const std::string& method, std::function<void()> handler) {
    signals_[method] = std::move(handler);
}

// Tries the remembered object first, then a child of the player's own object, then the world. A
// hit is stored for next time, while a miss is not, so an object that appears later can still be
// found.
GameObject* TimelinePlayer::Resolve(const std::string& binding) {
    if (binding.empty()) return nullptr;
    if (auto it = bindings_.find(binding); it != bindings_.end()) {
        if (GameObject* go = it->second.Get()) return go;
    }
    GameObject* found = gameObject() ? gameObject()->FindChild(binding) : nullptr;
    if (!found) found = World::Instance().Find(binding);
    if (found) bindings_[binding] = Ref<GameObject>(found);
    return found;
}

void TimelinePlayer::Play() {
    if (!asset_) {
        Log::Warning("[Timeline] Play without an asset on " + (gameObject() ? gameObject()->Name() : std::string("?")));
        return;
    }
    // Only a stopped player rewinds; a paused one resumes where it was.
    if (state_ == TimelineState::Stopped) {
        time_ = initialTime_;
        hasApplied_ = false;
    }
    state_ = TimelineState::Playing;
    // An empty stretch from time_ to time_ still fires clips starting exactly there, because the
    // first application includes its start. The next Advance leaves that instant out, so a signal
    // at 0 fires once.
    if (!hasApplied_) Apply(time_, time_, true);
}

void TimelinePlayer::Pause() {
    if (state_ == TimelineState::Playing) state_ = TimelineState::Paused;
}

void TimelinePlayer::Stop() {
    if (state_ == TimelineState::Stopped) return;
    // State is reset before the event, so a listener that calls Stop again returns at once and one
    // that calls Play starts afresh.
    state_ = TimelineState::Stopped;
    time_ = initialTime_;
    hasApplied_ = false;
    stopped.Invoke();
}

void TimelinePlayer::Evaluate() {
    if (!asset_) return;
    // SetTime moves only time_, so the gap from applied_ is the jump. Going from 1 to 5 fires a
    // retroactive signal at 3, but not a plain one.
    double from = hasApplied_ ? applied_ : time_;
    Apply(from, time_, false);
}

void TimelinePlayer::FireSignal(const std::string& method) {
    if (auto it = signals_.find(method); it != signals_.end() && it->second) it->second();
    onSignal.Invoke(method);
}

void TimelinePlayer::Apply(double from, double to, bool playing) {
    if (!asset_) return;
    // Read before hasApplied_ is set below. Both fields are updated ahead of the callbacks, so a
    // listener that calls Evaluate does not fire this stretch again.
    bool inclusiveStart = !hasApplied_;
    applied_ = to;
    hasApplied_ = true;
    std::shared_ptr<const TimelineAsset> keep = asset_;  // listeners may swap the asset

    // Points in time passed: signals, dialogue lines and animation starts, in time order.
    struct Point {
        double at;
        const TimelineTrack* track;
        const TimelineClip* clip;
    };
    std::vector<Point> points;
    // A jump backward fires no points; only the activation and movement tracks below are applied.
    if (to >= from) {
        for (const auto& track : keep->tracks) {
            if (track.kind != TimelineTrackKind::Signal && track.kind != TimelineTrackKind::Dialogue &&
                track.kind != TimelineTrackKind::Animation)
                continue;
            for (const auto& clip : track.clips) {
                // The stretch leaves out from and includes to, so neighbouring frames share no
                // point. From 1 to 2, a clip at 1 is skipped and one at 2 fires.
                bool passed = (clip.start > from || (inclusiveStart && clip.start >= from)) && clip.start <= to;
                if (!passed) continue;
                if (!playing && track.kind == TimelineTrackKind::Signal && !clip.retroactive) continue;
                if (!playing && track.kind == TimelineTrackKind::Dialogue) continue;
                points.push_back({clip.start, &track, &clip});
            }
        }
    }
    // Points were gathered track by track; sorting merges them by time, and ties keep track order.
    std::stable_sort(points.begin(), points.end(), [](const Point& a, const Point& b) { return a.at < b.at; });
    for (const Point& p : points) {
        switch (p.track->kind) {
            case TimelineTrackKind::Signal: FireSignal(p.clip->method); break;
            case TimelineTrackKind::Dialogue: onDialogue.Invoke(*p.clip); break;
            case TimelineTrackKind::Animation:
                if (GameObject* go = Resolve(p.track->binding))
                    if (auto* animator = go->GetComponent<Animator>()) animator->Play(p.clip->state);
                break;
            default: break;
        }
        // A callback has swapped the asset, so the remaining points and poses belong to the old
        // one.
        if (asset_ != keep) return;
    }

    for (const auto& track : keep->tracks) {
        if (track.kind == TimelineTrackKind::Activation) {
            GameObject* go = Resolve(track.binding);
            if (!go) continue;
            bool active = false;
            for (const auto& clip : track.clips)
                if (to >= clip.start && to <= clip.End()) active = true;
            if (go->ActiveSelf() != active) go->SetActive(active);
        } else if (track.kind == TimelineTrackKind::Movement) {
            GameObject* go = Resolve(track.binding);
            if (!go) continue;
            const TimelineClip* current = nullptr;
            const TimelineClip* last = nullptr;
            // Both ends of a clip count as inside. With clips 0 to 3 and 3 to 5, time 3 picks the
            // second; in a gap the object rests at the end of the last finished clip, and before
            // the first clip it is left alone.
            for (const auto& clip : track.clips) {
                if (to >= clip.start && to <= clip.End()) current = &clip;
                if (clip.End() <= to) last = &clip;
            }
            if (current) {
                // A clip from 1 lasting 4 gives t = 0.25 at time 2. A zero-length clip goes
                // straight to its end position.
                float t = current->duration > 0.0 ? static_cast<float>((to - current->start) / current->duration) : 1.0f;
                go->SetLocalPosition(Vec2::Lerp(current->from, current->to, engine::Evaluate(current->ease, t)));
            } else if (last) {
                go->SetLocalPosition(last->to);
            }
        }
    }
}

void TimelinePlayer::Advance(double seconds) {
    if (state_ != TimelineState::Playing || !asset_) return;
    double duration = Duration();
    double before = time_;
    time_ += seconds;
    if (time_ < duration) {
        Apply(before, time_, true);
        return;
    }
    switch (extrapolationMode) {
        case TimelineWrap::Hold:
            // The state stays Playing, but later frames cover an empty stretch at the end, so no
            // point fires again.
            time_ = duration;
            Apply(before, time_, true);
            break;
        case TimelineWrap::Loop: {
            Apply(before, duration, true);
            // A listener may have paused or stopped the player while the tail was applied;
            // wrapping would then overwrite its time.
            if (state_ != TimelineState::Playing) return;
            // With duration 6, a step from 5.9 to 6.2 plays the tail up to 6 and then 0 to 0.2.
            // Clearing hasApplied_ lets clips at 0 fire on each pass, and the zero check keeps
            // fmod from returning NaN.
            time_ = duration > 0.0 ? std::fmod(time_ - duration, duration) : 0.0;
            hasApplied_ = false;
            Apply(0.0, time_, true);
            break;
        }
        case TimelineWrap::None:
            // Applied up to the end before stopping, so points at exactly the duration still fire.
            Apply(before, duration, true);
            Stop();
            break;
    }
}

void TimelinePlayer::Update() {
    Advance(useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

}  // namespace engine
