/*
 * Builds the interface that scenes share: the transition curtain, the save warning, settings, the
 * pause menu, the cursor, the cloud save service and, on request, the welcome-back panel.
 * EnsurePersistentInterface creates what does not exist yet, so it can be called repeatedly. Most
 * builders make the widgets first, add the manager to a switched-off object, hand it references
 * and then switch the object on. Small behaviours on the canvas roots read the managers' state in
 * LateUpdate and show, hide or move widgets to match. The settings menu is built before the pause
 * menu, which keeps a reference to it.
 */
#include "app/PersistentInterface.h"

#include <algorithm>

#include "app/LoopUiKit.h"
#include "app/QualityBuilder.h"
#include "app/WidgetEffectsKit.h"
#include "engine/app/Engine.h"
#include "engine/object/World.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Format.h"
#include "engine/text/Label.h"
#include "engine/text/TypewriterText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "save/CloudStorage.h"
#include "save/LanguageSync.h"
#include "save/SteamCloudSaveService.h"
#include "ui/CursorManager.h"
#include "ui/EndOfDayPanel.h"
#include "ui/PauseButton.h"
#include "ui/PauseMenuManager.h"
#include "ui/SceneTransitionManager.h"
#include "ui/SettingsMenu.h"
#include "ui/VersionText.h"
#include "ui/WelcomeBackPanel.h"

namespace brindlecove {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using namespace kit;

// Above every scene's own screens, below the pause menu, so a pause always covers it.
constexpr int kWelcomeBackCanvasOrder = 850;
constexpr int kPauseCanvasOrder = 900;
// Settings can be opened from the pause menu, so they have to lie above it.
constexpr int kSettingsCanvasOrder = 950;
// Above both menus, so a failed save is still seen while the game is paused.
constexpr int kSaveNoticeCanvasOrder = 980;
// The highest order here, so a moving curtain also covers the menus and the save notice.
constexpr int kCurtainCanvasOrder = 1000;

// The root canvases' widgets are built awake (a widget placed before its
// rectangle wakes would go back to its anchors); a canvas is switched off
// only while its manager is added, so the manager wakes with its fields set.
template <class T>
T* AddAsleep(GameObject* root) {
    // The root is still off on return. The caller must fill in the manager's fields and then
    // switch the root on, or the whole canvas stays hidden.
    root->SetActive(false);
    return root->AddComponent<T>();
}

// The on-screen pause button shows where a pause makes sense: outside the
// title, while nothing is paused and no curtain is moving.
class PauseButtonVisibility : public engine::Behaviour {
public:
    // May become empty when the button is destroyed; LateUpdate then does nothing.
    engine::Ref<GameObject> button;
    void LateUpdate() override {
        GameObject* go = button.Get();
        if (!go) return;
        PauseMenuManager* pause = PauseMenuManager::Instance();
        SceneTransitionManager* curtain = SceneTransitionManager::Instance();
        // Without a pause manager the button stays hidden, while a missing curtain merely counts
        // as one that is not moving. The end-of-day panel hides the button as well.
        bool show = pause && !pause->isPaused &&
                    engine::Engine::Instance().Scenes().ActiveSceneName() != pause->mainMenuSceneName &&
                    !(curtain && curtain->IsTransitioning) && !EndOfDayPanel::IsVisible;
        // The state is compared first, so the button is switched only on a change and not on every
        // frame.
        if (go->ActiveSelf() != show) go->SetActive(show);
    }
};

// Keeps the curtain's emblem in the middle of the part of the screen the
// curtain covers, fading it out as the curtain clears the screen.
class CurtainEmblem : public engine::Behaviour {
public:
    // Must be anchored and pivoted at the bottom of the screen, as BuildCurtain sets it up,
    // because LateUpdate reads its y as the height of its lower edge.
    engine::Ref<engine::RectTransform> curtain;
    engine::Ref<engine::CanvasGroup> emblem;
    void LateUpdate() override {
        engine::RectTransform* c = curtain.Get();
        engine::CanvasGroup* e = emblem.Get();
        engine::RectTransform* screen = engine::RectTransform::Of(gameObject());
        if (!c || !e || !screen) return;
        float h = screen->Height();
        float bottom = c->AnchoredPosition().y;
        // The curtain's span is cut to the screen. On a screen 1080 high, a curtain of 1080 with
        // its lower edge at 270 gives low 270, high 1080 and covered 0.75. One that has left over
        // the top gives a high below its low, and so a negative share that the clamp below turns
        // into 0.
        float low = std::max(0.0f, bottom), high = std::min(h, bottom + c->sizeDelta.y);
        float covered = h > 0.0f ? (high - low) / h : 0.0f;
        // The emblem is invisible until more than half the screen is covered and reaches full
        // strength only at full cover: 0.5 gives 0, 0.75 gives 0.5 and 1 gives 1.
        e->alpha = std::clamp(covered * 2.0f - 1.0f, 0.0f, 1.0f);
        // Halfway between the visible edges: 270 and 1080 put the emblem at 675. This works
        // because the emblem is anchored to the bottom edge too.
        if (auto* rect = engine::RectTransform::Of(e->gameObject()))
            rect->SetAnchoredPosition({0.0f, (low + high) * 0.5f});
    }
};

// Tells the player, over every scene and without getting in the way, that
// progress is not reaching the disk and where it should have gone; it goes
// away once a save works again.
class SaveProblemNotice : public engine::Behaviour {
public:
    engine::Ref<GameObject> notice;
    engine::Ref<engine::Label> where;
    void LateUpdate() override {
        GameObject* go = notice.Get();
        if (!go) return;
        const engine::PreferencesStore& store = engine::Engine::Instance().Prefs();
        // Read anew every frame, so the next save that succeeds is enough to take the notice away.
        bool failing = store.LastSaveFailed();
        // Nothing to do while the notice already matches the store. The path is therefore written
        // once each time the notice comes up, just before it is shown, and not refreshed while it
        // stays up.
        if (go->ActiveSelf() == failing) return;
        if (failing)
            if (engine::Label* label = where.Get())
                label->SetText(engine::Format(Text("#ui.save.failed.where", "The game could not write to {0}"),
                                              store.Path()));
        go->SetActive(failing);
    }
};

// Builds the warning hidden and leaves showing it to the watcher on the canvas root.
void BuildSaveProblemNotice() {
    GameObject* root = CanvasRoot("SaveProblemNotice", kSaveNoticeCanvasOrder);
    auto* group = root->AddComponent<engine::CanvasGroup>();
    // This canvas lies above the menus, so it must let clicks through to the buttons beneath it.
    group->blocksRaycasts = false;
    group->interactable = false;
    // A slim strip along the bottom edge, clear of the hub's lists and the pause button.
    engine::Image* card = Panel("Notice", root, {0, 44}, {980, 80}, Color(0.30f, 0.09f, 0.07f, 0.94f), 16.0f);
    Anchor(card->rectTransform(), {0.5f, 0.0f});
    card->panel.borderColor = kGold.WithAlpha(0.85f);
    card->panel.borderWidth = 3.0f;
    card->raycastTarget = false;
    GameObject* c = card->gameObject();
    engine::Image* badge = Panel("Badge", c, {-440, 0}, {52, 52}, kGold, 26.0f);
    badge->raycastTarget = false;
    engine::Label* mark = Label("Mark", badge->gameObject(), {0, 2}, {52, 52}, "!", 38, kInk);
    mark->bold = true;
    engine::Label* title = Label("Title", c, {40, 15}, {860, 36},
                                 Text("#ui.save.failed.title", "Progress cannot be saved"), 29, kGold,
                                 engine::TextAnchor::MiddleLeft);
    title->bold = true;
    Outline(title, 2.0f);
    // Empty until a save fails. The path has to stay on one line, so a long one shrinks, down to
    // size 12, instead of wrapping out of the strip.
    engine::Label* where = Label("Where", c, {40, -18}, {860, 30}, "", 21, kCream, engine::TextAnchor::MiddleLeft);
    where->wordWrap = false;
    where->autoSize = true;
    where->fontSizeMin = 12.0f;
    // The watcher sits on the root and switches only the card. On the card itself it would go to
    // sleep with it and could not bring the notice back.
    auto* watcher = root->AddComponent<SaveProblemNotice>();
    watcher->notice = engine::Ref<GameObject>(c);
    watcher->where = engine::Ref<engine::Label>(where);
    c->SetActive(false);
    // The whole canvas survives scene loads, so a failure in one scene is still reported in the
    // next.
    engine::World::Instance().DontDestroyOnLoad(root);
}

void BuildCurtain() {
    // A second curtain would compete with the first for the same screen, so an existing one is
    // kept.
    if (SceneTransitionManager::Instance()) return;
    GameObject* root = CanvasRoot("SceneTransition", kCurtainCanvasOrder);
    auto* group = root->AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = true;

    engine::Image* curtain = Image("Curtain", root, {0, 0}, {0, 1080}, kNight);
    curtain->raycastTarget = true;  // nothing behind the curtain takes a click while it is down
    curtain->panel.topTint = Color(1.35f, 1.45f, 1.6f, 1.0f);
    engine::RectTransform* rect = curtain->rectTransform();
    // Stretched across the width and hung from the bottom edge by its own bottom edge. The y
    // position is then the height of the curtain's foot: 0 covers a screen 1080 high, 1080 or
    // -1080 clears it. CurtainEmblem depends on this arrangement.
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 0.0f};
    rect->pivot = {0.5f, 0.0f};
    // Set again after the anchors, because the size is relative to them: 0 across now means
    // exactly the width of the screen.
    rect->sizeDelta = {0.0f, 1080.0f};
    engine::RectTransform* emblemRect = Rect("Emblem", root, {0, 540}, {900, 420});
    // Measured from the bottom edge like the curtain, so both share one scale; 540 is the middle
    // of a screen 1080 high.
    Anchor(emblemRect, {0.5f, 0.0f});
    GameObject* e = emblemRect->gameObject();
    // The emblem has a group of its own, so CurtainEmblem can fade the fish and the name together
    // without touching the curtain.
    auto* emblemGroup = e->AddComponent<engine::CanvasGroup>();
    emblemGroup->blocksRaycasts = false;
    Picture("Fish", e, {0, 90}, {340, 212}, "fish/pebble_minnow/rare", kCream.WithAlpha(0.95f));
    engine::Label* name = Label("Name", e, {0, -60}, {900, 100}, "Brindlecove", 80, kCream);
    name->bold = true;
    Outline(name, 3.0f);
    auto* follow = root->AddComponent<CurtainEmblem>();
    follow->curtain = engine::Ref<engine::RectTransform>(rect);
    follow->emblem = engine::Ref<engine::CanvasGroup>(emblemGroup);

    // The message stands beside the emblem, not inside it, with its own group; the manager can
    // fade it without regard to how much the curtain covers.
    engine::RectTransform* messageRect = Rect("Loading", root, {0, -170}, {900, 80});
    auto* messageGroup = messageRect->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* message = messageRect->gameObject()->AddComponent<engine::TypewriterText>();
    message->fontSize = 44;
    message->color = kGold;
    message->bold = true;
    message->alignment = engine::TextAnchor::MiddleCenter;
    message->charactersPerSecond = 30.0f;
    message->raycastTarget = false;

    // Added last, because AddAsleep switches off the whole canvas and the widgets have to be awake
    // when they are placed.
    auto* manager = AddAsleep<SceneTransitionManager>(root);
    manager->topImage = engine::Ref<engine::RectTransform>(rect);
    manager->canvasGroup = engine::Ref<engine::CanvasGroup>(group);
    manager->messageText = engine::Ref<engine::TypewriterText>(message);
    manager->messageCanvasGroup = engine::Ref<engine::CanvasGroup>(messageGroup);
    root->SetActive(true);
}

// One row of the settings panel: a caption on the left of its control.
engine::Label* RowCaption(GameObject* panel, float y, const std::string& text, const std::string& name = "Label") {
    // Centred at -250 and 300 wide, the caption ends at -100. The sliders and dropdowns, centred
    // at 160 and 440 wide, begin at -60, which leaves a gap of 40.
    return Label(name, panel, {-250, y}, {300, 56}, text, 30, kCream, engine::TextAnchor::MiddleLeft);
}

// Returns the finished menu so that BuildPauseMenu can hold on to it. The rows are laid out from
// top to bottom with a running y, so their order in the code is their order on the card.
SettingsMenu* BuildSettings() {
    GameObject* root = CanvasRoot("SettingsMenu", kSettingsCanvasOrder);
    // A little above the middle, so its foot stays clear of the version line along the bottom edge;
    // wide enough for three switches side by side.
    Modal modal = ModalScreen("SettingsScreen", root, Color(0.02f, 0.04f, 0.08f, 0.55f), {1180, 940}, kTeal.WithAlpha(0.5f));
    modal.card->rectTransform()->SetAnchoredPosition({0, 10});
    GameObject* s = modal.screen;
    auto* group = s->AddComponent<engine::CanvasGroup>();
    GameObject* p = modal.card->gameObject();
    // The cog and the word together sit centred on the card.
    Heading("Title", p, {32, 420}, {900, 80}, Text("#ui.settings.title", "Settings"), 56);
    Picture("Cog", p, {-133, 420}, {56, 56}, "icon/cog", kGold);

    // Each row takes its place at y, then moves y down by its gap.
    float y = 320;
    // Takes y by reference, so each call moves the next row down. Music lands at 320, ambience at
    // 254, effects at 188, and the gap of 78 puts the first dropdown at 110.
    auto sliderRow = [&](const char* name, std::string_view key, std::string_view english, float gap) {
        RowCaption(p, y, Text(key, english));
        engine::Slider* slider = Slider(name, p, {160, y}, {440, 22});
        y -= gap;
        return slider;
    };
    auto dropdownRow = [&](const char* name, std::string_view key, std::string_view english) {
        RowCaption(p, y, Text(key, english));
        engine::Dropdown* dropdown = Dropdown(name, p, {160, y}, {440, 60});
        y -= 70;
        return dropdown;
    };
    engine::Slider* music = sliderRow("MusicSlider", "#ui.settings.music", "Music", 66);
    engine::Slider* ambience = sliderRow("AmbienceSlider", "#ui.settings.ambience", "Ambience", 66);
    engine::Slider* sfx = sliderRow("SfxSlider", "#ui.settings.effects", "Effects", 78);
    engine::Dropdown* fps = dropdownRow("FpsDropdown", "#ui.settings.framerate", "Frame rate");
    engine::Dropdown* resolution = dropdownRow("ResolutionDropdown", "#ui.settings.resolution", "Resolution");
    engine::Dropdown* display = dropdownRow("DisplayDropdown", "#ui.settings.window", "Window");
    // This row has its own builder and gives SettingsMenu nothing to hold. It stands at -100,
    // after the dropdowns at 110, 40 and -30.
    BuildQualityRow(p, y);
    y -= 70;
    // The only caption that is kept, because the menu gets a reference to it along with the
    // language dropdown and the note below.
    engine::Label* languageLabel = RowCaption(p, y, Text("#ui.settings.language", "Language"), "LanguageLabel");
    engine::Dropdown* language = Dropdown("LanguageDropdown", p, {160, y}, {440, 60});
    engine::Label* locked = Label("LanguageLocked", p, {160, y - 48}, {560, 30},
                                  Text("#ui.settings.language.locked", "Change the language on the title screen"), 21,
                                  kCream.WithAlpha(0.7f));
    locked->italic = true;
    locked->wordWrap = false;
    // A wider gap than the other rows, to make room for the note that hangs 48 below the dropdown:
    // language at -170, note at -218, first row of switches at -274.
    y -= 104;
    engine::Toggle* shake = Toggle("ShakeToggle", p, {-380, y}, Text("#ui.settings.shake", "Screen shake"));
    engine::Toggle* vfx = Toggle("VfxToggle", p, {0, y}, Text("#ui.settings.vfx", "Visual effects"));
    engine::Toggle* zoom = Toggle("ZoomToggle", p, {380, y}, Text("#ui.settings.zoom", "Camera zoom"));
    // The second row of switches lands at -338. The close button is fixed at -410 and 80 high, so
    // its top is at -370; a further row would run into it.
    y -= 64;
    engine::Toggle* autoReel = Toggle("AutoReelToggle", p, {-190, y}, Text("#ui.settings.autoreel", "Auto reel"));
    engine::Toggle* ads = Toggle("AdsToggle", p, {190, y}, Text("#ui.settings.ads", "Show ads"));
    // A new switch has to join this list to get its icons.
    for (engine::Toggle* t : {shake, vfx, zoom, autoReel, ads}) ToggleIcons(t);
    engine::Button* close = Button("Close", p, {0, -410}, {320, 80}, Text("#ui.settings.close", "Done"), kGreen);

    // From here the canvas is off until the end of the function, and every control is handed over
    // before the menu wakes.
    auto* menu = AddAsleep<SettingsMenu>(root);
    menu->musicSlider = engine::Ref<engine::Slider>(music);
    menu->ambienceSlider = engine::Ref<engine::Slider>(ambience);
    menu->sfxSlider = engine::Ref<engine::Slider>(sfx);
    menu->fpsDropdown = engine::Ref<engine::Dropdown>(fps);
    menu->resolutionDropdown = engine::Ref<engine::Dropdown>(resolution);
    menu->displayDropdown = engine::Ref<engine::Dropdown>(display);
    menu->languageDropdown = engine::Ref<engine::Dropdown>(language);
    menu->languageLabel = engine::Ref<engine::Label>(languageLabel);
    menu->languageLockedText = engine::Ref<GameObject>(locked->gameObject());
    menu->shakeToggle = engine::Ref<engine::Toggle>(shake);
    menu->vfxToggle = engine::Ref<engine::Toggle>(vfx);
    menu->zoomToggle = engine::Ref<engine::Toggle>(zoom);
    menu->autoReelToggle = engine::Ref<engine::Toggle>(autoReel);
    menu->adsToggle = engine::Ref<engine::Toggle>(ads);
    menu->canvasGroup = engine::Ref<engine::CanvasGroup>(group);
    // "Done" is the same as Escape: through the pause menu when one is open, so its buttons come back.
    engine::Ref<SettingsMenu> ref(menu);
    close->onClick.Add(root->Handle(), [ref] {
        // With nothing paused, the menu closes itself directly. Going that way during a pause
        // would leave the pause menu without its buttons.
        if (PauseMenuManager* pause = PauseMenuManager::Instance(); pause && pause->isPaused)
            pause->CloseSettings();
        else if (ref)
            ref->CloseSettings();
    }).Release();
    engine::World::Instance().DontDestroyOnLoad(root);
    root->SetActive(true);
    return menu;
}

// Expects a finished settings menu, which it refers to but does not own.
void BuildPauseMenu(SettingsMenu* settings) {
    if (PauseMenuManager::Instance()) return;
    GameObject* root = CanvasRoot("PauseMenu", kPauseCanvasOrder);
    Modal modal = ModalScreen("PauseMenuRoot", root, Color(0.02f, 0.04f, 0.08f, 0.6f), {600, 640}, kTeal.WithAlpha(0.5f));
    GameObject* s = modal.screen;
    auto* group = s->AddComponent<engine::CanvasGroup>();
    GameObject* p = modal.card->gameObject();
    Heading("Title", p, {0, 228}, {520, 90}, Text("#ui.pause.title", "Paused"), 68, 3.0f);
    Label("Hint", p, {0, 164}, {520, 40}, Text("#ui.pause.hint", "The water will wait for you."), 26,
          kCream.WithAlpha(0.75f));
    // The three buttons share one parent, which the manager receives as a single panel, so they
    // can be hidden together while the title and the rest of the card stay.
    engine::RectTransform* buttons = Rect("Buttons", p, {0, -70}, {520, 380});
    GameObject* b = buttons->gameObject();
    engine::Button* resume = Button("Resume", b, {0, 120}, {420, 92}, Text("#ui.pause.resume", "Resume"), kGreen, 38);
    engine::Button* settingsButton =
        Button("Settings", b, {0, 0}, {420, 92}, Text("#ui.pause.settings", "Settings"), kSlate, 38);
    // Built without a caption; the manager gets the label as goToMenuText so that it can be filled
    // in later.
    engine::Button* leave = Button("GoToMenu", b, {0, -120}, {420, 92}, "", kRust, 38);

    // A child of the canvas root and not of the pause screen, so it can show while that screen is
    // closed. At 78 from the corner and 96 wide, it stands 30 clear of both screen edges.
    engine::Button* pauseButton = Button("PauseButton", root, {78, 78}, {96, 96}, "", kPanel.WithAlpha(0.92f));
    Anchor(engine::RectTransform::Of(pauseButton->gameObject()), {0.0f, 0.0f});
    Picture("Icon", pauseButton->gameObject(), {0, 0}, {54, 54}, "icon/pause", kCream);

    auto* menu = AddAsleep<PauseMenuManager>(root);
    menu->pauseMenuRoot = engine::Ref<GameObject>(s);
    menu->pauseCanvasGroup = engine::Ref<engine::CanvasGroup>(group);
    menu->pauseButtonsPanel = engine::Ref<GameObject>(b);
    menu->settingsMenu = engine::Ref<SettingsMenu>(settings);
    menu->goToMenuText = engine::Ref<engine::Label>(ButtonLabel(leave));
    // The handlers hold this checked reference, so a click does nothing once the manager is gone.
    engine::Ref<PauseMenuManager> ref(menu);
    resume->onClick.Add(root->Handle(), [ref] { if (ref) ref->ResumeGame(); }).Release();
    settingsButton->onClick.Add(root->Handle(), [ref] { if (ref) ref->OpenSettings(); }).Release();
    leave->onClick.Add(root->Handle(), [ref] { if (ref) ref->ReturnToMainMenu(); }).Release();

    pauseButton->gameObject()->AddComponent<PauseButton>();
    // Starts hidden, so it does not flash up over the title before PauseButtonVisibility has
    // judged the scene.
    pauseButton->gameObject()->SetActive(false);
    // Placed on the root because it has to keep running while the button itself is switched off.
    root->AddComponent<PauseButtonVisibility>()->button = engine::Ref<GameObject>(pauseButton->gameObject());
    root->SetActive(true);
}

void BuildCursor() {
    if (CursorManager::Instance()) return;
    GameObject* go = Create("CursorManager");
    // Asleep while the images are set, so the manager does not wake with empty cursors.
    go->SetActive(false);
    auto* cursor = go->AddComponent<CursorManager>();
    cursor->defaultCursor.shape = engine::CursorShape::Arrow;
    // Each shape goes with its own hotspot, the point of the image that does the clicking.
    // Changing a shape without its hotspot makes clicks land beside the drawn tip.
    cursor->defaultHotspot = {1.0f, 1.0f};
    engine::CursorImage hover;
    hover.shape = engine::CursorShape::Hand;
    hover.fill = kCream;
    cursor->hoverCursor = hover;
    cursor->hoverHotspot = {11.0f, 1.0f};
    engine::CursorImage grab;
    grab.shape = engine::CursorShape::Grab;
    grab.fill = kGold;
    cursor->clickCursor = grab;
    cursor->clickHotspot = {16.0f, 14.0f};
    go->SetActive(true);
}

}  // namespace

// Makes a new canvas on every call, without looking for an existing one, so the caller has to keep
// the returned panel and ask only once. The object name is the caller's choice.
WelcomeBackPanel* BuildWelcomeBackPanel(const std::string& objectName) {
    GameObject* root = CanvasRoot(objectName, kWelcomeBackCanvasOrder);
    // Kept across scene loads: a reward shown over the title is still there in the hub.
    engine::World::Instance().DontDestroyOnLoad(root);
    Modal modal = ModalScreen("Screen", root, Color(0.02f, 0.04f, 0.08f, 0.6f), {860, 600}, kGold.WithAlpha(0.6f), 28);
    GameObject* p = modal.card->gameObject();
    modal.card->panel.topTint = Color(1.12f, 1.12f, 1.15f, 1.0f);
    Heading("Title", p, {0, 218}, {780, 90}, Text("#ui.welcome.title", "Welcome back!"), 64, 3.0f);
    Label("Body", p, {0, 148}, {780, 44}, Text("#ui.welcome.body", "Your zones kept fishing while you were away:"), 28,
          kCream.WithAlpha(0.8f));
    engine::Image* plate = Panel("AmountPlate", p, {0, 42}, {620, 132}, kInk.WithAlpha(0.85f), 40);
    plate->panel.borderColor = kGoldDeep;
    plate->panel.borderWidth = 3.0f;
    plate->raycastTarget = false;
    Picture("Coin", plate->gameObject(), {-236, 0}, {92, 92}, "icon/coin");
    // Empty until the panel fills it. The sum stays on one line and shrinks from 76 to no less
    // than 36, so large amounts fit on the plate.
    engine::Label* amount = Label("Amount", plate->gameObject(), {40, 0}, {470, 110}, "", 76, kGold);
    amount->bold = true;
    amount->wordWrap = false;
    amount->autoSize = true;
    amount->fontSizeMin = 36;
    amount->fontSizeMax = 76;
    Outline(amount, 3.0f);
    engine::Label* duration = Label("Duration", p, {0, -64}, {780, 50}, "", 34, kCream);
    duration->bold = true;
    engine::Button* collect = JuicyButton("Collect", p, {-196, -188}, {340, 104}, Text("#ui.welcome.collect", "Collect"),
                                          kGreen, 40);
    engine::Button* twice = Button("Double", p, {196, -188}, {340, 104}, Text("#ui.welcome.double", "Watch ad: x2"), kBlue, 34);
    for (engine::Button* b : {collect, twice})
        if (engine::Label* label = ButtonLabel(b)) Outline(label, 2.5f);

    auto* panel = root->AddComponent<WelcomeBackPanel>();
    panel->amountText = engine::Ref<engine::Label>(amount);
    panel->durationText = engine::Ref<engine::Label>(duration);
    // No click handlers are added here; the panel receives both buttons and has to respond to them
    // itself.
    panel->collectButton = engine::Ref<engine::Button>(collect);
    panel->doubleCollectButton = engine::Ref<engine::Button>(twice);
    return panel;
}

// Makes static calls only and uses none of the objects built here, so it does not rely on
// EnsurePersistentInterface having run.
void ApplyStartupSettings() {
    PauseMenuManager::ApplyFrameRateOnBoot();
    VersionText::Bootstrap();
    Brindlecove::Save::LanguageSync::ApplyFromPref();
}

namespace {

using Brindlecove::Save::SteamCloudSaveService;

// An empty cloudDir still gives the service a storage object, never a null one; any other value is
// taken as the folder to use. The service owns the storage through its unique_ptr.
void BuildCloudSaveService(const std::string& cloudDir) {
    // Built asleep so the storage is in place when the service wakes and starts waiting for it.
    GameObject* object = Create("SteamCloudSaveService");
    object->SetActive(false);
    auto* service = object->AddComponent<SteamCloudSaveService>();
    if (cloudDir.empty())
        service->storage = std::make_unique<Brindlecove::Save::NeverReadyCloudStorage>();
    else
        service->storage = std::make_unique<Brindlecove::Save::FolderCloudStorage>(cloudDir);
    object->SetActive(true);
}

}  // namespace

// Builds whatever is missing and leaves the rest as it is. The curtain and cursor builders check
// for themselves; the other pieces are checked here.
void EnsurePersistentInterface(const std::string& cloudDir) {
    BuildCurtain();
    // The notice has no Instance to ask, so the world is searched for its watcher.
    if (!engine::World::Instance().FindObjectOfType<SaveProblemNotice>(true)) BuildSaveProblemNotice();
    // The check must come before the call, since BuildSettings runs first as the argument: relying
    // on the test inside BuildPauseMenu alone would leave an extra settings canvas behind each
    // time.
    if (!PauseMenuManager::Instance()) BuildPauseMenu(BuildSettings());
    BuildCursor();
    // Once the service exists, a different cloudDir in a later call has no effect.
    if (!SteamCloudSaveService::Instance()) BuildCloudSaveService(cloudDir);
}

}  // namespace brindlecove
