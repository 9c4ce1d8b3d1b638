#pragma once
// Owns every tween and sequence of one engine (Engine::Tweens()); Tweens.h
// creates, kills and finds them. Tweens live in pooled slots reused through
// generation counters.
//
// Update never allocates once the tweens exist: callbacks are stored when they
// are set, slots killed during an update are recycled after it, and tweens
// created from callbacks join the next update. A tween waits out its delay,
// then reads its start value (so a value set after creation is honoured) and
// plays its loops. Kill, IsTweening and ActiveCount see top-level tweens and
// sequences only; tweens nested in a sequence are part of it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/tween/Tween.h"

namespace engine {

namespace detail {
enum class TweenShape : std::uint8_t;
}

class TweenManager {
public:
    TweenManager();
    // Drops every tween without firing callbacks: the engine is going away.
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Each tween takes the delta it asked for with SetUpdate.
    void Update(float scaledDelta, float unscaledDelta);
    std::size_t ActiveCount() const { return activeCount_; }
    // Tweens created by callbacks while this runs survive it.
    void KillAll(bool complete = false);

    // The current engine's manager if it has this id, else null: handles
    // outlive their manager, and their engine, safely.
    static TweenManager* FromId(std::uint32_t id);

private:
    friend class TweenRef;
    friend class Tween;
    friend class engine::Sequence;
    friend class Tweens;  // the one way to create, kill and find tweens
    struct Run;
    struct BusyScope;

    detail::TweenSlot& At(std::uint32_t index) const;
    detail::TweenSlot* Find(std::uint32_t index, std::uint32_t generation) const;
    std::uint32_t Acquire();
    Tween Handle(std::uint32_t index) const;
    Tween CreateShaped(std::uint32_t index, int channels, const float* goal, float duration);
    // One body for the float, Vec2 and Color overloads of the getter/setter
    // tweens. AcquireAccess logs and returns detail::kNoSlot when either is missing.
    template <class T>
    std::uint32_t AcquireAccess(const char* kind, std::function<T()>& getter, std::function<void(T)>& setter,
                                detail::TweenShape shape);
    template <class T>
    Tween LerpTo(std::function<T()>& getter, std::function<void(T)>& setter, T endValue, float duration);
    template <class T>
    Tween PunchOf(std::function<T()>& getter, std::function<void(T)>& setter, T punch, float duration, int vibrato,
                  float elasticity);
    template <class T>
    Tween ShakeOf(std::function<T()>& getter, std::function<void(T)>& setter, float duration, T strength,
                  int vibrato, float randomness, bool fadeOut);

    void UpdateTop(std::uint32_t index, float dt);
    bool Begin(detail::TweenSlot& s, const Run& run);
    void Startup(detail::TweenSlot& s);
    void Finish(std::uint32_t index);
    bool SetState(detail::TweenSlot& s, int loop, float pos, const Run& run, bool forward = true);
    bool MoveSequence(detail::TweenSlot& s, int loop, float pos, const Run& run, bool hintForward);
    bool RunSegment(detail::TweenSlot& s, float fromPos, float toPos, bool timeForward, const Run& run);
    bool StepTo(detail::TweenSlot& s, float from, float to, bool zeroStep, bool forward, const Run& run);
    bool GotoNested(detail::TweenSlot& child, float localTime, bool forward, const Run& run);
    void SilentRewind(detail::TweenSlot& s);
    void SilentToEnd(detail::TweenSlot& s);
    void ApplyValue(detail::TweenSlot& s);
    bool Fire(const std::function<void()>& fn, const Run& run);
    void ReplaceCallback(std::function<void()>& slotFn, std::function<void()> fn);

    void CompleteTop(std::uint32_t index);
    void KillTop(std::uint32_t index, bool complete);
    void KillInternal(std::uint32_t index);
    void RewindTop(std::uint32_t index, bool play);
    void ApplyFrom(detail::TweenSlot& s);
    template <class Match>
    int KillMatching(Match match, bool complete);
    template <class Match>
    bool AnyMatching(Match match) const;

    bool Adopt(detail::TweenSlot& seq, std::uint32_t seqIndex, const TweenRef& tween, std::uint32_t& childIndex);
    void InsertChild(std::uint32_t seqIndex, float at, const TweenRef& tween, bool prepend);
    void InsertCallback(std::uint32_t seqIndex, float at, std::function<void()> fn);
    void PrependInterval(std::uint32_t seqIndex, float seconds);
    bool CanBuild(detail::TweenSlot& seq);
    void Lock(detail::TweenSlot& seq);

    void ReleasePending();

    struct RunningEntry {
        std::uint32_t index;
        std::uint32_t generation;
    };

    std::uint32_t id_ = 0;
    std::vector<std::unique_ptr<detail::TweenSlot[]>> chunks_;  // stable addresses while callbacks run
    std::uint32_t slotCount_ = 0;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> pendingFree_;        // killed while busy, recycled once idle
    std::vector<std::function<void()>> graveyard_;  // callbacks replaced while possibly running
    std::vector<RunningEntry> running_;             // top-level tweens in creation order
    std::size_t activeCount_ = 0;
    int busy_ = 0;
    bool needsCompact_ = false;
    std::uint32_t nextSeed_ = 0x2545F491u;
};

}  // namespace engine
