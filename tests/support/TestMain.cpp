#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/log/Log.h"
#include "tests/support/SceneFixture.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests assert on captured lines; the console would only be noise.
    engine::Log::SetQuiet(true);
    // An engine made without a data folder of its own must not open, or
    // create, the player's real one.
    TempDir defaultDataDir;
    setenv("BRINDLECOVE_DATA_DIR", defaultDataDir.Path().c_str(), 1);
    return RUN_ALL_TESTS();
}
