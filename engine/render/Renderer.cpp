#include "engine/render/Renderer.h"

#include <atomic>

#include "engine/render/NullRenderer.h"

namespace engine {

namespace {
std::atomic<std::uint64_t> gNextSerial{1};
Renderer* gInstalled = nullptr;

NullRenderer& SharedNull() {
    static NullRenderer shared;
    return shared;
}
}  // namespace

Renderer::Renderer() : serial_(gNextSerial.fetch_add(1)) {}

Renderer& Renderer::Instance() { return gInstalled ? *gInstalled : SharedNull(); }

void Renderer::Install(Renderer* renderer) { gInstalled = renderer; }

bool Renderer::HasInstalled() { return gInstalled != nullptr; }

}  // namespace engine
