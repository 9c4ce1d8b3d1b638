#include "presentation/FollowMainCamera.h"

#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"

namespace {

// The water camera's image only lines up with the tiles while it sees what the
// main camera sees: through its pans, zooms and shakes.
TEST(FollowMainCamera, TheSecondCameraKeepsTheMainCamerasPlaceAndSize) {
    engine::Engine engine;
    engine::GameObject* mainObject = engine.GetWorld().CreateObject("Main Camera");
    mainObject->SetTag(engine::Camera::kMainCameraTag);
    auto* main = mainObject->AddComponent<engine::Camera>();
    main->orthographicSize = 5.4f;
    engine::GameObject* waterObject = engine.GetWorld().CreateObject("Water Camera");
    auto* water = waterObject->AddComponent<engine::Camera>();
    water->depth = -1;
    waterObject->AddComponent<FollowMainCamera>();

    mainObject->SetPosition({1.5f, -0.75f});
    main->orthographicSize = 3.4f;
    main->pixelSnapping = true;
    engine.StepFrames(1);
    EXPECT_FLOAT_EQ(waterObject->Position().x, 1.5f);
    EXPECT_FLOAT_EQ(waterObject->Position().y, -0.75f);
    EXPECT_FLOAT_EQ(water->orthographicSize, 3.4f);
    EXPECT_TRUE(water->pixelSnapping);
    EXPECT_EQ(engine::Camera::Main(), main) << "the follower never becomes the main camera";
}

}  // namespace
