#pragma once
// The hub's fish log tab: every species in a list on the left (caught ones
// first, bosses first within each group, then by name; a boss stays out until
// its first catch) and the selected species' page on the right. The list is
// rebuilt in full whenever the log announces a change, also while the tab is
// hidden; the selection survives rebuilds.
#include <string>
#include <string_view>
#include <vector>

#include "core/FishPreference.h"
#include "engine/event/Event.h"
#include "engine/object/Object.h"
#include "engine/object/Prefab.h"
#include "engine/object/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace engine {
class ScrollView;
}
class Fish;
class FishLogDetailView;

// A preference's icon: the procedural art has one shape per kind of mark, told apart by colour.
struct PreferenceIcon {
    engine::Sprite sprite;
    engine::Color tint = engine::Color::White();
};

// Icon and description (a "Skills" key) of one preference type.
struct PreferenceIconMapping {
    FishPreferenceType type = FishPreferenceType::OpenWater;
    PreferenceIcon icon;
    std::string text;
};

// The format (a "Skills" key with {0}, the description) of one strength word.
struct StrengthTextMapping {
    std::string strength;
    std::string formatText;
};

class FishLogPanel : public engine::Behaviour {
public:
    engine::Prefab speciesEntryPrefab;  // builds a row carrying a FishLogSpeciesEntry
    engine::Ref<engine::GameObject> speciesListParent;
    engine::Ref<FishLogDetailView> detailView;
    std::vector<Fish*> allFishSpecies;
    engine::Ref<engine::ScrollView> speciesListScrollRect;  // optional
    std::vector<PreferenceIconMapping> preferenceIcons;
    std::vector<StrengthTextMapping> strengthFormats;
    engine::Event<> newFishSelected;
    Fish* selectedFish = nullptr;

    void OnSpeciesSelected(Fish* selectedSpecies);
    // Null when no entry matches.
    const PreferenceIcon* GetPreferenceIcon(FishPreferenceType type) const;
    const std::string* GetPreferenceDescription(FishPreferenceType type) const;
    const std::string* GetStrengthFormat(std::string_view strength) const;
    void ResetScrollToTop();
    // The detail page again, without its entrance: the player's stats moved the chances.
    void RefreshUI();

    // The species in list order, as last built.
    const std::vector<Fish*>& ListedSpecies() const { return listed_; }
    int BuildCount() const { return buildCount_; }
    // The sort and boss rule of the list, on the log's counts.
    static std::vector<Fish*> SortedSpecies(const std::vector<Fish*>& species);

    void Start() override;
    void OnDestroy() override;

private:
    void PopulateList();

    bool isPopulating = false;
    int buildCount_ = 0;
    std::vector<Fish*> listed_;
    engine::SubscriptionBag subscriptions_;
};
