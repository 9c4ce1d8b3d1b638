/*
 * Carries out the calls made on tween and sequence handles by finding the slot they name and
 * changing it, or by passing the work to the owning TweenManager. Each call looks the slot up
 * again, so a stale handle falls through without effect. Playback and timing calls first turn away
 * tweens nested in a sequence, while ids, targets, callbacks and ease can still be set on them.
 * Sequence builders pick a start time and let the manager insert the child.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/log/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenSlot.h"

namespace engine {

using detail::kNoSlot;
using detail::TweenSlot;

namespace {

// Nested tweens are timed and owned by their sequence.
bool RefuseNested(const TweenSlot* s, const char* what) {
    // True tells the caller to stop; s must not be null, so callers test the slot first.
    if (s->parent == kNoSlot) return false;
    Log::Warning(std::string("[Tween] ") + what + " on a tween inside a sequence is ignored; use the sequence");
    return true;
}

}  // namespace

TweenManager* TweenRef::Owner() const { return TweenManager::FromId(manager_); }

TweenSlot* TweenRef::Slot() const {
    TweenManager* m = Owner();
    return m ? m->Find(index_, generation_) : nullptr;
}

bool TweenRef::IsActive() const { return Slot() != nullptr; }

bool TweenRef::IsPlaying() const {
    const TweenSlot* s = Slot();
    // The tween's own completion is tested before the climb to the outermost sequence, whose
    // playing flag then decides. A finished child of a running sequence therefore reports false.
    if (!s || s->complete) return false;
    TweenManager* m = Owner();
    while (s->parent != kNoSlot) s = &m->At(s->parent);
    return s->playing && !s->complete;
}

bool TweenRef::IsComplete() const {
    const TweenSlot* s = Slot();
    return s && s->complete;
}

float TweenRef::Elapsed(bool includeLoops) const {
    const TweenSlot* s = Slot();
    if (!s) return 0.0f;
    // With a duration of 2, one finished loop and pos 0.5, this gives 2.5, or 0.5 without loops.
    return includeLoops ? static_cast<float>(s->loop) * s->duration + s->pos : s->pos;
}

float TweenRef::Duration(bool includeLoops) const {
    const TweenSlot* s = Slot();
    if (!s) return 0.0f;
    if (!includeLoops) return s->duration;
    return s->loops < 0 ? std::numeric_limits<float>::infinity() : s->duration * static_cast<float>(s->loops);
}

void TweenRef::Pause() {
    if (TweenSlot* s = Slot(); s && !RefuseNested(s, "Pause")) s->playing = false;
}

void TweenRef::Play() {
    if (TweenSlot* s = Slot(); s && !RefuseNested(s, "Play") && !s->complete) s->playing = true;
}

void TweenRef::Restart() {
    // Restart and Rewind share RewindTop; the flag says whether the tween plays afterwards.
    if (TweenSlot* s = Slot(); s && !RefuseNested(s, "Restart")) Owner()->RewindTop(index_, true);
}

void TweenRef::Rewind() {
    if (TweenSlot* s = Slot(); s && !RefuseNested(s, "Rewind")) Owner()->RewindTop(index_, false);
}

void TweenRef::Complete() {
    if (TweenSlot* s = Slot(); s && !RefuseNested(s, "Complete")) Owner()->CompleteTop(index_);
}

void TweenRef::Kill(bool complete) {
    if (TweenSlot* s = Slot(); s && !RefuseNested(s, "Kill")) Owner()->KillTop(index_, complete);
}

void TweenRef::SetDelayImpl(float seconds) {
    if (TweenSlot* s = Slot(); s && !RefuseNested(s, "SetDelay")) s->delay = std::max(0.0f, seconds);
}

void TweenRef::SetLoopsImpl(int loops, LoopType type) {
    TweenSlot* s = Slot();
    if (!s || RefuseNested(s, "SetLoops")) return;
    // Any negative count is stored as -1 and 0 becomes 1, so Duration can take a negative count as
    // infinite and multiply by the rest.
    s->loops = loops < 0 ? -1 : std::max(1, loops);
    s->loopType = type;
}

void TweenRef::SetUpdateImpl(bool unscaled) {
    if (TweenSlot* s = Slot(); s && !RefuseNested(s, "SetUpdate")) s->unscaled = unscaled;
}

void TweenRef::SetIdImpl(std::string id) {
    if (TweenSlot* s = Slot()) s->id = std::move(id);
}

void TweenRef::SetIdImpl(int id) {
    if (TweenSlot* s = Slot()) {
        s->intId = id;
        // The flag tells an id of 0 from no id at all.
        s->hasIntId = true;
    }
}

void TweenRef::SetTargetImpl(const void* target) {
    if (TweenSlot* s = Slot()) s->target = target;
}

void TweenRef::SetLinkImpl(ObjectHandle object) {
    // A sequence gathers its nested links when the tween joins it.
    if (TweenSlot* s = Slot(); s && !RefuseNested(s, "SetLink")) s->link = object;
}

void TweenRef::SetAutoKillImpl(bool autoKill) {
    if (TweenSlot* s = Slot(); s && !RefuseNested(s, "SetAutoKill")) s->autoKill = autoKill;
}

void TweenRef::SetCallbackImpl(Callback which, std::function<void()> fn) {
    TweenSlot* s = Slot();
    if (!s) return;
    // The four cases cover every enumerator, so target is set before it is dereferenced.
    std::function<void()>* target = nullptr;
    switch (which) {
        case Callback::Start: target = &s->onStart; break;
        case Callback::Update: target = &s->onUpdate; break;
        case Callback::Complete: target = &s->onComplete; break;
        case Callback::Kill: target = &s->onKill; break;
    }
    Owner()->ReplaceCallback(*target, std::move(fn));
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenSlot* s = Slot()) {
        if (s->isSequence)
            Log::Warning("[Tween] SetEase has no effect on a sequence");
        else
            s->ease = ease;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    TweenSlot* s = Slot();
    if (!s) return *this;
    // The relative flag decides how the end value is read, so it must be settled before the tween
    // starts or From is applied.
    if (s->started || s->fromApplied) {
        Log::Warning("[Tween] SetRelative after the tween has read its values is ignored");
        return *this;
    }
    s->relative = relative;
    return *this;
}

Tween& Tween::From() {
    TweenSlot* s = Slot();
    if (!s) return *this;
    if (s->isSequence || s->shape != detail::TweenShape::Lerp || s->started || s->fromApplied) {
        Log::Warning("[Tween] From works once, on a value tween that has not started; ignored");
        return *this;
    }
    Owner()->ApplyFrom(*s);
    return *this;
}

Sequence& Sequence::Append(const TweenRef& tween) {
    // The current duration is the end of the timeline, so on a sequence lasting 0.5 s the tween
    // goes in at 0.5.
    if (TweenSlot* s = Slot()) Owner()->InsertChild(index_, s->duration, tween, false);
    return *this;
}

Sequence& Sequence::Join(const TweenRef& tween) {
    if (TweenSlot* s = Slot()) Owner()->InsertChild(index_, s->lastStart, tween, false);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const TweenRef& tween) {
    if (Slot()) Owner()->InsertChild(index_, atSeconds, tween, false);
    return *this;
}

Sequence& Sequence::Prepend(const TweenRef& tween) {
    // Same start time as Insert at 0; the true flag is what makes it a prepend.
    if (Slot()) Owner()->InsertChild(index_, 0.0f, tween, true);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    TweenSlot* s = Slot();
    // This edits the slot directly, so it has to ask CanBuild itself.
    if (s && Owner()->CanBuild(*s)) {
        // The gap counts as the last item added: on a sequence of 1 s, an interval of 0.5 leaves
        // lastStart at 1 and duration at 1.5, so a following Join starts with the gap and an
        // Append after it. A negative interval adds no time.
        s->lastStart = s->duration;
        s->duration += std::max(0.0f, seconds);
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (Slot()) Owner()->PrependInterval(index_, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (TweenSlot* s = Slot()) Owner()->InsertCallback(index_, s->duration, std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
    if (Slot()) Owner()->InsertCallback(index_, atSeconds, std::move(fn));
    return *this;
}

}  // namespace engine
