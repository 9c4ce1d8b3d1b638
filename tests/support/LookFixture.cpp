/*
 * Renders picture tests into an offscreen image: the fixture owns the renderer, the engine draws
 * through the installed pointer to it, and each shot renders once before saving.
 */
#include "tests/support/LookFixture.h"

#include <cstdlib>

#include "engine/render/RenderSystem.h"

void LookFixture::TearDown() {
    // Uninstalled first, because the renderer is destroyed with the fixture.
    engine::Renderer::Install(nullptr);
    SceneFixture::TearDown();
}

void LookFixture::UseOffscreenRenderer() {
    renderer = std::make_unique<engine::SoftwareRenderer>(GetParam());
    engine::Renderer::Install(renderer.get());
}

void LookFixture::Shot(const std::string& name) {
    engine::RenderSystem::Instance().RenderFrame(false);
    const char* dir = std::getenv("BRINDLECOVE_SHOT_DIR");
    std::string size = std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
    std::string path = (dir ? std::string(dir) : scratch.Path()) + "/" + name + "_" + size + ".png";
    EXPECT_TRUE(renderer->SaveScreenshot(path)) << path;
    EXPECT_FALSE(ReadWholeFile(path).empty()) << path;
}
