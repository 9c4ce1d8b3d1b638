// A zone's worth of ambient life and animated scenery, frame after frame:
// what it costs, and that once placed it allocates nothing per frame.
#include <benchmark/benchmark.h>

#include "bench/AllocationCount.h"
#include "bench/TempEngine.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/AmbientCritter.h"
#include "presentation/BirdFlyby.h"
#include "presentation/ButterflyMovement.h"
#include "presentation/GhostEffect.h"
#include "presentation/RailCartMover.h"
#include "presentation/SceneryAnimators.h"

namespace {

using engine::GameObject;

// Position and renderer are in place before the caller adds its behaviour, so a component that
// reads either on waking finds them.
GameObject* Sprite(engine::World& world, const char* name, engine::Vec2 at) {
    GameObject* go = world.CreateObject(name);
    go->SetPosition(at);
    go->AddComponent<engine::SpriteRenderer>();
    return go;
}

// `copies` of each kind: birds, butterflies, critters, ghosts, spins, looping
// tweens, a parallax layer and a rail cart.
void Populate(engine::World& world, int copies) {
    GameObject* cam = world.CreateObject("Main Camera");
    cam->SetTag(engine::Camera::kMainCameraTag);
    cam->AddComponent<engine::Camera>();
    for (int i = 0; i < copies; ++i) {
        // Heights cycle through -4 to 3: i = 9 is back at -3, and 40 copies put five on each
        // height.
        float y = static_cast<float>(i % 8) - 4.0f;
        auto* bird = Sprite(world, "Bird", {0, y})->AddComponent<BirdFlyby>();
        bird->flySpeed = 0.0f;  // stays in view for the whole run
        bird->pattern = FlyPattern::Erratic;
        GameObject* shadow = Sprite(world, "Shadow", {0, y - 2});
        shadow->SetParent(bird->gameObject());
        bird->shadowSprite = engine::Ref<engine::SpriteRenderer>(shadow->GetComponent<engine::SpriteRenderer>());
        auto* b = Sprite(world, "Butterfly", {-8, y})->AddComponent<ButterflyMovement>();
        // The box reaches 1 to each side of the start at x = -8 and covers the heights used above,
        // so the butterfly starts inside it.
        b->minBounds = {-9, -4};
        b->maxBounds = {-7, 4};
        auto* c = Sprite(world, "Critter", {8, y})->AddComponent<AmbientCritter>();
        c->bounds = {7, y, 2, 0};
        // Equal limits fix the pause at 0.2 seconds, so the run holds many starts and stops.
        c->minIdleTime = c->maxIdleTime = 0.2f;
        Sprite(world, "Ghost", {6, y})->AddComponent<GhostEffect>();
        Sprite(world, "Lighthouse", {5, y})->AddComponent<LightHouseSpin>();
        Sprite(world, "Fan", {4, y})->AddComponent<RotatingFan>();
        Sprite(world, "Buoy", {3, y})->AddComponent<MoveTween>()->m_moveTarget = {3, y + 0.2f};
        Sprite(world, "Crystal", {2, y})->AddComponent<ScaleTween>()->m_scaleTarget = {1.1f, 1.1f};
        Sprite(world, "Cloud", {1, y})->AddComponent<SpriteParallax>();
    }
    GameObject* cart = Sprite(world, "Cart", {0, 0});
    // Off until the route and sprites are set, so the mover does not wake with an empty list of
    // waypoints.
    cart->SetActive(false);
    auto* mover = cart->AddComponent<RailCartMover>();
    const engine::Vec2 track[] = {{-2, -2}, {2, -2}, {2, 2}, {-2, 2}};
    // The order is the route: right, up, then left along a square of side 4, so it has both
    // horizontal and vertical stretches.
    for (engine::Vec2 p : track) mover->waypoints.emplace_back(Sprite(world, "Waypoint", p));
    mover->spriteHorizontal = "shape/square";
    mover->spriteVertical = "shape/circle";
    mover->turnUpRight = mover->turnUpLeft = mover->turnDownRight = mover->turnDownLeft = "shape/ring";
    cart->SetActive(true);
}

void BM_AmbientLifeFrame(benchmark::State& state) {
    bench::TempEngine eng("ambient", 7);
    Populate(eng->GetWorld(), static_cast<int>(state.range(0)));
    eng->StepSeconds(10.0);  // every kind past its first frame, fade-in and first paces
    // Read after setup and warm-up, so their allocations stay out. The count covers the whole
    // program, so the difference is what all the timed steps allocated together: 50 over 1000
    // frames would show as 0.05.
    long long before = bench::AllocationCount();
    for (auto _ : state) eng->Step();
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    // Ten sprites per copy, the bird's shadow included; camera, cart and waypoints are left out.
    // With 40 copies a frame counts as 400 items.
    state.SetItemsProcessed(state.iterations() * state.range(0) * 10);
}
BENCHMARK(BM_AmbientLifeFrame)->Arg(4)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace
