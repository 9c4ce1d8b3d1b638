#pragma once
// Authored curves: keys with in and out tangents, evaluated by cubic Hermite
// segments. Time is usually normalised (0..1) but any increasing key times work.
// Before the first key and after the last the wrap modes decide: Clamp holds
// the end value, Loop repeats, PingPong goes back and forth.
//
// Content form (either a bare key array or an object with wrap modes):
//   {"keys": [[0, 0], [0.5, 1.2], [1, 1]], "postWrap": "Loop"}
//   [{"time": 0, "value": 0, "outTangent": 2}, {"time": 1, "value": 1, "inTangent": 0}]
// A key written as [t, v] or without tangents gets a smooth one (flat at the ends).
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

enum class CurveWrap { Clamp, Loop, PingPong };

class AnimationCurve {
public:
    // An infinite tangent holds the key's value until the next key (a step).
    static constexpr float kStepTangent = std::numeric_limits<float>::infinity();

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Constant(float t0, float t1, float value);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat at both ends: slow in, slow out.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;

    // Keeps keys sorted by time; returns the new key's index.
    int AddKey(Keyframe key);
    int AddKey(float time, float value);
    // Recomputes the tangents of key `index` from its neighbours (flat at the ends).
    void SmoothTangents(int index);
    const std::vector<Keyframe>& Keys() const { return keys_; }
    std::size_t Length() const { return keys_.size(); }
    bool Empty() const { return keys_.empty(); }
    // Seconds (or normalised units) from the first key to the last.
    float Duration() const { return keys_.size() < 2 ? 0.0f : keys_.back().time - keys_.front().time; }

    CurveWrap preWrap = CurveWrap::Clamp;
    CurveWrap postWrap = CurveWrap::Clamp;

    // Reads the content form; a malformed curve logs one error naming `file`
    // and `context` and gives nothing.
    static std::optional<AnimationCurve> FromJson(const nlohmann::json& json, const std::string& file,
                                                  const std::string& context);

private:
    float WrapTime(float time) const;
    std::vector<Keyframe> keys_;
};

}  // namespace engine
