#pragma once
// The hub's achievements tab: a scrolling list with one row per achievement
// and a detail panel for the selected row. Rows come claimable first, then in
// progress, then claimed, each group by display order. The hub calls Refresh
// each time the tab opens; from then on every completion or claim rebuilds
// the list, until the panel is disabled.
#include <functional>
#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "ui/AchievementRewardText.h"

namespace engine {
class Button;
class Image;
class Label;
class ScrollView;
}  // namespace engine
class Achievement;
class AchievementEntryUI;
class AchievementManager;

class AchievementsPanel : public engine::Behaviour {
public:
    // The row template: makes one row under the given parent.
    std::function<AchievementEntryUI*(engine::GameObject* parent)> achievementEntryPrefab;
    engine::Ref<engine::GameObject> contentParent;
    engine::Ref<engine::ScrollView> scrollRect;
    std::string hiddenRewardSprite;
    std::string hiddenTooltipText = AchievementRewardText::kDefaultHiddenTooltip;

    engine::Ref<engine::GameObject> detailPanel;
    engine::Ref<engine::Image> detailIcon;
    engine::Ref<engine::Label> detailNameText;
    engine::Ref<engine::Label> detailDescriptionText;
    engine::Ref<engine::Image> detailProgressFill;
    engine::Ref<engine::Label> detailProgressText;
    engine::Ref<engine::GameObject> detailRewardBadge;
    engine::Ref<engine::Label> detailRewardBadgeText;
    engine::Ref<engine::Image> detailRewardIcon;
    engine::Ref<engine::Image> detailCheckmark;
    engine::Ref<engine::Button> detailClaimButton;
    float incompleteCheckmarkAlpha = 0.2f;

    // The list's order: claimable, then not completed, then claimed; by
    // display order within a group, load order among equals.
    static std::vector<const Achievement*> OrderedAchievements(const AchievementManager& manager);

    void Refresh();
    void PopulateList();
    void OnEntrySelected(AchievementEntryUI* entry);

    const std::vector<engine::Ref<AchievementEntryUI>>& SpawnedEntries() const { return spawnedEntries; }
    AchievementEntryUI* SelectedEntry() const;

    void OnDisable() override;

private:
    void OnAchievementStateChanged(const Achievement& achievement);
    engine::Routine ScrollToTopNextFrame();

    std::vector<engine::Ref<AchievementEntryUI>> spawnedEntries;
    engine::Ref<AchievementEntryUI> selectedEntry;
    engine::Subscription completedSub_, claimedSub_;
    engine::Subscription detailClaim_;
};
