/*
 * Builds the journal board: a scrolling grid of species on the left, the chosen species' page on
 * the right and the rarity filter under that page. BuildFishLog creates the board, then the page
 * and filter, and last wires them into a FishLogPanel, which it returns. Rows and toggles are not
 * created here; they are handed over as prefab functions that build one object under a given
 * parent each time they are called. Grid rows and page share one silhouette material, and
 * JournalProgress recounts the found line whenever the log reports an update.
 */
#include "app/hub/FishLogBuilder.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/LoopUiKit.h"
#include "core/Fish.h"
#include "core/FishLogManager.h"
#include "engine/object/World.h"
#include "engine/render/Material.h"
#include "engine/text/Format.h"
#include "engine/text/Label.h"
#include "engine/text/TypewriterText.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"
#include "presentation/ArtLookup.h"
#include "presentation/RarityPalette.h"
#include "ui/FishLogDetailView.h"
#include "ui/FishLogPanel.h"
#include "ui/FishLogSpeciesEntry.h"
#include "ui/MaterialImage.h"
#include "ui/RarityFilterPanel.h"
#include "ui/RarityInfoUI.h"
#include "ui/UIHoverCursor.h"

namespace brindlecove {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;
using namespace kit;

namespace {

// The grid's columns are sized from this: three cells, two 14 gaps and 26 of padding at each side
// make 654 + 28 + 52 = 734, just inside the 740-wide list. Widening the cell by more than 2
// overflows it.
constexpr Vec2 kCell{218, 168};
// Shared by the species page and the filter strip, both centred at x 400, so their edges line up.
constexpr float kCardWidth = 800.0f;
const Color kCard = kPanel;
const Color kCardInk = kCream;
const Color kCardSoft = Color::FromHex(0xb9c6d4);

// The board's "found" line follows the log.
class JournalProgress : public engine::Behaviour {
public:
    engine::Ref<engine::Label> label;
    // Must be set before the first log update, because the callback calls it without a check; the
    // label, by contrast, is tested for null.
    std::function<std::string()> text;

    // Subscribes without writing the label, so the text given when the board is built stays until
    // the first update. With no log there is nothing to follow and that text remains.
    void Start() override {
        if (FishLogManager* log = FishLogManager::Instance())
            subscription_ = log->OnLogUpdated.Add(Handle(), [this] {
                if (engine::Label* l = label.Get()) l->SetText(text());
            });
    }
    // The callback captures this, so the subscription is dropped along with the component.
    void OnDestroy() override { subscription_.Reset(); }

private:
    engine::Subscription subscription_;
};

// The colours follow the order of kAllFishRarities, so an index into this list stands for the
// rarity at the same place there. RarityStrips keeps that order too.
std::vector<Color> RarityAccents() {
    std::vector<Color> colors;
    for (FishRarity r : kAllFishRarities) colors.push_back(RarityPalette::Accent(r));
    return colors;
}

// Darker strips of the rarity colours, for rows whose text is written in the rarity's own colour.
std::vector<Color> RarityStrips() {
    std::vector<Color> colors;
    // Each channel is squeezed into a low band with a slight lean to blue: white becomes 0.38,
    // 0.40, 0.44 and black 0.06, 0.08, 0.12. Inputs from 0 to 1 therefore can't leave that range,
    // and the strip is opaque whatever the accent's alpha.
    for (Color c : RarityAccents()) colors.push_back(Color(c.r * 0.32f + 0.06f, c.g * 0.32f + 0.08f, c.b * 0.32f + 0.12f, 1.0f));
    return colors;
}

// The returned function holds its own shared pointer to the material, so the material lives as
// long as the prefab does, even after BuildFishLog has returned.
engine::Prefab SpeciesRowPrefab(std::shared_ptr<engine::Material> silhouette) {
    return [silhouette](GameObject* parent) -> GameObject* {
        GameObject* e = Rect("Species", parent, {0, 0}, kCell)->gameObject();
        // Created first so that it lies behind the frame, and starts fully transparent. It reaches
        // 6 past the cell on each side, which leaves 2 between two neighbouring glows across the
        // grid's gap of 14.
        engine::Image* glow = Image("Glow", e, {0, 0}, {kCell.x + 12, kCell.y + 12}, Color::FromHex(0xffd54a, 0.0f), 26);
        engine::Image* frame = Image("Frame", e, {0, 0}, {kCell.x - 8, kCell.y - 8}, kPaperDark, 20);
        frame->raycastTarget = true;
        engine::Image* accent = Image("Accent", e, {0, -kCell.y * 0.5f + 16}, {kCell.x - 70, 6}, Color::White(), 3);
        MaterialImage* icon = MaterialPicture("Icon", e, {0, 22}, {176, 100});
        engine::Label* name = Label("Name", e, {0, -46}, {kCell.x - 28, 32}, "", 22, kInk, TextAnchor::MiddleCenter, Weight::Bold);
        name->autoSize = true;
        name->fontSizeMax = 22;
        name->fontSizeMin = 14;
        // The badge's centre is at (69, 62) in a cell that reaches 109 by 84 from its middle, so
        // it spans x 37 to 101 and y 48 to 76 and stays inside the frame's top right corner.
        engine::Image* badge = Image("New", e, {kCell.x * 0.5f - 40, kCell.y * 0.5f - 22}, {64, 28}, kBadgeRed, 14);
        badge->panel.borderWidth = 2.0f;
        badge->panel.borderColor = kCream;
        Label("Text", badge->gameObject(), {0, 0}, {64, 28}, Text("#ui.fishlog.new", "NEW"), 17, kCream,
              TextAnchor::MiddleCenter, Weight::Bold);
        auto* button = e->AddComponent<engine::Button>();
        button->targetGraphic = frame;
        e->AddComponent<UIHoverCursor>();

        // The entry only receives references to the pieces made above; the name, picture and
        // colours put here are placeholders until it is filled in.
        auto* entry = e->AddComponent<FishLogSpeciesEntry>();
        entry->icon = engine::Ref<MaterialImage>(icon);
        entry->borderImage = engine::Ref<engine::Image>(frame);
        entry->crackerImage = engine::Ref<engine::Image>(accent);
        entry->speciesNameText = engine::Ref<engine::Label>(name);
        entry->selectButton = engine::Ref<engine::Button>(button);
        entry->glowImage = engine::Ref<engine::Image>(glow);
        entry->newIndicator = engine::Ref<GameObject>(badge->gameObject());
        entry->silhouetteMaterial = silhouette;
        entry->rarityColors = RarityAccents();
        // One border style per rarity, in the same order as rarityColors. Each is a copy of the
        // frame's current style, so a change to the frame's look must come before this loop to
        // reach the borders.
        for (Color c : entry->rarityColors) {
            engine::PanelStyle style = frame->panel;
            style.borderWidth = 5.0f;
            style.borderColor = c;
            entry->rarityBorders.push_back(style);
        }
        // Also starts from the frame's plain style, but with a border of 8 instead of 5 and a
        // tinted top, so a boss stands apart from the rarities by more than colour.
        entry->bossBorder = frame->panel;
        entry->bossBorder.borderWidth = 8.0f;
        entry->bossBorder.borderColor = Color::FromHex(0x8c38c7);
        entry->bossBorder.topTint = Color(0.92f, 0.86f, 1.05f, 1.0f);
        return e;
    };
}

// The chance text runs from x -174 to 126 and the caught text from 25 to 175, so their boxes
// overlap. They stay apart because one is aligned left and the other right; long wording in either
// can make them meet.
engine::Prefab RarityRowPrefab() {
    return [](GameObject* parent) -> GameObject* {
        engine::Image* back = Image("Rarity", parent, {0, 0}, {370, 40}, kPanelLight, 10);
        GameObject* r = back->gameObject();
        engine::TypewriterText* text = Typewriter("Chance", r, {-24, 0}, {300, 36}, 22, kCardInk);
        text->alignment = TextAnchor::MiddleLeft;
        text->typeOnSetText = false;
        engine::Label* caught = Label("Caught", r, {100, 0}, {150, 36}, "", 20, kCardSoft, TextAnchor::MiddleRight);
        auto* row = r->AddComponent<RarityInfoUI>();
        // This row takes the dark strips, while species rows and toggles take the full accents.
        row->rarityColors = RarityStrips();
        row->BgImage = engine::Ref<engine::Image>(back);
        row->RarityText = engine::Ref<engine::TypewriterText>(text);
        row->caughtText = engine::Ref<engine::Label>(caught);
        return r;
    };
}

// Across a row that reaches 185 each way, the icon ends at x -143, the strength runs from -140 to
// -60 and the description from -54 to 182. Widening one column means moving the next.
engine::Prefab PreferenceRowPrefab() {
    return [](GameObject* parent) -> GameObject* {
        engine::Image* back = Image("Preference", parent, {0, 0}, {370, 48}, kPanelLight, 10);
        GameObject* r = back->gameObject();
        engine::Image* icon = Picture("Icon", r, {-160, 0}, {34, 34}, "shape/circle");
        engine::Label* strength = Label("Strength", r, {-100, 0}, {80, 40}, "", 21, kGold, TextAnchor::MiddleLeft, Weight::Bold);
        engine::Label* text = Label("Description", r, {64, 0}, {236, 40}, "", 20, kCardInk, TextAnchor::MiddleLeft);
        // With wrapping off, a long description shrinks from 20 down to 14 on a single line rather
        // than growing past the row's height.
        text->wordWrap = false;
        text->autoSize = true;
        text->fontSizeMax = 20;
        text->fontSizeMin = 14;
        auto* row = r->AddComponent<FishPreferenceUI>();
        row->iconImage = engine::Ref<engine::Image>(icon);
        row->strengthText = engine::Ref<engine::Label>(strength);
        row->descriptionText = engine::Ref<engine::Label>(text);
        return r;
    };
}

// The whole back takes the pointer and is the toggle's target graphic, while the check mark sits
// inside the swatch as the toggle's own graphic.
engine::Prefab RarityTogglePrefab() {
    return [](GameObject* parent) -> GameObject* {
        engine::Image* back = Image("RarityToggle", parent, {0, 0}, {130, 44}, kPanelLight, 12);
        back->raycastTarget = true;
        GameObject* t = back->gameObject();
        auto* group = t->AddComponent<engine::CanvasGroup>();
        engine::Image* swatch = Image("Swatch", t, {-46, 0}, {28, 28}, Color::White(), 8);
        swatch->panel.borderWidth = 2.0f;
        swatch->panel.borderColor = kCream;
        engine::Image* check = Picture("Check", swatch->gameObject(), {0, 0}, {24, 24}, "icon/check", kCream);
        engine::TypewriterText* name = Typewriter("Name", t, {14, 0}, {92, 36}, 15, kCardInk);
        name->typeOnSetText = false;
        name->wordWrap = false;
        auto* toggle = t->AddComponent<engine::Toggle>();
        toggle->targetGraphic = back;
        toggle->graphic = check;
        t->AddComponent<UIHoverCursor>();
        auto* ui = t->AddComponent<RarityToggleUI>();
        ui->rarityColors = RarityAccents();
        // BgImage is the small swatch here, not the back, which keeps its panel colour behind the
        // name.
        ui->BgImage = engine::Ref<engine::Image>(swatch);
        ui->RarityText = engine::Ref<engine::TypewriterText>(name);
        ui->canvasGroup = engine::Ref<engine::CanvasGroup>(group);
        ui->toggle = engine::Ref<engine::Toggle>(toggle);
        return t;
    };
}

std::vector<PreferenceIconMapping> PreferenceIcons() {
    using T = FishPreferenceType;
    struct Row {
        T type;
        std::uint32_t color;
    };
    // All the types share one circle sprite and differ only in tint, so a new preference type
    // needs a row here to get an icon and a text key.
    const Row rows[] = {{T::OpenWater, 0x4fb1c9}, {T::Structure, 0xb0835a}, {T::Vegetation, 0x5fbf6a}, {T::Current, 0x7fd3e8},
                        {T::Dark, 0x7a5fb0},      {T::Light, 0xffd54a},     {T::Cold, 0xcfe8ff}};
    std::vector<PreferenceIconMapping> icons;
    engine::Sprite circle = FindArt("shape/circle");
    for (const Row& r : rows) {
        // The key is built from the type's name and stored untranslated, unlike the titles, which
        // go through Text at once. Renaming a type changes the key that the text tables must hold.
        std::string key = "#ui.fishlog.pref." + std::string(FishPreferenceTypeName(r.type));
        icons.push_back({r.type, {circle, Color::FromHex(r.color)}, key});
    }
    return icons;
}

// Lays out the page and returns its view, which BuildFishLog passes to the panel. Positions are
// measured from the card's centre, with the picture on the left half and the name, level and value
// stacked on the right.
FishLogDetailView* BuildDetailPage(GameObject* board, const std::shared_ptr<engine::Material>& silhouette) {
    // The card spans y -348 to 300, which leaves a gap of 8 above the filter strip, whose top is
    // at -356.
    engine::Image* card = Panel("SpeciesPage", board, {400, -24}, {kCardWidth, 648}, kCard, 22);
    card->panel.borderColor = kPaperEdge;
    card->panel.borderWidth = 3.0f;
    GameObject* c = card->gameObject();
    auto* view = c->AddComponent<FishLogDetailView>();

    Image("ArtBack", c, {-190, 190}, {380, 220}, kPanelLight, 18);
    MaterialImage* art = MaterialPicture("Artwork", c, {-190, 190}, {340, 190});
    auto* shadow = art->gameObject()->AddComponent<engine::Shadow>();
    shadow->effectDistance = {6, -8};
    shadow->effectColor = Color(0, 0, 0, 0.45f);
    engine::Label* name = Label("Name", c, {200, 270}, {370, 54}, "", 36, kGold, TextAnchor::MiddleLeft, Weight::Bold);
    name->autoSize = true;
    name->fontSizeMax = 36;
    name->fontSizeMin = 22;
    Outline(name);
    engine::Label* caught = Label("Caught", c, {200, 222}, {370, 36}, "", 24, kCardInk, TextAnchor::MiddleLeft);
    engine::Label* level = Label("Level", c, {200, 182}, {370, 36}, "", 26, kCardInk, TextAnchor::MiddleLeft, Weight::Bold);
    engine::Image* barBack = Image("XpBack", c, {200, 146}, {370, 22}, Color(0, 0, 0, 0.35f), 11);
    engine::Image* bar = Image("XpFill", barBack->gameObject(), {0, 0}, {370, 22}, kTeal, 11);
    // The bar shows progress through fillAmount from 0 to 1 and keeps its full size, so it starts
    // out empty.
    bar->type = engine::ImageType::Filled;
    bar->fillAmount = 0.0f;
    engine::Label* xp = Label("Xp", c, {200, 114}, {370, 32}, "", 20, kCardSoft, TextAnchor::MiddleLeft);
    engine::Label* value = Label("BaseValue", c, {200, 82}, {370, 34}, "", 24, kCardInk, TextAnchor::MiddleLeft, Weight::Bold);

    engine::TypewriterText* desc = Typewriter("Description", c, {0, 14}, {kCardWidth - 60, 90}, 24, kCardInk);
    desc->alignment = TextAnchor::UpperLeft;
    // At this speed a description of 420 characters takes three seconds to type out.
    desc->charactersPerSecond = 140.0f;

    // Rarity rows on the left under their title, preferences on the right.
    GameObject* rarities = Rect("Rarities", c, {-190, -175}, {370, 282})->gameObject();
    // The column places its children itself, so the title's own position of {0, 0} has no effect;
    // it comes first because it is added first. Title and rows take 34 + 48 per row, so five rows
    // need 274 of the 282 available.
    ColumnLayout(rarities, 8, TextAnchor::UpperCenter);
    engine::Label* title = Label("RarityTitle", rarities, {0, 0}, {370, 34}, Text("#ui.fishlog.rarities", "Rarities"), 24, kGold,
                                 TextAnchor::MiddleLeft, Weight::Bold);
    title->gameObject()->SetName("RarityTitle");
    Label("PreferenceTitle", c, {200, -51}, {370, 34}, Text("#ui.fishlog.habitat", "Habitat"), 24, kGold,
          TextAnchor::MiddleLeft, Weight::Bold);
    // Four rows of 48 with gaps of 8 take 216 of the 240 available. The habitat title is a child
    // of the card, not of this list.
    GameObject* prefs = Rect("Preferences", c, {200, -196}, {370, 240})->gameObject();
    ColumnLayout(prefs, 8, TextAnchor::UpperCenter);

    view->mainArtwork = engine::Ref<MaterialImage>(art);
    view->speciesNameText = engine::Ref<engine::Label>(name);
    view->speciesDescriptionText = engine::Ref<engine::TypewriterText>(desc);
    view->caughtText = engine::Ref<engine::Label>(caught);
    view->preferencePrefab = PreferenceRowPrefab();
    view->preferenceListParent = engine::Ref<GameObject>(prefs);
    view->baseValueText = engine::Ref<engine::Label>(value);
    view->levelText = engine::Ref<engine::Label>(level);
    view->xpText = engine::Ref<engine::Label>(xp);
    view->xpBarFill = engine::Ref<engine::Image>(bar);
    view->artShadow = engine::Ref<engine::Shadow>(shadow);
    view->silhouetteMaterial = silhouette;
    view->rarityInfoPrefab = RarityRowPrefab();
    // This parent also holds the title, so clearing all its children would remove the title along
    // with the rows.
    view->rarityListParent = engine::Ref<GameObject>(rarities);
    return view;
}

// The end-game filter along the foot of the species page; hidden until the Kraken is caught.
void BuildRarityFilter(GameObject* board) {
    // The filter sits on a holder that stays active, so its gate can show and hide the strip;
    // the holder wakes once wired, or its gate would fall back to the holder itself.
    GameObject* holder = Rect("RarityFilterHolder", board, {400, -388}, {kCardWidth, 64})->gameObject();
    holder->SetActive(false);
    engine::Image* strip = Panel("RarityFilter", holder, {0, 0}, {kCardWidth, 64}, kCard, 16);
    strip->panel.borderColor = kPaperEdge;
    strip->panel.borderWidth = 3.0f;
    GameObject* s = strip->gameObject();
    Label("Title", s, {-345, 0}, {90, 56}, Text("#ui.fishlog.filter", "Catch:"), 22, kGold, TextAnchor::MiddleLeft, Weight::Bold);
    // Five toggles of 130 with gaps of 8 take 682 of the 690 available.
    GameObject* list = Rect("Toggles", s, {46, 0}, {690, 48})->gameObject();
    RowLayout(list, 8, TextAnchor::MiddleCenter);
    auto* filter = holder->AddComponent<RarityFilterPanel>();
    filter->rarityTogglePrefab = RarityTogglePrefab();
    filter->toggleListParent = engine::Ref<GameObject>(list);
    filter->gateRoot = engine::Ref<GameObject>(s);
    holder->SetActive(true);
}

}  // namespace

FishLogPanel* BuildFishLog(GameObject* panel) {
    FishLogManager* log = FishLogManager::Instance();
    // Without a log the list is empty, and the board still builds and reads 0 of 0.
    std::vector<Fish*> fish = log ? log->allFish : std::vector<Fish*>{};
    // The total is fixed when the board is built, while the found number is counted afresh on each
    // call. A species counts once however often it was caught: with 40 species, three of them
    // caught, the line reads "3 of 40 species found".
    auto progressText = [log, count = fish.size()] {
        int found = 0;
        if (log)
            for (const Fish* f : log->allFish)
                if (log->GetTotalCatchCountForSpecies(f->speciesName) > 0) ++found;
        return engine::Format(Text("#ui.hub.fishlog.progress", "{0} of {1} species found"), found, count);
    };
    // Narrow enough to stay clear of the pause button in the corner.
    engine::Image* sheet = Board("Journal", panel, {0, -20}, {1660, 880}, Text("#ui.hub.fishlog.title", "Angler's Journal"), progressText());
    GameObject* s = sheet->gameObject();
    // One material serves the rows and the page, so a change to its colour shows in both.
    auto silhouette = engine::Material::Create(engine::MaterialShader::Silhouette, "FishSilhouette");
    silhouette->SetColor(engine::Material::kColor, Color::FromHex(0x4a3b2c, 0.8f));

    engine::RectTransform* content = ScrollList("Species", s, {-400, -60}, {740, 720});
    auto* grid = content->gameObject()->AddComponent<engine::GridLayout>();
    grid->cellSize = kCell;
    grid->spacing = {14, 14};
    // Room for the selected row to grow and glow without touching the viewport's edge.
    grid->padding = {26, 26, 22, 22};
    grid->constraint = engine::GridConstraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->childAlignment = TextAnchor::UpperCenter;
    // The scroll view component is taken from the content's direct parent, so this relies on how
    // ScrollList nests the two.
    engine::GameObject* viewport = content->gameObject()->Parent();

    FishLogDetailView* detail = BuildDetailPage(s, silhouette);
    BuildRarityFilter(s);

    auto* logPanel = s->AddComponent<FishLogPanel>();
    logPanel->speciesEntryPrefab = SpeciesRowPrefab(silhouette);
    logPanel->speciesListParent = engine::Ref<GameObject>(content->gameObject());
    logPanel->detailView = engine::Ref<FishLogDetailView>(detail);
    logPanel->allFishSpecies = fish;
    logPanel->speciesListScrollRect = engine::Ref<engine::ScrollView>(viewport->GetComponent<engine::ScrollView>());
    logPanel->preferenceIcons = PreferenceIcons();
    // Pairs each strength word with the key of its text; the keys are passed on untranslated.
    logPanel->strengthFormats = {{"Loves", "#ui.fishlog.strength.loves"},
                                 {"Likes", "#ui.fishlog.strength.likes"},
                                 {"Avoids", "#ui.fishlog.strength.avoids"}};
    auto* progress = s->AddComponent<JournalProgress>();
    // The found line is looked up by name and used without a check, so Board must have made a
    // child called "Progress" that carries a label.
    progress->label = engine::Ref<engine::Label>(s->FindChild("Progress")->GetComponent<engine::Label>());
    progress->text = progressText;
    return logPanel;
}

}  // namespace brindlecove
