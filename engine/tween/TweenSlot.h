#pragma once
// The state of one pooled tween or sequence. Internal to engine/tween: the
// manager and the handles share it, nothing else should include it.
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/object/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine::detail {

inline constexpr std::uint32_t kNoSlot = 0xFFFFFFFFu;

struct FloatAccess {
    std::function<float()> get;  // empty: the start value was given
    std::function<void(float)> set;
};
struct Vec2Access {
    std::function<Vec2()> get;
    std::function<void(Vec2)> set;
};
struct ColorAccess {
    std::function<Color()> get;
    std::function<void(Color)> set;
};
using TweenAccess = std::variant<std::monostate, FloatAccess, Vec2Access, ColorAccess>;

enum class TweenShape : std::uint8_t {
    None,   // no value (delayed calls)
    Lerp,   // start to end
    Punch,  // out along `amount` and back, oscillating
    Shake,  // random bounces within `amount`, settling back
    Jump,   // start to end with `count` hops of height paramA on the y channel
};

struct SequenceEntry {
    float start = 0.0f;
    float end = 0.0f;
    std::uint32_t child = kNoSlot;  // kNoSlot: a callback at `start`
    std::function<void()> callback;
};

struct TweenSlot {
    std::uint32_t generation = 1;  // bumped at death, so old handles stop resolving
    std::uint32_t version = 0;     // bumped by Restart/Rewind/Complete/Kill to stop an update in flight
    bool alive = false;
    bool isSequence = false;
    std::uint32_t parent = kNoSlot;  // the sequence that owns it

    // Timing. The play head is (loop, pos): the loop index and seconds into it.
    float delay = 0.0f;
    float delayElapsed = 0.0f;
    float duration = 0.0f;  // one loop; for a sequence, its timeline's length
    int loops = 1;          // -1: forever
    LoopType loopType = LoopType::Restart;
    int loop = 0;
    float pos = 0.0f;
    float nestedTotal = -1.0f;  // inside a sequence: the last local time it was sent to
    bool unscaled = false;
    bool autoKill = true;
    bool playing = true;
    bool started = false;  // start values read (tweens) or timeline entered (sequences)
    bool complete = false;
    bool completing = false;
    bool fresh = true;  // a sequence pass has not yet fired the callbacks at its start point

    // Value
    TweenAccess access;
    TweenShape shape = TweenShape::None;
    Ease ease = kDefaultEase;
    bool relative = false;
    bool fromApplied = false;
    bool fixedStart = false;  // start and end given at creation
    std::uint8_t channels = 0;
    float startValue[4]{};
    float endValue[4]{};
    float change[4]{};
    float goal[4]{};    // the end value as the caller gave it
    float amount[4]{};  // punch direction or shake strength
    float paramA = 0.0f;
    float paramB = 0.0f;
    int count = 0;
    std::uint32_t seed = 0;

    // Matching
    std::string id;
    int intId = 0;
    bool hasIntId = false;
    const void* target = nullptr;
    ObjectHandle link;

    std::function<void()> onStart, onUpdate, onComplete, onKill;

    // Sequence
    std::vector<SequenceEntry> entries;   // insertion order breaks ties between equal times
    std::vector<float> marks;             // every entry's start and end, sorted, once locked
    std::vector<ObjectHandle> links;      // links of nested tweens
    float lastStart = 0.0f;
    bool locked = false;

    // Back to a blank slot, keeping the generation and the vectors' capacity.
    void Reset() {
        std::uint32_t gen = generation;
        std::vector<SequenceEntry> e = std::move(entries);
        std::vector<float> m = std::move(marks);
        std::vector<ObjectHandle> l = std::move(links);
        *this = TweenSlot{};
        e.clear();
        m.clear();
        l.clear();
        entries = std::move(e);
        marks = std::move(m);
        links = std::move(l);
        generation = gen;
    }
};

}  // namespace engine::detail
