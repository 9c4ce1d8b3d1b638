#include <gtest/gtest.h>

#include "engine/log/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests assert on captured lines; the console would only be noise.
    engine::Log::SetQuiet(true);
    return RUN_ALL_TESTS();
}
