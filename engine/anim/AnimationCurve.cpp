/*
 * Holds keys sorted by time and turns a time into a value. Evaluate first wraps the time into the
 * keyed range, then finds the two keys around it by binary search and blends them with their
 * tangents. That search needs the sorted order, so the constructor sorts, AddKey inserts in place
 * and FromJson refuses keys that go back in time. Tangents are slopes in value per unit of time,
 * either given with the key or worked out from its neighbours by SmoothTangents.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"

namespace engine {

// The stable sort keeps keys that share a time in the order given. Evaluate uses the last of them
// from that time on, so two keys at one time make a jump.
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // From (0, 2) to (4, 10) the slope is 2 at both keys, which makes the Hermite blend a straight
    // line. Equal times get slope 0 instead of a division by zero.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    // Zero tangents give the S shape: from 0 to 1 the value is about 0.16 after a quarter of the
    // time and 0.5 at the half.
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

int AnimationCurve::AddKey(Keyframe key) {
    // A key with a time already present goes in after the existing ones, so the newest decides the
    // value from that time on.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    return static_cast<int>(keys_.insert(it, key) - keys_.begin());
}

int AnimationCurve::AddKey(float time, float value) {
    int i = AddKey(Keyframe{time, value, 0, 0});
    SmoothTangents(i);
    // The neighbours' slopes depended on the keys beside them, which have just changed, so both
    // are worked out again. This overwrites tangents they were given by hand.
    if (i > 0) SmoothTangents(i - 1);
    if (i + 1 < static_cast<int>(keys_.size())) SmoothTangents(i + 1);
    return i;
}

void AnimationCurve::SmoothTangents(int index) {
    int n = static_cast<int>(keys_.size());
    if (index < 0 || index >= n) return;
    Keyframe& k = keys_[index];
    if (index == 0 || index == n - 1) {
        k.inTangent = k.outTangent = 0.0f;
        return;
    }
    const Keyframe& a = keys_[index - 1];
    const Keyframe& b = keys_[index + 1];
    float dt = b.time - a.time;
    // The slope runs from the previous key to the next, whatever this key's own value: neighbours
    // (0, 0) and (2, 1) give 0.5. It is 0 when both neighbours share one time.
    k.inTangent = k.outTangent = dt > 0.0f ? (b.value - a.value) / dt : 0.0f;
}

float AnimationCurve::WrapTime(float time) const {
    // Needs at least one key; Evaluate returns early for an empty curve.
    float first = keys_.front().time, last = keys_.back().time;
    float span = last - first;
    // A time inside the range, both ends included, is left as it is, so a looping curve still
    // gives the last key's value exactly at its end.
    CurveWrap mode = time < first ? preWrap : (time > last ? postWrap : CurveWrap::Clamp);
    if (span <= 0.0f || mode == CurveWrap::Clamp) return std::clamp(time, first, last);
    float rel = time - first;
    if (mode == CurveWrap::Loop) {
        float m = std::fmod(rel, span);
        // fmod keeps the sign of its input. With keys from 0 to 2, time -0.5 leaves -0.5, which
        // becomes 1.5.
        if (m < 0.0f) m += span;
        return first + m;
    }
    // One trip there and back takes twice the span, and mirroring negative times fits because the
    // motion is symmetric about the first key. With keys from 0 to 2, time 3 gives 4 - 3 = 1, on
    // the way back.
    float m = std::fmod(std::fabs(rel), 2.0f * span);
    return first + (m > span ? 2.0f * span - m : m);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (keys_.size() == 1) return keys_.front().value;
    float t = WrapTime(time);
    // Finds the first key later than t, so the segment runs from the key before it. When t is the
    // last key's time there is no later key and the last value is returned.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    if (it == keys_.begin()) return keys_.front().value;
    if (it == keys_.end()) return keys_.back().value;
    const Keyframe& a = *(it - 1);
    const Keyframe& b = *it;
    float dt = b.time - a.time;
    if (dt <= 0.0f) return b.value;
    // An infinite tangent on either side of the segment makes a step. It must leave here, as the
    // blend below would give infinity or not-a-number.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    float s = (t - a.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    // The tangents are multiplied by dt because s runs from 0 to 1 rather than in curve time. At s
    // = 0 only a.value counts and at s = 1 only b.value, so the curve passes through its keys.
    return h00 * a.value + h10 * a.outTangent * dt + h01 * b.value + h11 * b.inTangent * dt;
}

namespace {
std::optional<CurveWrap> ParseWrap(const std::string& s) {
    if (s == "Clamp" || s == "Once" || s == "ClampForever") return CurveWrap::Clamp;
    if (s == "Loop") return CurveWrap::Loop;
    if (s == "PingPong") return CurveWrap::PingPong;
    return std::nullopt;
}
}  // namespace

std::optional<AnimationCurve> AnimationCurve::FromJson(const nlohmann::json& json, const std::string& file,
                                                       const std::string& context) {
    auto fail = [&](const std::string& problem) -> std::optional<AnimationCurve> {
        Log::Error("[Content] " + file + ": " + context + ": " + problem);
        return std::nullopt;
    };
    // Points at the bare array itself, or at the 'keys' member when the curve is an object.
    const nlohmann::json* keys = &json;
    AnimationCurve curve;
    if (json.is_object()) {
        auto k = json.find("keys");
        if (k == json.end()) return fail("curve has no 'keys'");
        keys = &*k;
        for (const char* field : {"preWrap", "postWrap"}) {
            auto w = json.find(field);
            if (w == json.end()) continue;
            auto mode = w->is_string() ? ParseWrap(w->get<std::string>()) : std::nullopt;
            if (!mode) return fail(std::string("field '") + field + "' must be Clamp, Loop or PingPong");
            (std::string(field) == "preWrap" ? curve.preWrap : curve.postWrap) = *mode;
        }
    }
    if (!keys->is_array() || keys->empty()) return fail("curve keys must be a non-empty array");
    // Marks the keys that came with tangents. The others are smoothed only after the whole list is
    // read, because the slope needs the next key too.
    std::vector<bool> explicitTangents;
    std::vector<Keyframe> parsed;
    for (std::size_t i = 0; i < keys->size(); ++i) {
        const auto& k = (*keys)[i];
        Keyframe key;
        bool hasTangents = false;
        std::string where = "key " + std::to_string(i);
        if (k.is_array()) {
            if (k.size() != 2 && k.size() != 4) return fail(where + " must be [time, value] or [time, value, in, out]");
            for (const auto& n : k)
                if (!n.is_number()) return fail(where + " must hold numbers");
            key.time = k[0].get<float>();
            key.value = k[1].get<float>();
            if (k.size() == 4) {
                key.inTangent = k[2].get<float>();
                key.outTangent = k[3].get<float>();
                hasTangents = true;
            }
        } else if (k.is_object()) {
            auto num = [&](const char* name, float& out) -> bool {
                auto f = k.find(name);
                if (f == k.end()) return false;
                if (!f->is_number()) return false;
                out = f->get<float>();
                return true;
            };
            if (!num("time", key.time) || !num("value", key.value))
                return fail(where + " needs numeric 'time' and 'value'");
            bool in = num("inTangent", key.inTangent);
            bool out = num("outTangent", key.outTangent);
            // A single given tangent serves both sides, so the curve has no kink at that key: an
            // outTangent of 2 alone also sets inTangent to 2.
            if (in && !out) key.outTangent = key.inTangent;
            if (out && !in) key.inTangent = key.outTangent;
            hasTangents = in || out;
        } else {
            return fail(where + " must be an array or an object");
        }
        // Equal times pass, which lets content author a jump.
        if (!parsed.empty() && key.time < parsed.back().time) return fail(where + " goes back in time");
        parsed.push_back(key);
        explicitTangents.push_back(hasTangents);
    }
    curve.keys_ = std::move(parsed);
    for (std::size_t i = 0; i < curve.keys_.size(); ++i)
        if (!explicitTangents[i]) curve.SmoothTangents(static_cast<int>(i));
    return curve;
}

}  // namespace engine
