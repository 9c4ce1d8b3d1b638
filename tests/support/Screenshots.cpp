/*
 * Saves single frames on request and repeats a set of shots at two output sizes, rebooting the
 * engine around each size so that it starts with the matching renderer.
 */
#include "tests/support/Screenshots.h"

#include <cstdlib>

#include "engine/app/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderer.h"
#include "tests/support/SceneFixture.h"

const char* ScreenshotDir() { return std::getenv("BRINDLECOVE_SHOT_DIR"); }

bool SaveScreenshot(engine::SoftwareRenderer& renderer, const std::string& name) {
    const char* dir = ScreenshotDir();
    // Also false when no folder is named, and then no frame is stepped.
    if (!dir) return false;
    engine::Engine::Instance().StepFrames(1);
    engine::RenderSystem::Instance().RenderFrame(false);
    engine::TextureSize size = renderer.OutputSize();
    return renderer.SaveScreenshot(std::string(dir) + "/" + name + "_" + std::to_string(size.width) + "x" +
                                   std::to_string(size.height) + ".png");
}

void SceneFixture::AtEachScreenshotSize(const std::function<void(engine::SoftwareRenderer&)>& shots) {
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{1280, 720}}) {
        // Installed before the engine starts, so everything is drawn for it.
        Shutdown();
        engine::SoftwareRenderer renderer({w, h});
        engine::Renderer::Install(&renderer);
        Boot();
        shots(renderer);
        // The renderer is local to this pass, so the engine stops and the pointer is cleared
        // before it goes.
        Shutdown();
        engine::Renderer::Install(nullptr);
        Boot();
    }
}
