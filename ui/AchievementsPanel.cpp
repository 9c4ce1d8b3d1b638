/*
 * Shows the achievements as a sorted list with a detail view of the selected one. Refresh updates
 * completion, builds the rows and subscribes to the manager's completed and claimed events; either
 * event makes PopulateList discard the rows, build them anew and select the first. A click on a
 * row comes back through its OnSelected event to OnEntrySelected, which fills the detail view from
 * the row's own copy and flags. OnDisable ends the subscriptions, so Refresh has to run again
 * before the list follows changes.
 */
#include "ui/AchievementsPanel.h"

#include <algorithm>

#include "core/AchievementManager.h"
#include "engine/text/Format.h"
#include "engine/text/Label.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "ui/AchievementEntryUI.h"
#include "ui/HubWidgets.h"
#include "ui/SimpleTooltipTrigger.h"

// The pointers lead into manager.allAchievements and hold only while that vector is unchanged, so
// use the list at once and do not store it.
std::vector<const Achievement*> AchievementsPanel::OrderedAchievements(const AchievementManager& manager) {
    std::vector<const Achievement*> list;
    list.reserve(manager.allAchievements.size());
    for (const Achievement& a : manager.allAchievements) list.push_back(&a);
    auto group = [&manager](const Achievement* a) {
        bool completed = manager.IsAchievementCompleted(a->ID), claimed = manager.IsAchievementClaimed(a->ID);
        // Rows ready to claim come first, then those in progress, then claimed ones. A claimed
        // entry with displayOrder 1, an unfinished one with 5 and a completed one with 9 are
        // listed as 9, 5, 1.
        return claimed ? 2 : completed ? 0 : 1;
    };
    // The stable sort keeps entries with equal group and displayOrder in the manager's order, so
    // they do not swap places between rebuilds.
    std::stable_sort(list.begin(), list.end(), [&group](const Achievement* a, const Achievement* b) {
        int ga = group(a), gb = group(b);
        if (ga != gb) return ga < gb;
        return a->displayOrder < b->displayOrder;
    });
    return list;
}

AchievementEntryUI* AchievementsPanel::SelectedEntry() const { return selectedEntry.Get(); }

void AchievementsPanel::Refresh() {
    AchievementManager* manager = AchievementManager::Instance();
    // Has to precede PopulateList, since rows capture their state when they are built and would
    // otherwise show the old one.
    if (manager) manager->RefreshCompletionStatus();
    PopulateList();
    if (!manager) return;
    // Replacing the subscriptions drops the earlier ones, so a handler never runs twice.
    completedSub_ = AchievementManager::OnAchievementCompleted.Add(
        Handle(), [this](const Achievement& a) { OnAchievementStateChanged(a); });
    claimedSub_ = AchievementManager::OnAchievementClaimed.Add(
        Handle(), [this](const Achievement& a) { OnAchievementStateChanged(a); });
}

void AchievementsPanel::OnDisable() {
    completedSub_.Reset();
    claimedSub_.Reset();
}

// Which achievement changed does not matter: a change of state can move a row to another group, so
// the whole list is rebuilt.
void AchievementsPanel::OnAchievementStateChanged(const Achievement&) { PopulateList(); }

void AchievementsPanel::PopulateList() {
    AchievementManager* manager = AchievementManager::Instance();
    engine::GameObject* content = contentParent.Get();
    // Leaves before anything is removed, so when a part is missing the existing rows stay as they
    // are.
    if (!manager || !achievementEntryPrefab || !content) return;
    for (const auto& ref : spawnedEntries)
        if (AchievementEntryUI* entry = ref.Get()) {
            engine::GameObject* go = entry->gameObject();
            // Hiding and detaching the old row first takes it out of the content at once, so the
            // new rows do not share the layout with it, whenever Destroy takes effect.
            go->SetActive(false);
            go->SetParent(nullptr);
            engine::Object::Destroy(go);
        }
    spawnedEntries.clear();
    // The selection does not survive a rebuild. After a claim the claimed row sorts to the last
    // group and the detail view moves to whichever row is now first.
    selectedEntry = {};

    for (const Achievement* a : OrderedAchievements(*manager)) {
        AchievementEntryUI* entry = achievementEntryPrefab(content);
        if (!entry) continue;
        entry->Setup(*a, manager->IsAchievementCompleted(a->ID), manager->IsAchievementClaimed(a->ID),
                     manager->GetProgress(*a));
        // The subscription is released instead of stored because the event belongs to the row and
        // goes away with it.
        entry->OnSelected.Add(Handle(), [this](AchievementEntryUI* row) { OnEntrySelected(row); }).Release();
        spawnedEntries.emplace_back(entry);
    }
    // With no rows there is nothing to describe, so the detail view is hidden; OnEntrySelected
    // shows it again.
    if (spawnedEntries.empty())
        SetShown(detailPanel.Get(), false);
    else
        OnEntrySelected(spawnedEntries.front().Get());
    // The routine is started only while the panel is active in the hierarchy; otherwise the scroll
    // position is left alone.
    if (scrollRect.Get() && gameObject()->ActiveInHierarchy()) StartRoutine(ScrollToTopNextFrame());
}

engine::Routine AchievementsPanel::ScrollToTopNextFrame() {
    // The new rows are laid out by then, so the top is where the first row is.
    co_await engine::NextFrame();
    // The scroll view is fetched after the wait, as it may have gone in the meantime. Movement is
    // stopped first so that leftover momentum does not carry the list away from the top.
    if (engine::ScrollView* scroll = scrollRect.Get()) {
        scroll->StopMovement();
        scroll->SetVerticalNormalizedPosition(1.0f);
    }
}

void AchievementsPanel::OnEntrySelected(AchievementEntryUI* entry) {
    // The old highlight goes before the new one is set, so choosing the same row twice leaves it
    // highlighted. A null entry just clears the selection and leaves the detail view unchanged.
    if (AchievementEntryUI* previous = selectedEntry.Get()) previous->SetSelected(false);
    selectedEntry = engine::Ref<AchievementEntryUI>(entry);
    if (!entry || !entry->GetAchievement()) return;
    entry->SetSelected(true);
    const Achievement& a = *entry->GetAchievement();
    const bool completed = entry->IsCompleted(), claimed = entry->IsClaimed();
    const bool done = completed || claimed, claimable = completed && !claimed;
    // Must match the rule in AchievementEntryUI::Setup, or the detail view would reveal what the
    // row still masks.
    const bool revealed = done || !a.isHidden;

    SetShown(detailPanel.Get(), true);
    if (engine::Image* icon = detailIcon.Get()) {
        SetImageArt(icon, a.icon);
        icon->color = completed ? engine::Color::White() : engine::Color(0, 0, 0, 1);
    }
    if (engine::Label* name = detailNameText.Get())
        name->SetText(revealed ? a.GetLocalizedName() : AchievementRewardText::MysteriousName());
    if (engine::Label* description = detailDescriptionText.Get())
        description->SetText(revealed ? a.GetLocalizedDescription() : AchievementRewardText::HiddenDescription());
    if (engine::GameObject* badge = detailRewardBadge.Get()) {
        badge->SetActive(true);
        AchievementEntryUI::SetupTooltip(badge, a, revealed, hiddenTooltipText);
    }
    if (engine::Label* text = detailRewardBadgeText.Get())
        text->SetText(revealed ? AchievementRewardText::Amount(a) : AchievementRewardText::MysteriousAmount());
    if (engine::Image* icon = detailRewardIcon.Get()) {
        SetImageArt(icon, AchievementEntryUI::RewardIconFor(a, revealed, hiddenRewardSprite));
        AchievementEntryUI::SetupTooltip(icon->gameObject(), a, revealed, hiddenTooltipText);
    }
    if (engine::Image* check = detailCheckmark.Get()) {
        // The checkmark is dimmed rather than hidden while the achievement is unfinished, and its
        // tooltip stays off in either state.
        check->color.a = done ? 1.0f : incompleteCheckmarkAlpha;
        if (auto* trigger = check->gameObject()->GetComponent<SimpleTooltipTrigger>()) trigger->SetEnabled(false);
    }
    if (engine::Button* claim = detailClaimButton.Get()) {
        claim->gameObject()->SetActive(claimable);
        if (claimable) {
            // The one detail button serves every row in turn, so the previous row's handler must
            // go, or a click would claim that achievement too.
            claim->onClick.RemoveAll();
            // The id is copied into the handler because `a` lives in the row, and the row may be
            // destroyed by a rebuild while the button still holds the handler.
            std::string id = a.ID;
            detailClaim_ = claim->onClick.Add(Handle(), [id] {
                if (AchievementManager* manager = AchievementManager::Instance()) manager->ClaimAchievement(id);
            });
            AchievementEntryUI::SetupTooltip(claim->gameObject(), a, revealed, hiddenTooltipText);
        }
    }
    // Uses the progress the row was built with, so bar and text here agree with the list.
    if (engine::Image* fill = detailProgressFill.Get()) fill->SetFillAmount(done ? 1.0f : entry->Progress());
    // Same order of cases as in the row, except that a claimable achievement gets its own wording:
    // a requirement of 50 ends in "50 / 50 — Ready to claim!" when the table has no entry.
    if (engine::Label* text = detailProgressText.Get()) {
        std::string label = a.GetLocalizedRequirementType();
        if (claimed)
            text->SetText(AchievementRewardText::ClaimedText());
        else if (claimable)
            text->SetText(label + " - " +
                          engine::Format(AchievementRewardText::Lookup("#ui.achievements.ready_to_claim.progress",
                                                                       "{0} / {1} \u2014 Ready to claim!"),
                                         a.requirementValue, a.requirementValue));
        else if (revealed)
            text->SetText(engine::Format("{0} - {1} / {2}", label,
                                         engine::RoundHalfToEvenToInt32(static_cast<double>(entry->Progress()) *
                                                                        a.requirementValue),
                                         a.requirementValue));
        else
            text->SetText(AchievementRewardText::MysteriousName());
    }
}
