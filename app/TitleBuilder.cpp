/*
 * Builds the title scene's moving and clickable parts under parents that the caller supplies. The
 * fish spawner receives a template function and two depth limits. The name is laid out in two
 * passes, first measuring its letters and then placing them, and the letters are collected in one
 * TitleGroupUI. The link buttons share one SocialsButton on their row, which holds the addresses
 * and does the opening, while each button's own address decides whether it shows.
 */
#include "app/TitleBuilder.h"

#include <string>
#include <string_view>
#include <vector>

#include "LinkAddresses.h"
#include "app/LoopUiKit.h"
#include "engine/app/Application.h"
#include "engine/object/Prefab.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "presentation/AmbientFish.h"
#include "presentation/LinkIconArt.h"
#include "ui/MenuFishSpawner.h"
#include "ui/SocialsButton.h"
#include "ui/SocialsButtonEffect.h"
#include "ui/TitleGroupUI.h"
#include "ui/TitleLetterUI.h"
#include "ui/UIHoverCursor.h"

namespace brindlecove {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using namespace kit;

// Split into single chars below, so each byte becomes a letter; a character that takes several
// bytes in UTF-8 would be broken apart.
constexpr std::string_view kGameTitle = "Brindlecove";

// A swimmer before anything is caught: a plain minnow. It faces left, as the
// spawner expects of its template.
GameObject* MenuFishTemplate(GameObject* parent) {
    GameObject* go = Create("MenuFish", parent);
    engine::SpriteRenderer* sprite = AddSprite(go, "fish/pebble_minnow/common", {1.6f, 1.0f}, Color::White(), 0);
    sprite->flipX = true;
    go->AddComponent<AmbientFish>();
    return go;
}

}  // namespace

LinkAddresses LinkAddresses::Configured() {
    // Filled by position, so the order must match the members of LinkAddresses. They are all
    // strings, and a swapped pair would still compile.
    return {links::kMoreGamesUrl, links::kMoreGamesUrlIOS, links::kDiscordUrl, links::kMakerDiscordUrl,
            links::kFeedbackUrl};
}

void BuildTitleFish(GameObject* root) {
    auto* spawner = Create("MenuFishSpawner", root)->AddComponent<MenuFishSpawner>();
    // The function itself is handed over; no fish is created here.
    spawner->fishPrefab = MenuFishTemplate;
    // The lake's water runs from the far bank (y 0) to the bottom of the view
    // (y -5.4): the far band keeps to its upper part, the near band to its lower.
    spawner->farY = -0.9f;
    spawner->nearY = -4.6f;
}

void BuildTitleLetters(GameObject* ui) {
    constexpr float kFontSize = 168.0f;
    constexpr float kHeight = 190.0f;
    constexpr float kTracking = 4.0f;  // the rims of neighbours never touch
    const Color rim = Color::FromHex(0x1d3a55);

    engine::RectTransform* row = Rect("GameName", ui, {0, -190}, {1500, kHeight}, {0.5f, 1.0f});
    auto* group = row->gameObject()->AddComponent<TitleGroupUI>();

    // Labels and widths run in parallel by index, because the starting x depends on the total
    // width, which is known once every letter is measured.
    std::vector<engine::Label*> letters;
    std::vector<float> widths;
    float total = 0.0f;
    for (char c : kGameTitle) {
        engine::Label* letter = Label(std::string("Letter_") + c, row->gameObject(), {0, 0}, {kFontSize, kHeight},
                                      std::string(1, c), kFontSize, kCream, engine::TextAnchor::MiddleCenter,
                                      Weight::Bold);
        letter->wordWrap = false;
        Outline(letter, 6.0f, rim);
        auto* shadow = letter->gameObject()->AddComponent<engine::Shadow>();
        shadow->effectColor = rim.WithAlpha(0.35f);
        shadow->effectDistance = {0.0f, -8.0f};
        // Measured on the spot, with wrapping already off, because the width is read on the next
        // line and can't wait for a later layout pass.
        letter->CalculateLayoutInputHorizontal();
        float width = letter->PreferredWidth() + kTracking;
        letters.push_back(letter);
        widths.push_back(width);
        total += width;
    }
    // Placed before each letter takes its rest position, which it keeps for good.
    float x = -total * 0.5f;
    // Each letter is centred in its own slot. Slots of 100 and 120 total 220, so x starts at -110
    // and the centres fall at -60 and 50, which keeps the whole name centred on the row.
    for (std::size_t i = 0; i < letters.size(); ++i) {
        engine::RectTransform* rect = letters[i]->rectTransform();
        rect->sizeDelta = {widths[i], kHeight};
        rect->SetAnchoredPosition({x + widths[i] * 0.5f, 0.0f});
        x += widths[i];
        letters[i]->raycastTarget = true;  // each letter answers the pointer
        // Added after the position is set, and in reading order, so the group's list runs from
        // left to right.
        group->letters.emplace_back(letters[i]->gameObject()->AddComponent<TitleLetterUI>());
    }
}

void BuildLinkButtons(GameObject* ui, const LinkAddresses& links) {
    constexpr float kSize = 96.0f;
    constexpr float kGap = 20.0f;
    constexpr float kMargin = 28.0f;
    // Wide enough for all three buttons, 3 * 96 + 2 * 20 = 328, even when some are hidden. With
    // the pivot at the bottom-left, the margin is the gap from the screen corner to the row's own
    // corner.
    engine::RectTransform* row = Rect("LinkButtons", ui, {kMargin, kMargin}, {3 * kSize + 2 * kGap, kSize}, {0, 0});
    row->pivot = {0.0f, 0.0f};
    auto* socials = row->gameObject()->AddComponent<SocialsButton>();
    socials->moreGamesUrl = links.moreGames;
    socials->moreGamesUrlIOS = links.moreGamesIOS;
    socials->discordUrl = links.discord;
    socials->verdaluneDiscordUrl = links.makerDiscord;
    socials->feedbackUrl = links.feedback;

    struct Link {
        const char* name;
        // Refers into the caller's `links`, which outlives this table; neither may be kept after
        // the function returns.
        const std::string& url;
        LinkIcon icon;
        Color color;
        void (SocialsButton::*open)();
    };
    const Link kinds[] = {
        {"MoreGames", links.moreGames, LinkIcon::MoreGames, kBlue, &SocialsButton::OpenMoreGamesUrl},
        {"Community", links.makerDiscord, LinkIcon::Community, Color::FromHex(0x6f68c9), &SocialsButton::OpenDiscordInvite},
        {"Feedback", links.feedback, LinkIcon::Feedback, kGreen, &SocialsButton::OpenFeedbackForm},
    };
    // Shown buttons close up from the left, so a hidden one leaves no gap.
    float x = kSize * 0.5f;
    engine::Ref<SocialsButton> ref(socials);
    for (const Link& link : kinds) {
        engine::Button* button =
            engine::Widgets::CreateButton(link.name, row->gameObject(), {0, 0}, {kSize, kSize}, "", link.color, 30);
        GameObject* go = button->gameObject();
        engine::RectTransform* rect = engine::RectTransform::Of(go);
        Anchor(rect, {0.0f, 0.5f});
        rect->SetAnchoredPosition({x, 0.0f});
        if (auto* image = go->GetComponent<engine::Image>()) image->panel.cornerRadius = kSize * 0.5f;
        if (engine::Label* caption = ButtonLabel(button)) caption->gameObject()->SetActive(false);
        Picture("Icon", go, {0, 0}, {kSize * 0.64f, kSize * 0.64f}, LinkIconArt::Icon(link.icon))->raycastTarget =
            false;
        go->AddComponent<SocialsButtonEffect>();
        go->AddComponent<UIHoverCursor>();
        auto open = link.open;
        // Captures copies of the reference and the method pointer, not `link`, which is gone by
        // the time of a click. A click after the SocialsButton is destroyed finds the reference
        // empty and does nothing.
        OnClick(button, [ref, open] {
            if (SocialsButton* s = ref.Get()) (s->*open)();
        });
        // Tests the address as well as its presence, so text that isn't a web address hides the
        // button just as a blank does.
        bool shown = engine::Application::IsWebAddress(link.url);
        go->SetActive(shown);
        if (shown) x += kSize + kGap;
    }
}

}  // namespace brindlecove
