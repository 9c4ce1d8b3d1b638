/*
 * Spawns, ages, removes and draws particles. Bursts through Emit and rate emission in Simulate
 * both end in SpawnUpTo, which enforces the cap, and each carries its unspent fraction in a debt
 * of its own. Drawing and bounds change no particle: size and colour are derived from age over
 * life each time.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ProceduralArt.h"
#include "engine/render/QualityLevels.h"
#include "engine/time/Time.h"

namespace engine {

void ParticleEmitter::Awake() {
    // Multiplying spreads neighbouring sequence numbers apart, so emitters made one after another
    // get different streams. This replaces a seed set before Awake.
    rng_.InitState(static_cast<std::uint32_t>(Sequence() * 2654435761u));
    if (playOnAwake) Play();
}

void ParticleEmitter::Play() {
    playing_ = true;
    elapsed_ = 0.0f;
    emitDebt_ = 0.0f;
}

void ParticleEmitter::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

void ParticleEmitter::Emit(int count) {
    // The quality level's share of the authored count; the fraction carries
    // over, so a burst of 3 at a quarter density still shows up now and then.
    float density = QualityLevels::CurrentLevel().particleDensity;
    int n = count;
    if (density < 1.0f && count > 0) {
        // At density 0.25, a burst of 3 owes 0.75 and spawns none; the second brings the debt to
        // 1.5, spawns one and keeps 0.5. Four such bursts spawn three.
        burstDebt_ += static_cast<float>(count) * density;
        n = static_cast<int>(burstDebt_);
        burstDebt_ -= static_cast<float>(n);
    }
    SpawnUpTo(n);
}

void ParticleEmitter::SpawnUpTo(int count) {
    // Particles beyond the cap are dropped, not postponed: the callers have already taken the full
    // count off their debt.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) Spawn();
}

void ParticleEmitter::Spawn() {
    Particle p;
    Vec2 origin = worldSpace ? gameObject()->Position() : Vec2{};
    if (emitRadius > 0) origin += rng_.InsideUnitCircle() * emitRadius;
    float angle = direction + rng_.Range(-spread * 0.5f, spread * 0.5f);
    float s = speed * (1.0f + rng_.Range(-speedVariance, speedVariance));
    p.position = origin;
    p.velocity = Rotate({s, 0.0f}, angle);
    // A variance above 1 could push the life to zero or below; the floor keeps age / life a valid
    // division.
    p.life = std::max(0.01f, lifetime * (1.0f + rng_.Range(-lifetimeVariance, lifetimeVariance)));
    p.size = 1.0f + rng_.Range(-sizeVariance, sizeVariance);
    p.rotation = rng_.Range(0.0f, 360.0f);
    p.spin = angularVelocity * (rng_.Value() < 0.5f ? -1.0f : 1.0f);
    particles_.push_back(p);
}

void ParticleEmitter::Update() { Simulate(useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

void ParticleEmitter::Simulate(float dt) {
    if (dt <= 0) return;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        // The factor stops at zero so that a long step halts a particle instead of reversing it:
        // drag 3 over 0.5 s would give -0.5.
        if (drag > 0) p.velocity *= std::max(0.0f, 1.0f - drag * dt);
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    // Dead particles go before new ones are spawned, which frees room under the cap and leaves the
    // newcomers unaged until the next step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (!playing_) return;
    elapsed_ += dt;
    emitDebt_ += rate * QualityLevels::CurrentLevel().particleDensity * dt;
    int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    SpawnUpTo(n);
    // Looping keeps the overshoot, so a cycle of 1 s that reaches 1.05 goes on from 0.05. The
    // lower bound on the divisor avoids fmod by zero, which gives NaN.
    if (elapsed_ >= duration) {
        if (loop)
            elapsed_ = std::fmod(elapsed_, std::max(duration, 1e-3f));
        else
            playing_ = false;
    }
}

Color ParticleEmitter::ColorAt(float t) const {
    if (colorOverLife.empty()) return Color::White();
    if (t <= colorOverLife.front().time) return colorOverLife.front().color;
    // Keys must be in ascending time order: the first one at or after t closes the pair to blend.
    for (std::size_t i = 1; i < colorOverLife.size(); ++i) {
        const ColorKey& a = colorOverLife[i - 1];
        const ColorKey& b = colorOverLife[i];
        if (t <= b.time) {
            float span = b.time - a.time;
            return Color::Lerp(a.color, b.color, span > 0 ? (t - a.time) / span : 1.0f);
        }
    }
    return colorOverLife.back().color;
}

void ParticleEmitter::Draw(Renderer& renderer, const CameraView& view) {
    if (particles_.empty() || drawnByCanvas) return;
    Sprite s = sprite.Valid() ? sprite : ProceduralArt::Instance().Shape(ShapeKind::Soft);
    Vec2 offset = worldSpace ? Vec2{} : gameObject()->Position();
    float ppu = view.PixelsPerUnit();
    renderer.SetBlendMode(blend);
    TextureDraw d;
    d.texture = s.texture;
    d.source = s.source;
    for (const Particle& p : particles_) {
        float t = p.age / p.life;
        float size = Lerp(startSize, endSize, t) * p.size * ppu;
        if (size <= 0.05f) continue;
        d.position = view.WorldToScreen(p.position + offset);
        d.size = {size, size};
        d.rotation = p.rotation;
        d.tint = ColorAt(t);
        renderer.DrawTexture(d);
    }
    renderer.SetBlendMode(BlendMode::Alpha);
}

std::optional<Rect> ParticleEmitter::WorldBounds() const {
    if (particles_.empty()) return Rect{0, 0, 0, 0};
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const Particle& p : particles_) {
        lo = {std::min(lo.x, p.position.x), std::min(lo.y, p.position.y)};
        hi = {std::max(hi.x, p.position.x), std::max(hi.y, p.position.y)};
    }
    Vec2 offset = worldSpace ? Vec2{} : gameObject()->Position();
    // A turned square reaches about 0.71 of its side from its centre, so a pad of the whole
    // largest side covers every rotation.
    float pad = std::max(startSize, endSize) * (1.0f + sizeVariance);
    return Rect{lo.x + offset.x - pad, lo.y + offset.y - pad, hi.x - lo.x + 2 * pad, hi.y - lo.y + 2 * pad};
}

}  // namespace engine
