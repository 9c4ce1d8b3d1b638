/*
 * Builds the two ad screens from the kit's widgets and returns their components with the screens
 * still switched off. Both builders set up a canvas root, lay out the look, add the screen's
 * component and store references to the parts it drives. Labels created with an empty text and
 * wired that way get their words through the component. RegisterAdScreens stores the two builders
 * as functions in AdRewardPopup and LocalAdNetwork, so nothing is built at registration but when a
 * look is called. Positions count from the parent's centre unless an Anchor call moves the origin.
 */
#include "app/AdScreensBuilder.h"

#include <array>

#include "app/LoopUiKit.h"
#include "engine/app/Random.h"
#include "engine/object/World.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "services/AdRewardPopup.h"
#include "services/LocalAdCard.h"
#include "services/LocalAdNetwork.h"

namespace brindlecove {
namespace {

using engine::Color;
using engine::GameObject;
using namespace kit;

// Over the scene's screens and the welcome-back panel, under the pause menu.
constexpr int kRewardPopupCanvasOrder = 860;
// An ad covers everything, the scene curtain included.
constexpr int kAdCardCanvasOrder = 1100;

// ButtonLabel may come back null, and a button without a label is then left as it is.
void Caption(engine::Button* button, float outline = 2.5f) {
    if (engine::Label* label = ButtonLabel(button)) Outline(label, outline);
}

// The made-up sponsors of the cove, one drawn at random for each ad.
struct Sponsor {
    // Name and tagline go to the labels exactly as written here, without the Text lookup by key
    // that the other captions of the ad card use. The art is a picture key handed to Picture.
    const char* name;
    const char* tagline;
    const char* art;
    Color backdrop;
    Color accent;
};
// The count in the type must match the rows: with a larger count the missing sponsors would be
// zero-filled, and their null strings would reach the labels.
constexpr std::array<Sponsor, 3> kSponsors{{
    {"Gullwing Tackle Co.", "Hooks so sharp the fish queue up to be caught.", "fish/pebble_minnow/rare",
     Color::FromHex(0x1c4f6e), Color::FromHex(0xffd54a)},
    {"Old Barnacle's Bait", "Fresh worms daily. Mostly wriggly.", "icon/hook", Color::FromHex(0x4d3a24),
     Color::FromHex(0xf29f58)},
    {"Cove Lighthouse Tours", "See the whole bay from the top. Mind the gulls.", "icon/star",
     Color::FromHex(0x2a2f5c), Color::FromHex(0x9ad8ff)},
}};

// The small pill that says what kind of screen this is.
engine::Image* Tag(GameObject* parent, engine::Vec2 at, const std::string& text, Color color, float textX,
                   float textWidth) {
    // The pill has a fixed size, so the caller shifts and narrows the text when an icon shares it.
    // The offer's text, 116 wide at 20, runs from -38 to 78 and so clears the play icon, which
    // ends at -41.
    engine::Image* tag = Panel("AdTag", parent, at, {180, 44}, color, 22);
    tag->raycastTarget = false;
    engine::Label* label = Label("Text", tag->gameObject(), {textX, 0}, {textWidth, 40}, text, 20, kCream);
    label->bold = true;
    // Without wrapping, a long translation shrinks on its one line, from 20 down to 12, instead of
    // breaking into a second line the pill has no height for.
    label->wordWrap = false;
    label->autoSize = true;
    label->fontSizeMin = 12;
    label->fontSizeMax = 20;
    return tag;
}

}  // namespace

// Lays two views over the same card, Offer and OnReward, with the reward plate as their sibling so
// that it stays visible whichever view is on. Title, body and amount start empty and are reached
// through the popup's references. The root comes back inactive, so the caller has to show it.
AdRewardPopup* BuildAdRewardPopup(const std::string& objectName) {
    GameObject* root = CanvasRoot(objectName, kRewardPopupCanvasOrder);
    Modal modal = ModalScreen("Screen", root, Color(0.02f, 0.04f, 0.08f, 0.62f), {900, 640}, kGold.WithAlpha(0.6f), 28);
    GameObject* card = modal.card->gameObject();
    modal.card->panel.topTint = Color(1.12f, 1.12f, 1.15f, 1.0f);

    // The amount sits on the card itself: the offer shows it, the reward view counts it up.
    engine::Image* plate = Panel("RewardPlate", card, {0, 10}, {600, 136}, kInk.WithAlpha(0.85f), 40);
    plate->panel.borderColor = kGoldDeep;
    plate->panel.borderWidth = 3.0f;
    plate->raycastTarget = false;
    Picture("Coin", plate->gameObject(), {-232, 0}, {92, 92}, "icon/coin");
    // The amount starts where the coin ends: the coin reaches from -278 to -186, and the label,
    // 460 wide around 44, from -186 to 274. Large sums shrink on one line instead of running out
    // of the plate.
    engine::Label* value = Label("RewardValue", plate->gameObject(), {44, 0}, {460, 112}, "", 76, kGold);
    value->bold = true;
    value->wordWrap = false;
    value->autoSize = true;
    value->fontSizeMin = 34;
    value->fontSizeMax = 76;
    Outline(value, 3.0f);

    // The holder groups the offer's parts, so that switching this one object off hides the tag,
    // the texts and both buttons together.
    engine::RectTransform* offerRect = Fill("Offer", card);
    GameObject* offer = offerRect->gameObject();
    engine::Image* tag = Tag(offer, {0, 268}, Text("#ui.ad.tag", "Rewarded ad"), kBlue, 20, 116);
    Picture("Play", tag->gameObject(), {-56, 0}, {30, 30}, "icon/play", kCream);
    engine::Label* title = Heading("Title", offer, {0, 200}, {820, 80}, "", 58, 3.0f);
    title->wordWrap = false;
    title->autoSize = true;
    title->fontSizeMin = 30;
    title->fontSizeMax = 58;
    engine::Label* body = Label("Body", offer, {0, 124}, {780, 70}, "", 28, kCream.WithAlpha(0.85f));
    body->autoSize = true;
    body->fontSizeMin = 18;
    body->fontSizeMax = 28;
    engine::Button* dismiss = Button("NoThanks", offer, {-210, -190}, {320, 100}, Text("#ui.ad.nothanks", "No thanks"),
                                     kSlate, 34);
    // The button is created without a caption because its label has to move as well: the block
    // below sets the text and shifts it 28 to the right, away from the play icon on the left.
    engine::Button* watch = JuicyButton("Watch", offer, {210, -190}, {360, 108}, "", kGreen, 38);
    Picture("Play", watch->gameObject(), {-118, 0}, {48, 48}, "icon/play", kCream);
    if (engine::Label* label = ButtonLabel(watch)) {
        label->SetText(Text("#ui.ad.watch", "Watch ad"));
        label->rectTransform()->SetAnchoredPosition({28, 0});
    }
    Caption(dismiss);
    Caption(watch);

    // The second view keeps its button at the same height as the offer's, and its title stays
    // between the stars: the title ends at 240 and the right star begins at 268.
    engine::RectTransform* rewardRect = Fill("OnReward", card);
    GameObject* rewarded = rewardRect->gameObject();
    Picture("StarLeft", rewarded, {-300, 206}, {64, 64}, "icon/star");
    Picture("StarRight", rewarded, {300, 206}, {64, 64}, "icon/star");
    Heading("Title", rewarded, {0, 206}, {480, 84}, Text("#ui.ad.reward.title", "Reward!"), 64, 3.0f);
    engine::Label* thanks = Label("Body", rewarded, {0, 124}, {780, 60},
                                  Text("#ui.ad.reward.body", "Thanks for watching. The gold is yours!"), 30,
                                  kCream.WithAlpha(0.85f));
    thanks->autoSize = true;
    thanks->fontSizeMin = 18;
    thanks->fontSizeMax = 30;
    engine::Button* collect =
        JuicyButton("Collect", rewarded, {0, -190}, {380, 108}, Text("#ui.ad.collect", "Collect"), kGreen, 40);
    Caption(collect);
    // The popup starts on the offer. Both views fill the card, so leaving this one on would draw
    // them over each other.
    rewarded->SetActive(false);

    // These references are how the popup reaches its parts, so a new part that it must change has
    // to be wired here too.
    auto* popup = root->AddComponent<AdRewardPopup>();
    popup->bodyParent = engine::Ref<GameObject>(offer);
    popup->titleText = engine::Ref<engine::Label>(title);
    popup->bodyText = engine::Ref<engine::Label>(body);
    popup->watchAdButton = engine::Ref<engine::Button>(watch);
    popup->dismissButton = engine::Ref<engine::Button>(dismiss);
    popup->onRewardParent = engine::Ref<GameObject>(rewarded);
    popup->onRewardBodyText = engine::Ref<engine::Label>(thanks);
    popup->collectButton = engine::Ref<engine::Button>(collect);
    popup->rewardValueText = engine::Ref<engine::Label>(value);
    root->SetActive(false);
    return popup;
}

// Builds a new card with a newly drawn sponsor on every call. The format changes nothing but the
// wording of the tag. Countdown text, progress and close caption are left blank for the component,
// and the card comes back switched off.
LocalAdCard* BuildLocalAdCard(AdFormat format) {
    GameObject* root = CanvasRoot("LocalAdCard", kAdCardCanvasOrder);
    // An ad outlives a scene change under it: it ends only when it is closed.
    engine::World::Instance().DontDestroyOnLoad(root);
    // Relies on the integer Range leaving out its upper bound: three sponsors give the indexes 0,
    // 1 and 2, and a 3 would read past the array. The reference stays valid because the table is
    // constant for the whole run.
    const Sponsor& sponsor = kSponsors[engine::Random::Range(0, static_cast<int>(kSponsors.size()))];

    // The zero size does not matter, as Stretch on the next line ties the backdrop to the edges of
    // the canvas.
    engine::Image* backdrop = Image("Backdrop", root, {0, 0}, {0, 0}, sponsor.backdrop);
    backdrop->rectTransform()->Stretch();
    backdrop->panel.topTint = Color(1.35f, 1.35f, 1.4f, 1.0f);
    backdrop->raycastTarget = true;  // nothing behind the ad takes a click
    GameObject* screen = backdrop->gameObject();

    // Anchored to the top left corner below, the pill's centre sits 110 to the right and 50 down,
    // which leaves 20 free beside it. There is no icon here, so the text is centred and wider.
    engine::Image* tag = Tag(screen, {110, -50},
                             format == AdFormat::Rewarded ? Text("#ui.ad.tag", "Rewarded ad")
                                                          : Text("#ui.ad.tag.plain", "Advertisement"),
                             kInk.WithAlpha(0.8f), 0, 170);
    Anchor(tag->rectTransform(), {0.0f, 1.0f});

    engine::Image* billboard = Panel("Billboard", screen, {0, 60}, {1160, 560}, kPaper, 36);
    billboard->panel.borderColor = sponsor.accent;
    billboard->panel.borderWidth = 6.0f;
    billboard->raycastTarget = false;
    GameObject* board = billboard->gameObject();
    // The halo and the art share a centre on the left half. The halo ends at -140 and the text
    // column, 640 wide around 210, begins at -110, so they do not meet.
    engine::Image* halo = Disc("Halo", board, {-330, 0}, 380, sponsor.accent.WithAlpha(0.35f));
    halo->raycastTarget = false;
    Picture("Art", board, {-330, 0}, {340, 300}, sponsor.art);
    engine::Label* name = Label("Sponsor", board, {210, 90}, {640, 120}, sponsor.name, 64, kInk);
    name->bold = true;
    name->autoSize = true;
    name->fontSizeMin = 30;
    name->fontSizeMax = 64;
    engine::Label* line = Label("Tagline", board, {210, -40}, {640, 130}, sponsor.tagline, 34, kInkSoft);
    line->italic = true;
    line->autoSize = true;
    line->fontSizeMin = 20;
    line->fontSizeMax = 34;
    engine::Image* stamp = Panel("Stamp", board, {210, -170}, {300, 60}, sponsor.accent, 30);
    stamp->raycastTarget = false;
    engine::Label* stampText =
        Label("Text", stamp->gameObject(), {0, 0}, {280, 56}, Text("#ui.ad.stamp", "Ask at the dock!"), 26, kInk);
    stampText->bold = true;

    engine::Image* track = Image("Progress", screen, {0, 110}, {900, 20}, Color(0, 0, 0, 0.35f), 10);
    Anchor(track->rectTransform(), {0.5f, 0.0f});
    track->raycastTarget = false;
    // The bar has the track's full size from the start and is revealed by fillAmount, from 0 for
    // empty to 1 for full, so progress is shown without resizing it.
    engine::Image* fill = Image("Fill", track->gameObject(), {0, 0}, {900, 20}, kGold, 10);
    fill->type = engine::ImageType::Filled;
    fill->fillMethod = engine::FillMethod::Horizontal;
    fill->fillAmount = 0.0f;
    fill->raycastTarget = false;
    engine::Label* countdown = Label("Countdown", screen, {0, 170}, {900, 60}, "", 36, kCream);
    Anchor(countdown->rectTransform(), {0.5f, 0.0f});
    countdown->bold = true;
    Outline(countdown, 2.5f);

    // Hangs from the top right corner: 400 wide around -226, it ends 26 short of the screen's
    // edge.
    engine::Button* close = Button("Close", screen, {-226, -62}, {400, 84}, "", kRust, 30);
    Anchor(engine::RectTransform::Of(close->gameObject()), {1.0f, 1.0f});
    Picture("X", close->gameObject(), {-160, 0}, {40, 40}, "icon/close", kCream);
    engine::Label* closeLabel = ButtonLabel(close);
    // The label moves right and narrows to make room for the cross: it starts at -126, while the
    // icon ends at -140.
    if (closeLabel) {
        closeLabel->rectTransform()->SetAnchoredPosition({24, 0});
        closeLabel->rectTransform()->sizeDelta = {300, 70};
        closeLabel->wordWrap = false;
        closeLabel->autoSize = true;
        closeLabel->fontSizeMin = 16;
        closeLabel->fontSizeMax = 30;
        Outline(closeLabel, 2.0f);
    }

    // Switched off before the component is added, so that the component does not go live while its
    // references are still unset.
    root->SetActive(false);
    auto* card = root->AddComponent<LocalAdCard>();
    card->countdownText = engine::Ref<engine::Label>(countdown);
    card->progressFill = engine::Ref<engine::Image>(fill);
    card->closeButton = engine::Ref<engine::Button>(close);
    card->closeLabel = engine::Ref<engine::Label>(closeLabel);
    return card;
}

// Has to run before the first popup or ad card is asked for. Calling it again stores the same two
// functions.
void RegisterAdScreens() {
    AdRewardPopup::templateLook = BuildAdRewardPopup;
    LocalAdNetwork::cardLook = BuildLocalAdCard;
}

}  // namespace brindlecove
