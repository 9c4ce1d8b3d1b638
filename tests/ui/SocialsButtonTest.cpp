/*
 * Drives the title's row of link buttons through a running scene, from the addresses they were
 * built with to the URLs the application opens. A test loads the title first, which sets the
 * shared canvas pointer, and then looks up the row of buttons under it. Two of the tests build a
 * further row on that canvas from addresses of their own, so their results don't depend on the
 * build's configuration. Clicks and hovers go in through the input injector at screen positions
 * and take effect only as frames are stepped.
 */
#include "ui/SocialsButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/TitleBuilder.h"
#include "engine/app/Application.h"
#include "engine/input/InputState.h"
#include "engine/object/World.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/SceneFixture.h"
#include "ui/SocialsButtonEffect.h"

namespace {

using brindlecove::LinkAddresses;
using engine::GameObject;

class SocialsButtonTest : public SceneFixture {
protected:
    // Has to return void, because a gtest ASSERT leaves its function with a plain return.
    void OpenTitle() {
        LoadScene("MainMenu");
        canvas = engine::World::Instance().Find("TitleCanvas");
        ASSERT_NE(canvas, nullptr);
    }
    // The mean of the four corners is the centre whatever order they come in.
    engine::Vec2 CentreOf(GameObject* widget) {
        engine::Vec2 corners[4];
        engine::RectTransform::Of(widget)->GetScreenCorners(corners);
        return (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
    }
    void ClickOn(GameObject* widget) {
        E().Input().Injector().Click(CentreOf(widget));
        // Steps until the injector has delivered the click, but at most four frames so that a
        // stuck queue can't hang the test. One more frame then runs before the caller checks
        // results.
        for (int i = 0; i < 4 && !E().Input().Injector().Idle(); ++i) Step();
        Step();
    }
    // The newest row of link buttons on the title.
    GameObject* LastRow() {
        GameObject* row = nullptr;
        // There is no break, so the last living match wins. That matters when a test adds a row to
        // a title that came with its own.
        for (const auto& child : canvas->Children())
            if (child->IsAlive() && child->Name() == "LinkButtons") row = child.get();
        return row;
    }

    // Null until OpenTitle runs. After a Restart, OpenTitle has to run again before this is used.
    GameObject* canvas = nullptr;
};

// The title shows a button for each address the build was configured with and
// hides the others; the addresses it holds are exactly the configured ones.
TEST_F(SocialsButtonTest, TheTitleShowsOnlyTheConfiguredLinks) {
    OpenTitle();
    GameObject* row = LastRow();
    ASSERT_NE(row, nullptr);
    auto* socials = row->GetComponent<SocialsButton>();
    ASSERT_NE(socials, nullptr);
    LinkAddresses configured = LinkAddresses::Configured();
    EXPECT_EQ(socials->moreGamesUrl, configured.moreGames);
    EXPECT_EQ(socials->moreGamesUrlIOS, configured.moreGamesIOS);
    EXPECT_EQ(socials->discordUrl, configured.discord);
    EXPECT_EQ(socials->verdaluneDiscordUrl, configured.makerDiscord);
    EXPECT_EQ(socials->feedbackUrl, configured.feedback);
    const struct {
        const char* button;
        // Refers into the local configured, which must outlive the table.
        const std::string& url;
    } links[] = {{"MoreGames", configured.moreGames}, {"Community", configured.makerDiscord},
                 {"Feedback", configured.feedback}};
    for (const auto& link : links) {
        GameObject* button = row->FindChild(link.button);
        ASSERT_NE(button, nullptr) << link.button;
        // Compares with the address check itself, so the test holds for a build with all, some or
        // none of the addresses set.
        EXPECT_EQ(button->ActiveSelf(), engine::Application::IsWebAddress(link.url)) << link.button;
    }
}

// Each shown button opens its own address and says so in the log; hidden ones
// leave no gap in the row.
TEST_F(SocialsButtonTest, EachButtonOpensItsAddress) {
    struct Case {
        const char* name;
        LinkAddresses links;
        std::vector<std::string> shown;
    };
    // The first, fourth and fifth addresses decide which buttons show. The "only feedback" case
    // fills the third as well and still expects no Community button.
    const Case cases[] = {
        {"all three",
         {"https://store.example/dev", "https://other.example/dev", "https://chat.example/a", "https://chat.example/b",
          "https://forms.example/f"},
         {"MoreGames", "Community", "Feedback"}},
        {"only feedback", {"", "", "https://chat.example/a", "", "https://forms.example/f"}, {"Feedback"}},
        {"a non-web address stays hidden", {"ftp://store.example", "", "", "https://chat.example/b", ""},
         {"Community"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        OpenTitle();
        brindlecove::BuildLinkButtons(canvas, c.links);
        Step(2);
        GameObject* row = LastRow();
        ASSERT_NE(row, nullptr);
        std::vector<std::string> shown;
        float lastX = -1.0f;
        for (const auto& child : row->Children())
            if (child->ActiveSelf()) {
                shown.push_back(child->Name());
                float x = engine::RectTransform::Of(child.get())->AnchoredPosition().x;
                // The name is already pushed, so size 1 means the first shown button. Three
                // buttons sit at 48, 164 and 280, while Feedback alone moves up to 48.
                EXPECT_EQ(x, shown.size() == 1 ? 48.0f : lastX + 116.0f) << child->Name();
                lastX = x;
            }
        EXPECT_EQ(shown, c.shown);

        const struct {
            const char* button;
            std::string line;
            std::string url;
        } opens[] = {{"MoreGames", "Opening More Games URL: ", c.links.moreGames},
                     {"Community", "Opening Discord: ", c.links.makerDiscord},
                     {"Feedback", "Opening Feedback Form: ", c.links.feedback}};
        std::vector<std::string> expected;
        for (const auto& open : opens) {
            GameObject* button = row->FindChild(open.button);
            if (!button->ActiveSelf()) continue;
            ClickOn(button);
            EXPECT_TRUE(log.Contains(engine::LogLevel::Info, open.line + open.url)) << open.button;
            expected.push_back(open.url);
        }
        // Compares the whole list in click order, so a second opening of one address fails too. It
        // counts on Restart having emptied the list from the previous case.
        EXPECT_EQ(E().App().OpenedURLs(), expected);
    }
}

// The hover growth runs on real time: it completes while the game is paused.
TEST_F(SocialsButtonTest, AButtonGrowsUnderThePointerEvenWhilePaused) {
    OpenTitle();
    brindlecove::BuildLinkButtons(canvas, {"https://store.example/dev", "", "", "", ""});
    Step(2);
    GameObject* button = LastRow()->FindChild("MoreGames");
    auto* effect = button->GetComponent<SocialsButtonEffect>();
    ASSERT_NE(effect, nullptr);
    // At scale zero game time stands still, so growth driven by it would never reach the size
    // checked below.
    engine::Time::SetTimeScale(0.0f);
    E().Input().Injector().MovePointer(CentreOf(button));
    Step(2);
    StepSeconds(0.2);
    EXPECT_NEAR(button->LocalScale().x, effect->RestScale().x * 1.1f, 1e-4f);
    EXPECT_NEAR(button->LocalScale().y, effect->RestScale().y * 1.1f, 1e-4f);
    // A point near the screen's corner, off the button, so that it shrinks back.
    E().Input().Injector().MovePointer({1.0f, 1.0f});
    Step(2);
    StepSeconds(0.2);
    EXPECT_NEAR(button->LocalScale().x, effect->RestScale().x, 1e-4f);
    // The time scale is static and would carry over into later code. Only EXPECTs stand between
    // the zero and this line, so a failed check doesn't skip the reset.
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace
