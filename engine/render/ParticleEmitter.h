#pragma once
// Simple particles: emitted in bursts or at a rate from a disc around the
// object, each with a lifetime, speed, direction and spin, pulled by gravity
// and slowed by drag, coloured and sized along their life. Simulation runs in
// Update on scaled time (or unscaled), the same on every backend; drawing
// only reads it.
#include <cstdint>
#include <vector>

#include "engine/app/Random.h"
#include "engine/render/Drawable.h"
#include "engine/render/Texture.h"

namespace engine {

struct ColorKey {
    float time;  // 0..1 of the particle's life
    Color color;
};

class ParticleEmitter : public Drawable {
public:
    bool playOnAwake = true;
    bool loop = true;
    float duration = 1.0f;         // seconds of rate emission per cycle
    float rate = 10.0f;            // particles per second while playing
    int maxParticles = 256;
    float lifetime = 1.0f;
    float lifetimeVariance = 0.2f; // share of the lifetime, either way
    float speed = 2.0f;            // world units per second
    float speedVariance = 0.3f;
    float direction = 90.0f;       // degrees, 0 = +x, counter-clockwise
    float spread = 360.0f;         // full cone angle
    float emitRadius = 0.0f;       // particles start anywhere within this disc
    Vec2 gravity{0.0f, 0.0f};
    float drag = 0.0f;             // share of velocity lost per second
    float startSize = 0.2f;        // world units
    float endSize = 0.0f;
    float sizeVariance = 0.2f;
    float angularVelocity = 0.0f;  // degrees per second (random sign)
    std::vector<ColorKey> colorOverLife{{0.0f, Color::White()}, {1.0f, Color::White().WithAlpha(0.0f)}};
    BlendMode blend = BlendMode::Alpha;
    Sprite sprite;                 // none: a soft round dot
    bool worldSpace = true;        // false: particles move with the object
    // Drawn by a canvas graphic on the same object (UIParticles) instead of a camera.
    bool drawnByCanvas = false;
    bool useUnscaledTime = false;

    void Play();
    // Stops emitting; existing particles live out their life unless `clear`.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    // Emits `count` particles at once (a burst), playing or not. Bursts and
    // rate emission are scaled by the quality level's particle density.
    void Emit(int count);
    bool IsPlaying() const { return playing_; }
    // Playing or still has particles.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    std::size_t ParticleCount() const { return particles_.size(); }
    // Seeds this emitter's own random stream (it never touches the game's).
    void SetSeed(std::uint32_t seed) { rng_.InitState(seed); }

    Color ColorAt(float lifeFraction) const;
    // Calls f(position, size, rotation, colour) for every live particle;
    // positions as simulated (the object's offset is not added in local space).
    template <class F>
    void ForEachParticle(F&& f) const {
        for (const Particle& p : particles_) {
            float t = p.age / p.life;
            f(p.position, Lerp(startSize, endSize, t) * p.size, p.rotation, ColorAt(t));
        }
    }

    void Awake() override;
    void Update() override;
    // Advances the simulation by `dt` seconds (Update calls it).
    void Simulate(float dt);

    void Draw(Renderer& renderer, const CameraView& view) override;
    std::optional<Rect> WorldBounds() const override;

private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0.0f;
        float life = 1.0f;
        float size = 1.0f;  // multiplier from the size variance
        float rotation = 0.0f;
        float spin = 0.0f;
    };
    void Spawn();
    void SpawnUpTo(int count);

    std::vector<Particle> particles_;
    RandomSource rng_{0x5eed};
    bool playing_ = false;
    float elapsed_ = 0.0f;
    float emitDebt_ = 0.0f;
    float burstDebt_ = 0.0f;
};

}  // namespace engine
