// Pictures of the title for a person to look at, drawn on the offscreen
// backend from a save with a few catches: the letters mid-wave over the lake
// with swimmers in both bands, then a link button under the pointer. To keep
// them, name a folder:
//   BRINDLECOVE_SHOT_DIR=/some/dir brindlecove_tests --gtest_filter='*TitleLook*'
#include <gtest/gtest.h>

#include "app/PersistentInterface.h"
#include "engine/input/InputState.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/LookFixture.h"
#include "ui/MenuFishSpawner.h"
#include "ui/SceneTransitionManager.h"
#include "ui/TitleGroupUI.h"
#include "ui/TitleLetterUI.h"

namespace {

class TitleLook : public LookFixture {};

TEST_P(TitleLook, Pictures) {
    for (const char* key : {"FishLog_Pebble Minnow_Common", "FishLog_Lilypad Perch_Rare", "FishLog_Sunny Gudgeon_Epic",
                            "FishLog_Mossback Trout_Uncommon", "FishLog_Silver Dart_Legendary"})
        engine::Prefs::SetInt(key, 1);
    engine::Prefs::Save();
    Restart();
    UseOffscreenRenderer();
    brindlecove::EnsurePersistentInterface();
    LoadScene("MainMenu");
    StepSeconds(6.0);  // the curtain's first reveal, and time for the water to fill
    ASSERT_FALSE(SceneTransitionManager::Instance()->IsTransitioning);
    ASSERT_TRUE(engine::World::Instance().FindObjectOfType<MenuFishSpawner>()->HasCaughtFish());

    auto* group = engine::World::Instance().FindObjectOfType<TitleGroupUI>();
    TitleLetterUI* letter = group->letters[5].Get();
    E().Input().Injector().Click(engine::RectTransform::Of(letter->gameObject())->ScreenRect().Center());
    Step(3);
    E().Input().Injector().MovePointer({2.0f, 2.0f});
    StepSeconds(0.25);
    ASSERT_TRUE(group->letters.back()->IsWaveRunning());
    Shot("title_wave");

    StepSeconds(1.0);
    if (engine::GameObject* link = engine::World::Instance().Find("MoreGames")) {
        E().Input().Injector().MovePointer(engine::RectTransform::Of(link)->ScreenRect().Center());
        StepSeconds(0.3);
    }
    Shot("title_rest");
}

INSTANTIATE_TEST_SUITE_P(Sizes, TitleLook,
                         ::testing::Values(engine::TextureSize{1920, 1080}, engine::TextureSize{1280, 720},
                                           engine::TextureSize{3840, 2160}));

}  // namespace
