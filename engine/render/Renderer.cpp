#include "engine/render/Renderer.h"

#include <atomic>

#include "engine/app/HostServices.h"

namespace engine {

namespace {
// Per process, like the window or offscreen target behind the installed renderer.
std::atomic<std::uint64_t> gNextSerial{1};
Renderer* gInstalled = nullptr;
}  // namespace

Renderer::Renderer() : serial_(gNextSerial.fetch_add(1)) {}

Renderer& Renderer::Instance() { return gInstalled ? *gInstalled : HostServices::Instance().nullRenderer; }

void Renderer::Install(Renderer* renderer) { gInstalled = renderer; }

bool Renderer::HasInstalled() { return gInstalled != nullptr; }

}  // namespace engine
