#pragma once
// The hub scene on the null backend with the real content pack: a fresh save,
// helpers to set the money, the day and skill levels, and to count sounds.
#include <string>
#include <string_view>

#include "core/GameManager.h"
#include "core/PlayerStats.h"
#include "core/Skill.h"
#include "core/SkillManager.h"
#include "core/ZoneData.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "presentation/SoundManager.h"
#include "tests/support/SceneFixture.h"
#include "ui/MenuUIManager.h"
#include "ui/SkillNodeUI.h"
#include "ui/SkillTreePanel.h"

// The once-only tutorials pause the game and hold the pointer; hub screens
// are tested past them.
inline void MarkHubTutorialsSeen() {
    for (const char* key : {"IntroDialogueSeen", "SkillTreeTutorSeen", "FishLogTutorSeen", "AchievementsTutorSeen"})
        engine::Prefs::SetInt(key, 1);
}

class HubFixture : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        MarkHubTutorialsSeen();
        LoadScene("MenuScene");
    }

    GameManager& Game() { return *GameManager::Instance(); }
    SkillManager& Skills() { return *SkillManager::Instance(); }
    PlayerStats& Stats() { return *PlayerStats::Instance(); }
    MenuUIManager& Hub() { return *MenuUIManager::Instance(); }
    SkillTreePanel& Tree() { return *SkillTreePanel::Instance(); }

    // Sets the money and tells the listeners, as the game manager's own money changes do.
    void SetMoney(double money) {
        Game().totalMoney = money;
        GameManager::OnMoneyChanged.Invoke(money);
    }
    void SetDay(int day) {
        while (Game().CurrentDay() < day) Game().IncrementDayAndSave();
    }
    void SetLevel(const std::string& id, int level) {
        Skills().skillLevels[id] = level;
        Stats().RecalculateAllStats();
    }
    const Skill& SkillRecord(const std::string& id) {
        const Skill* skill = Skills().FindSkill(id);
        EXPECT_NE(skill, nullptr) << id;
        return *skill;
    }
    ZoneData* Zone(const std::string& name) {
        for (ZoneData* zone : Game().allZones)
            if (zone->zoneName == name) return zone;
        ADD_FAILURE() << "no zone " << name;
        return nullptr;
    }
    SkillNodeUI* Node(const std::string& id) {
        for (const auto& ref : Tree().allSkillNodes)
            if (SkillNodeUI* node = ref.Get(); node && node->skillData && node->skillData->ID == id) return node;
        ADD_FAILURE() << "no node for " << id;
        return nullptr;
    }

    // One-shots of the clip behind a sound id so far.
    std::size_t Played(std::string_view soundID) {
        for (const SoundAudioClip& entry : SoundManager::Instance()->soundClips)
            if (entry.soundID == soundID)
                return static_cast<engine::NullAudioDevice&>(E().Audio()).Count(engine::PlayKind::OneShot,
                                                                                 entry.audioClip);
        return 0;
    }
};
