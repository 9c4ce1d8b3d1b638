/*
 * Assembles the conversation box on its own canvas and wires it to a DialogueManager. Backdrop and
 * content are siblings under one panel, so the manager can fade the dimming and move the card
 * separately, or hide both through the panel. The horizontal layout is worked out from the card's
 * width and its left edge.
 */
#include "app/DialogueBoxBuilder.h"

#include "app/LoopUiKit.h"
#include "engine/object/World.h"
#include "engine/text/Label.h"
#include "engine/text/TypewriterText.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "presentation/PortraitArt.h"
#include "story/DialogueManager.h"

namespace brindlecove {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using namespace kit;

namespace {
// Over every screen of a scene, under the welcome-back panel and the pause menu.
constexpr int kDialogueCanvasOrder = 800;
// The parts below are placed from this size, but the offsets 300 and 90 are fixed, so a narrower
// card takes its width from the text.
constexpr Vec2 kCardSize{1460, 290};
// Above the version line that runs along the bottom edge of every screen.
constexpr float kCardLift = 90.0f;
}  // namespace

DialogueManager* BuildDialogueBox() {
    GameObject* canvas = CanvasRoot("DialogueCanvas", kDialogueCanvasOrder);
    engine::RectTransform* panel = Fill("DialoguePanel", canvas);

    engine::RectTransform* backdrop = Fill("Backdrop", panel->gameObject());
    // The group sits on the backdrop alone, so its alpha leaves the card untouched.
    auto* group = backdrop->gameObject()->AddComponent<engine::CanvasGroup>();
    engine::Image* dim = Image("Dim", backdrop->gameObject(), {0, 0}, {0, 0}, Color(0.03f, 0.05f, 0.1f, 0.42f));
    dim->rectTransform()->Stretch();
    dim->raycastTarget = true;  // the screens behind take no clicks while someone talks

    // Anchored to the bottom centre: half the height plus the lift puts the centre at 145 + 90 =
    // 235, and so the lower edge 90 above the screen's.
    engine::RectTransform* content =
        Rect("Content", panel->gameObject(), {0, kCardLift + kCardSize.y * 0.5f}, kCardSize, {0.5f, 0.0f});
    GameObject* card = content->gameObject();
    Parchment("Card", card, {0, 0}, kCardSize, 28.0f);

    float left = -kCardSize.x * 0.5f;
    Disc("PortraitShade", card, {left + 150, 26}, 258, Color(0.1f, 0.07f, 0.05f, 0.25f));
    engine::Image* portrait = Picture("Portrait", card, {left + 146, 34}, {250, 250}, PortraitArt::Portrait("old_angler"));
    auto* speech = portrait->gameObject()->AddComponent<NPCSpeechMove>();

    // Centred on the card's top edge, so half of the plate stands out above it. Its left side, 200
    // from its centre, lines up with the text at left + 300.
    engine::Image* plate = Image("NamePlate", card, {left + 300 + 200, kCardSize.y * 0.5f}, {400, 62}, kWood, 20.0f);
    plate->panel.borderColor = kWoodDark;
    plate->panel.borderWidth = 3.0f;
    engine::Label* name = Label("Name", plate->gameObject(), {0, 0}, {380, 56}, "", 34, kCream,
                                engine::TextAnchor::MiddleCenter, Weight::Bold);
    Outline(name, 2.0f);

    // With left at -730 the text runs from -430 to 640, a width of 1070. The 90 kept free on the
    // right hold the arrow, which spans 648 to 700.
    float textLeft = left + 300;
    float textWidth = kCardSize.x - 300 - 90;
    engine::TypewriterText* line = Typewriter("Line", card, {textLeft + textWidth * 0.5f, -14}, {textWidth, 190}, 38, kInk);
    line->alignment = engine::TextAnchor::MiddleLeft;
    line->useUnscaledTime = true;  // prints while a pausing dialogue holds the game still
    line->charactersPerSecond = 45.0f;

    engine::Image* arrow = Picture("AdvanceIndicator", card, {-left - 56, -kCardSize.y * 0.5f + 50}, {52, 52},
                                   "icon/arrow_down", kWoodDark);
    auto* pulse = arrow->gameObject()->AddComponent<AdvanceIndicatorAnimator>();

    // The manager wakes once wired: its creation closes the box and sets up the voices.
    GameObject* holder = Create("DialogueManager", canvas);
    // The holder has to be off before the component is added, or the manager would wake with unset
    // references.
    holder->SetActive(false);
    auto* box = holder->AddComponent<DialogueManager>();
    box->dialoguePanel = engine::Ref<GameObject>(panel->gameObject());
    box->dialoguePanelRT = engine::Ref<engine::RectTransform>(panel);
    box->backgroundCanvasGroup = engine::Ref<engine::CanvasGroup>(group);
    box->contentRT = engine::Ref<engine::RectTransform>(content);
    box->nameText = engine::Ref<engine::Label>(name);
    box->portraitImage = engine::Ref<engine::Image>(portrait);
    box->dialogueSuperText = engine::Ref<engine::TypewriterText>(line);
    box->advanceIndicator = engine::Ref<GameObject>(arrow->gameObject());
    box->indicatorAnimator = engine::Ref<AdvanceIndicatorAnimator>(pulse);
    box->npcSpeechMove = engine::Ref<NPCSpeechMove>(speech);
    box->typingSounds = {"Voice_Default"};
    // Must stay after the last assignment, since this is what wakes the manager.
    holder->SetActive(true);
    return box;
}

}  // namespace brindlecove
