/*
 * Builds two displays for the fishing HUD: the card for a catch and the full-screen reveal of a
 * new fish. Each builder puts the controlling component on its own object under `managers` and the
 * visuals under `hud`, then hands the component Refs to the widgets it drives. The texts start
 * empty, and the component fields receive the widgets and their colours. A widget that is added or
 * replaced here therefore also needs its Ref set in the wiring at the end of its builder.
 */
#include "app/fishing/CatchAlertBuilder.h"

#include <string>

#include "app/LoopUiKit.h"
#include "app/fishing/HudKit.h"
#include "engine/render/Material.h"
#include "engine/text/Label.h"
#include "engine/text/TypewriterText.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayout.h"
#include "fishing/FishCaughtAlert.h"
#include "fishing/NewFishDiscoveryPanel.h"
#include "ui/MaterialImage.h"

namespace brindlecove {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Vec2;
using kit::Anchor;
using kit::Create;
using kit::Image;
using kit::Picture;
using kit::kCream;
using kit::kGold;
using kit::kPanel;

constexpr Color kBannerBlue = Color::FromHex(0x4fe0ff);
constexpr Color kShadow{0.02f, 0.04f, 0.09f, 0.75f};

// The card's odds column: a dark plate behind rows stacked from the top.
GameObject* BuildOddsColumn(GameObject* card) {
    engine::RectTransform* column = kit::Rect("OddsChanges", card, {185, 150}, {340, 0}, {1.0f, 0.5f});
    // With the pivot on the top edge, the column's top stays in place and its height grows
    // downwards as rows are added.
    column->pivot = {0.5f, 1.0f};
    GameObject* c = column->gameObject();
    auto* layout = kit::ColumnLayout(c, 2.0f, engine::TextAnchor::UpperCenter);
    // No padding above and below: with no rows to show the plate takes no room.
    layout->padding = {10, 10, 0, 0};
    // Only the height follows the rows. The width stays 340, which less 10 of padding on each side
    // leaves 320 for rows 316 wide.
    c->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::FitMode::PreferredSize;
    engine::Image* plate = Image("BackGround", c, {0, 0}, {0, 0}, kPanel.WithAlpha(0.92f), kHudRadius);
    plate->rectTransform()->Stretch();
    plate->panel.borderColor = kGold.WithAlpha(0.6f);
    plate->panel.borderWidth = 3.0f;
    // The plate is a child of the column it backs. Without this the layout would stack it as a
    // row, and it could not simply stretch over the whole column.
    plate->gameObject()->AddComponent<engine::LayoutElement>()->ignoreLayout = true;
    return c;
}

// A prefab rather than a finished row, so one can be made per entry. Each row keeps to one line
// and shrinks from 24 down to 16 points to fit its width.
engine::Prefab OddsRow() {
    return [](GameObject* parent) -> GameObject* {
        engine::Label* row = HudLabel("OddsRow", parent, {0, 0}, {316, 46}, "", 24, kCream);
        row->bold = true;
        row->wordWrap = false;
        row->autoSize = true;
        row->fontSizeMin = 16.0f;
        row->fontSizeMax = 24.0f;
        return row->gameObject();
    };
}

}  // namespace

// The card's pieces are all created first and wired up in one block at the end, since the
// component's fields need the finished widgets.
void BuildAlert(GameObject* hud, GameObject* managers) {
    GameObject* holder = Create("FishCaughtAlert", managers);
    auto* alert = holder->AddComponent<FishCaughtAlert>();
    engine::Image* card = kit::Panel("AlertCard", hud, {345, 120}, {650, 330}, kPanel.WithAlpha(0.97f), 22);
    card->panel.borderColor = kGold.WithAlpha(0.8f);
    card->panel.borderWidth = 4.0f;
    Anchor(card->rectTransform(), {0.0f, 0.5f});
    card->raycastTarget = false;  // display only: a cast on the water beneath it still lands
    GameObject* c = card->gameObject();
    auto* group = c->AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = true;

    // Artwork on the left, the level under it.
    Image("IconFrame", c, {-200, 32}, {214, 170}, Color::FromHex(0x35506e), 16.0f);
    MaterialImage* icon = kit::MaterialPicture("FishIcon", c, {-200, 32}, {186, 118});
    // This material is handed to the alert as iconMaterial further down, so both hold the same one
    // and a change made through the alert shows on this picture.
    icon->material = engine::Material::Create(engine::MaterialShader::Outline, "FishOutline");
    // A finer rim than the config's default suits the card's small artwork.
    for (float* thickness : {&alert->outlineConfig.commonThickness, &alert->outlineConfig.uncommonThickness,
                             &alert->outlineConfig.rareThickness, &alert->outlineConfig.epicThickness,
                             &alert->outlineConfig.legendaryThickness})
        *thickness = 5.0f;
    engine::Label* level = HudLabel("Level", c, {-200, -78}, {214, 38}, "", 28, kCream);
    level->bold = true;

    // Name, rarity, stars, gold and the perfect label on the right. The name
    // stays on one line and shrinks to fit the longest species.
    constexpr float kColumnX = 112.0f, kColumnWidth = 390.0f;
    // A darker copy of the name, 3 to the right and 3 down, created before the name itself. The
    // loop below gives both the same text settings; if they differed, the two could shrink to
    // different sizes and drift apart.
    engine::TypewriterText* nameShadow =
        kit::Typewriter("FishNameShadow", c, {kColumnX + 3, 115 - 3}, {kColumnWidth, 56}, 40, kShadow);
    engine::TypewriterText* name = kit::Typewriter("FishName", c, {kColumnX, 115}, {kColumnWidth, 56}, 40, kCream);
    for (engine::TypewriterText* t : {nameShadow, name}) {
        t->bold = true;
        t->wordWrap = false;
        t->autoSize = true;
        t->fontSizeMin = 22.0f;
        t->alignment = engine::TextAnchor::MiddleCenter;
    }
    engine::Image* badge = Image("RarityBadge", c, {kColumnX, 66}, {230, 42}, Color(0.0f, 0.0f, 0.0f, 0.3f), 21.0f);
    engine::TypewriterText* rarity = kit::Typewriter("Rarity", badge->gameObject(), {0, 0}, {220, 40}, 28, kCream);
    rarity->bold = true;
    rarity->wordWrap = false;
    rarity->alignment = engine::TextAnchor::MiddleCenter;
    GameObject* stars = kit::Rect("Stars", c, {kColumnX, 22}, {220, 40})->gameObject();
    // Steps of 42 from -84 put the five stars at -84, -42, 0, 42 and 84, centred in their holder
    // with gaps of 4 between pictures 38 wide.
    for (int i = 0; i < 5; ++i)
        Picture("Star", stars, {-84.0f + 42.0f * static_cast<float>(i), 0}, {38, 38}, "icon/star", kGold);
    engine::Label* gold = HudLabel("Gold", c, {kColumnX, -22}, {kColumnWidth, 42}, "", 30, kCream);
    gold->wordWrap = false;
    gold->autoSize = true;
    gold->fontSizeMin = 18.0f;
    gold->fontSizeMax = 30.0f;
    engine::Label* perfect = HudLabel("Perfect", c, {kColumnX, -64}, {kColumnWidth, 36}, "", 28, kGold);
    perfect->bold = true;

    // The XP bar along the bottom, the two levels at its ends.
    Image("XpBack", c, {0, -124}, {450, 24}, Color(0, 0, 0, 0.35f), 12.0f);
    // Has the same place and size as XpBack. Being a filled image, it shows progress by how much
    // of it is drawn, so its width need not change.
    engine::Image* xp = Image("XpFill", c, {0, -124}, {450, 24}, kit::kTeal, 12.0f);
    xp->type = engine::ImageType::Filled;
    xp->fillMethod = engine::FillMethod::Horizontal;
    // The level label spans -314 to -230 and the bar starts at -225, which leaves a gap of 5; the
    // label at the other end mirrors it.
    engine::Label* fromLevel = HudLabel("XpFromLevel", c, {-272, -124}, {84, 32}, "", 22, kCream);
    engine::Label* toLevel = HudLabel("XpToLevel", c, {272, -124}, {84, 32}, "", 22, kCream);

    // The multi-catch banner over the card's top edge, a glow turning behind it.
    engine::Image* bannerGlow =
        Picture("BannerGlow", c, {40, 225}, {280, 280}, "shape/sparkle", Color(0.3f, 0.88f, 1.0f, 0.3f));
    bannerGlow->screenEffect = true;
    // The card reaches 165 above its centre and the banner spans 195 to 255, so it floats 30 clear
    // of the top edge.
    engine::Label* banner = HudLabel("Banner", c, {40, 225}, {420, 60}, "", 40, kBannerBlue);
    banner->bold = true;
    kit::Outline(banner, 3.0f);

    // The level-up stamp over the artwork's top corner.
    engine::Image* stampGlow =
        Picture("LevelUpGlow", c, {-215, 152}, {230, 230}, "shape/sparkle", Color(1.0f, 0.85f, 0.3f, 0.35f));
    stampGlow->screenEffect = true;
    engine::Image* stamp = Image("LevelUpStamp", c, {-215, 152}, {190, 54}, kit::kBadgeRed, 27.0f);
    stamp->panel.borderColor = kCream;
    stamp->panel.borderWidth = 3.0f;
    // The text is a child of the stamp and tilts with it, while the glow is a sibling and keeps
    // its own rotation.
    stamp->gameObject()->SetLocalRotation(12.0f);
    // A group of its own lets the stamp fade separately from the card's group.
    auto* stampGroup = stamp->gameObject()->AddComponent<engine::CanvasGroup>();
    engine::Label* stampText = HudLabel("Text", stamp->gameObject(), {0, 0}, {180, 50}, "", 30, kCream);
    stampText->bold = true;

    alert->fishNameText.target = Ref<GameObject>(name->gameObject());
    alert->fishNameText.SetColor(kCream);
    alert->fishNameTextShadow.target = Ref<GameObject>(nameShadow->gameObject());
    alert->fishNameTextShadow.SetColor(kShadow);
    alert->rarityText.target = Ref<GameObject>(rarity->gameObject());
    alert->rarityBadgeTransform = Ref<engine::RectTransform>(badge->rectTransform());
    alert->levelText.target = Ref<GameObject>(level->gameObject());
    alert->levelText.SetColor(kCream);
    alert->goldValueText.target = Ref<GameObject>(gold->gameObject());
    alert->goldValueText.SetColor(kCream);
    alert->perfectCatchText.target = Ref<GameObject>(perfect->gameObject());
    alert->perfectCatchText.SetColor(kGold);
    alert->catchBonusText.target = Ref<GameObject>(banner->gameObject());
    alert->catchBonusText.SetColor(kBannerBlue);
    alert->currentLevelXpBarText.target = Ref<GameObject>(fromLevel->gameObject());
    alert->currentLevelXpBarText.SetColor(kCream);
    alert->nextLevelXpBarText.target = Ref<GameObject>(toLevel->gameObject());
    alert->nextLevelXpBarText.SetColor(kCream);
    alert->levelUpStampText.target = Ref<GameObject>(stampText->gameObject());
    alert->levelUpStampText.SetColor(kCream);
    alert->fishIconImage = Ref<engine::Image>(icon);
    // Shares the pointer with the icon. A separate material here would leave the picture unchanged
    // when the alert adjusts its outline.
    alert->iconMaterial = icon->material;
    alert->starRatingParent = Ref<GameObject>(stars);
    alert->xpBarFillImage = Ref<engine::Image>(xp);
    alert->mainPanel = Ref<engine::RectTransform>(card->rectTransform());
    alert->panelGroup = Ref<engine::CanvasGroup>(group);
    // The banner is handed over twice: above as the target of catchBonusText, for its words, and
    // here as an object. Replacing the label means updating both.
    alert->doubleCatchBanner = Ref<GameObject>(banner->gameObject());
    alert->doubleCatchGlow = Ref<GameObject>(bannerGlow->gameObject());
    alert->levelUpStamp = Ref<GameObject>(stamp->gameObject());
    alert->levelUpStampGlow = Ref<GameObject>(stampGlow->gameObject());
    alert->levelUpStampGroup = Ref<engine::CanvasGroup>(stampGroup);
    // Takes the odds column, not the rarity label on the badge, which is wired to rarityText. Rows
    // made from the template below need this object as their parent to be stacked by its layout.
    alert->rarityTextParent = Ref<GameObject>(BuildOddsColumn(c));
    alert->oddsRowTemplate = OddsRow();
}

// Returns the component, not the panel, so the caller can hold on to the reveal while its visuals
// stay inactive under `hud`.
NewFishDiscoveryPanel* BuildDiscovery(GameObject* hud, GameObject* managers) {
    GameObject* holder = Create("NewFishDiscoveryPanel", managers);
    auto* reveal = holder->AddComponent<NewFishDiscoveryPanel>();
    GameObject* s = kit::Fill("DiscoveryPanel", hud)->gameObject();
    auto* group = s->AddComponent<engine::CanvasGroup>();
    engine::Image* dim = Image("Dim", s, {0, 0}, {0, 0}, Color(0.03f, 0.05f, 0.1f, 0.78f));
    // The zero size given at creation does not matter, as stretching makes the dim cover the whole
    // panel.
    dim->rectTransform()->Stretch();
    dim->raycastTarget = true;  // the reveal holds the pointer while it shows
    engine::Image* sun = Picture("Sunburst", s, {0, 0}, {900, 900}, "shape/sparkle", Color(1.0f, 0.9f, 0.5f, 0.28f));
    sun->screenEffect = true;
    MaterialImage* art = kit::MaterialPicture("FishArt", s, {0, 0}, {560, 350});
    engine::Label* banner = HudLabel("Banner", s, {0, 300}, {900, 90}, "", 72, kGold);
    banner->bold = true;
    engine::Label* name = HudLabel("Name", s, {0, -260}, {900, 80}, "", 56, kCream);
    name->wordWrap = false;
    reveal->fishImageRect = Ref<engine::RectTransform>(art->rectTransform());
    reveal->fishImage = Ref<engine::Image>(art);
    Ref<MaterialImage> artRef(art);
    // The reveal holds the artwork as a plain Image, so this setter is its way to the
    // MaterialImage's material. Capturing a Ref instead of the raw pointer makes a late call do
    // nothing once the picture is gone.
    reveal->setArtworkMaterial = [artRef](std::shared_ptr<engine::Material> material) {
        if (MaterialImage* picture = artRef.Get()) picture->material = std::move(material);
    };
    reveal->silhouetteMaterial = engine::Material::Create(engine::MaterialShader::Silhouette, "Silhouette");
    reveal->silhouetteMaterial->SetColor(engine::Material::kColor, Color(0.05f, 0.07f, 0.12f, 1.0f));
    reveal->panelGroup = Ref<engine::CanvasGroup>(group);
    reveal->fishNameText.target = Ref<GameObject>(name->gameObject());
    reveal->fishNameText.SetColor(kCream);
    reveal->discoveryBannerText.target = Ref<GameObject>(banner->gameObject());
    reveal->discoveryBannerText.SetColor(kGold);
    reveal->sunburstImage = Ref<engine::RectTransform>(sun->rectTransform());
    // Hidden in two ways: the panel is inactive, and its group is at zero alpha, so activating it
    // does not flash the reveal at full strength before a fade can begin.
    group->SetAlpha(0.0f);
    s->SetActive(false);
    return reveal;
}

}  // namespace brindlecove
