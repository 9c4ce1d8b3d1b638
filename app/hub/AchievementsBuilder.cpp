#include "app/hub/AchievementsBuilder.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/LoopUiKit.h"
#include "core/AchievementManager.h"
#include "engine/object/World.h"
#include "engine/text/Format.h"
#include "engine/text/Label.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace brindlecove {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using namespace kit;

void BuildAchievements(GameObject* panel) {
    AchievementManager* achievements = AchievementManager::Instance();
    std::vector<const Achievement*> list;
    if (achievements)
        for (const Achievement& a : achievements->allAchievements)
            if (!a.isHidden || achievements->IsAchievementCompleted(a.ID)) list.push_back(&a);
    std::stable_sort(list.begin(), list.end(), [](const Achievement* a, const Achievement* b) { return a->displayOrder < b->displayOrder; });
    int done = 0;
    for (const Achievement* a : list)
        if (achievements->IsAchievementCompleted(a->ID)) ++done;
    GameObject* s = Board("AchievementBoard", panel, {0, -20}, {1500, 880}, Text("#ui.hub.achievements.title", "Achievements"),
                          engine::Format(Text("#ui.hub.achievements.progress", "{0} of {1} completed"), done, list.size()))
                        ->gameObject();
    engine::RectTransform* content = ScrollList("Rows", s, {0, -60}, {1420, 720});
    ColumnLayout(content->gameObject(), 14, TextAnchor::UpperCenter);
    for (const Achievement* a : list) {
        bool completed = achievements->IsAchievementCompleted(a->ID);
        bool claimed = achievements->IsAchievementClaimed(a->ID);
        engine::RectTransform* row = Rect("Row", content->gameObject(), {0, 0}, {1380, 110});
        GameObject* r = row->gameObject();
        Image("Back", r, {0, 0}, {1380, 104}, completed ? Color::FromHex(0xf6e7b0) : kPaperDark, 20);
        Picture("Icon", r, {-620, 0}, {76, 76}, completed ? "icon/star" : "icon/lock",
                completed ? Color::White() : Color(1, 1, 1, 0.55f));
        Label("Name", r, {-130, 20}, {900, 40}, a->achievementName, 30, kInk, TextAnchor::MiddleLeft, Weight::Bold);
        Label("Description", r, {-130, -22}, {900, 36}, a->description, 22, kInkSoft, TextAnchor::MiddleLeft);
        std::string state = claimed ? Text("#ui.hub.achievements.done", "Claimed")
                            : completed ? Text("#ui.hub.achievements.claimable", "Ready to claim")
                                        : Text("#ui.hub.achievements.open", "In progress");
        Label("State", r, {560, 0}, {240, 40}, state, 24, completed ? kGreen : kInkSoft, TextAnchor::MiddleRight, Weight::Bold);
    }
}

}  // namespace brindlecove
