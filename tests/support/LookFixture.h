#pragma once
// Pictures for a person to look at, drawn on the offscreen backend at the
// test parameter's size. In the suite they go to a temporary folder and only
// have to be drawn and written; BRINDLECOVE_SHOT_DIR names a folder that keeps them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/SoftwareRenderer.h"
#include "tests/support/SceneFixture.h"

class LookFixture : public SceneFixture, public ::testing::WithParamInterface<engine::TextureSize> {
protected:
    void TearDown() override;
    // Draws on an offscreen image of the parameter's size from now on (call it
    // again after a Restart that should keep drawing).
    void UseOffscreenRenderer();
    // Draws the current frame and writes it as "<name>_<width>x<height>.png".
    void Shot(const std::string& name);

    std::unique_ptr<engine::SoftwareRenderer> renderer;
    TempDir scratch;
};
