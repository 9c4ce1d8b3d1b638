/*
 * Puts together the title scene: a lake drawn with world sprites, and a canvas holding the menu
 * and its popups. The lake is assembled under an inactive root and woken in one go; the canvas
 * follows, already active. One MainMenuManager sits on the canvas, and the popup builders store
 * references to their parts in its fields, which is how it reaches them later. Clicks travel back
 * to it through references that are tested first, so a click after the manager is gone does
 * nothing.
 */
#include "app/MainMenuBuilder.h"

#include <array>
#include <string>
#include <vector>

#include "app/LoopUiKit.h"
#include "app/QualityBuilder.h"
#include "app/fishing/AmbientCastBuilder.h"
#include "app/Scenes.h"
#include "app/TitleBuilder.h"
#include "app/WidgetEffectsKit.h"
#include "engine/app/Application.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Tilemap.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "presentation/ArtLookup.h"
#include "save/ConflictPromptPanel.h"
#include "ui/MainMenuManager.h"
#include "ui/PauseMenuManager.h"
#include "ui/SettingsMenu.h"

namespace brindlecove {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using namespace kit;

constexpr float kCameraSize = 5.4f;
constexpr float kShoreY = 0.2f;  // the water below, the far bank above

// Returns the renderer so that a caller can set one more field in the same statement, as the sun's
// glow does.
engine::SpriteRenderer* Sprite(const std::string& name, GameObject* parent, Vec2 at, std::string_view art, Vec2 size,
                               Color color, int order) {
    GameObject* go = Create(name, parent);
    go->SetPosition(at);
    return AddSprite(go, art, size, color, order);
}

// Depth comes from the sorting orders alone, from back to front: glow -40, sun -39, hills from
// -36, trees -28, bank -26, water -20. Lily pads, bubbles and reeds are counted upwards from
// kTitleFishTopOrder, so they stay in front of the fish however many orders those use. A new piece
// needs a number that fits this ladder.
void BuildLake(GameObject* root) {
    GameObject* cameraObject = Create("Main Camera", root);
    cameraObject->SetTag(engine::Camera::kMainCameraTag);
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = kCameraSize;
    camera->backgroundColor = Color::FromHex(0xb9e3f0);

    GameObject* scenery = Create("Scenery", root);
    Sprite("SunGlow", scenery, {7.7f, 3.8f}, "shape/soft", {4.2f, 4.2f}, Color(1.0f, 0.93f, 0.62f, 0.55f), -40)
        ->screenEffect = true;
    Sprite("Sun", scenery, {7.7f, 3.8f}, "shape/circle", {1.5f, 1.5f}, Color::FromHex(0xffe9a0), -39);
    const struct {
        float x, y, w, h;
        std::uint32_t color;
    } hills[] = {
        {-7.5f, 0.9f, 8.0f, 3.4f, 0x8cc27a}, {-1.0f, 0.7f, 9.0f, 2.8f, 0x7bb56b}, {6.5f, 0.9f, 9.0f, 3.6f, 0x8cc27a},
        {-4.0f, 0.4f, 7.0f, 1.8f, 0x5f9c55}, {3.0f, 0.35f, 8.0f, 1.6f, 0x5f9c55},
    };
    // Each hill takes the next order, so the five run from -36 to -32 and the low dark ones, last
    // in the table, cover the tall ones. Up to eight hills fit before the order reaches the trees
    // at -28.
    int order = -36;
    // Hills are circles stretched into ellipses. The first is centred at 0.9 + 0.2 = 1.1 and is
    // 3.4 high, so it peaks at 2.8 and its foot drops to -0.6, below the shore line.
    for (const auto& h : hills)
        Sprite("Hill", scenery, {h.x, h.y + kShoreY}, "shape/circle", {h.w, h.h}, Color::FromHex(h.color), order++);
    for (int i = 0; i < 9; ++i) {
        // The uneven spacing is computed, not random, so the bank looks the same on each visit:
        // the first trees stand at -9.0, -6.2 and -4.6, with gaps of 2.8 and 1.6 taking turns.
        float x = -8.8f + static_cast<float>(i) * 2.2f + (i % 2 ? 0.4f : -0.2f);
        Sprite("Tree", scenery, {x, kShoreY + 0.95f + (i % 3) * 0.12f}, "shape/circle", {0.9f, 1.3f},
               Color::FromHex(i % 2 ? 0x3f7d45 : 0x4a8a4c), -28);
    }
    Sprite("Bank", scenery, {0.0f, kShoreY + 0.25f}, "shape/rounded", {21.0f, 0.7f}, Color::FromHex(0xe9d6a0), -26);

    GameObject* water = Create("Water", root);
    // The lower left corner of the grid of 20 by 6 tiles. With tiles one unit wide it covers x
    // from -10 to 10 and y from -6 to 0, just under the shore.
    water->SetPosition({-10.0f, -6.0f});
    auto* tilemap = water->AddComponent<engine::Tilemap>();
    tilemap->sortingOrder = -20;
    tilemap->color = Color::FromHex(0xe6f6ff);
    // Eight sprites, "water/0" to "water/7", become the frames of one tile, and every cell below
    // uses that tile's index. The vector is moved into the tilemap and must not be read
    // afterwards.
    std::vector<engine::Sprite> frames;
    for (int f = 0; f < 8; ++f) frames.push_back(FindArt("water/" + std::to_string(f)));
    int tile = tilemap->AddTile(std::move(frames));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 20; ++x) tilemap->SetTile({x, y}, tile);

    // Reeds and a little dock on the near side.
    for (int i = 0; i < 7; ++i) {
        // Seven reeds in the left corner, from x -9.2 to -7.28, with heights of 1.2 and 1.6 in
        // turn. The right corner mirrors them with six, from 9.3 down to 7.8, leaving the middle
        // open.
        float x = -9.2f + static_cast<float>(i) * 0.32f;
        Sprite("Reed", scenery, {x, -4.7f + (i % 3) * 0.1f}, "shape/rounded", {0.14f, 1.2f + (i % 2) * 0.4f},
               Color::FromHex(0x4f8a3a), kTitleFishTopOrder + 6);
    }
    for (int i = 0; i < 6; ++i) {
        float x = 9.3f - static_cast<float>(i) * 0.3f;
        Sprite("Reed", scenery, {x, -4.8f + (i % 2) * 0.15f}, "shape/rounded", {0.14f, 1.0f + (i % 3) * 0.3f},
               Color::FromHex(0x4f8a3a), kTitleFishTopOrder + 6);
    }
    for (int i = 0; i < 3; ++i)
        Sprite("LilyPad", scenery, {-5.8f + i * 1.1f, -3.9f - (i % 2) * 0.5f}, "shape/circle", {0.8f, 0.45f},
               Color::FromHex(0x5fa347), kTitleFishTopOrder + 2);

    // At 5 a second and 3.5 seconds each, about 17 bubbles exist at once. At a steady 0.9 units a
    // second one travels some 3 units while it shrinks and fades to nothing, so none vanishes
    // abruptly.
    GameObject* bubbles = Create("Bubbles", root);
    bubbles->SetPosition({0.0f, -5.6f});
    auto* emitter = bubbles->AddComponent<engine::ParticleEmitter>();
    emitter->rate = 5.0f;
    emitter->lifetime = 3.5f;
    emitter->speed = 0.9f;
    emitter->spread = 20.0f;
    emitter->emitRadius = 9.0f;
    emitter->startSize = 0.12f;
    emitter->endSize = 0.05f;
    emitter->colorOverLife = {{0.0f, Color(1, 1, 1, 0.7f)}, {1.0f, Color(1, 1, 1, 0.0f)}};
    emitter->sortingOrder = kTitleFishTopOrder + 4;

    BuildTitleFish(root);
}

// The popup that asks before a new game replaces the save.
void BuildConfirmation(GameObject* ui, MainMenuManager& menu) {
    Modal modal = ModalScreen("NewGamePopup", ui, Color(0.02f, 0.04f, 0.08f, 0.6f), {800, 600}, kGold.WithAlpha(0.45f));
    GameObject* s = modal.screen;
    engine::Image* content = modal.card;
    GameObject* c = content->gameObject();
    Heading("Title", c, {0, 226}, {720, 80}, Text("#ui.menu.newgame.confirm", "Start a new game?"), 54);
    Label("Body", c, {0, 160}, {720, 44}, Text("#ui.menu.newgame.warning", "Your current save will be replaced:"), 30,
          kCream.WithAlpha(0.85f));
    // The four lines are created blank and handed to the manager, which can then write the figures
    // of the save at stake. They stand 56 apart and are 48 high, so neighbours never touch.
    auto line = [&](const char* name, float y) {
        return engine::Ref<engine::Label>(Label(name, c, {0, y}, {640, 48}, "", 32, kCream));
    };
    menu.timePlayedText = line("TimePlayed", 86);
    menu.fishCaughtText = line("FishCaught", 30);
    menu.skillsText = line("Skills", -26);
    menu.goldText = line("Gold", -82);
    engine::Button* confirm =
        Button("Confirm", c, {-180, -210}, {320, 88}, Text("#ui.menu.newgame.yes", "Start fresh"), kRust, 34);
    engine::Button* cancel = Button("Cancel", c, {180, -210}, {320, 88}, Text("#ui.menu.newgame.no", "Keep playing"), kGreen, 34);
    // The lambdas hold this reference instead of the raw menu, which may be destroyed before a
    // click arrives. The connections belong to the popup's handle, so they end with the popup.
    engine::Ref<MainMenuManager> ref(&menu);
    confirm->onClick.Add(s->Handle(), [ref] { if (ref) ref->StartNewGameConfirmed(); }).Release();
    cancel->onClick.Add(s->Handle(), [ref] { if (ref) ref->CancelNewGame(); }).Release();
    menu.confirmationPopup = engine::Ref<GameObject>(s);
    menu.popupOverlay = engine::Ref<engine::CanvasGroup>(modal.overlay);
    // The manager gets the card's rectangle here, to move or scale, whereas the credits hand over
    // a CanvasGroup, to fade.
    menu.popupContent = engine::Ref<engine::RectTransform>(content->rectTransform());
}

void BuildCredits(GameObject* ui, MainMenuManager& menu) {
    // Wide enough that each line of the credits stays whole.
    Modal modal = ModalScreen("Credits", ui, Color(0.02f, 0.04f, 0.08f, 0.65f), {1000, 640}, kTeal.WithAlpha(0.5f));
    GameObject* s = modal.screen;
    GameObject* c = modal.card->gameObject();
    // A second group, apart from the overlay's, so that the card and the dimming can fade at
    // different rates.
    auto* contentGroup = c->AddComponent<engine::CanvasGroup>();
    Heading("Title", c, {0, 244}, {760, 80}, Text("#ui.menu.credits", "Credits"), 58);
    // The whole block is a single entry: a translation replaces all of it and has to bring its own
    // line breaks and colour tags.
    engine::Label* body = Label("Body", c, {0, 10}, {900, 360},
                                Text("#ui.menu.credits.body",
                                     "<b>Brindlecove</b>\nA cosy incremental fishing game\n\n"
                                     "Design, code and pixels: the Brindlecove crew\n"
                                     "Every sound is synthesised as the game starts\n\n"
                                     "<color=#FFD54A>Thank you for fishing with us!</color>"),
                                32, kCream, engine::TextAnchor::MiddleCenter);
    body->lineSpacing = 1.15f;
    engine::Button* close = Button("Close", c, {0, -240}, {300, 84}, Text("#ui.menu.close", "Close"), kSlate);
    engine::Ref<MainMenuManager> ref(&menu);
    close->onClick.Add(s->Handle(), [ref] { if (ref) ref->CloseCreditsPanel(); }).Release();
    // Hidden as soon as it is complete; opening it is left to the manager.
    s->SetActive(false);
    menu.creditsPanel = engine::Ref<GameObject>(s);
    menu.creditsOverlay = engine::Ref<engine::CanvasGroup>(modal.overlay);
    menu.creditsContent = engine::Ref<engine::CanvasGroup>(contentGroup);
}

// Builds two equal columns for comparing the saves. Each is 560 wide and centred at -290 or 290,
// so they cover -570 to -10 and 10 to 570, with a gap of 20 in a card that reaches 620 either way.
void BuildConflictPrompt(GameObject* ui, MainMenuManager& menu) {
    Modal modal = ModalScreen("ConflictPrompt", ui, Color(0.02f, 0.04f, 0.08f, 0.65f), {1240, 640}, kGold.WithAlpha(0.45f));
    GameObject* s = modal.screen;
    GameObject* c = modal.card->gameObject();
    Heading("Title", c, {0, 250}, {1160, 70}, Text("#ui.cloud.conflict.title", "Two saves found"), 50);
    Label("Body", c, {0, 170}, {1180, 70},
          Text("#ui.cloud.conflict.body", "This device and the cloud hold different saves. Which one do you keep?"), 30,
          kCream);
    auto* prompt = s->AddComponent<Brindlecove::UI::ConflictPromptPanel>();
    // One column per save: a heading and five lines, filled when the prompt opens.
    auto column = [&](const char* id, float x, const std::string& heading, std::array<engine::Ref<engine::Label>*, 5> lines) {
        engine::Image* box = Panel(id, c, {x, -14}, {560, 290}, kPanel.WithAlpha(0.85f), 18);
        GameObject* b = box->gameObject();
        engine::Label* title = Label("Heading", b, {0, 108}, {520, 50}, heading, 34, kGold);
        title->bold = true;
        // The lines sit at 52, 12, -28, -68 and -108. Each new label is stored through the pointer
        // at the same index, so the order of the array is the order on screen.
        for (std::size_t i = 0; i < lines.size(); ++i) {
            engine::Label* line = Label("Line" + std::to_string(i), b, {0, 52.0f - 40.0f * static_cast<float>(i)},
                                        {520, 40}, "", 28, kCream, engine::TextAnchor::MiddleLeft);
            *lines[i] = engine::Ref<engine::Label>(line);
        }
    };
    // Both lists must name their fields in the same order, or the rows of the two columns would no
    // longer match: day, money, fish, play time, time saved.
    column("LocalSave", -290, Text("#ui.cloud.conflict.localsave", "This device"),
           {&prompt->localDay, &prompt->localMoney, &prompt->localFish, &prompt->localPlayTime, &prompt->localSavedAt});
    column("CloudSave", 290, Text("#ui.cloud.conflict.cloudsave", "The cloud"),
           {&prompt->cloudDay, &prompt->cloudMoney, &prompt->cloudFish, &prompt->cloudPlayTime, &prompt->cloudSavedAt});
    engine::Button* local = Button("UseLocal", c, {-290, -230}, {420, 88}, Text("#ui.cloud.conflict.local", "Use this device's"), kBlue);
    engine::Button* cloud = Button("UseCloud", c, {290, -230}, {420, 88}, Text("#ui.cloud.conflict.cloud", "Use the cloud's"), kTeal);
    // No click handler is attached in this function; the panel receives the two buttons
    // themselves.
    prompt->useLocalButton = engine::Ref<engine::Button>(local);
    prompt->useCloudButton = engine::Ref<engine::Button>(cloud);
    menu.conflictPromptPanel = engine::Ref<GameObject>(s);
}

// Built awake, at the scene's root: a widget placed before its rectangle
// wakes would go back to its anchors.
void BuildTitleScreen() {
    GameObject* ui = CanvasRoot("TitleCanvas", 10);
    // Added before the widgets exist, so nothing it does on being added may count on the fields
    // that are filled in below.
    auto* menu = ui->AddComponent<MainMenuManager>();
    menu->gameSceneName = kHubScene;

    BuildTitleLetters(ui);
    engine::Label* tagline = Label("Tagline", ui, {0, -310}, {1200, 60},
                                   Text("#ui.menu.tagline", "Cast a line. Sell the catch. Chase the legend of the cove."),
                                   36, Color::FromHex(0x1d3a55));
    // Moves the anchor to the top edge, so the -310 given above counts down from the top of the
    // canvas and not from its centre.
    Anchor(tagline->rectTransform(), {0.5f, 1.0f});
    tagline->italic = true;

    engine::Image* panel = Panel("MenuPanel", ui, {0, -150}, {520, 560}, kPanel.WithAlpha(0.9f), 28);
    panel->panel.borderColor = kCream.WithAlpha(0.25f);
    panel->panel.borderWidth = 3.0f;
    GameObject* p = panel->gameObject();
    // Asks only whether a save key exists, not whether its data can be read. The answer is taken
    // once, during the build, and picks the button that draws the eye: Continue with a save, New
    // Game without one.
    bool hasSave = engine::Prefs::HasKey(MainMenuManager::SaveKey);
    // Makes one menu row, either as a JuicyButton or as a plain one passed through Reactive, never
    // both. The rows below are 98 apart and 84 high, which leaves gaps of 14; the outer edges at
    // 238 and -238 stay inside the panel's 280.
    auto make = [&](const char* id, const char* key, const char* english, float y, Color color, bool juicy) -> engine::Button* {
        return juicy ? JuicyButton(id, p, {0, y}, {420, 84}, Text(key, english), color, 38)
                     : Reactive(Button(id, p, {0, y}, {420, 84}, Text(key, english), color, 36));
    };
    engine::Button* play = make("Continue", "#ui.menu.continue", "Continue", 196, kGreen, hasSave);
    engine::Button* fresh = make("NewGame", "#ui.menu.newgame", "New Game", 98, kBlue, !hasSave);
    engine::Button* settings = make("Settings", "#ui.menu.settings", "Settings", 0, kSlate, false);
    engine::Button* credits = make("Credits", "#ui.menu.credits", "Credits", -98, kSlate, false);
    engine::Button* exit = make("Exit", "#ui.menu.exit", "Exit", -196, kRust, false);

    engine::Label* version = Label("Version", ui, {-24, 24}, {560, 40}, "", 22, Color::FromHex(0x1d3a55).WithAlpha(0.8f),
                                   engine::TextAnchor::LowerRight);
    // With anchor and pivot both at the lower right, the position {-24, 24} is simply the margin
    // from that corner, whatever the canvas size.
    Anchor(version->rectTransform(), {1.0f, 0.0f}, {1.0f, 0.0f});
    ShowBuildLine(version);

    menu->continueButton = engine::Ref<engine::Button>(play);
    // The caption goes along with the button, next to a cream at 45% opacity, so the manager can
    // dim Continue without searching for its text.
    menu->continueButtonText = engine::Ref<engine::Label>(ButtonLabel(play));
    menu->inactiveTextColour = kCream.WithAlpha(0.45f);
    menu->newGameButton = engine::Ref<engine::Button>(fresh);
    menu->exitButton = engine::Ref<engine::Button>(exit);
    // The settings panel is borrowed from the pause menu and not built here. The pause menu
    // therefore has to exist already; when there is none, this function leaves the field as it
    // was.
    if (PauseMenuManager* pause = PauseMenuManager::Instance()) menu->settingsPanel = pause->settingsMenu;
    // The same guarded reference serves four buttons, with the canvas as owner of the connections.
    // Exit gets no handler here and is only handed over through exitButton.
    engine::Ref<MainMenuManager> ref(menu);
    play->onClick.Add(ui->Handle(), [ref] { if (ref) ref->OnContinueClicked(); }).Release();
    fresh->onClick.Add(ui->Handle(), [ref] { if (ref) ref->OnClickNewGame(); }).Release();
    settings->onClick.Add(ui->Handle(), [ref] { if (ref) ref->OnSettingsButtonClicked(); }).Release();
    credits->onClick.Add(ui->Handle(), [ref] { if (ref) ref->OnCreditsButtonClicked(); }).Release();

    BuildLinkButtons(ui);
    // Popups are created after the panel and the link buttons, so they come later among the
    // canvas's children and lie over them.
    BuildConfirmation(ui, *menu);
    BuildCredits(ui, *menu);
    BuildConflictPrompt(ui, *menu);
}

}  // namespace

// The scene argument is not used, because Create puts objects into the World directly. Keep the
// order: the root is put to sleep before it has any children, the ambience joins the lake before
// the root wakes, and the title screen is built outside that root.
void BuildMainMenuContents(engine::Scene&) {
    // The lake is built asleep so each behaviour's fields are set before it wakes.
    GameObject* root = Create("MainMenu", nullptr);
    root->SetActive(false);
    BuildLake(root);
    BuildTitleAmbience(root);
    root->SetActive(true);
    BuildTitleScreen();
    AddQualityCalibration();
}

}  // namespace brindlecove
