#pragma once
// Smooth 2D gradient noise in [0, 1], for drifting and bobbing motion (bird
// paths, ghost bobs). Deterministic: the same point always gives the same value;
// integer lattice points give 0.5.
namespace engine {

float PerlinNoise(float x, float y);

}  // namespace engine
