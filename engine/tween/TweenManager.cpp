/*
 * Runs tweens and sequences out of pooled slots, addressed by index plus generation. A factory
 * function acquires a slot and fills in its accessors and shape; Update then advances the
 * top-level slots, and each one goes through UpdateTop, Begin and SetState, which writes a value
 * or moves a sequence's play head. A sequence drives its nested tweens itself through RunSegment,
 * StepTo and GotoNested. User callbacks may kill, rewind or complete tweens at any point, so steps
 * after a callback go on only while Run::Ok holds. BusyScope delays slot reuse until the outermost
 * call ends.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/tween/TweenSlot.h"
#include "engine/tween/Tweens.h"

namespace engine {

using detail::kNoSlot;
using detail::SequenceEntry;
using detail::TweenShape;
using detail::TweenSlot;

namespace {

constexpr std::uint32_t kChunkSize = 64;
constexpr float kPi = 3.14159265358979f;

// Never reused, not even by a later engine, so a handle kept from an earlier
// engine never names a later one's tween.
std::atomic<std::uint32_t> nextManagerId{1};

// Maps a seed and an index to a repeatable number in [0, 1). Only the top 24 bits are kept, which
// a float holds exactly, so the result can't round up to 1. Since the same inputs give the same
// output, shake keypoints need no storage.
float Hash01(std::uint32_t seed, std::uint32_t k) {
    std::uint32_t x = seed ^ (k * 0x9E3779B9u);
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return static_cast<float>(x >> 8) * (1.0f / 16777216.0f);
}

// Swings of decaying height; the back swings are scaled by elasticity.
float PunchCurve(float e, float vibrato, float elasticity) {
    // Both ends are exactly 0, so a punch leaves the value where it found it. With vibrato 2 and e
    // = 0.25 the sine is 1 and the result 0.75; at e = 0.75 the sine is -1, giving -0.25 times
    // elasticity.
    if (e >= 1.0f || e <= 0.0f) return 0.0f;
    float s = std::sin(kPi * vibrato * e);
    if (s < 0.0f) s *= elasticity;
    return s * (1.0f - e);
}

// Offset of one shake keypoint on one channel. Keypoints alternate roughly
// opposite each other, turned by up to randomness/2 either way, and shrink to 0.
float ShakeKeypoint(const TweenSlot& s, int k, int channel) {
    const int n = s.count;
    // The first and last keypoints are zero, so a shake starts and ends on the start value even
    // when it doesn't fade out.
    if (k <= 0 || k >= n) return 0.0f;
    // A shake along one axis only bounces along that axis; a free one starts in any direction.
    float base = 0.0f;
    if (s.channels > 1) {
        if (s.amount[1] == 0.0f) base = 0.0f;
        else if (s.amount[0] == 0.0f) base = 90.0f;
        else base = Hash01(s.seed, 0) * 360.0f;
    }
    // The same hash value serves both channels, so the x and y offsets of one keypoint share one
    // angle. With paramA = 90 the turn lies between -45 and +45 degrees.
    float turn = (Hash01(s.seed, static_cast<std::uint32_t>(k)) - 0.5f) * s.paramA;
    float angle = (base + 180.0f * static_cast<float>(k) + turn) * kPi / 180.0f;
    // With 10 keypoints and fading on, keypoint 5 has half the strength and keypoint 9 a tenth.
    float decay = s.paramB > 0.5f ? static_cast<float>(n - k) / static_cast<float>(n) : 1.0f;
    float dir = channel == 0 ? std::cos(angle) : std::sin(angle);
    return s.amount[channel] * decay * dir;
}

// Interpolates linearly between neighbouring keypoints: with count 10, e = 0.35 gives x = 3.5,
// halfway between keypoints 3 and 4. At e = 1, k equals count, and both keypoints are zero.
float ShakeOffset(const TweenSlot& s, float e, int channel) {
    e = Clamp01(e);
    float x = e * static_cast<float>(s.count);
    int k = static_cast<int>(std::floor(x));
    float f = x - static_cast<float>(k);
    float a = ShakeKeypoint(s, k, channel);
    float b = ShakeKeypoint(s, k + 1, channel);
    return a + (b - a) * f;
}

float JumpArc(float t, int jumps) {
    if (t <= 0.0f || t >= 1.0f) return 0.0f;
    float p = t * static_cast<float>(std::max(1, jumps));
    float f = p - std::floor(p);
    return 4.0f * f * (1.0f - f);
}

// Yoyo passes count from 0, so the odd ones (1, 3, ...) run backward.
bool IsBackwardLoop(const TweenSlot& s) { return s.loopType == LoopType::Yoyo && (s.loop & 1) != 0; }

// True only on the last pass at its full length: with loops = 3 that is loop 2 with pos at
// duration. A negative loop count means endless and never gets here.
bool AtEnd(const TweenSlot& s) { return s.loops >= 0 && s.loop >= s.loops - 1 && s.pos >= s.duration; }

float FullDuration(const TweenSlot& s) {
    if (s.loops < 0) return std::numeric_limits<float>::infinity();
    return s.duration * static_cast<float>(s.loops);
}

// Leaves out untouched when there is no float getter, as with Tweens::Float, so callers pass a
// zeroed array. The array needs room for four channels, because a color fills them all.
void ReadValue(const TweenSlot& s, float* out) {
    if (auto* f = std::get_if<detail::FloatAccess>(&s.access)) {
        if (f->get) out[0] = f->get();
    } else if (auto* v = std::get_if<detail::Vec2Access>(&s.access)) {
        Vec2 p = v->get();
        out[0] = p.x;
        out[1] = p.y;
    } else if (auto* c = std::get_if<detail::ColorAccess>(&s.access)) {
        Color col = c->get();
        out[0] = col.r;
        out[1] = col.g;
        out[2] = col.b;
        out[3] = col.a;
    }
}

void WriteValue(const TweenSlot& s, const float* v) {
    if (auto* f = std::get_if<detail::FloatAccess>(&s.access)) {
        f->set(v[0]);
    } else if (auto* p = std::get_if<detail::Vec2Access>(&s.access)) {
        p->set(Vec2{v[0], v[1]});
    } else if (auto* c = std::get_if<detail::ColorAccess>(&s.access)) {
        c->set(Color{v[0], v[1], v[2], v[3]});
    }
}

void ComputeChange(TweenSlot& s) {
    for (int i = 0; i < s.channels; ++i) s.change[i] = s.endValue[i] - s.startValue[i];
}

}  // namespace

// The tween whose update is running, with the generation and version it had
// when it began. A callback that kills, restarts, rewinds or completes that
// tween changes one of them, and the update in flight stops where it is.
struct TweenManager::Run {
    TweenSlot* root;
    std::uint32_t generation;
    std::uint32_t version;
    bool Ok() const { return root->generation == generation && root->version == version; }
};

// Slots are recycled only once no manager call is on the stack, so a callback
// never sees its own slot (or the std::function it runs in) reused under it.
struct TweenManager::BusyScope {
    TweenManager& m;
    explicit BusyScope(TweenManager& manager) : m(manager) { ++m.busy_; }
    // The release runs while busy_ is still 1. A destructor that calls back into the manager then
    // raises it to 2, so the inner scope doesn't start a second release.
    ~BusyScope() {
        if (m.busy_ == 1) m.ReleasePending();
        --m.busy_;
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};

// Ids start at 1, which leaves 0 for a handle that belongs to no manager; FromId turns 0 away.
TweenManager::TweenManager() : id_(nextManagerId++) {}

TweenManager::~TweenManager() = default;

// Handles store an id instead of a pointer, so one that outlives its engine resolves to null here
// and not to a destroyed manager.
TweenManager* TweenManager::FromId(std::uint32_t id) {
    if (id == 0 || !Engine::HasCurrent()) return nullptr;
    TweenManager& current = Engine::Instance().Tweens();
    return current.id_ == id ? &current : nullptr;
}

// With 64 slots per chunk, index 70 is slot 6 of chunk 1. The index is not checked; Find does that
// for handles coming from outside.
TweenSlot& TweenManager::At(std::uint32_t index) const { return chunks_[index / kChunkSize][index % kChunkSize]; }

// A kill raises the slot's generation, so an old handle fails this test even after the slot has
// been given to another tween.
TweenSlot* TweenManager::Find(std::uint32_t index, std::uint32_t generation) const {
    if (index >= slotCount_) return nullptr;
    TweenSlot& s = At(index);
    return s.alive && s.generation == generation ? &s : nullptr;
}

std::uint32_t TweenManager::Acquire() {
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        // Slots grow by whole chunks that never move, so a TweenSlot reference held across a
        // callback stays valid when that callback creates more tweens. One flat vector would break
        // this on reallocation.
        if (slotCount_ % kChunkSize == 0) {
            chunks_.push_back(std::make_unique<TweenSlot[]>(kChunkSize));
            // Killing and recycling then never allocate.
            std::size_t capacity = chunks_.size() * kChunkSize;
            freeSlots_.reserve(capacity);
            pendingFree_.reserve(capacity);
        }
        index = slotCount_++;
    }
    TweenSlot& s = At(index);
    s.alive = true;
    // A xorshift step gives each acquired slot a new seed, so shakes created one after another
    // don't follow the same path.
    nextSeed_ ^= nextSeed_ << 13;
    nextSeed_ ^= nextSeed_ >> 17;
    nextSeed_ ^= nextSeed_ << 5;
    s.seed = nextSeed_;
    // The generation is stored with the index. If the slot is killed and reused before the list is
    // compacted, the old entry no longer matches and the tween isn't updated twice.
    running_.push_back({index, s.generation});
    ++activeCount_;
    return index;
}

Tween TweenManager::Handle(std::uint32_t index) const {
    Tween t;
    t.manager_ = id_;
    t.index_ = index;
    t.generation_ = At(index).generation;
    return t;
}

// Last step of making a tween. A null goal, as punch and shake pass, is stored as zeros, and a
// negative duration becomes 0. The start value isn't read here; Startup does that when the tween
// first plays.
Tween TweenManager::CreateShaped(std::uint32_t index, int channels, const float* goal, float duration) {
    TweenSlot& s = At(index);
    s.channels = static_cast<std::uint8_t>(channels);
    for (int i = 0; i < channels; ++i) s.goal[i] = goal ? goal[i] : 0.0f;
    s.duration = std::max(0.0f, duration);
    return Handle(index);
}

// Creation -----------------------------------------------------------------

namespace {

// Picks, at compile time, the accessor variant alternative for a value type, so the templates
// below work for float, Vec2 and Color alike.
template <class T>
struct AccessOf;
template <>
struct AccessOf<float> {
    using Type = detail::FloatAccess;
};
template <>
struct AccessOf<Vec2> {
    using Type = detail::Vec2Access;
};
template <>
struct AccessOf<Color> {
    using Type = detail::ColorAccess;
};

// Spreads a value over the channels a slot tweens; returns how many it used.
int Channels(float v, float* out) {
    out[0] = v;
    return 1;
}
int Channels(Vec2 v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    return 2;
}
int Channels(Color v, float* out) {
    out[0] = v.r;
    out[1] = v.g;
    out[2] = v.b;
    out[3] = v.a;
    return 4;
}

}  // namespace

template <class T>
std::uint32_t TweenManager::AcquireAccess(const char* kind, std::function<T()>& getter,
                                          std::function<void(T)>& setter, TweenShape shape) {
    // Tested before Acquire, so a refused tween takes no slot and the caller's functions are not
    // moved from.
    if (!getter || !setter) {
        Log::Error(std::string("[Tween] ") + kind + " needs both a getter and a setter; no tween made");
        return kNoSlot;
    }
    std::uint32_t i = Acquire();
    At(i).access = typename AccessOf<T>::Type{std::move(getter), std::move(setter)};
    At(i).shape = shape;
    return i;
}

template <class T>
Tween TweenManager::LerpTo(std::function<T()>& getter, std::function<void(T)>& setter, T endValue,
                           float duration) {
    std::uint32_t i = AcquireAccess("To", getter, setter, TweenShape::Lerp);
    if (i == kNoSlot) return {};
    float goal[4] = {};
    return CreateShaped(i, Channels(endValue, goal), goal, duration);
}

template <class T>
Tween TweenManager::PunchOf(std::function<T()>& getter, std::function<void(T)>& setter, T punch, float duration,
                            int vibrato, float elasticity) {
    std::uint32_t i = AcquireAccess("Punch", getter, setter, TweenShape::Punch);
    if (i == kNoSlot) return {};
    TweenSlot& s = At(i);
    int channels = Channels(punch, s.amount);
    s.paramA = static_cast<float>(std::max(1, vibrato));
    s.paramB = Clamp01(elasticity);
    return CreateShaped(i, channels, nullptr, duration);
}

// Turns vibrato into a keypoint count: 10 per second over 0.5 seconds gives 5. The floor is 2,
// because with a single interval both of its ends are the zero keypoints and nothing would move.
template <class T>
Tween TweenManager::ShakeOf(std::function<T()>& getter, std::function<void(T)>& setter, float duration,
                            T strength, int vibrato, float randomness, bool fadeOut) {
    std::uint32_t i = AcquireAccess("Shake", getter, setter, TweenShape::Shake);
    if (i == kNoSlot) return {};
    TweenSlot& s = At(i);
    int channels = Channels(strength, s.amount);
    s.count = std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato) * std::max(0.0f, duration))));
    s.paramA = std::clamp(randomness, 0.0f, 180.0f);
    s.paramB = fadeOut ? 1.0f : 0.0f;
    return CreateShaped(i, channels, nullptr, duration);
}

// Tweens' value tweens, kills and queries, next to the templates they build on.

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                 float duration) {
    return Manager().LerpTo(getter, setter, endValue, duration);
}

Tween Tweens::To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 endValue,
                 float duration) {
    return Manager().LerpTo(getter, setter, endValue, duration);
}

Tween Tweens::To(std::function<engine::Color()> getter, std::function<void(engine::Color)> setter,
                 engine::Color endValue, float duration) {
    return Manager().LerpTo(getter, setter, endValue, duration);
}

// There is no property to read, so the getter is null and both ends are set here. fixedStart makes
// Startup skip the read and makes ApplyFrom swap the two ends.
Tween Tweens::Float(float from, float to, float duration, std::function<void(float)> onUpdate) {
    TweenManager& m = Manager();
    if (!onUpdate) {
        Log::Error("[Tween] Float needs an update callback; no tween made");
        return {};
    }
    std::uint32_t i = m.Acquire();
    TweenSlot& s = m.At(i);
    s.access = detail::FloatAccess{nullptr, std::move(onUpdate)};
    s.shape = TweenShape::Lerp;
    s.fixedStart = true;
    s.startValue[0] = from;
    s.endValue[0] = to;
    return m.CreateShaped(i, 1, &to, duration);
}

Tween Tweens::Punch(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 punch,
                    float duration, int vibrato, float elasticity) {
    return Manager().PunchOf(getter, setter, punch, duration, vibrato, elasticity);
}

Tween Tweens::Punch(std::function<float()> getter, std::function<void(float)> setter, float punch,
                    float duration, int vibrato, float elasticity) {
    return Manager().PunchOf(getter, setter, punch, duration, vibrato, elasticity);
}

Tween Tweens::Shake(std::function<Vec2()> getter, std::function<void(Vec2)> setter, float duration,
                    Vec2 strength, int vibrato, float randomness, bool fadeOut) {
    return Manager().ShakeOf(getter, setter, duration, strength, vibrato, randomness, fadeOut);
}

Tween Tweens::Shake(std::function<float()> getter, std::function<void(float)> setter, float duration,
                    float strength, int vibrato, float randomness, bool fadeOut) {
    return Manager().ShakeOf(getter, setter, duration, strength, vibrato, randomness, fadeOut);
}

// Both channels interpolate towards the end value; ApplyValue adds the arc to channel 1 (y) only.
// At least one jump is enforced.
Tween Tweens::Jump(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 endValue,
                   float jumpPower, int numJumps, float duration) {
    TweenManager& m = Manager();
    std::uint32_t i = m.AcquireAccess("Jump", getter, setter, TweenShape::Jump);
    if (i == kNoSlot) return {};
    TweenSlot& s = m.At(i);
    s.paramA = jumpPower;
    s.count = std::max(1, numJumps);
    float goal[2] = {endValue.x, endValue.y};
    return m.CreateShaped(i, 2, goal, duration);
}

// A sequence lives in the same kind of slot as a tween, with isSequence set. Its duration grows as
// entries are inserted, so none is given here.
engine::Sequence Tweens::Sequence() {
    TweenManager& m = Manager();
    std::uint32_t i = m.Acquire();
    m.At(i).isSequence = true;
    engine::Sequence s;
    static_cast<TweenRef&>(s) = m.Handle(i);
    return s;
}

// A tween without channels: ApplyValue returns early for it, and the wait is simply its duration.
// The callback never runs inside this call, not even for zero seconds. An empty function is
// skipped by Fire.
Tween Tweens::DelayedCall(float seconds, std::function<void()> fn) {
    TweenManager& m = Manager();
    std::uint32_t i = m.Acquire();
    m.At(i).onComplete = std::move(fn);
    m.At(i).ease = Ease::Linear;
    return m.CreateShaped(i, 0, nullptr, seconds);
}

int Tweens::Kill(const void* target, bool complete) {
    // A null target would match the tweens that have no target set, so it kills nothing. The
    // overload for string ids turns away an empty id in the same way.
    if (!target) return 0;
    return Manager().KillMatching([target](const TweenSlot& s) { return s.target == target; }, complete);
}

int Tweens::Kill(std::string_view id, bool complete) {
    if (id.empty()) return 0;
    return Manager().KillMatching([id](const TweenSlot& s) { return s.id == id; }, complete);
}

// Integer ids need the hasIntId flag, since every int, 0 included, is a valid id and none is left
// to mean "unset".
int Tweens::Kill(int id, bool complete) {
    return Manager().KillMatching([id](const TweenSlot& s) { return s.hasIntId && s.intId == id; }, complete);
}

bool Tweens::IsTweening(const void* target) {
    return target && Manager().AnyMatching([target](const TweenSlot& s) { return s.target == target; });
}

bool Tweens::IsTweening(std::string_view id) {
    return !id.empty() && Manager().AnyMatching([id](const TweenSlot& s) { return s.id == id; });
}

bool Tweens::IsTweening(int id) {
    return Manager().AnyMatching([id](const TweenSlot& s) { return s.hasIntId && s.intId == id; });
}

// Update ---------------------------------------------------------------------

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
    if (busy_ > 0) {
        Log::Error("[Tween] Update called from inside a tween callback; ignored");
        return;
    }
    BusyScope busy(*this);
    // Tweens created by callbacks from here on wait for the next update.
    const std::size_t count = running_.size();
    // Goes by index and copies the entry, because a callback that creates a tween can reallocate
    // running_. Nested tweens are skipped here, as their sequence moves them.
    for (std::size_t i = 0; i < count; ++i) {
        RunningEntry entry = running_[i];
        TweenSlot& s = At(entry.index);
        if (!s.alive || s.generation != entry.generation || s.parent != kNoSlot) continue;
        UpdateTop(entry.index, s.unscaled ? unscaledDelta : scaledDelta);
    }
    // Dead, reused and adopted entries are dropped only after the loop, so indexes don't shift
    // while it runs. The flag saves the scan on updates where nothing left the list.
    if (needsCompact_) {
        needsCompact_ = false;
        std::erase_if(running_, [this](const RunningEntry& e) {
            const TweenSlot& s = At(e.index);
            return !s.alive || s.generation != e.generation || s.parent != kNoSlot;
        });
    }
}

void TweenManager::UpdateTop(std::uint32_t index, float dt) {
    TweenSlot& s = At(index);
    // A single dead link kills the tween, even a paused or delayed one, before its setter can
    // touch an object that is gone. No completion is fired. Nested tweens are covered too, since
    // Adopt copies their links to the sequence.
    bool linkBroken = s.link.slot != 0 && !s.link.IsAlive();
    for (std::size_t i = 0; i < s.links.size() && !linkBroken; ++i) linkBroken = !s.links[i].IsAlive();
    if (linkBroken) {
        KillInternal(index);
        return;
    }
    // Written as !(dt > 0) so that a NaN delta is turned away along with zero and negative ones.
    if (!s.playing || s.complete || !(dt > 0.0f)) return;
    Run run{&s, s.generation, s.version};
    // Time beyond the delay goes to the tween: with delay 0.5, 0.4 elapsed and a step of 0.25, the
    // tween gets 0.15. Pinning delayElapsed to the delay makes later updates skip this block.
    if (s.delayElapsed < s.delay) {
        s.delayElapsed += dt;
        if (s.delayElapsed < s.delay) return;
        dt = s.delayElapsed - s.delay;
        s.delayElapsed = s.delay;
    }
    if (!Begin(s, run)) return;

    int loop = s.loop;
    float pos = s.pos + dt;
    if (s.duration <= 0.0f) {
        loop = s.loops - 1;  // Begin made zero-length loops finite
        pos = 0.0f;
    } else if (pos >= s.duration) {
        // One long step can cover several passes. With duration 2 and pos 6.5, passes is 3 and the
        // rest 0.5, so loop 0 becomes loop 3. If loops is 3, the tween stops at loop 2 with pos 2
        // instead, which is what AtEnd looks for.
        double passes = std::floor(static_cast<double>(pos) / s.duration);
        passes = std::max(passes, 1.0);
        double next = static_cast<double>(loop) + passes;
        if (s.loops >= 0 && next >= s.loops) {
            loop = s.loops - 1;
            pos = s.duration;
        } else {
            loop = static_cast<int>(next);
            pos = std::clamp(static_cast<float>(pos - passes * s.duration), 0.0f, s.duration);
        }
    }
    // False means a callback killed, rewound or completed this tween. Its state then belongs to
    // that call, so nothing more is done to it here.
    if (!SetState(s, loop, pos, run)) return;
    if (s.complete) Finish(index);
}

// started is set before onStart fires, so a callback that completes or rewinds the tween doesn't
// run Startup a second time.
bool TweenManager::Begin(TweenSlot& s, const Run& run) {
    if (s.started) return true;
    Startup(s);
    s.started = true;
    return Fire(s.onStart, run);
}

// Captures the start value at first play, not at creation, so a delayed tween picks up whatever
// the property holds by then. With a current value of 10 and a goal of 5, the end is 15 if
// relative and 5 if not. Punch and shake end where they began.
void TweenManager::Startup(TweenSlot& s) {
    if (s.isSequence) Lock(s);
    if (s.loops < 0 && s.duration <= 0.0f) {
        Log::Warning("[Tween] a tween of zero length cannot loop forever; it plays once");
        s.loops = 1;
    }
    if (s.isSequence || s.shape == TweenShape::None) return;
    // Skipped when the ends are already known: Tweens::Float sets them on creation and ApplyFrom
    // captures them early. Reading again after ApplyFrom would take the start value it wrote for
    // the current one.
    if (!s.fixedStart && !s.fromApplied) {
        float current[4] = {};
        ReadValue(s, current);
        for (int i = 0; i < s.channels; ++i) {
            s.startValue[i] = current[i];
            bool moves = s.shape == TweenShape::Lerp || s.shape == TweenShape::Jump;
            s.endValue[i] = !moves ? current[i] : (s.relative ? current[i] + s.goal[i] : s.goal[i]);
        }
    }
    ComputeChange(s);
}

// A finished tween that isn't auto-killed keeps its slot and values, so RewindTop can play it
// again.
void TweenManager::Finish(std::uint32_t index) {
    TweenSlot& s = At(index);
    s.playing = false;
    if (s.autoKill) KillInternal(index);
}

// Places the tween, then fires onUpdate, and onComplete when it reaches the end. complete is set
// before the callback, so the callback finds a finished tween and completion fires once per
// arrival. Moving off the end clears it, so a nested tween played backward can complete again.
bool TweenManager::SetState(TweenSlot& s, int loop, float pos, const Run& run, bool forward) {
    if (s.isSequence) {
        if (!MoveSequence(s, loop, pos, run, forward)) return false;
    } else {
        s.loop = loop;
        s.pos = pos;
        ApplyValue(s);
    }
    if (!Fire(s.onUpdate, run)) return false;
    bool atEnd = AtEnd(s);
    if (atEnd && !s.complete) {
        s.complete = true;
        return Fire(s.onComplete, run);
    }
    if (!atEnd) s.complete = false;
    return true;
}

void TweenManager::ApplyValue(TweenSlot& s) {
    if (s.shape == TweenShape::None || s.channels == 0) return;
    float t = s.duration > 0.0f ? Clamp01(s.pos / s.duration) : 1.0f;
    // Time is mirrored before easing, so a backward pass retraces the forward curve exactly.
    if (IsBackwardLoop(s)) t = 1.0f - t;
    float e = Evaluate(s.ease, t);
    // Incremental loops shift both ends by one full change per pass: from 0 to 10, pass 2 runs
    // from 20 to 30.
    float steps = s.loopType == LoopType::Incremental ? static_cast<float>(s.loop) : 0.0f;
    float v[4] = {};
    for (int i = 0; i < s.channels; ++i) {
        switch (s.shape) {
            case TweenShape::Lerp:
            case TweenShape::Jump: {
                // Endpoints taken as given, not recomputed, so a finished tween sits exactly on them.
                float a = steps == 0.0f ? s.startValue[i] : s.startValue[i] + s.change[i] * steps;
                float b = steps == 0.0f ? s.endValue[i] : a + s.change[i];
                v[i] = e == 1.0f ? b : a + (b - a) * e;
                // The arc follows raw time t, not the eased e, so easing shapes the travel but not
                // the rhythm of the jumps.
                if (s.shape == TweenShape::Jump && i == 1) v[i] += s.paramA * JumpArc(t, s.count);
                break;
            }
            case TweenShape::Punch: v[i] = s.startValue[i] + s.amount[i] * PunchCurve(e, s.paramA, s.paramB); break;
            case TweenShape::Shake: v[i] = s.startValue[i] + ShakeOffset(s, e, i); break;
            case TweenShape::None: break;
        }
    }
    WriteValue(s, v);
}

// The run check also happens when fn is empty, so callers can treat every Fire as a point where
// the run may have ended.
bool TweenManager::Fire(const std::function<void()>& fn, const Run& run) {
    if (fn) fn();
    return run.Ok();
}

void TweenManager::ReplaceCallback(std::function<void()>& slotFn, std::function<void()> fn) {
    // The old callback may be the one running right now; it dies once we are idle.
    if (busy_ > 0 && slotFn) graveyard_.push_back(std::move(slotFn));
    slotFn = std::move(fn);
}

// Sequences ------------------------------------------------------------------
//
// A sequence's play head moves pass by pass. Within a pass it moves in steps
// that stop at every mark (an entry's start or end), so nested tweens finish,
// callbacks fire and later tweens start in time order even across a long frame.

bool TweenManager::MoveSequence(TweenSlot& s, int loop, float pos, const Run& run, bool hintForward) {
    // Direction comes from loop first, then pos. Going from loop 0 at 1.5 to loop 2 at 0.5 with
    // duration 2 plays 1.5 to 2, then 0 to 2, then 0 to 0.5.
    bool forward = loop > s.loop || (loop == s.loop && pos > s.pos);
    bool backward = loop < s.loop || (loop == s.loop && pos < s.pos);
    if (forward) {
        while (true) {
            bool last = s.loop == loop;
            if (!RunSegment(s, s.pos, last ? pos : s.duration, true, run)) return false;
            if (last) break;
            ++s.loop;
            s.pos = 0.0f;
            s.fresh = true;
            // A restarting pass needs its nested tweens back at their start. They rewind last to
            // first, so a property used by several of them ends on its earliest start value. A
            // Yoyo pass turns round where it is and needs no reset.
            if (s.loopType != LoopType::Yoyo)
                for (auto it = s.entries.rbegin(); it != s.entries.rend(); ++it)
                    if (it->child != kNoSlot) SilentRewind(At(it->child));
        }
    } else if (backward) {
        while (true) {
            bool last = s.loop == loop;
            if (!RunSegment(s, s.pos, last ? pos : 0.0f, false, run)) return false;
            if (last) break;
            --s.loop;
            s.pos = s.duration;
            s.fresh = true;
            // The mirror case: before an earlier pass plays backward, its nested tweens are put at
            // their ends, in order, so the last one wins a shared property.
            if (s.loopType != LoopType::Yoyo)
                for (auto& e : s.entries)
                    if (e.child != kNoSlot) SilentToEnd(At(e.child));
        }
    } else if (s.fresh) {
        return RunSegment(s, s.pos, s.pos, hintForward, run);
    }
    return true;
}

bool TweenManager::RunSegment(TweenSlot& s, float fromPos, float toPos, bool timeForward, const Run& run) {
    const bool reversed = IsBackwardLoop(s);
    // Maps the play head within the loop to the timeline, and back.
    auto local = [&](float p) { return reversed ? s.duration - p : p; };
    const float a = local(fromPos);
    const float b = local(toPos);
    const bool forward = timeForward != reversed;
    // Ordinary steps leave out their starting point, so a new pass first takes a step of zero
    // length for callbacks sitting exactly there. Nested sequences are marked fresh too, to do the
    // same at their own edge.
    if (s.fresh) {
        s.fresh = false;
        for (auto& e : s.entries)
            if (e.child != kNoSlot) At(e.child).fresh = true;
        s.pos = fromPos;
        if (!StepTo(s, a, a, true, forward, run)) return false;
    }
    if (a == b) {
        s.pos = toPos;
        return true;
    }
    float at = a;
    const auto& marks = s.marks;
    // With marks at 0, 1 and 2, moving from 0.5 to 1.5 takes the steps 0.5 to 1 and 1 to 1.5. A
    // mark equal to b is left to the final step. s.pos is set before each step, so if a callback
    // stops the run the play head rests at that mark.
    if (forward) {
        for (auto it = std::upper_bound(marks.begin(), marks.end(), a); it != marks.end() && *it < b; ++it) {
            s.pos = local(*it);
            if (!StepTo(s, at, *it, false, true, run)) return false;
            at = *it;
        }
    } else {
        // Going back, lower_bound finds the first mark not below a, and stepping back from it
        // gives the nearest earlier mark. The walk ends at the first mark that is not above b.
        auto it = std::lower_bound(marks.begin(), marks.end(), a);
        while (it != marks.begin()) {
            --it;
            if (!(*it > b)) break;
            s.pos = local(*it);
            if (!StepTo(s, at, *it, false, false, run)) return false;
            at = *it;
        }
    }
    s.pos = toPos;
    return StepTo(s, at, b, false, forward, run);
}

bool TweenManager::StepTo(TweenSlot& s, float from, float to, bool zeroStep, bool forward, const Run& run) {
    const float lo = std::min(from, to);
    const float hi = std::max(from, to);
    const std::size_t n = s.entries.size();
    for (std::size_t k = 0; k < n; ++k) {
        // Later entries win ties going forward; earlier ones going back, so a
        // rewound property ends on its earliest start value.
        const SequenceEntry& e = s.entries[forward ? k : n - 1 - k];
        if (e.child == kNoSlot) {
            float c = e.start;
            // A step includes its end but not its start, so a callback on a mark fires once,
            // although that mark ends one step and starts the next.
            bool fire = zeroStep ? c == from : (forward ? (c > from && c <= to) : (c < from && c >= to));
            if (fire && !Fire(e.callback, run)) return false;
            continue;
        }
        // Only entries fully outside the step are skipped. Touching at an edge counts, so a nested
        // tween still gets its exact first or last position.
        if (e.end < lo || e.start > hi) continue;
        TweenSlot& child = At(e.child);
        float full = FullDuration(child);
        // For an entry from 1 to 3, a step to 2 gives local time 1. At or past the end the full
        // length is used directly, so rounding in the subtraction can't leave the nested tween
        // just short of completing.
        float localTime = to >= e.end ? full : (to <= e.start ? 0.0f : std::min(to - e.start, full));
        if (!GotoNested(child, localTime, forward, run)) return false;
    }
    return true;
}

// Turns local time into loop and pos: duration 1 and local time 2.5 give loop 2, pos 0.5. A nested
// tween already at that time is left alone, so its callbacks don't repeat, except for a fresh
// sequence that still has its edge to process. run is the top-level tween's, so a change to that
// one stops the whole descent.
bool TweenManager::GotoNested(TweenSlot& c, float localTime, bool forward, const Run& run) {
    if (c.started && localTime == c.nestedTotal && !(c.isSequence && c.fresh)) return true;
    c.nestedTotal = localTime;
    if (!Begin(c, run)) return false;
    int loop;
    float pos;
    if (c.duration <= 0.0f || localTime >= FullDuration(c)) {
        loop = c.loops - 1;
        pos = c.duration;
    } else {
        loop = std::min(static_cast<int>(std::floor(localTime / c.duration)), c.loops - 1);
        pos = std::clamp(localTime - static_cast<float>(loop) * c.duration, 0.0f, c.duration);
    }
    return SetState(c, loop, pos, run, forward);
}

// Puts a tween back at its beginning without firing callbacks. One that never started has written
// nothing, so it is left alone. started stays set, so the start value captured the first time is
// kept when it plays again.
void TweenManager::SilentRewind(TweenSlot& s) {
    if (!s.started) return;
    if (s.isSequence)
        for (auto it = s.entries.rbegin(); it != s.entries.rend(); ++it)
            if (it->child != kNoSlot) SilentRewind(At(it->child));
    s.loop = 0;
    s.pos = 0.0f;
    s.fresh = true;
    s.complete = false;
    if (s.parent != kNoSlot) s.nestedTotal = 0.0f;
    if (!s.isSequence) ApplyValue(s);
}

// Puts a tween at its end without callbacks. One that never played still needs Startup, otherwise
// it would have no start and end values to write.
void TweenManager::SilentToEnd(TweenSlot& s) {
    if (!s.started) {
        Startup(s);
        s.started = true;
    }
    if (s.isSequence)
        for (auto& e : s.entries)
            if (e.child != kNoSlot) SilentToEnd(At(e.child));
    s.loop = s.loops - 1;
    s.pos = s.duration;
    s.complete = true;
    s.nestedTotal = FullDuration(s);
    if (!s.isSequence) ApplyValue(s);
}

// Lock builds the marks from the entries, and StepTo holds references into them while callbacks
// run, so the entries must stay fixed from then on.
bool TweenManager::CanBuild(TweenSlot& seq) {
    if (seq.locked) {
        Log::Warning("[Tween] a sequence cannot change once it has started or been nested; ignored");
        return false;
    }
    return true;
}

// Makes a tween the property of a sequence: it leaves the active count and the running list, and
// from then on moves only with its parent. A nested sequence is locked because the parent records
// its length. That lock also rules out cycles, since a sequence already inside another can't adopt
// its own parent.
bool TweenManager::Adopt(TweenSlot& seq, std::uint32_t seqIndex, const TweenRef& tween, std::uint32_t& childIndex) {
    TweenSlot* c = tween.manager_ == id_ ? Find(tween.index_, tween.generation_) : nullptr;
    if (!c) {
        Log::Warning("[Tween] cannot add a tween that is gone (or of another manager) to a sequence; ignored");
        return false;
    }
    if (tween.index_ == seqIndex || c->parent != kNoSlot || c->started) {
        Log::Warning("[Tween] only a fresh top-level tween can join a sequence; ignored");
        return false;
    }
    if (c->isSequence) Lock(*c);
    if (c->loops < 0) {
        Log::Warning("[Tween] a tween looping forever cannot sit in a sequence; it plays once");
        c->loops = 1;
    }
    c->parent = seqIndex;
    c->playing = true;
    --activeCount_;
    needsCompact_ = true;
    // Only top-level tweens have their links checked, so the nested tween's links move up. If one
    // of those objects dies, the whole sequence is killed.
    if (c->link.slot != 0) seq.links.push_back(c->link);
    seq.links.insert(seq.links.end(), c->links.begin(), c->links.end());
    childIndex = tween.index_;
    return true;
}

void TweenManager::InsertChild(std::uint32_t seqIndex, float at, const TweenRef& tween, bool prepend) {
    TweenSlot& seq = At(seqIndex);
    std::uint32_t child;
    // CanBuild must come first: Adopt changes the tween's ownership, and a locked sequence would
    // leave it with a parent but no entry.
    if (!CanBuild(seq) || !Adopt(seq, seqIndex, tween, child)) return;
    TweenSlot& c = At(child);
    // The nested tween's delay becomes a gap before it on the timeline.
    float length = c.delay + FullDuration(c);
    if (prepend) {
        for (auto& e : seq.entries) {
            e.start += length;
            e.end += length;
        }
        seq.duration += length;
        at = 0.0f;
    }
    SequenceEntry entry;
    entry.start = std::max(0.0f, at) + c.delay;
    entry.end = entry.start + FullDuration(c);
    entry.child = child;
    c.delay = 0.0f;
    c.delayElapsed = 0.0f;
    seq.lastStart = std::max(0.0f, at);
    seq.duration = std::max(seq.duration, entry.end);
    if (prepend)
        seq.entries.insert(seq.entries.begin(), std::move(entry));
    else
        seq.entries.push_back(std::move(entry));
}

// A callback is an entry of zero length. One placed past the end extends the sequence, because the
// play head stops at duration and would never reach it.
void TweenManager::InsertCallback(std::uint32_t seqIndex, float at, std::function<void()> fn) {
    TweenSlot& seq = At(seqIndex);
    if (!CanBuild(seq)) return;
    SequenceEntry entry;
    entry.start = entry.end = std::max(0.0f, at);
    entry.callback = std::move(fn);
    seq.lastStart = entry.start;
    seq.duration = std::max(seq.duration, entry.start);
    seq.entries.push_back(std::move(entry));
}

void TweenManager::PrependInterval(std::uint32_t seqIndex, float seconds) {
    TweenSlot& seq = At(seqIndex);
    if (!CanBuild(seq)) return;
    seconds = std::max(0.0f, seconds);
    for (auto& e : seq.entries) {
        e.start += seconds;
        e.end += seconds;
    }
    seq.duration += seconds;
    seq.lastStart = 0.0f;
}

// Gathers the edges of the entries as sorted, distinct marks. RunSegment searches them by halving,
// so the order matters, and duplicates would only add empty steps. A second call does nothing.
void TweenManager::Lock(TweenSlot& seq) {
    if (seq.locked) return;
    seq.locked = true;
    seq.marks.clear();
    for (auto& e : seq.entries) {
        seq.marks.push_back(e.start);
        seq.marks.push_back(e.end);
    }
    std::sort(seq.marks.begin(), seq.marks.end());
    seq.marks.erase(std::unique(seq.marks.begin(), seq.marks.end()), seq.marks.end());
}

// Control --------------------------------------------------------------------

void TweenManager::CompleteTop(std::uint32_t index) {
    TweenSlot& s = At(index);
    if (s.complete || s.completing) return;
    BusyScope busy(*this);
    ++s.version;
    s.completing = true;
    Run run{&s, s.generation, s.version};
    s.delayElapsed = s.delay;
    bool ok = Begin(s, run);
    if (ok) {
        // An endless tween has no last pass, so it finishes the one it is in. AtEnd is never true
        // for it, which is why completion is fired by hand below.
        int loop = s.loops < 0 ? s.loop : s.loops - 1;
        ok = SetState(s, loop, s.duration, run);
        if (ok && !s.complete) {  // infinite loops end here too
            s.complete = true;
            ok = Fire(s.onComplete, run);
        }
    }
    s.completing = false;
    if (ok) Finish(index);
}

void TweenManager::KillTop(std::uint32_t index, bool complete) {
    BusyScope busy(*this);
    // Completing may already kill the tween, through auto-kill or a callback. The generation taken
    // beforehand shows whether it is still the same live tween, so it isn't killed twice.
    std::uint32_t generation = At(index).generation;
    if (complete) CompleteTop(index);
    if (Find(index, generation)) KillInternal(index);
}

void TweenManager::KillInternal(std::uint32_t index) {
    BusyScope busy(*this);
    TweenSlot& s = At(index);
    if (!s.alive) return;
    // The slot is marked dead before onKill runs, so handles no longer find it and a repeated kill
    // returns at once. The slot itself is only queued; its callbacks stay intact until
    // ReleasePending.
    s.alive = false;
    ++s.generation;
    ++s.version;
    // A nested tween left the count when it was adopted, so only a top-level one lowers it here.
    if (s.parent == kNoSlot) {
        --activeCount_;
        needsCompact_ = true;
    }
    pendingFree_.push_back(index);
    if (s.onKill) s.onKill();
    for (auto& e : s.entries)
        if (e.child != kNoSlot) KillInternal(e.child);
}

// SilentRewind ignores a tween that never started, so the fields are reset again here for all
// cases. The delay starts over too, and the new version stops an update already in progress from
// carrying on.
void TweenManager::RewindTop(std::uint32_t index, bool play) {
    BusyScope busy(*this);
    TweenSlot& s = At(index);
    ++s.version;
    SilentRewind(s);
    s.loop = 0;
    s.pos = 0.0f;
    s.fresh = true;
    s.complete = false;
    s.delayElapsed = 0.0f;
    s.playing = play;
}

// Turns a tween round so it runs from the goal to the current value: with 10 now and a relative
// goal of 5, it goes from 15 to 10. The start is written at once, so the property doesn't show its
// old value until the first update.
void TweenManager::ApplyFrom(TweenSlot& s) {
    BusyScope busy(*this);
    if (s.fixedStart) {
        // Swapping channel 0 is enough, since only Tweens::Float sets fixedStart and it has one
        // channel.
        std::swap(s.startValue[0], s.endValue[0]);
    } else {
        float current[4] = {};
        ReadValue(s, current);
        for (int i = 0; i < s.channels; ++i) {
            s.startValue[i] = s.relative ? current[i] + s.goal[i] : s.goal[i];
            s.endValue[i] = current[i];
        }
    }
    ComputeChange(s);
    s.fromApplied = true;
    WriteValue(s, s.startValue);
}

template <class Match>
int TweenManager::KillMatching(Match match, bool complete) {
    BusyScope busy(*this);
    int killed = 0;
    const std::size_t count = running_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RunningEntry e = running_[i];
        TweenSlot* s = Find(e.index, e.generation);
        if (!s || s->parent != kNoSlot || !match(*s)) continue;
        KillTop(e.index, complete);
        ++killed;
    }
    return killed;
}

// Looks at live top-level tweens only, so a target or id set on a nested tween isn't found.
template <class Match>
bool TweenManager::AnyMatching(Match match) const {
    for (const RunningEntry& e : running_) {
        const TweenSlot* s = Find(e.index, e.generation);
        if (s && s->parent == kNoSlot && match(*s)) return true;
    }
    return false;
}

void TweenManager::KillAll(bool complete) {
    KillMatching([](const TweenSlot&) { return true; }, complete);
}

void TweenManager::ReleasePending() {
    // Destroying callbacks may run destructors that call back into us; those
    // find busy_ still raised and append here, and this loop picks them up.
    for (std::size_t i = 0; i < pendingFree_.size(); ++i) {
        std::uint32_t index = pendingFree_[i];
        At(index).Reset();
        freeSlots_.push_back(index);
    }
    pendingFree_.clear();
    // Each callback is moved out of the vector before it is destroyed, so a destructor that adds
    // to the graveyard doesn't disturb an element still in use.
    while (!graveyard_.empty()) {
        std::function<void()> dead = std::move(graveyard_.back());
        graveyard_.pop_back();
    }
}

}  // namespace engine
