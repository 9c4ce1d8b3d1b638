// The dialogue box as the hub builds it: clicks by state, voice blips, the
// close and the requests made during it, the pause menu's hold and the
// once-only tutorials.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/PersistentInterface.h"
#include "engine/input/InputState.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Screen.h"
#include "engine/text/Label.h"
#include "engine/text/TypewriterText.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "story/DialogueManager.h"
#include "story/DialogueSequence.h"
#include "tests/support/SceneFixture.h"
#include "ui/MenuUIManager.h"
#include "ui/PauseMenuManager.h"

namespace {

using State = DialogueManager::State;

DialogueSequenceSO Sequence(std::vector<std::string> texts, bool pause = true) {
    DialogueSequenceSO sequence;
    sequence.id = "test";
    sequence.pauseGame = pause;
    for (std::string& text : texts) {
        DialogueLine line;
        line.dialogueText = std::move(text);
        sequence.lines.push_back(std::move(line));
    }
    return sequence;
}

class DialogueBoxTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // A returning player, so the welcome tutorial stays out of the way.
        engine::Prefs::SetInt("IntroDialogueSeen", 1);
        LoadScene("MenuScene");
        box = DialogueManager::Instance();
        ASSERT_NE(box, nullptr) << "the hub builds its dialogue box";
        ends_ = DialogueManager::OnDialogueEnd.Add([this] { ++ends; });
    }
    void TearDown() override {
        DialogueManager::runningBotTimeScale = nullptr;
        ends_.Reset();
        SceneFixture::TearDown();
    }
    // A left click on the card, through the pointer.
    void Click() {
        E().Input().Injector().Click({engine::Screen::Width() * 0.5f, engine::Screen::Height() - 150.0f});
        for (int i = 0; i < 4 && !E().Input().Injector().Idle(); ++i) Step();
    }
    bool StepUntilState(State state, int frames = 600) {
        for (int i = 0; i < frames && box->CurrentState() != state; ++i) Step();
        return box->CurrentState() == state;
    }
    int Blips() const {
        int n = 0;
        for (const DialogueManager::TypingVoice& voice : box->TypingPool()) n += voice.plays;
        return n;
    }

    DialogueManager* box = nullptr;
    int ends = 0;

private:
    engine::Subscription ends_;
};

// What a click does depends on where the box is: ignored while it opens or
// closes, finishes a typing line, goes on from a finished one.
TEST_F(DialogueBoxTest, AClickDoesWhatTheBoxStateAllows) {
    struct Case {
        const char* name;
        State before;
        State after;
        int lineAfter;
        int endsAfter;
    };
    const std::vector<Case> cases{
        {"opening: ignored", State::Opening, State::Opening, 0, 0},
        {"typing: the line completes", State::Typing, State::Complete, 0, 0},
        {"complete: the next line", State::Complete, State::Typing, 1, 0},
        {"last line complete: the close begins", State::Complete, State::Closing, 2, 1},
        {"closing: ignored", State::Closing, State::Closing, 2, 1},
    };
    DialogueSequenceSO sequence = Sequence({"A first line that takes a while to type.", "A second, just as long a line."});
    ASSERT_TRUE(box->ShowDialogue(&sequence));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(StepUntilState(c.before));
        if (c.before == State::Typing) {
            EXPECT_EQ(box->backgroundCanvasGroup->Alpha(), 1.0f) << "the backdrop has faded in";
        }
        Click();
        Step();
        EXPECT_EQ(box->CurrentState(), c.after);
        EXPECT_EQ(box->CurrentLineIndex(), c.lineAfter);
        EXPECT_EQ(ends, c.endsAfter);
    }
    ASSERT_TRUE(StepUntilState(State::Closed, 200));
    EXPECT_EQ(ends, 1) << "one end per dialogue";
}

// A line blips on every N-th printed letter of its voice; a click that
// finishes the line prints the rest silently.
TEST_F(DialogueBoxTest, BlipsComeEveryNLetters) {
    struct Case {
        int every;
        int blips;  // for a ten-letter line typed out in full
    };
    for (Case c : {Case{0, 0}, Case{1, 10}, Case{2, 5}, Case{3, 3}}) {
        SCOPED_TRACE(c.every);
        auto voice = std::make_shared<CharacterVoiceProfile>();
        voice->playSoundEveryNLetters = c.every;
        voice->typingSounds = {"Voice_Angler"};
        DialogueSequenceSO sequence = Sequence({"abcdefghij"});
        sequence.lines[0].voiceProfile = voice;
        int before = Blips();
        ASSERT_TRUE(box->ShowDialogue(&sequence));
        ASSERT_TRUE(StepUntilState(State::Complete));
        EXPECT_EQ(Blips() - before, c.blips);
        box->AdvanceDialogue();
        ASSERT_TRUE(StepUntilState(State::Closed, 200));
    }
    // Consecutive blips take turns on the pool's voices.
    const auto& pool = box->TypingPool();
    ASSERT_EQ(pool.size(), 4u);
    for (const DialogueManager::TypingVoice& voice : pool) EXPECT_GT(voice.plays, 0) << voice.name;

    DialogueSequenceSO longLine = Sequence({"A long line that a click finishes early on."});
    ASSERT_TRUE(box->ShowDialogue(&longLine));
    ASSERT_TRUE(StepUntilState(State::Typing));
    Step(3);
    Click();
    int afterClick = Blips();
    StepSeconds(1.0);
    EXPECT_EQ(Blips(), afterClick) << "the letters a click brings print without a voice";
}

// A request while a dialogue is on screen is refused; one made while the box
// closes is kept and shown once the box has gone, and each dialogue ends once.
TEST_F(DialogueBoxTest, ARequestDuringTheCloseIsShownAfterIt) {
    DialogueSequenceSO first = Sequence({"First."});
    DialogueSequenceSO second = Sequence({"Second."});
    ASSERT_TRUE(box->ShowDialogue(&first));
    EXPECT_FALSE(box->ShowDialogue(&second)) << "refused while the first shows";
    ASSERT_TRUE(StepUntilState(State::Complete));
    box->AdvanceDialogue();
    ASSERT_EQ(box->CurrentState(), State::Closing);
    EXPECT_TRUE(box->ShowDialogue(&second));
    EXPECT_EQ(box->PendingCount(), 1u);
    ASSERT_TRUE(StepUntilState(State::Typing, 200));
    EXPECT_EQ(box->CurrentSequence(), &second);
    EXPECT_EQ(ends, 1);
    ASSERT_TRUE(StepUntilState(State::Complete));
    box->AdvanceDialogue();
    ASSERT_TRUE(StepUntilState(State::Closed, 200));
    EXPECT_EQ(ends, 2);
}

// A pausing dialogue holds the time scale at 0 and gives back the one in force
// before it (not a blanket 1); a non-pausing one leaves the scale alone. The
// pause menu over the box freezes its typing and gives it back.
TEST_F(DialogueBoxTest, TheTimeScaleComesBackAsItWas) {
    for (bool pause : {true, false}) {
        SCOPED_TRACE(pause);
        engine::Time::SetTimeScale(0.5f);
        DialogueSequenceSO sequence = Sequence({"Hold still."}, pause);
        ASSERT_TRUE(box->ShowDialogue(&sequence));
        EXPECT_EQ(engine::Time::TimeScale(), pause ? 0.0f : 0.5f);
        ASSERT_TRUE(StepUntilState(State::Complete));
        box->AdvanceDialogue();
        EXPECT_EQ(engine::Time::TimeScale(), 0.5f);
        ASSERT_TRUE(StepUntilState(State::Closed, 200));
        EXPECT_EQ(engine::Time::TimeScale(), 0.5f);
    }
    engine::Time::SetTimeScale(1.0f);

    brindlecove::EnsurePersistentInterface();
    PauseMenuManager* menu = PauseMenuManager::Instance();
    ASSERT_NE(menu, nullptr);
    DialogueSequenceSO sequence = Sequence({"The menu opens while the box does."});
    ASSERT_TRUE(box->ShowDialogue(&sequence));
    menu->PauseGame();
    StepSeconds(1.5);
    EXPECT_FALSE(box->dialogueSuperText->IsPrinting()) << "typing waits for the menu to close";
    EXPECT_EQ(box->dialogueSuperText->VisibleCount(), 0);
    menu->ResumeGame();
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "the menu gives back the dialogue's pause";
    Step(3);
    EXPECT_TRUE(box->dialogueSuperText->IsPrinting());
    ASSERT_TRUE(StepUntilState(State::Complete));
    box->AdvanceDialogue();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

// A tutorial shows once per save; one turned away by an open dialogue is not
// marked, so it comes back; with the simulation bot nothing shows and the key is marked.
TEST_F(DialogueBoxTest, TutorialsShowOnceAndOnlyWhenShown) {
    DialogueSequenceSO tutorial = Sequence({"How this screen works."});
    DialogueSequenceSO other = Sequence({"Someone else talking."});

    ASSERT_TRUE(box->ShowDialogue(&other));
    box->ShowTutorialOnce("TestTutorSeen", &tutorial);
    EXPECT_EQ(engine::Prefs::GetInt("TestTutorSeen", 0), 0) << "refused, so offered again later";
    EXPECT_EQ(box->CurrentSequence(), &other);
    ASSERT_TRUE(StepUntilState(State::Complete));
    box->AdvanceDialogue();
    ASSERT_TRUE(StepUntilState(State::Closed, 200));

    box->ShowTutorialOnce("TestTutorSeen", &tutorial);
    EXPECT_EQ(box->CurrentSequence(), &tutorial);
    EXPECT_EQ(engine::Prefs::GetInt("TestTutorSeen", 0), 1);
    ASSERT_TRUE(StepUntilState(State::Complete));
    box->AdvanceDialogue();
    ASSERT_TRUE(StepUntilState(State::Closed, 200));
    box->ShowTutorialOnce("TestTutorSeen", &tutorial);
    EXPECT_EQ(box->CurrentState(), State::Closed) << "seen already";

    DialogueManager::runningBotTimeScale = [] { return std::optional<float>(20.0f); };
    int endsBefore = ends;
    box->ShowTutorialOnce("BotTutorSeen", &tutorial);
    EXPECT_EQ(box->CurrentState(), State::Closed);
    EXPECT_EQ(engine::Prefs::GetInt("BotTutorSeen", 0), 1);
    EXPECT_TRUE(box->ShowDialogue(&other));
    EXPECT_EQ(box->CurrentState(), State::Closed);
    EXPECT_EQ(ends, endsBefore + 1) << "a skipped dialogue ends at once";
}

// The hub teaches itself: the welcome dialogue opens on a new player's first
// visit, typed by its speaker, and never again.
class HubTutorialTest : public SceneFixture {};

TEST_F(HubTutorialTest, TheFirstVisitShowsTheWelcomeOnce) {
    LoadScene("MenuScene");
    DialogueManager* box = DialogueManager::Instance();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isCutsceneActive);
    StepSeconds(0.5);
    EXPECT_FALSE(box->isCutsceneActive) << "the welcome waits 0.8 s";
    StepSeconds(1.5);
    ASSERT_TRUE(box->isCutsceneActive);
    ASSERT_NE(box->CurrentSequence(), nullptr);
    EXPECT_EQ(box->CurrentSequence()->id, "IntroTutorial");
    EXPECT_EQ(box->nameText->Text(), "The Old Angler");
    EXPECT_EQ(engine::Prefs::GetInt("IntroDialogueSeen", 0), 1);

    LoadScene("MenuScene");
    StepSeconds(2.0);
    EXPECT_FALSE(DialogueManager::Instance()->isCutsceneActive) << "seen on the first visit";
}

}  // namespace
