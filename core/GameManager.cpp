/*
 * Keeps the player's money, zone progress, day and play time, and carries them between memory and
 * the preferences. Awake fills the zone list and loads the save; Update then checks offline
 * earnings once and turns passive income into whole gold each frame. SaveGameData also stamps the
 * current time, and CheckOfflineEarnings measures an absence from that stamp. ResetData and
 * FinalizeNewGame enclose the start of a new game, with passive income paused in between. Zone
 * level, XP and unlock state live on the shared ZoneData records, not in copies here.
 */
#include "core/GameManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "core/AchievementManager.h"
#include "core/FishCatalogue.h"
#include "core/PlayerStats.h"
#include "core/SkillManager.h"
#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Format.h"
#include "engine/time/DateTime.h"
#include "engine/time/Time.h"

namespace {

constexpr const char* kMoneyKey = "TotalMoneyDouble";
// Read only when the main money key is absent; saving writes the main key alone.
constexpr const char* kLegacyMoneyKey = "TotalMoney";
constexpr const char* kHasSavedGameKey = "HasSavedGame";
constexpr const char* kSaveVersionKey = "SaveVersion";
constexpr const char* kPlayTimeKey = "TotalPlayTime";
constexpr const char* kCurrentDayKey = "CurrentDay";
constexpr const char* kLastActiveKey = "LastActiveUtcTicks";
constexpr const char* kFishingScene = "FishingScene";
constexpr const char* kSaveTag = "[Save] ";

// All three zone keys are built from zoneName, so renaming a zone in the data pack cuts it off
// from its stored progress.
std::string UnlockedKey(const ZoneData& zone) { return zone.zoneName + "_unlocked"; }
std::string LevelKey(const ZoneData& zone) { return "Zone_" + zone.zoneName + "_Level"; }
std::string XpKey(const ZoneData& zone) { return "Zone_" + zone.zoneName + "_XP"; }

const char* TrueFalse(bool b) { return b ? "True" : "False"; }

// The negated test sends NaN to INT_MAX along with large values, since casting either to int would
// be undefined. There is no lower bound: the caller passes a whole amount of at least 1.
int SaturatedInt(double value) {
    if (!(value < 2147483647.0)) return INT_MAX;
    return static_cast<int>(value);
}

// Stops NaN and infinity only; negative amounts pass. The operation name goes into the warning to
// show which call was refused.
bool IsUsableAmount(double amount, std::string_view operation) {
    if (std::isfinite(amount)) return true;
    engine::Log::Warning("[GameManager] " + std::string(operation) + " refused a non-finite amount (" +
                         engine::FormatNumber(amount, "R") + "); the money stays as it is.");
    return false;
}

}  // namespace

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

void GameManager::Awake() {
    if (!ClaimInstance(/*persistent=*/true)) return;
    // Zones set beforehand are kept. Otherwise the catalogue is held as a member, because allZones
    // has only raw pointers to its records.
    if (allZones.empty()) {
        catalogue_ = FishCatalogue::Instance();
        allZones = catalogue_->AllZones();
    }
    // Needs allZones filled, as zone progress is loaded by walking that list.
    LoadGameData();
    isPassiveIncomePaused = false;
}

// ---------------------------------------------------------------- core save

void GameManager::LoadGameData() {
    // Each value the game cannot use is reported once, naming its key, and the
    // save as it was is kept aside before the next save rewrites it.
    totalMoney = 0.0;
    // Once the main key exists it decides alone: an unusable value loads as 0 and the legacy key
    // is not consulted.
    if (engine::Prefs::HasKey(kMoneyKey)) {
        std::string text = engine::Prefs::ReadString(kSaveTag, kMoneyKey, "0");
        std::optional<double> parsed = engine::ParseDoubleInvariant(text);
        if (!parsed)
            engine::Prefs::ReportUnusable(kSaveTag, kMoneyKey, "value '" + text + "' failed to parse; money loads as 0");
        else if (!std::isfinite(*parsed))
            // NaN or infinite gold would poison every later sum and save.
            engine::Prefs::ReportUnusable(kSaveTag, kMoneyKey,
                                          "value '" + text + "' is not a finite amount; money loads as 0");
        else if (*parsed < 0.0)
            engine::Prefs::ReportUnusable(kSaveTag, kMoneyKey, "value '" + text + "' is below 0; money loads as 0");
        else
            totalMoney = *parsed;
    } else {
        totalMoney = engine::Prefs::ReadInt(kSaveTag, kLegacyMoneyKey, 0, 0, INT_MAX);
    }
    LoadZoneUnlockData();
    // The upper bound is the same MaxDay at which IncrementDayAndSave stops counting.
    currentDay_ = engine::Prefs::ReadInt(kSaveTag, kCurrentDayKey, 0, 0, MaxDay);
    totalPlayTime = engine::Prefs::ReadFloat(kSaveTag, kPlayTimeKey, 0.0f, 0.0f, std::numeric_limits<float>::max());
    if (AchievementManager* achievements = AchievementManager::Instance()) achievements->LoadAchievementData();
}

void GameManager::LoadZoneUnlockData() {
    for (ZoneData* zone : allZones) {
        if (!zone) continue;
        // A zone that costs nothing is open whatever the save says, so a fresh save always has its
        // free zones.
        zone->isUnlocked = engine::Prefs::ReadInt(kSaveTag, UnlockedKey(*zone), 0, 0, 1) == 1 || zone->unlockCost == 0.0;
        // A damaged save must not leave a zone below level 1 (its XP curve would ask for nothing).
        zone->currentLevel = engine::Prefs::ReadInt(kSaveTag, LevelKey(*zone), 1, 1, ZoneData::LevelCap);
        zone->currentXp = engine::Prefs::ReadInt(kSaveTag, XpKey(*zone), 0, 0, INT_MAX);
    }
}

void GameManager::SaveGameData() {
    // Stored as round-trip text, so the exact double comes back; an int or float entry would lose
    // large or fractional amounts.
    engine::Prefs::SetString(kMoneyKey, engine::FormatRoundTrip(totalMoney));
    for (const ZoneData* zone : allZones) {
        if (!zone) continue;
        engine::Prefs::SetInt(UnlockedKey(*zone), zone->isUnlocked ? 1 : 0);
        engine::Prefs::SetInt(LevelKey(*zone), zone->currentLevel);
        engine::Prefs::SetInt(XpKey(*zone), zone->currentXp);
    }
    engine::Prefs::SetInt(kHasSavedGameKey, 1);
    engine::Prefs::SetInt(kSaveVersionKey, CurrentSaveVersion);
    engine::Prefs::SetFloat(kPlayTimeKey, static_cast<float>(totalPlayTime));
    // Each full save moves the stamp, so an absence is counted from the last save and not from the
    // start of the session.
    StampLastActive();
    // Fires before the flush, so keys a listener sets here reach the disk with this save.
    OnSaveWritten.Invoke();
    // Every core key is written before the first flush, so each file on disk
    // holds a whole core save. The skill manager's save ends with a flush of
    // its own; when it runs last that flush is the save's, and a save costs
    // two writes instead of three.
    if (AchievementManager* achievements = AchievementManager::Instance()) achievements->SaveAchievementData();
    if (SkillManager* skills = SkillManager::Instance()) skills->SaveSkillData();
    else engine::Prefs::Save();
    // The last flush holds every key, so its outcome is the save's.
    engine::PreferencesStore& store = engine::Prefs::Instance();
    // Must come after the last flush above; asked earlier, it would report the outcome of a
    // previous write.
    if (store.LastSaveFailed())
        engine::Log::Error("[Save] The game data could not be saved to " + store.Path() +
                           "; progress since the last good save is only in memory.");
    else
        engine::Log::Info("All game data saved!");
    // Fires after a failed write too; a listener that depends on success has to ask the store.
    OnSaveFlushed.Invoke();
}

void GameManager::StampLastActive() {
    // Tick counts exceed the int range, so they are kept as text. UTC keeps time zone and daylight
    // saving changes out of the absence. This only sets the value; a later flush puts it on disk.
    engine::Prefs::SetString(kLastActiveKey, std::to_string(engine::UtcNowTicks()));
}

// ---------------------------------------------------------------- new game

void GameManager::ResetData() {
    // Resets memory only; nothing is written to the preferences here.
    totalMoney = 0.0;
    uncollectedPassiveIncome = 0.0;
    // Either this flag or isNewGamePending is enough to make CheckOfflineEarnings skip, so no old
    // absence is paid while the new game is being set up.
    isPassiveIncomePaused = true;
    isNewGamePending = true;
    currentDay_ = 0;
    totalPlayTime = 0.0;
    for (ZoneData* zone : allZones) {
        if (!zone) continue;
        zone->currentLevel = 1;
        zone->currentXp = 0;
        zone->expeditionCount = 0;
        // Follows the rule of LoadZoneUnlockData: only zones with a cost of 0 start open.
        zone->isUnlocked = zone->unlockCost == 0.0;
    }
    // Gold earned away from the old game must not be collected into the new one.
    pendingOfflineReward = 0.0;
    lastOfflineSecondsCounted = 0.0;
    lastOfflineCapSeconds = 0.0;
    if (engine::Behaviour* panel = activeWelcomeBackPanel.Get()) engine::Object::Destroy(panel->gameObject());
    activeWelcomeBackPanel.Reset();
    OnMoneyChanged.Invoke(0.0);
}

void GameManager::FinalizeNewGame() {
    // Cleared a second time, so gold added between ResetData and this call does not enter the new
    // game.
    totalMoney = 0.0;
    uncollectedPassiveIncome = 0.0;
    isPassiveIncomePaused = false;
    isNewGamePending = false;
    OnMoneyChanged.Invoke(0.0);
}

bool GameManager::IsSaveOutdated() {
    // A save without a version entry reads as 0 and counts as outdated; without any save the
    // answer is false.
    return engine::Prefs::HasKey(kHasSavedGameKey) && engine::Prefs::GetInt(kSaveVersionKey, 0) <= 0;
}

// ---------------------------------------------------------------- money

void GameManager::AddEarnings(double amount, std::string_view /*reason*/) {
    // Tested before the sum, because a single NaN would stay in totalMoney through every later
    // addition.
    if (!IsUsableAmount(amount, "AddEarnings")) return;
    totalMoney += amount;
    OnMoneyChanged.Invoke(totalMoney);
    // Only gains are reported as earned; a negative amount still changes the money and raises the
    // event.
    if (amount > 0.0)
        if (AchievementManager* achievements = AchievementManager::Instance()) achievements->NotifyMoneyEarned(amount);
}

// Unlike AddEarnings, this does not tell the achievements, so the gold is not reported as earned.
void GameManager::AddMoney(double amount) {
    if (!IsUsableAmount(amount, "AddMoney")) return;
    totalMoney += amount;
    OnMoneyChanged.Invoke(totalMoney);
}

bool GameManager::SpendMoney(double amount, std::string_view /*reason*/) {
    // A negative price would pay the player; refuse it like an unaffordable one.
    bool spent = std::isfinite(amount) && amount >= 0.0 && amount <= totalMoney;
    // A price equal to the whole balance is accepted and leaves 0.
    if (spent) totalMoney -= amount;
    // Raised after a refusal too, so listeners are told the balance either way.
    OnMoneyChanged.Invoke(totalMoney);
    return spent;
}

// ---------------------------------------------------------------- zones

void GameManager::SelectZone(ZoneData* zone) {
    if (!zone || !zone->isUnlocked) return;
    currentZone = zone;
    // Saved before the scene changes, so the progress made so far is handed to the store first.
    SaveGameData();
    if (!engine::Engine::Instance().Scenes().HasScene(kFishingScene))
        engine::Log::Warning("[GameManager] no scene named FishingScene is registered.");
    else
        GoToScene(kFishingScene);
    OnZoneEntered.Invoke(*zone, totalMoney);
}

void GameManager::GoToScene(const std::string& sceneName) {
    // The hook returns true when it has taken over the change; if it is unset or returns false,
    // the scene is loaded directly.
    if (transitionToScene && transitionToScene(sceneName)) return;
    engine::Engine::Instance().Scenes().LoadScene(sceneName);
}

double GameManager::GetEffectiveZoneUnlockCost(const ZoneData* zone) const {
    if (!zone) return 0.0;
    PlayerStats* stats = PlayerStats::Instance();
    // Without a PlayerStats instance the full price applies.
    return DiscountedUnlockCost(zone->unlockCost, stats ? stats->PondUnlockCostMultiplier() : 1.0f);
}

double GameManager::DiscountedUnlockCost(double unlockCost, float multiplier) {
    // A NaN factor would make the price NaN, which every affordability test passes.
    if (std::isnan(multiplier)) multiplier = 1.0f;
    // The factor can neither raise the price nor make it free: 0 becomes 0.01, so 1000 costs 10.
    // Ties round to even: 150 * 0.75 = 112.5 gives 112, and 250 * 0.75 = 187.5 gives 188.
    float factor = std::clamp(multiplier, 0.01f, 1.0f);
    return engine::RoundHalfToEven(unlockCost * static_cast<double>(factor));
}

bool GameManager::UnlockZone(ZoneData* zone) {
    if (!zone) return false;
    if (zone->isUnlocked) {
        // A second purchase of an open zone would only take the player's gold.
        engine::Log::Info("[GameManager] " + zone->zoneName + " is already unlocked; nothing was charged.");
        OnMoneyChanged.Invoke(totalMoney);
        return false;
    }
    // Worked out once, so the amount tested, charged and passed to listeners is the same even if a
    // listener changes the player's stats.
    double cost = GetEffectiveZoneUnlockCost(zone);
    if (cost > totalMoney) {
        OnMoneyChanged.Invoke(totalMoney);
        return false;
    }
    totalMoney -= cost;
    OnMoneyChanged.Invoke(totalMoney);
    OnZoneUnlocked.Invoke(*zone, cost, totalMoney);
    zone->isUnlocked = true;
    SaveGameData();
    return true;
}

int GameManager::AddXpToCurrentZone(int xpAmount) {
    // Without a selected zone the XP is dropped and 0 levels are reported.
    if (!currentZone) return 0;
    // Summed wide so a huge day cannot overflow; XP never drops below 0.
    long long xp = static_cast<long long>(currentZone->currentXp) + xpAmount;
    xp = std::clamp<long long>(xp, 0, INT_MAX);
    int levelsGained = 0;
    // With 30 XP stored, 100 added and requirements of 50 and then 70, 130 falls to 80 and then
    // 10, for 2 levels. The limit of 1000 ends the loop for a curve that hardly grows.
    while (levelsGained < 1000 && currentZone->currentLevel < ZoneData::LevelCap) {
        int requirement = currentZone->GetXpForNextLevel();
        // A requirement of 0 or less would grant levels without using any XP, so it ends the loop.
        if (requirement <= 0 || xp < requirement) break;
        xp -= requirement;
        ++currentZone->currentLevel;
        ++levelsGained;
    }
    // The cast fits: xp was clamped to INT_MAX and has only gone down since. The result stays in
    // memory until a save.
    currentZone->currentXp = static_cast<int>(xp);
    return levelsGained;
}

ZoneData* GameManager::GetZone(GameLevel level) const {
    for (ZoneData* zone : allZones)
        if (zone && zone->level == level) return zone;
    return nullptr;
}

void GameManager::IncrementDayAndSave() {
    if (currentDay_ < MaxDay) ++currentDay_;
    engine::Prefs::SetInt(kCurrentDayKey, currentDay_);
    // The flush also writes any other preference set since the last one, not just the day.
    engine::Prefs::Save();
    engine::Log::Info(engine::Format("--- DAY {0} STARTED ---", currentDay_));
}

// ---------------------------------------------------------------- per frame

void GameManager::Update() {
    // Runs once per instance, before this frame's passive income is added. OnApplicationPause
    // makes the later checks.
    if (!offlineChecked) {
        offlineChecked = true;
        CheckOfflineEarnings();
    }
    // Summed as a double because a float near 200000 seconds moves in steps of 1/64 s, about the
    // length of one frame at 60 per second.
    totalPlayTime += static_cast<double>(engine::Time::UnscaledDeltaTime());
    if (!gameplayReviewPromptFired && totalPlayTime >= ReviewPromptPlayTime) {
        gameplayReviewPromptFired = true;
        OnPlayTimeMilestone.Invoke();
    }
    float deltaTime = engine::Time::DeltaTime();
    AccruePassiveIncome(deltaTime);
    moneyDisplayUpdateTimer += deltaTime;
    if (moneyDisplayUpdateTimer >= moneyDisplayUpdateFrequency) {
        // Subtracting keeps the remainder: with a period of 0.5 s, a timer at 0.52 goes on from
        // 0.02, so the updates do not drift.
        moneyDisplayUpdateTimer -= moneyDisplayUpdateFrequency;
        // Passive income raises no event of its own; this timed comparison is what announces it,
        // and an unchanged balance stays quiet.
        if (totalMoney != lastMoneyValueDisplayed) {
            lastMoneyValueDisplayed = totalMoney;
            OnMoneyChanged.Invoke(totalMoney);
        }
    }
}

void GameManager::AccruePassiveIncome(float deltaTime) {
    if (isPassiveIncomePaused) return;
    double perSecond = GetPassiveIncomePerSecond();
    // A NaN or infinite rate would remain in the accumulator for good, so such a frame adds
    // nothing.
    if (!std::isfinite(perSecond)) return;
    uncollectedPassiveIncome += perSecond * static_cast<double>(deltaTime);
    if (uncollectedPassiveIncome < 1.0) return;
    // Only whole gold is paid and the fraction waits: at 2.5 per second and frames of 0.25 s, two
    // frames gather 1.25, which pays 1 and keeps 0.25.
    double whole = std::floor(uncollectedPassiveIncome);
    uncollectedPassiveIncome -= whole;
    totalMoney += whole;
    if (AchievementManager* achievements = AchievementManager::Instance())
        achievements->NotifyPassiveIncomeEarned(SaturatedInt(whole));
}

double GameManager::GetPassiveIncomePerSecond() const {
    double sum = 0.0;
    for (const ZoneData* zone : allZones)
        if (zone) sum += static_cast<double>(zone->GetCurrentPassiveIncome());
    // The additive part comes after the multiplier and is not scaled by it: 10 with a factor of
    // 1.5 and +2 gives 17. It pays even when the zones yield nothing.
    if (PlayerStats* stats = PlayerStats::Instance())
        return sum * static_cast<double>(stats->PassiveIncomeMultiplier()) +
               static_cast<double>(stats->PassiveIncomeAdditive());
    return sum;
}

// ---------------------------------------------------------------- offline income

void GameManager::CheckOfflineEarnings() {
    if (isNewGamePending || isPassiveIncomePaused) {
        engine::Log::Info(engine::Format("[OfflineEarnings] Skipped: isNewGamePending={0}, isPassiveIncomePaused={1}",
                                         TrueFalse(isNewGamePending), TrueFalse(isPassiveIncomePaused)));
        return;
    }
    if (!engine::Prefs::HasKey(kLastActiveKey)) {
        // Normal on a first session; after a save it means the stamp was lost.
        if (engine::Prefs::HasKey(kHasSavedGameKey))
            engine::Log::Warning("[OfflineEarnings] Skipped: the save has no LastActiveUtcTicks.");
        else
            engine::Log::Info("[OfflineEarnings] Skipped: no LastActiveUtcTicks stored yet (first-ever session).");
        return;
    }
    std::string text = engine::Prefs::GetString(kLastActiveKey, "");
    std::optional<std::int64_t> ticks = engine::ParseInt64Invariant(text);
    if (!ticks) {
        engine::Log::Warning("[OfflineEarnings] Skipped: LastActiveUtcTicks value '" + text + "' failed to parse.");
        return;
    }
    // Checked before the subtraction below, which an arbitrary parsed number could overflow.
    if (!engine::IsValidTicks(*ticks)) {
        engine::Log::Warning("[OfflineEarnings] Skipped: stored timestamp out of range (corrupt/clock-skewed).");
        return;
    }
    std::int64_t now = engine::UtcNowTicks();
    double away = static_cast<double>(now - *ticks) / static_cast<double>(engine::TicksPerSecond);
    // The stored stamp is left alone here; the next full save replaces it with the current clock.
    if (away < 0.0) {
        engine::Log::Warning(engine::Format(
            "[OfflineEarnings] Skipped: the clock moved backwards by {0:F1}s since the last save.", -away));
        return;
    }
    if (away < MinimumOfflineSeconds) {
        engine::Log::Info(engine::Format("[OfflineEarnings] Skipped: away for {0:F1}s, needs >= {1:F0}s.", away,
                                         MinimumOfflineSeconds));
        return;
    }
    double cap = OfflineCapSeconds;
    // With a cap of 28800 s, an absence of 36000 s at 0.5 per second pays floor(28800 * 0.5) =
    // 14400.
    double cappedAway = std::min(away, cap);
    double perSecond = GetPassiveIncomePerSecond();
    double reward = std::floor(cappedAway * perSecond);
    engine::Log::Info(engine::Format("[OfflineEarnings] away={0:F1}s, cap={1}s, cappedAway={2:F1}s, "
                                     "passive/sec={3:F2}, reward={4:F0}",
                                     away, cap, cappedAway, perSecond, reward));
    // Written as "not above zero" so a NaN reward is refused too.
    if (!(reward > 0.0) || !std::isfinite(reward) || away <= OfflinePaymentThresholdSeconds) {
        // Absences up to and including OfflinePaymentThresholdSeconds end here as well, whatever
        // the rate.
        engine::Log::Info("[OfflineEarnings] Skipped: reward is 0 (no passive income yet). Resetting timestamp.");
        StampLastActive();
        return;
    }
    lastOfflineCapSeconds = cap;
    // Added rather than assigned, so a reward still waiting from an earlier check is not lost; the
    // seconds counted describe the latest absence only.
    pendingOfflineReward += reward;
    lastOfflineSecondsCounted = cappedAway;
    // Stamped before the panel shows, so another check while it is open does not pay for the same
    // absence again. The save in PayOfflineReward writes the stamp together with the gold.
    StampLastActive();
    engine::Log::Info(engine::Format("[OfflineEarnings] Showing WelcomeBackPanel with pendingOfflineReward={0:F0}.",
                                     pendingOfflineReward));
    ShowWelcomeBackPanel();
}

void GameManager::ShowWelcomeBackPanel() {
    // The hook returns true when it has shown the panel. Otherwise the reward is collected at
    // once, so it never waits for a panel that is not there.
    if (showWelcomeBackPanel && showWelcomeBackPanel(*this)) return;
    engine::Log::Warning(
        "[GameManager] WelcomeBackPanel not found at UI/WelcomeBackPanel; offline earnings are granted silently.");
    CollectOfflineEarnings();
}

void GameManager::PayOfflineReward(double amount) {
    // With nothing pending no gold is paid, so a second collect only drops the panel reference.
    if (pendingOfflineReward > 0.0) {
        // Cleared before paying, so a money listener that collects again finds nothing.
        pendingOfflineReward = 0.0;
        AddEarnings(amount, "OfflineEarnings");
        // Saved before OnOfflineRewardPaid, so listeners run after the store has been given the
        // new balance.
        SaveGameData();
        OnOfflineRewardPaid.Invoke(amount, totalMoney);
    }
    activeWelcomeBackPanel.Reset();
}

void GameManager::CollectOfflineEarnings() { PayOfflineReward(pendingOfflineReward); }

// The doubled amount is worked out before the call, so clearing the pending reward inside does not
// change it: 500 pending pays 1000.
void GameManager::CollectOfflineEarningsDoubled() { PayOfflineReward(pendingOfflineReward * 2.0); }

void GameManager::Cheat_ShowWelcomeBackPanel() {
    double cap = OfflineCapSeconds;
    double counted = std::min(DeveloperPreviewAbsenceSeconds, cap);
    // At least 1, because PayOfflineReward pays only when something is pending; the preview then
    // works without any passive income.
    pendingOfflineReward += std::max(1.0, std::floor(GetPassiveIncomePerSecond() * counted));
    lastOfflineSecondsCounted = counted;
    lastOfflineCapSeconds = cap;
    ShowWelcomeBackPanel();
}

// ---------------------------------------------------------------- application

void GameManager::OnApplicationPause(bool paused) {
    // Pausing saves and so stamps the time; on resume the check measures the absence from that
    // stamp.
    if (paused) SaveGameData();
    else CheckOfflineEarnings();
}

void GameManager::OnApplicationQuit() {
    SaveGameData();
    OnQuitSaved.Invoke();
}
