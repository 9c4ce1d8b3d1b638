#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/log/Log.h"

namespace {

// Only a web address with a host ever leaves the game: other schemes, broken
// prefixes and addresses with blanks or control characters (which a browser
// or a launcher could read as a second argument) are refused and reported.
TEST(UrlOpenerTest, OnlyWebAddressesAreOpened) {
    struct Case {
        std::string url;
        bool opened;
    };
    const Case cases[] = {
        {"https://example.org/games", true},
        {"http://example.org", true},
        {"HTTPS://Example.org/Path?q=1#top", true},
        {"hTTp://localhost:8080/", true},
        {"", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org/file", false},
        {"mailto:someone@example.org", false},
        {"http:/x", false},
        {"http:example.org", false},
        {"https://", false},
        {"https:///path", false},
        {"example.org", false},
        {" https://example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--flag", false},
        {"https://example.org/\ttab", false},
        {std::string("https://example.org/\0x", 22), false},
        {"https://example.org/\x7f", false},
        {"httpss://example.org", false},
    };
    engine::Engine engine;
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        engine::LogCapture log;
        EXPECT_EQ(engine::Application::IsWebAddress(c.url), c.opened);
        EXPECT_EQ(engine.App().OpenURL(c.url), c.opened);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), c.opened ? 0 : 1);
        if (c.opened) expected.push_back(c.url);
    }
    // Headless, the handled requests are only recorded.
    EXPECT_EQ(engine.App().OpenedURLs(), expected);
}

// With a window up, addresses go to its opener, which reports the outcome; a
// refused address never reaches it.
TEST(UrlOpenerTest, AnInstalledOpenerReceivesCheckedAddressesOnly) {
    engine::Engine engine;
    std::vector<std::string> handed;
    bool succeeds = true;
    engine.App().SetUrlOpener([&](const std::string& url) {
        handed.push_back(url);
        return succeeds;
    });
    EXPECT_TRUE(engine.App().OpenURL("https://example.org/a"));
    EXPECT_FALSE(engine.App().OpenURL("javascript:void(0)"));
    succeeds = false;
    EXPECT_FALSE(engine.App().OpenURL("https://example.org/b"));
    EXPECT_EQ(handed, (std::vector<std::string>{"https://example.org/a", "https://example.org/b"}));
    EXPECT_TRUE(engine.App().OpenedURLs().empty());
}

}  // namespace
