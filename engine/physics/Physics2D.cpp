/*
 * Finds the colliders under a point and ranks them by how they are drawn. Each hit gets a key from
 * its nearest Drawable and its own creation number, and the greatest key is on top. The list query
 * sorts by that key, while the single query keeps a running best under the same comparison, so
 * both agree on the top one.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <climits>
#include <tuple>

#include "engine/app/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"

namespace engine {

namespace {
struct PickKey {
    int layer;
    int order;
    std::uint64_t drawSequence;
    std::uint64_t colliderSequence;
    bool operator>(const PickKey& o) const {
        // Earlier fields decide first: layer 1 with order 0 beats layer 0 with order 9.
        return std::tie(layer, order, drawSequence, colliderSequence) >
               std::tie(o.layer, o.order, o.drawSequence, o.colliderSequence);
    }
};

PickKey KeyOf(const Collider2D* c) {
    if (const Drawable* d = c->gameObject()->GetComponentInParent<Drawable>())
        return {d->SortingLayerRank(), d->sortingOrder, d->Sequence(), c->Sequence()};
    // The lowest layer and order put a collider without a drawable beneath the drawn ones.
    return {INT_MIN, INT_MIN, 0, c->Sequence()};
}
}  // namespace

void Physics2D::OverlapPointAll(Vec2 world, std::vector<Collider2D*>& out) {
    // Cleared before the engine check, so a caller's old results never remain.
    out.clear();
    if (!Engine::HasCurrent()) return;
    std::vector<std::pair<PickKey, Collider2D*>> hits;
    for (Collider2D* c : Collider2D::Registered())
        if (c->IsActiveAndEnabled() && c->OverlapPoint(world)) hits.push_back({KeyOf(c), c});
    // Keys are unique (the collider's sequence), so the order is the same whatever order the colliders came in.
    std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& h : hits) out.push_back(h.second);
}

Collider2D* Physics2D::OverlapPoint(Vec2 world) {
    // The pointer asks this every frame: keep the best hit, no lists.
    if (!Engine::HasCurrent()) return nullptr;
    Collider2D* best = nullptr;
    PickKey bestKey{};
    for (Collider2D* c : Collider2D::Registered()) {
        if (!c->IsActiveAndEnabled() || !c->OverlapPoint(world)) continue;
        PickKey key = KeyOf(c);
        // The first hit is taken without a comparison, since bestKey holds no real key yet.
        if (!best || key > bestKey) {
            best = c;
            bestKey = key;
        }
    }
    return best;
}

Collider2D* Physics2D::Pick(const Camera& camera, Vec2 screenPoint) {
    return OverlapPoint(camera.ScreenToWorldPoint(screenPoint));
}

}  // namespace engine
