/*
 * Builds the rows of the species list and carries the selection between them and the detail page.
 * PopulateList sorts the species, replaces the old rows, then keeps the current selection or picks
 * the first species. A clicked row calls back into OnSpeciesSelected, which stores selectedFish
 * and then fires newFishSelected, on which the rows compare themselves with it. A log update
 * rebuilds the list, while a skill tree reset only refreshes the detail page.
 */
#include "ui/FishLogPanel.h"

#include <algorithm>

#include "core/Fish.h"
#include "core/FishLogManager.h"
#include "core/SkillManager.h"
#include "engine/log/Log.h"
#include "engine/ui/ScrollView.h"
#include "ui/FishLogDetailView.h"
#include "ui/FishLogSpeciesEntry.h"

std::vector<Fish*> FishLogPanel::SortedSpecies(const std::vector<Fish*>& species) {
    FishLogManager* log = FishLogManager::Instance();
    // Without a log manager nothing counts as caught, so every boss drops out and the rest are
    // sorted by name alone.
    auto caught = [log](const Fish* f) { return log && log->GetTotalCatchCountForSpecies(f->speciesName) > 0; };
    std::vector<Fish*> list;
    for (Fish* f : species)
        if (f && (!f->isBossFish || caught(f))) list.push_back(f);
    // With a caught boss Wels, a caught Trout and an uncaught Bass the order is Wels, Trout, Bass.
    // The names compared are the raw speciesName, not the localized text the rows show.
    std::stable_sort(list.begin(), list.end(), [&](const Fish* a, const Fish* b) {
        bool ca = caught(a), cb = caught(b);
        if (ca != cb) return ca;
        if (a->isBossFish != b->isBossFish) return a->isBossFish;
        return a->speciesName < b->speciesName;
    });
    return list;
}

void FishLogPanel::Start() {
    PopulateList();
    if (FishLogManager* log = FishLogManager::Instance())
        subscriptions_ += log->OnLogUpdated.Add(Handle(), [this] { PopulateList(); });
    // A reset of the skill tree takes the rare-chance bonuses back.
    subscriptions_ += SkillManager::OnSkillTreeReset.Add(Handle(), [this] { RefreshUI(); });
}

void FishLogPanel::OnDestroy() { subscriptions_.Clear(); }

void FishLogPanel::PopulateList() {
    engine::GameObject* parent = speciesListParent.Get();
    // Marking the first species seen announces the log again; that inner call does nothing.
    if (!parent || isPopulating) return;
    isPopulating = true;
    ++buildCount_;
    for (const auto& child : parent->Children()) engine::Object::Destroy(child.get());

    // listed_ may hold more species than there are rows, since a species whose prefab yields no
    // entry component is skipped below.
    listed_ = SortedSpecies(allFishSpecies);
    FishLogSpeciesEntry* firstRow = nullptr;
    for (Fish* species : listed_) {
        engine::GameObject* go = engine::Instantiate(speciesEntryPrefab, parent);
        FishLogSpeciesEntry* row = go ? go->GetComponent<FishLogSpeciesEntry>() : nullptr;
        if (!row) continue;
        row->Setup(species, this);
        if (!firstRow) firstRow = row;
    }

    // The selection is matched by pointer. A kept selection is only announced again here; its page
    // is brought up to date by RefreshUI below.
    if (selectedFish && std::find(listed_.begin(), listed_.end(), selectedFish) != listed_.end()) {
        newFishSelected.Invoke();
    } else if (!listed_.empty()) {
        Fish* first = listed_.front();
        FishLogManager* log = FishLogManager::Instance();
        // The first species is shown without a click, so it counts as looked at. Its row was set
        // up before the mark and may still show the badge, which has to be hidden by hand.
        if (log && log->IsFishNew(first->speciesName)) {
            log->MarkFishAsSeen(first->speciesName, true);
            if (firstRow) firstRow->HideNewIndicator(false, nullptr);
        }
        OnSpeciesSelected(first);
    }
    RefreshUI();
    isPopulating = false;
}

void FishLogPanel::OnSpeciesSelected(Fish* selectedSpecies) {
    // This must be stored before the event fires, because the rows read it back to decide whether
    // they glow.
    selectedFish = selectedSpecies;
    if (FishLogDetailView* view = detailView.Get()) view->DisplaySpecies(selectedSpecies, this, true);
    newFishSelected.Invoke();
}

// The first matching entry wins. The pointer leads into preferenceIcons, so it must not be kept
// across a change to that list.
const PreferenceIcon* FishLogPanel::GetPreferenceIcon(FishPreferenceType type) const {
    for (const PreferenceIconMapping& m : preferenceIcons)
        if (m.type == type) return &m.icon;
    return nullptr;
}

const std::string* FishLogPanel::GetPreferenceDescription(FishPreferenceType type) const {
    for (const PreferenceIconMapping& m : preferenceIcons)
        if (m.type == type) return &m.text;
    return nullptr;
}

const std::string* FishLogPanel::GetStrengthFormat(std::string_view strength) const {
    for (const StrengthTextMapping& m : strengthFormats)
        if (m.strength == strength) return &m.formatText;
    return nullptr;
}

void FishLogPanel::ResetScrollToTop() {
    if (engine::ScrollView* scroll = speciesListScrollRect.Get()) {
        // Movement left over from a flick would otherwise carry the list away from the top again.
        scroll->StopMovement();
        scroll->SetVerticalNormalizedPosition(1.0f);
    }
}

void FishLogPanel::RefreshUI() {
    engine::Log::Info("[FishLogPanel] RefreshUI called - updating fish log display");
    FishLogDetailView* view = detailView.Get();
    if (!view) {
        engine::Log::Warning("[FishLogPanel] Detail view is null, cannot refresh");
        return;
    }
    view->RefreshCurrentSpecies(this);
    engine::Log::Info("[FishLogPanel] Detail view refreshed");
}
