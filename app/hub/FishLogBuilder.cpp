#include "app/hub/FishLogBuilder.h"

#include <string>
#include <vector>

#include "app/LoopUiKit.h"
#include "core/Fish.h"
#include "core/FishLogManager.h"
#include "engine/object/World.h"
#include "engine/render/Material.h"
#include "engine/text/Format.h"
#include "engine/text/Label.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/MapFishEntry.h"
#include "ui/MaterialImage.h"

namespace brindlecove {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using namespace kit;

void BuildFishLog(GameObject* panel) {
    FishLogManager* log = FishLogManager::Instance();
    std::vector<Fish*> fish = log ? log->allFish : std::vector<Fish*>{};
    int found = 0;
    for (const Fish* f : fish)
        if (log && log->GetTotalCatchCountForSpecies(f->speciesName) > 0) ++found;
    // Narrow enough to stay clear of the pause button in the corner.
    GameObject* s = Board("Journal", panel, {0, -20}, {1660, 880}, Text("#ui.hub.fishlog.title", "Angler's Journal"),
                          engine::Format(Text("#ui.hub.fishlog.progress", "{0} of {1} species found"), found, fish.size()))
                        ->gameObject();
    engine::RectTransform* content = ScrollList("Entries", s, {0, -60}, {1620, 720});
    auto* grid = content->gameObject()->AddComponent<engine::GridLayout>();
    grid->cellSize = {250, 220};
    grid->spacing = {20, 20};
    grid->constraint = engine::GridConstraint::FixedColumnCount;
    grid->constraintCount = 6;
    grid->childAlignment = TextAnchor::UpperCenter;
    auto silhouette = engine::Material::Create(engine::MaterialShader::Silhouette, "FishSilhouette");
    silhouette->SetColor(engine::Material::kColor, Color::FromHex(0x4a3b2c, 0.8f));
    for (const Fish* f : fish) {
        engine::RectTransform* cell = Rect("Entry", content->gameObject(), {0, 0}, {250, 220});
        GameObject* e = cell->gameObject();
        Image("Back", e, {0, 0}, {244, 214}, kPaperDark, 20);
        MaterialImage* icon = MaterialPicture("Icon", e, {0, 40}, {190, 118});
        engine::Label* name = Label("Name", e, {0, -44}, {236, 34}, "", 22, kInk, TextAnchor::MiddleCenter, Weight::Bold);
        name->autoSize = true;
        name->fontSizeMax = 22;
        name->fontSizeMin = 14;
        engine::Label* level = Label("Level", e, {-60, -78}, {100, 28}, "", 20, kInkSoft, TextAnchor::MiddleLeft, Weight::Bold);
        engine::Image* barBack = Image("XpBack", e, {40, -78}, {120, 14}, Color(0.35f, 0.25f, 0.15f, 0.2f), 7);
        engine::Image* bar = Image("XpFill", barBack->gameObject(), {0, 0}, {120, 14}, kTeal, 7);
        bar->type = engine::ImageType::Filled;
        auto* entry = e->AddComponent<MapFishEntry>();
        entry->iconImage = engine::Ref<MaterialImage>(icon);
        entry->nameText = engine::Ref<engine::Label>(name);
        entry->levelText = engine::Ref<engine::Label>(level);
        entry->xpBarFill = engine::Ref<engine::Image>(bar);
        entry->xpBarContainer = engine::Ref<GameObject>(barBack->gameObject());
        entry->silhouetteMaterial = silhouette;
        entry->silhouetteColor = Color(1, 1, 1, 1);
        entry->Setup(f, log && log->GetTotalCatchCountForSpecies(f->speciesName) > 0);
    }
}

}  // namespace brindlecove
