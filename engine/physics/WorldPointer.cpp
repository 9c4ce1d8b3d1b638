/*
 * Turns the mouse state into enter, exit, down, up and click calls on the handlers beside a
 * collider. Enabling a collider attaches Dispatch to the engine's pointer phase, and each run
 * picks the top collider, updates two hover tracks and then handles the buttons. One track loses
 * its target while the blocked query says yes, the other ignores that query. Hovered and pressed
 * colliders are held as Refs, so a destroyed one reads as none.
 */
#include "engine/physics/WorldPointer.h"

#include <vector>

#include "engine/app/Engine.h"
#include "engine/app/HostServices.h"
#include "engine/event/Event.h"
#include "engine/object/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {
WorldPointerState& State() { return HostServices::Instance().worldPointer; }

// Which handlers an event goes to: presses always respect the widgets; hover
// goes to each handler along its own track.
enum class Track { Blocked, UnderWidgets, Any };

bool OnTrack(const WorldPointerHandler& h, Track track) {
    if (track == Track::Any) return true;
    // A handler belongs to exactly one hover track, so it does not get the same enter or exit from
    // both.
    return h.HoversUnderWidgets() == (track == Track::UnderWidgets);
}

// Exits go to every living handler, active or not, so each enter is paired
// even when the object under the pointer was just switched off.
template <class Fn>
void Send(Collider2D* c, const WorldPointerEvent& ev, Fn fn, Track track, bool activeOnly = true) {
    if (!c) return;
    // Collect first: a handler may add or remove components.
    std::vector<Ref<Behaviour>> targets;
    for (auto& comp : c->gameObject()->Components())
        if (auto* h = dynamic_cast<WorldPointerHandler*>(comp.get()); h && comp->IsAlive() && OnTrack(*h, track))
            targets.emplace_back(comp.get());
    // Each target is looked up just before its call, so one destroyed by an earlier handler is
    // skipped.
    for (auto& t : targets)
        if (Behaviour* b = t.Get())
            if (!activeOnly || b->IsActiveAndEnabled()) fn(*dynamic_cast<WorldPointerHandler*>(b), ev);
}

void FollowHover(Ref<Collider2D>& hovered, Collider2D* now, WorldPointerEvent ev, Track track) {
    // A destroyed collider reads as nullptr here, so it gets no exit and the new one is simply
    // entered.
    Collider2D* old = hovered.Get();
    if (old == now) return;
    if (old) {
        ev.collider = old;
        Send(old, ev, [](WorldPointerHandler& h, const WorldPointerEvent& e) { h.OnPointerExit(e); }, track, false);
    }
    // Stored between the two calls: an exit handler still sees the old collider as hovered, an
    // enter handler the new one.
    hovered = Ref<Collider2D>(now);
    if (now) {
        ev.collider = now;
        Send(now, ev, [](WorldPointerHandler& h, const WorldPointerEvent& e) { h.OnPointerEnter(e); }, track);
    }
}

void Dispatch() {
    WorldPointerState& s = State();
    InputState& input = Engine::Instance().Input();
    Vec2 screen = input.PointerPosition();
    Camera* cam = Camera::Main();
    Collider2D* under = nullptr;
    Vec2 world{};
    // A mouse that has never reported is over nothing (headless runs never ask the colliders).
    if (cam && input.PointerKnown()) {
        world = cam->ScreenToWorldPoint(screen);
        under = Physics2D::OverlapPoint(world);
    }
    // With the pointer over a collider but blocked, hit is null while under is not. Handlers on
    // the Blocked track then get an exit, and those on the UnderWidgets track stay hovered.
    Collider2D* hit = under && !WorldPointer::IsBlocked() ? under : nullptr;
    WorldPointerEvent ev{screen, world, MouseButton::Left, nullptr};

    FollowHover(s.hovered, hit, ev, Track::Blocked);
    FollowHover(s.hoveredUnderWidgets, under, ev, Track::UnderWidgets);
    for (std::size_t b = 0; b < kMouseButtonCount; ++b) {
        auto button = static_cast<MouseButton>(b);
        ev.button = button;
        if (input.WasPressedThisFrame(button) && hit) {
            // Remembered per button, so the release can be matched to the collider where the press
            // began.
            s.pressed[b] = Ref<Collider2D>(hit);
            ev.collider = hit;
            Send(hit, ev, [](WorldPointerHandler& h, const WorldPointerEvent& e) { h.OnPointerDown(e); }, Track::Any);
        }
        if (input.WasReleasedThisFrame(button)) {
            Collider2D* p = s.pressed[b].Get();
            // Cleared whether or not the release lands on the collider, so a press ends with its
            // own release.
            s.pressed[b] = {};
            if (p) {
                ev.collider = p;
                Send(p, ev, [](WorldPointerHandler& h, const WorldPointerEvent& e) { h.OnPointerUp(e); }, Track::Any);
                // Up goes to the pressed collider wherever the pointer is now; a click also needs
                // the release over that same collider, unblocked. Press on A and release on B
                // gives A an up and no click.
                if (p == hit)
                    Send(p, ev, [](WorldPointerHandler& h, const WorldPointerEvent& e) { h.OnPointerClick(e); },
                         Track::Any);
            }
        }
    }
}
}  // namespace

void WorldPointer::SetBlockedQuery(std::function<bool()> query) { State().blocked = std::move(query); }

// With no query set, nothing blocks.
bool WorldPointer::IsBlocked() { return State().blocked && State().blocked(); }

void WorldPointer::EnsureAttached() {
    if (!Engine::HasCurrent()) return;
    WorldPointerState& s = State();
    // Called on every collider enable, so this check keeps Dispatch from being added twice and
    // running twice a frame.
    if (s.phase.Active()) return;
    s.phase = Engine::Instance().PointerPhase().Add(Dispatch);
}

Collider2D* WorldPointer::Hovered() { return State().hovered.Get(); }

Collider2D* WorldPointer::HoveredUnderWidgets() { return State().hoveredUnderWidgets.Get(); }

}  // namespace engine
