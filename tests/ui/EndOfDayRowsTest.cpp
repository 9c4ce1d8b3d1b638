/*
 * Builds end-of-day rows in code, without the scene that normally holds them, and checks what they
 * show. SetUp makes one canvas, and the tests hang their rows on it. A row component gets its
 * labels and images wired by hand, is filled through Setup, and is then read back through those
 * same references. Setup leaves a row at alpha 0, so the texts and active flags can be checked at
 * once, while fades and scales need AnimateIn followed by stepped time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CaughtFish.h"
#include "engine/object/World.h"
#include "engine/text/Label.h"
#include "engine/text/TypewriterText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "tests/support/SceneFixture.h"
#include "ui/FishEntryUI.h"
#include "ui/FishMasteryRowUI.h"

namespace {

using engine::GameObject;

class EndOfDayRowsTest : public SceneFixture {
protected:
    // The base fixture is set up first, and the canvas that parents the rows is made after it.
    void SetUp() override {
        SceneFixture::SetUp();
        canvas = engine::Widgets::CreateCanvas("Canvas")->gameObject();
    }
    engine::Label* Text(const std::string& name, GameObject* parent) {
        return engine::Widgets::CreateLabel(name, parent, {0, 0}, {600, 40}, "");
    }
    // Returns a wired row on which Setup has not been called, so a test can look at its state
    // before any data arrives. The component is added before its references are set. The
    // perfect-catch label is a child of the container, so switching the container off hides the
    // label with it.
    FishEntryUI* Entry() {
        GameObject* row = engine::Widgets::CreateRect("Row", canvas, {0, 0}, {600, 60})->gameObject();
        auto* entry = row->AddComponent<FishEntryUI>();
        entry->fishText = engine::Ref<engine::Label>(Text("Fish", row));
        entry->dotAndMoneyText = engine::Ref<engine::Label>(Text("Money", row));
        GameObject* perfect = engine::Widgets::CreateRect("Perfect", row, {0, -30}, {600, 30})->gameObject();
        entry->perfectCatchContainer = engine::Ref<GameObject>(perfect);
        entry->perfectCatchMoneyText = engine::Ref<engine::Label>(Text("PerfectText", perfect));
        return entry;
    }
    GameObject* canvas = nullptr;
};

TEST_F(EndOfDayRowsTest, TheDotLeaderFillsWhatTheMoneyLeaves) {
    struct Case {
        std::string money;
        int width;
        std::string expected;
    };
    // The dots number the width minus the length of the money text, and a single space follows
    // them. "250 G" has 5 characters, so width 18 gives 13 dots; "1.23K G" has 7, so width 8 gives
    // one. The space is not counted in the width. Text longer than the width, such as the 21
    // characters in the last case, gets no dots and is not cut.
    const std::vector<Case> cases{
        {"250 G", 18, std::string(13, '.') + " 250 G"},
        {"1.23K G", 8, ". 1.23K G"},
        {"123456789012345678", 18, " 123456789012345678"},  // as long as the width: just the space
        {"1234567890123456789 G", 18, " 1234567890123456789 G"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.money);
        EXPECT_EQ(FishEntryUI::DotLeader(c.money, c.width), c.expected);
    }
}

TEST_F(EndOfDayRowsTest, AReceiptRowShowsItsPerfectLineOnlyForPerfectCatches) {
    FishEntryUI* plain = Entry();
    plain->Setup("2x Perch", "Common", 250, false, 0);
    EXPECT_EQ(plain->fishText->Text(), "> 2x Perch [Common]");
    // Thirteen dots before a 5-character amount, so Setup has to pad to a width of 18.
    EXPECT_EQ(plain->dotAndMoneyText->Text(), std::string(13, '.') + " 250 G");
    EXPECT_FALSE(plain->perfectCatchContainer->ActiveSelf());

    FishEntryUI* perfect = Entry();
    perfect->Setup("Pike", "Rare", 40, true, 10);
    EXPECT_TRUE(perfect->perfectCatchContainer->ActiveSelf());
    EXPECT_EQ(perfect->perfectCatchMoneyText->Text(), "Perfect catch (+10 G)");
}

TEST_F(EndOfDayRowsTest, AReceiptRowIsInvisibleUntilItAnimatesIn) {
    FishEntryUI* entry = Entry();
    ASSERT_NE(entry->Group(), nullptr);
    // Checked before Setup: a row that has just been added must not flash up with empty labels.
    EXPECT_EQ(entry->Group()->alpha, 0.0f);
    entry->Setup("Perch", "Common", 5, false, 0);
    // A full second passes to show that neither Setup nor time reveals the row; that is left to
    // AnimateIn.
    StepSeconds(1.0);
    EXPECT_EQ(entry->Group()->alpha, 0.0f);

    engine::Sequence in = entry->AnimateIn(0.25f);
    // No step lies between the call and this check, so AnimateIn itself has to apply the starting
    // scale.
    EXPECT_FLOAT_EQ(entry->gameObject()->LocalScale().x, 0.9f);
    // Half of the 0.25 s duration. The next step brings the total to 0.325 s, past the end, where
    // scale and alpha must have settled at 1.
    StepSeconds(0.125);
    EXPECT_GT(entry->gameObject()->LocalScale().x, 1.0f);  // the overshoot half
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(entry->Group()->alpha, 1.0f);
    EXPECT_FLOAT_EQ(entry->gameObject()->LocalScale().x, 1.0f);
    EXPECT_TRUE(in.IsActive()) << "kept for the caller after it completes";
    // The finished sequence stays active, so whoever holds the handle has to end it.
    in.Kill();
}

TEST_F(EndOfDayRowsTest, AMasteryRowShowsTheLevelChangeAndItsBadge) {
    GameObject* go = engine::Widgets::CreateRect("Mastery", canvas, {0, 0}, {600, 60})->gameObject();
    auto* row = go->AddComponent<FishMasteryRowUI>();
    row->mainText = engine::Ref<engine::Label>(Text("Main", go));
    engine::RectTransform* badgeRect = engine::Widgets::CreateRect("Badge", go, {0, 0}, {100, 40});
    row->levelUpSuperText = engine::Ref<engine::TypewriterText>(badgeRect->gameObject()->AddComponent<engine::TypewriterText>());
    row->xpBarImage = engine::Ref<engine::Image>(engine::Widgets::CreateImage("Bar", go, {0, 0}, {300, 10}, engine::Color::White()));
    row->rowCanvasGroup = engine::Ref<engine::CanvasGroup>(go->AddComponent<engine::CanvasGroup>());
    Fish species;
    species.speciesName = "Perch";
    RarityData data;
    CaughtFish fish(species, data);

    struct Case {
        int oldLevel, newLevel;
        std::string text;
        bool badge;
    };
    const std::vector<Case> cases{{3, 3, "Perch Lv 3", false}, {3, 5, "Perch Lv 3 -> 5", true}};
    // One row serves both cases, so the second Setup must replace the text and switch on a badge
    // that the first left off. It must also leave the alpha at 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        row->Setup(fish, c.oldLevel, c.newLevel, 0.4f);
        EXPECT_EQ(row->mainText->Text(), c.text);
        EXPECT_EQ(row->levelUpSuperText->gameObject()->ActiveSelf(), c.badge);
        EXPECT_FLOAT_EQ(row->xpBarImage->fillAmount, 0.4f);
        EXPECT_EQ(row->rowCanvasGroup->alpha, 0.0f);
    }
    // Read after the loop, when the row still holds the last case, the rise from 3 to 5.
    EXPECT_EQ(row->levelUpSuperText->Text(), "<c=rainbow><w> UP!");
    row->AnimateIn();
    StepSeconds(0.4);
    EXPECT_FLOAT_EQ(row->rowCanvasGroup->alpha, 1.0f);
}

}  // namespace
