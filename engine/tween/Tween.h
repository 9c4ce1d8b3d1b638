#pragma once
// Tween and Sequence handles: small values naming a tween in its TweenManager
// (manager, slot, generation). Once the tween is gone (finished, killed, or its
// manager destroyed) every call on the handle does nothing and queries report
// false, so holding on to a handle is always safe.
//
//   Tween t = Tweens::Move(go, {3, 0}, 0.5f).SetEase(Ease::OutBack).SetDelay(0.2f);
//
//   Sequence s = Tweens::Sequence();
//   s.Append(Tweens::Scale(go, 1.2f, 0.1f))
//    .Append(Tweens::Scale(go, 1.0f, 0.1f))
//    .AppendCallback([] { ... })
//    .SetLoops(2, LoopType::Yoyo);
//
// Callbacks of one tween run in this order: OnStart (once, after the delay),
// OnUpdate (each time it moves), OnComplete (when it reaches its end, never on
// a plain Kill), OnKill (whenever it dies, completed or not).
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "engine/object/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

class TweenManager;
namespace detail {
struct TweenSlot;
}

enum class LoopType : std::uint8_t {
    Restart,      // every loop starts again from the start value
    Yoyo,         // every second loop plays backwards
    Incremental,  // every loop carries on from where the last one ended (sequences treat it as Restart)
};

// What Tween and Sequence share. The setters live in TweenOptions so that they
// return the caller's own handle type and keep chaining.
class TweenRef {
public:
    bool IsActive() const;
    // Running or waiting out its delay; false when paused, complete or gone.
    bool IsPlaying() const;
    // Only observable on tweens kept with SetAutoKill(false) and inside OnComplete/OnKill.
    bool IsComplete() const;
    // Seconds played after the delay; includeLoops adds the loops already done.
    float Elapsed(bool includeLoops = true) const;
    // One loop, or all loops (infinity for infinite loops).
    float Duration(bool includeLoops = true) const;

    // An update already in flight finishes its frame first.
    void Pause();
    // Resumes a paused tween; a completed one stays complete (use Restart).
    void Play();
    // Back to the start values, delay included, and playing. OnStart does not fire again.
    void Restart();
    // Back to the start values, paused.
    void Rewind();
    // Jumps to the end: the values land on their end, and OnComplete fires, as does
    // (for a sequence) every nested callback not yet fired, in time order. Infinite
    // loops end at the end of the current loop.
    void Complete();
    // A plain kill never fires OnComplete; Kill(true) completes first.
    void Kill(bool complete = false);

    bool operator==(const TweenRef&) const = default;

protected:
    friend class TweenManager;
    TweenManager* Owner() const;
    detail::TweenSlot* Slot() const;  // null once the tween is gone

    void SetDelayImpl(float seconds);
    void SetLoopsImpl(int loops, LoopType type);
    void SetUpdateImpl(bool unscaled);
    void SetIdImpl(std::string id);
    void SetIdImpl(int id);
    void SetTargetImpl(const void* target);
    void SetLinkImpl(ObjectHandle object);
    void SetAutoKillImpl(bool autoKill);
    enum class Callback { Start, Update, Complete, Kill };
    void SetCallbackImpl(Callback which, std::function<void()> fn);

    std::uint32_t manager_ = 0;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

template <class Self>
class TweenOptions : public TweenRef {
public:
    // Waited out once, before the first loop; Restart waits again.
    Self& SetDelay(float seconds) { SetDelayImpl(seconds); return self(); }
    // loops: -1 (any negative) loops forever; 0 and 1 both play once.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) { SetLoopsImpl(loops, type); return self(); }
    // true: runs on unscaled time, so it keeps moving at time scale 0 (pause menus).
    Self& SetUpdate(bool unscaled) { SetUpdateImpl(unscaled); return self(); }
    Self& SetId(std::string id) { SetIdImpl(std::move(id)); return self(); }
    Self& SetId(int id) { SetIdImpl(id); return self(); }
    // Any address that Kill(target) and IsTweening(target) should match.
    Self& SetTarget(const void* target) { SetTargetImpl(target); return self(); }
    // The tween dies (OnKill, no OnComplete) at the first update after this object is destroyed.
    Self& SetLink(ObjectHandle object) { SetLinkImpl(object); return self(); }
    // false keeps the tween after it completes so it can be restarted or rewound; kill it yourself.
    Self& SetAutoKill(bool autoKill) { SetAutoKillImpl(autoKill); return self(); }
    Self& OnStart(std::function<void()> fn) { SetCallbackImpl(Callback::Start, std::move(fn)); return self(); }
    Self& OnUpdate(std::function<void()> fn) { SetCallbackImpl(Callback::Update, std::move(fn)); return self(); }
    Self& OnComplete(std::function<void()> fn) { SetCallbackImpl(Callback::Complete, std::move(fn)); return self(); }
    Self& OnKill(std::function<void()> fn) { SetCallbackImpl(Callback::Kill, std::move(fn)); return self(); }

private:
    Self& self() { return static_cast<Self&>(*this); }
};

class Tween : public TweenOptions<Tween> {
public:
    Tween() = default;
    // Any handle, a Sequence included, can be kept as a plain Tween.
    Tween(const TweenRef& other) { static_cast<TweenRef&>(*this) = other; }

    Tween& SetEase(Ease ease);
    // The end value becomes an offset from the value read when the tween starts.
    Tween& SetRelative(bool relative = true);
    // Plays from the end value to the current one; the value jumps to the end value
    // at once. Call it after SetRelative if both are wanted.
    Tween& From();
};

// A timeline of tweens and callbacks. Tweens added to it belong to it: they
// stop running on their own, their delay becomes a gap before them, and they
// cannot be paused or killed by themselves. A sequence is built before it
// first updates; later additions are refused with a warning. Nested callbacks
// fire in time order exactly once per loop pass (backwards passes of a yoyo
// included), however large a frame's delta. If the object linked to any nested
// tween is destroyed, the whole sequence dies with it.
class Sequence : public TweenOptions<Sequence> {
public:
    Sequence() = default;

    // At the current end of the sequence.
    Sequence& Append(const TweenRef& tween);
    // At the same time as the last thing appended, joined or inserted.
    Sequence& Join(const TweenRef& tween);
    Sequence& Insert(float atSeconds, const TweenRef& tween);
    // At the beginning, pushing everything else later.
    Sequence& Prepend(const TweenRef& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atSeconds, std::function<void()> fn);
};

}  // namespace engine
