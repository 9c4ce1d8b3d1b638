#pragma once
// The fish log's species page: artwork, name, description (bracketed phrases
// in the accent colour), catch count, level and XP bar, base value, one row
// per rarity (chance and count) and the species' habitat preferences. An
// uncaught species shows a silhouette and question marks; a boss shows
// "Lvl --", the defeated text and a full bar.
#include <memory>
#include <string>
#include <string_view>

#include "engine/object/Object.h"
#include "engine/object/Prefab.h"
#include "engine/object/Ref.h"
#include "engine/render/Texture.h"

namespace engine {
class Image;
class Label;
class Material;
class Shadow;
class TypewriterText;
}  // namespace engine
class Fish;
class FishLogPanel;
class MaterialImage;
struct PreferenceIcon;

class FishLogDetailView : public engine::Behaviour {
public:
    engine::Ref<MaterialImage> mainArtwork;
    engine::Ref<engine::Label> speciesNameText;
    engine::Ref<engine::TypewriterText> speciesDescriptionText;
    engine::Ref<engine::Label> caughtText;
    engine::Prefab preferencePrefab;                     // optional
    engine::Ref<engine::GameObject> preferenceListParent;  // optional
    engine::Ref<engine::Label> baseValueText;
    engine::Ref<engine::Label> levelText;
    engine::Ref<engine::Label> xpText;
    engine::Ref<engine::Image> xpBarFill;
    engine::Ref<engine::Shadow> artShadow;
    std::shared_ptr<engine::Material> silhouetteMaterial;
    engine::Prefab rarityInfoPrefab;
    engine::Ref<engine::GameObject> rarityListParent;

    void DisplaySpecies(Fish* species, FishLogPanel* logPanel, bool playAnimation);
    void RefreshCurrentSpecies(FishLogPanel* logPanel);

    Fish* DisplayedSpecies() const { return currentlyDisplayedSpecies; }

    // Every "[phrase]" on one line becomes the phrase in the accent colour.
    static std::string HighlightBrackets(std::string_view description);

private:
    Fish* currentlyDisplayedSpecies = nullptr;
};

// One habitat preference on the species page: its icon, the strength word and
// the description, formatted by the strength's text when there is one.
class FishPreferenceUI : public engine::Behaviour {
public:
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Label> strengthText;     // optional
    engine::Ref<engine::Label> descriptionText;  // optional

    // formatString and categoryString are "Skills" keys or null.
    void Setup(const PreferenceIcon* icon, const std::string& strength, const std::string* formatString,
               const std::string* categoryString);
};
