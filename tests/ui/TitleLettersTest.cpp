#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputState.h"
#include "engine/object/World.h"
#include "engine/text/Label.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/SceneFixture.h"
#include "ui/TitleGroupUI.h"
#include "ui/TitleLetterUI.h"

namespace {

using engine::Ref;

// The title scene's name, a letter per element, as the game builds it.
class TitleLettersTest : public SceneFixture {
protected:
    void OpenTitle() {
        LoadScene("MainMenu");
        group = engine::World::Instance().FindObjectOfType<TitleGroupUI>();
        ASSERT_NE(group, nullptr);
        for (const Ref<TitleLetterUI>& l : group->letters) letters.push_back(l.Get());
    }
    static float Rise(const TitleLetterUI* letter) {
        return engine::RectTransform::Of(letter->gameObject())->AnchoredPosition().y - letter->RestPosition().y;
    }
    engine::Vec2 CentreOf(const TitleLetterUI* letter) {
        engine::Vec2 corners[4];
        engine::RectTransform::Of(letter->gameObject())->GetScreenCorners(corners);
        return (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
    }
    // Steps until `seconds` of game time have passed since `since`.
    void StepTo(double since, double seconds) {
        while (E().TimeData().time - since < seconds - 1e-6) Step();
    }
    bool AnyWaveRunning() const {
        for (const TitleLetterUI* l : letters)
            if (l->IsWaveRunning()) return true;
        return false;
    }

    TitleGroupUI* group = nullptr;
    std::vector<TitleLetterUI*> letters;
};

TEST_F(TitleLettersTest, TheTitleSpellsTheGamesNameOneLetterEach) {
    OpenTitle();
    std::string spelled;
    float lastX = -1e9f;
    for (TitleLetterUI* letter : letters) {
        spelled += letter->gameObject()->GetComponent<engine::Label>()->Text();
        EXPECT_EQ(letter->Group(), group);
        float x = CentreOf(letter).x;
        EXPECT_GT(x, lastX);
        lastX = x;
    }
    EXPECT_EQ(spelled, "Brindlecove");
    // The authoring aid finds the same letters in the same order.
    std::vector<Ref<TitleLetterUI>> authored = group->letters;
    group->letters.clear();
    group->AutoFindChildrenLetters();
    EXPECT_EQ(group->letters, authored);
}

// Letter i leaves its rest position i steps of 0.05 s after the wave starts,
// counting empty slots, and the whole wave lasts the last delay + 0.4 s.
TEST_F(TitleLettersTest, TheWaveDelaysCountListPositionsEmptySlotsIncluded) {
    struct Case {
        const char* name;
        int letters;
        int emptySlot;  // -1: none
        double ends;
    };
    const Case cases[] = {
        {"eight letters", 8, -1, 0.75},
        {"eight letters and an empty third slot", 8, 2, 0.80},
        {"the whole title", 11, -1, 0.90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        letters.clear();
        OpenTitle();
        StepSeconds(1.5);  // the opening wave
        ASSERT_FALSE(AnyWaveRunning());
        letters.resize(static_cast<std::size_t>(c.letters));
        group->letters.assign(letters.begin(), letters.end());
        if (c.emptySlot >= 0) group->letters.insert(group->letters.begin() + c.emptySlot, Ref<TitleLetterUI>());

        double start = E().TimeData().time;
        group->TriggerGroupEffect();
        std::vector<double> leftRest(letters.size(), -1.0);
        double ended = -1.0;
        while (E().TimeData().time - start < c.ends + 0.2) {
            Step();
            double t = E().TimeData().time - start;
            for (std::size_t i = 0; i < letters.size(); ++i)
                if (leftRest[i] < 0 && Rise(letters[i]) > 0.01f) leftRest[i] = t;
            if (ended < 0 && !AnyWaveRunning()) ended = t;
        }
        for (std::size_t i = 0; i < letters.size(); ++i) {
            int slot = static_cast<int>(i) + (c.emptySlot >= 0 && static_cast<int>(i) >= c.emptySlot ? 1 : 0);
            EXPECT_NEAR(leftRest[i], 0.05 * slot, 1.5 / 60.0) << "letter " << i;
            EXPECT_FLOAT_EQ(Rise(letters[i]), 0.0f) << "letter " << i;
        }
        EXPECT_NEAR(ended, c.ends, 1.5 / 60.0);
    }
}

// While a wave runs the pointer is ignored; afterwards a letter rises under it
// and settles again when it leaves.
TEST_F(TitleLettersTest, HoverWaitsForTheWaveToEnd) {
    OpenTitle();
    TitleLetterUI* letter = letters[3];
    double start = E().TimeData().time;
    group->TriggerGroupEffect();
    E().Input().Injector().MovePointer(CentreOf(letter));
    // The fourth letter waits 0.15 s for its turn: the hover must not lift it.
    StepTo(start, 0.12);
    EXPECT_FLOAT_EQ(Rise(letter), 0.0f);
    StepTo(start, 1.2);
    ASSERT_FALSE(letter->IsWaveRunning());
    EXPECT_FLOAT_EQ(Rise(letter), 0.0f);  // entered during the wave: no late rise

    E().Input().Injector().MovePointer({1.0f, 1.0f});
    Step(2);
    E().Input().Injector().MovePointer(CentreOf(letter));
    Step(2);
    double entered = E().TimeData().time;
    StepTo(entered, 0.3);
    EXPECT_NEAR(Rise(letter), letter->hoverRiseAmount, 1e-3f);
    EXPECT_FLOAT_EQ(Rise(letters[4]), 0.0f);

    E().Input().Injector().MovePointer({1.0f, 1.0f});
    Step(2);
    StepTo(E().TimeData().time, 0.3);
    EXPECT_NEAR(Rise(letter), 0.0f, 1e-3f);
}

// A press during a wave starts it over: every letter back at rest at once, the
// first one leading again, the wave ending a full length after the press.
TEST_F(TitleLettersTest, PressingALetterRestartsTheWaveFromTheFirstLetter) {
    OpenTitle();
    double start = E().TimeData().time;
    group->TriggerGroupEffect();
    StepTo(start, 0.3);
    ASSERT_GT(Rise(letters[2]), 1.0f);
    E().Input().Injector().Click(CentreOf(letters[6]));
    std::vector<float> risen;
    double pressed = -1.0;
    for (int i = 0; i < 6 && pressed < 0; ++i) {
        Step();
        // The press lands on some frame; at that frame every letter but the
        // first few starts from rest again.
        if (Rise(letters[2]) == 0.0f) pressed = E().TimeData().time;
    }
    ASSERT_GT(pressed, 0.0);
    for (std::size_t i = 2; i < letters.size(); ++i) EXPECT_FLOAT_EQ(Rise(letters[i]), 0.0f) << i;
    EXPECT_TRUE(letters.front()->IsWaveRunning());
    EXPECT_TRUE(letters.back()->IsWaveRunning());
    StepTo(pressed, 0.85);
    EXPECT_TRUE(AnyWaveRunning());
    StepTo(pressed, 0.95);
    EXPECT_FALSE(AnyWaveRunning());
}

// A letter put away in the middle of a wave comes back at rest and answers
// the pointer again, instead of hanging in the air with its hover locked.
TEST_F(TitleLettersTest, ALetterPutAwayMidWaveComesBackAtRest) {
    OpenTitle();
    TitleLetterUI* letter = letters[1];
    double start = E().TimeData().time;
    group->TriggerGroupEffect();
    StepTo(start, 0.2);
    ASSERT_GT(Rise(letter), 1.0f);
    letter->gameObject()->SetActive(false);
    StepTo(start, 1.5);
    letter->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(Rise(letter), 0.0f);
    EXPECT_FALSE(letter->IsWaveRunning());
    E().Input().Injector().MovePointer(CentreOf(letter));
    Step(2);
    StepTo(E().TimeData().time, 0.3);
    EXPECT_NEAR(Rise(letter), letter->hoverRiseAmount, 1e-3f);
}

}  // namespace
