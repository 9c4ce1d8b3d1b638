// The fishing HUD's readouts, casts counter and day's catch strip, with the
// shared tooltip the strip's slots fill, as the real fishing scene wires them.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/fishing/CatchStripBuilder.h"
#include "core/CaughtFish.h"
#include "core/FishRarity.h"
#include "core/GameManager.h"
#include "core/Inventory.h"
#include "core/PlayerManager.h"
#include "core/PlayerStats.h"
#include "core/ZoneData.h"
#include "engine/input/InputState.h"
#include "engine/object/World.h"
#include "engine/text/Label.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "fishing/CastsLeftUI.h"
#include "fishing/FishingManager.h"
#include "presentation/ArtLookup.h"
#include "tests/fishing/FishingSceneTest.h"
#include <nlohmann/json.hpp>
#include "ui/InventorySlotHover.h"
#include "ui/InventoryUI.h"
#include "ui/SimpleTooltip.h"
#include "ui/SimpleTooltipTrigger.h"

namespace {

using R = FishRarity;

// Checks the casts counter, the catch strip and the shared tooltip by reading their positions,
// scales, colours and texts after set amounts of game time. Fish go in through the day's inventory
// and cast counts through the day's change event or a real click, and the widgets have to follow.
// Counter and strip slide in when the scene starts, so a test either samples at times counted from
// that start or waits the slide out first. Two smaller fixtures cover a counter without a day and
// a content pack with changed words. Colours match within 0.01 a channel, with alpha left out.
bool Near(engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f && std::abs(a.b - b.b) < 0.01f;
}

// Opens the scene for each test and looks up the widgets once. The pointers belong to the scene,
// so they hold only until it is closed or loaded again.
class FishingHudTest : public FishingSceneTest {
protected:
    void SetUp() override {
        FishingSceneTest::SetUp();
        OpenFishing();
        // Slide-in tests step to times measured from here, so it has to be read straight after the
        // scene opens, before any further frame.
        startedAt_ = engine::Time::TimeSinceStart();
        engine::World& world = engine::World::Instance();
        counter = world.FindObjectOfType<CastsLeftUI>();
        strip = world.FindObjectOfType<InventoryUI>();
        tooltip = SimpleTooltip::Instance();
        inventory = fishing->inventory.Get();
        ASSERT_TRUE(counter) << "the scene has no casts counter";
        ASSERT_TRUE(strip) << "the scene has no catch strip";
        ASSERT_TRUE(tooltip) << "the scene has no shared tooltip";
        ASSERT_TRUE(inventory);
        // The slot helpers index without a check, and the tests loop up to this constant, so a
        // strip of another length must stop the test here.
        ASSERT_EQ(strip->inventorySlots.size(), static_cast<std::size_t>(brindlecove::kCatchStripSlots));
        // Entries without a species are skipped, so Catch can dereference what it picks.
        for (const FishEncounterData& entry : GameManager::Instance()->currentZone->possibleCatches)
            if (entry.fishSpecies) species.push_back(entry.fishSpecies);
        // Two species are the least that make Catch(0) and Catch(1) different fish.
        ASSERT_GE(species.size(), 2u);
    }
    void TearDown() override {
        // The scale is global, so normal time is put back before the base fixture closes the
        // scene.
        engine::Time::SetTimeScale(1.0f);
        FishingSceneTest::TearDown();
    }

    // Wraps the index, so with 3 species a request for 4 gives species 1. If the species lacks the
    // rarity asked for, its first available one is used, so read the rarity from the returned fish
    // and not from the argument.
    CaughtFish Catch(std::size_t which, R rarity, bool perfect = false) const {
        Fish& fish = *species[which % species.size()];
        const RarityData* data = fish.GetRarityData(rarity);
        CaughtFish caught(fish, data ? *data : fish.availableRarities.front());
        caught.isPerfectCatch = perfect;
        return caught;
    }
    // Builds the expected text as the localized name with the rarity in brackets. It uses the
    // fish's own rarity data, so it stays right when Catch has fallen back to another rarity.
    static std::string TooltipOf(const CaughtFish& fish) {
        return fish.fish->LocalizedName() + " (" + FishRarityExtensions::GetLocalizedText(fish.rarityData.rarity) + ")";
    }
    SimpleTooltipTrigger* Slot(int i) const { return strip->inventorySlots[static_cast<std::size_t>(i)].Get(); }
    engine::RectTransform* SlotRect(int i) const { return engine::RectTransform::Of(Slot(i)->gameObject()); }
    engine::Image* Icon(int i) const { return strip->slotIcons[static_cast<std::size_t>(i)].Get(); }
    engine::RectTransform* Container() const { return engine::RectTransform::Of(counter->castsContainer.Get()); }
    engine::GameObject* Box() const { return tooltip->gameObject(); }
    // Being active is not enough: the fade-in must be finished too. Tests that only ask whether
    // the tooltip has been opened or closed look at the box itself.
    bool TooltipUp() const { return Box()->ActiveInHierarchy() && tooltip->canvasGroup->alpha > 0.99f; }
    // The frame after the move lets the scene see the new pointer position before anything is
    // checked.
    void PointAt(engine::Vec2 screen) {
        E().Input().Injector().MovePointer(screen);
        Step();
    }
    // Waits out both slide-ins of the scene's start.
    void SettleIn() { StepSeconds(1.6); }

    CastsLeftUI* counter = nullptr;
    InventoryUI* strip = nullptr;
    SimpleTooltip* tooltip = nullptr;
    Inventory* inventory = nullptr;
    std::vector<Fish*> species;
    double startedAt_ = 0.0;  // the scene's first frame
};

// Sends pairs of values through the day's change event, so no energy is spent and values no real
// day would reach can be tried. Only a fall punches and shakes; the warning colour depends on the
// new value alone and covers 0 to 3.
TEST_F(FishingHudTest, TheCounterPunchesShakesAndWarnsOnlyAsTheCastsFall) {
    SettleIn();
    struct Case {
        const char* name;
        int from, to, max;
        bool punch;
        bool warning;
        float fill;
    };
    const Case cases[] = {
        {"a cast spent into the warning, 4 -> 3", 4, 3, 11, true, true, 3.0f / 11.0f},
        {"the last cast, 1 -> 0", 1, 0, 11, true, true, 0.0f},
        {"a cast spent above the threshold, 6 -> 5", 6, 5, 11, true, false, 5.0f / 11.0f},
        {"casts raised out of the warning, 2 -> 8", 2, 8, 11, false, false, 8.0f / 11.0f},
        {"casts raised inside the warning, 1 -> 3", 1, 3, 11, false, true, 3.0f / 11.0f},
        {"the same value again, 5 -> 5", 5, 5, 11, false, false, 5.0f / 11.0f},
        // An allowance of none must not divide: the rod shows empty.
        {"an allowance of none, 1 -> 0 of 0", 1, 0, 0, true, true, 0.0f},
        {"below nothing is no warning, 1 -> -1", 1, -1, 11, true, false, 0.0f},
    };
    engine::GameObject* number = counter->currentCastsText->gameObject();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sets the starting value first and gives its own animation 0.6 s to end, so that the rest
        // position and the peaks measured next belong to the second change alone.
        day->OnCastsChanged.Invoke(c.from, c.max);
        StepSeconds(0.6);
        engine::Vec2 home = Container()->AnchoredPosition();
        day->OnCastsChanged.Invoke(c.to, c.max);
        float punch = 0.0f, shake = 0.0f;
        // The punch and shake swing out and come back within these 30 frames, so the largest
        // distance from rest is kept; the values at the end would show nothing.
        for (int frame = 0; frame < 30; ++frame) {
            Step();
            punch = std::max(punch, std::abs(number->LocalScale().x - 1.0f));
            shake = std::max(shake, std::abs(Container()->AnchoredPosition().x - home.x));
            EXPECT_NEAR(Container()->AnchoredPosition().y, home.y, 1e-3f) << "the shake is horizontal";
        }
        // A peak has to pass 0.05 of scale or 1 unit of travel to count, which keeps rounding from
        // passing as movement.
        EXPECT_EQ(punch > 0.05f, c.punch) << "punch " << punch;
        EXPECT_EQ(shake > 1.0f, c.punch) << "shake " << shake;
        EXPECT_NEAR(number->LocalScale().x, 1.0f, 1e-3f) << "the punch ends at rest";
        EXPECT_NEAR(Container()->AnchoredPosition().x, home.x, 1e-3f) << "the shake ends at rest";
        EXPECT_TRUE(Near(counter->currentCastsText->color, c.warning ? counter->lowCastsColor : counter->DefaultColor()));
        EXPECT_EQ(counter->currentCastsText->Text(), std::to_string(c.to));
        EXPECT_EQ(counter->maxCastsText->Text(), std::to_string(c.max));
        // The fill is the new value over the allowance, 3 of 11 giving about 0.27. It is held at 0
        // for a count of -1 and for an allowance of 0.
        EXPECT_NEAR(counter->rodFillImage->fillAmount, c.fill, 1e-5f);
    }
}

TEST_F(FishingHudTest, TheCounterSlidesInFromAboveAndShowsTheDaysAllowance) {
    // The scene's first frame has run: the counter waits 0.2 s, then slides down 100 units in 0.5 s.
    std::vector<float> heights;
    // The first two times fall inside the 0.2 s wait, the third 0.25 s into the slide, and the
    // last just after its end at 0.7 s.
    for (double until : {0.1, 0.18, 0.45, 0.75}) {
        StepSeconds(until - engine::Time::TimeSinceStart() + startedAt_);
        heights.push_back(Container()->AnchoredPosition().y);
    }
    // The last sample serves as the rest position, so the earlier heights are checked as distances
    // from it and the layout can move without breaking the test.
    float home = heights.back();
    EXPECT_NEAR(heights[0] - home, 100.0f, 1e-3f) << "still waiting";
    EXPECT_NEAR(heights[1] - home, 100.0f, 1e-3f) << "still waiting";
    EXPECT_LT(heights[2] - home, 99.0f) << "on its way";
    EXPECT_EQ(counter->currentCastsText->Text(), std::to_string(day->currentEnergy));
    EXPECT_EQ(counter->maxCastsText->Text(), std::to_string(stats->MaxEnergy()));
    EXPECT_FLOAT_EQ(counter->rodFillImage->fillAmount, 1.0f);
    EXPECT_TRUE(Near(counter->currentCastsText->color, counter->DefaultColor()));
}

// Goes through a real click instead of the event, to show that spending energy on a cast reaches
// the counter.
TEST_F(FishingHudTest, ACastFromTheWaterPunchesTheCounter) {
    SettleIn();
    int before = day->currentEnergy;
    engine::GameObject* number = counter->currentCastsText->gameObject();
    ClickTile(TileAt(6, 3));
    ASSERT_EQ(day->currentEnergy, before - 1);
    // Looks at one moment early in the punch and not at its peak, hence a smaller threshold than
    // in the test of the peaks.
    EXPECT_GT(std::abs(number->LocalScale().x - 1.0f), 0.01f);
    EXPECT_EQ(counter->currentCastsText->Text(), std::to_string(before - 1));
}

// All slots appear together after the wait but set off one after another: slot 9 starts at 0.2 + 9
// * 0.07 = 0.83 s. Lifting is switched on for all of them at once, when the slide-in as a whole is
// over.
TEST_F(FishingHudTest, TheStripSlidesInSlotBySlotAndLiftsOnlyOnceItHasArrived) {
    // 0.2 s wait, ten slots 0.07 s apart, 0.5 s for the last to arrive: 1.4 s in all.
    struct Checkpoint {
        double at;
        bool shown;
        bool lift;
    };
    const Checkpoint checkpoints[] = {{0.15, false, false}, {0.3, true, false}, {1.35, true, false}, {1.45, true, true}};
    std::vector<engine::Vec2> homes;
    // Read before the slots are shown, while they still sit at their layout positions; the
    // slide-in has to bring them back exactly there.
    for (int i = 0; i < brindlecove::kCatchStripSlots; ++i) homes.push_back(SlotRect(i)->AnchoredPosition());
    for (const Checkpoint& c : checkpoints) {
        SCOPED_TRACE(c.at);
        // Steps only the time still missing to the checkpoint, so the times must be listed in
        // rising order.
        StepSeconds(c.at - engine::Time::TimeSinceStart() + startedAt_);
        for (int i = 0; i < brindlecove::kCatchStripSlots; ++i) {
            EXPECT_EQ(Slot(i)->gameObject()->ActiveSelf(), c.shown) << i;
            auto* hover = Slot(i)->gameObject()->GetComponent<InventorySlotHover>();
            ASSERT_TRUE(hover);
            EXPECT_EQ(hover->Enabled(), c.lift) << i;
        }
        // At 0.3 s slot 0 has been moving for 0.1 s, while slot 9 has over half a second left to
        // wait at the starting offset.
        if (c.at == 0.3) {
            EXPECT_GT(SlotRect(0)->AnchoredPosition().y, strip->slideInStartYOffset) << "the first slot is on its way";
            EXPECT_FLOAT_EQ(SlotRect(9)->AnchoredPosition().y, strip->slideInStartYOffset) << "the last waits its turn";
        }
    }
    for (int i = 0; i < brindlecove::kCatchStripSlots; ++i) {
        EXPECT_NEAR(SlotRect(i)->AnchoredPosition().x, homes[i].x, 1e-3f) << i;
        EXPECT_NEAR(SlotRect(i)->AnchoredPosition().y, homes[i].y, 1e-3f) << i;
    }
}

TEST_F(FishingHudTest, SlotsFillInOrderAndTheEleventhFishIsLeftOff) {
    SettleIn();
    for (int i = 0; i < brindlecove::kCatchStripSlots; ++i) {
        EXPECT_FALSE(Icon(i)->Enabled()) << i;
        // The trigger of an empty slot is switched off, which is what keeps the tooltip from
        // opening on it.
        EXPECT_FALSE(Slot(i)->Enabled()) << i;
    }
    std::vector<CaughtFish> landed;
    const R rarities[] = {R::Common, R::Uncommon, R::Rare};
    // The <= is deliberate: it lands one fish more than there are slots.
    for (int i = 0; i <= brindlecove::kCatchStripSlots; ++i) {
        landed.push_back(Catch(static_cast<std::size_t>(i), rarities[i % 3]));
        inventory->AddFish(landed.back());
    }
    for (int i = 0; i < brindlecove::kCatchStripSlots; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Icon(i)->Enabled());
        EXPECT_EQ(Icon(i)->sprite.texture, FindArt(landed[static_cast<std::size_t>(i)].artwork).texture);
        EXPECT_TRUE(Slot(i)->Enabled());
        EXPECT_EQ(Slot(i)->tooltipText, TooltipOf(landed[static_cast<std::size_t>(i)]));
    }
    // A full strip reports the slot count itself, one past the last valid index, so check the
    // value before using it as an index.
    EXPECT_EQ(strip->NextFreeSlot(), brindlecove::kCatchStripSlots);
    EXPECT_EQ(inventory->caughtFish.size(), landed.size()) << "the eleventh is still part of the day's catch";
}

// The new day empties the inventory but not the strip. The strip has to keep its own place: the
// next fish is the inventory's first, yet it belongs in slot 4, after the four from the day
// before.
TEST_F(FishingHudTest, ANextDayKeepsTheStripAndFillsOnFromTheFirstFreeSlot) {
    SettleIn();
    for (std::size_t i = 0; i < 4; ++i) inventory->AddFish(Catch(i, R::Common));
    day->StartNewDay();
    ASSERT_TRUE(inventory->caughtFish.empty());
    CaughtFish next = Catch(1, R::Rare);
    inventory->AddFish(next);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(Icon(i)->Enabled()) << i;
    EXPECT_FALSE(Icon(5)->Enabled());
    EXPECT_EQ(Slot(4)->tooltipText, TooltipOf(next));
    EXPECT_EQ(strip->NextFreeSlot(), 5);
}

// Slots are reused after a clear, so a plain catch has to switch the header off again and not just
// leave it untouched.
TEST_F(FishingHudTest, APerfectCatchHeadsItsTooltipUntilTheStripIsCleared) {
    SettleIn();
    inventory->AddFish(Catch(0, R::Rare, /*perfect=*/true));
    EXPECT_TRUE(Slot(0)->showHeaderText);
    EXPECT_EQ(Slot(0)->headerText, "Perfect catch");
    strip->ClearDisplay();
    for (int i = 0; i < brindlecove::kCatchStripSlots; ++i) {
        EXPECT_FALSE(Icon(i)->Enabled()) << i;
        EXPECT_FALSE(Slot(i)->Enabled()) << i;
        // The text is emptied as well as the trigger switched off, so no old name is left in a
        // cleared slot.
        EXPECT_TRUE(Slot(i)->tooltipText.empty()) << i;
    }
    inventory->AddFish(Catch(1, R::Common));
    EXPECT_FALSE(Slot(0)->showHeaderText) << "a plain catch in the perfect catch's old slot";
}

TEST_F(FishingHudTest, HoveringAFilledSlotLiftsItAndNamesItsFishBesideIt) {
    SettleIn();
    CaughtFish perfect = Catch(0, R::Uncommon, /*perfect=*/true);
    inventory->AddFish(perfect);
    engine::RectTransform* slot = SlotRect(0);
    engine::Vec2 home = slot->AnchoredPosition();
    // Taken before the pointer arrives. The lift moves the slot, and both the tooltip's place and
    // the later return to the slot are measured from where it rested.
    engine::Rect slotOnScreen = slot->ScreenRect();

    PointAt(slotOnScreen.Center());
    StepSeconds(0.35);
    // 0.35 s is enough for both the lift of 15 units and the tooltip's fade-in to finish.
    EXPECT_NEAR(slot->AnchoredPosition().y, home.y + 15.0f, 1e-3f);
    ASSERT_TRUE(TooltipUp());
    EXPECT_NEAR(Box()->LocalRotation(), 0.0f, 1e-3f);
    EXPECT_EQ(tooltip->tooltipText->Text(), TooltipOf(perfect));
    EXPECT_TRUE(tooltip->headerText->gameObject()->ActiveSelf());
    EXPECT_EQ(tooltip->headerText->Text(), "Perfect catch");
    // Beside the slot as it rested when the pointer came, its middle level with the slot's.
    engine::Rect box = engine::RectTransform::Of(Box())->ScreenRect();
    // The box opens to the right of the slot with a gap of less than 30 pixels, so it does not
    // cover the fish it names.
    EXPECT_GT(box.x, slotOnScreen.Max().x);
    EXPECT_LT(box.x, slotOnScreen.Max().x + 30.0f);
    EXPECT_NEAR(box.Center().y, slotOnScreen.Center().y, 2.0f);

    // Moves onto the water, away from the strip, so the tooltip has to close and the slot to sink
    // back.
    PointAt(ScreenPoint(TileAt(6, 2)));
    StepSeconds(0.25);
    EXPECT_FALSE(Box()->ActiveSelf());
    EXPECT_NEAR(slot->AnchoredPosition().y, home.y, 1e-3f);

    // An empty slot still lifts, but names nothing.
    PointAt(SlotRect(5)->ScreenRect().Center());
    StepSeconds(0.35);
    EXPECT_FALSE(Box()->ActiveSelf());
    EXPECT_NEAR(SlotRect(5)->AnchoredPosition().y, home.y + 15.0f, 1e-3f);

    // A lift switched off halfway drops the slot home at once, and stays there.
    PointAt(slotOnScreen.Center());
    // 0.1 s catches the lift under way, which the next assertion confirms; a finished lift would
    // not test the interruption.
    StepSeconds(0.1);
    ASSERT_GT(slot->AnchoredPosition().y, home.y + 1.0f);
    slot->gameObject()->GetComponent<InventorySlotHover>()->SetEnabled(false);
    // Checked without a step in between, so the drop must happen inside the switch-off. The later
    // check shows that no leftover animation lifts the slot again.
    EXPECT_NEAR(slot->AnchoredPosition().y, home.y, 1e-3f);
    StepSeconds(0.2);
    EXPECT_NEAR(slot->AnchoredPosition().y, home.y, 1e-3f);
}

TEST_F(FishingHudTest, DuringTheSlideInASlotNamesItsFishButDoesNotLift) {
    StepSeconds(0.9);  // every slot is out, the last still sliding
    inventory->AddFish(Catch(0, R::Common));
    // Slot 0 starts at 0.2 s and takes 0.5 s, so at 0.9 s it is already at rest and any movement
    // from here on would be a lift.
    engine::Vec2 before = SlotRect(0)->AnchoredPosition();
    PointAt(SlotRect(0)->ScreenRect().Center());
    StepSeconds(0.1);
    // Asks only whether the box is open, since after 0.1 s its fade-in need not be finished.
    EXPECT_TRUE(Box()->ActiveSelf()) << "the tooltip answers at once";
    EXPECT_NEAR(SlotRect(0)->AnchoredPosition().y, before.y, 1e-3f) << "but the lift waits for the slide-in";
}

// A counter placed in a scene with no day to follow.
class LoneCounterTest : public SceneFixture {};

TEST_F(LoneCounterTest, WithoutADayItSaysSoAndStaysAsBuilt) {
    engine::World& world = engine::World::Instance();
    engine::GameObject* holder = world.CreateObject("Counter");
    // The holder is inactive while it is put together, so the counter starts up only when its
    // label is in place.
    holder->SetActive(false);
    auto* counter = holder->AddComponent<CastsLeftUI>();
    auto* current = world.CreateObject("Current")->AddComponent<engine::Label>();
    // A value that the later call does not use, so any write to the label would show.
    current->SetText("7");
    counter->currentCastsText = engine::Ref<engine::Label>(current);
    holder->SetActive(true);
    Step(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CastsLeftUI: PlayerManager.Instance is not found!"));
    // Only the label for the current casts is set. The whole update has to be dropped, or the text
    // would change from 7 to 3.
    counter->UpdateDisplay(3, 11);  // no allowance label: ignored
    EXPECT_EQ(current->Text(), "7");
}

// The HUD's words come from the string table, on a pack whose table says otherwise.
class HudTextsTest : public FishingSceneTest {
protected:
    // Edits a copy of the content, leaving the shared pack untouched. The order matters: the base
    // fixture supplies the content folder, the copy is changed on disk, and only then is the game
    // started again on it.
    void SetUp() override {
        FishingSceneTest::SetUp();
        std::filesystem::copy(contentDir, pack.Path(), std::filesystem::copy_options::recursive);
        for (const auto& file : std::filesystem::directory_iterator(std::filesystem::path(pack.Path()) / "strings/en/Skills")) {
            // The file is read completely and closed by the end of this statement, so the same
            // path can be written to further down.
            nlohmann::json strings = nlohmann::json::parse(std::ifstream(file.path()));
            // Only keys already in a file are replaced, so a word is never added to a file that
            // did not have it.
            for (auto [key, text] : {std::pair{"#ui.unit.gold", "shells"}, std::pair{"#ui.hud.casts", "Throws"}})
                if (strings.contains(key)) strings[key] = text;
            std::ofstream(file.path()) << strings.dump();
        }
        // Has to be set before the restart, which is when the content is loaded from this folder.
        contentDir = pack.Path();
        Restart();
        OpenFishing();
    }
    // Gives null if the card, the child or its label is absent, so the caller can assert once
    // instead of crashing halfway.
    engine::Label* LabelIn(const char* panel, const char* name) const {
        engine::GameObject* card = engine::World::Instance().Find(panel);
        engine::GameObject* label = card ? card->FindChild(name) : nullptr;
        return label ? label->GetComponent<engine::Label>() : nullptr;
    }
    // As a fixture member it is destroyed only after TearDown, so the folder outlives the scene
    // that was loaded from it.
    TempDir pack;
};

TEST_F(HudTextsTest, TheGoldAndTheCastsAreNamedByTheTable) {
    engine::Label* gold = LabelIn("MoneyPanel", "Gold");
    engine::Label* casts = LabelIn("CastsPanel", "CastsWord");
    ASSERT_TRUE(gold && casts);
    EXPECT_EQ(gold->Text(), "0 shells");
    EXPECT_EQ(casts->Text(), "Throws");
    GameManager::Instance()->AddEarnings(1500.0, "test");
    StepSeconds(0.3);
    // The expected text comes from the game's own formatter, so the separate search for the word
    // is what proves that the formatter uses the table too.
    EXPECT_EQ(gold->Text(), PlayerManager::MoneyText(1500.0));
    EXPECT_NE(gold->Text().find(" shells"), std::string::npos);
}

}  // namespace
