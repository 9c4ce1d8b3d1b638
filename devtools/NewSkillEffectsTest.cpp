/*
 * Logs a walk through the catch-timing skill effects for a developer to read.
 * TestNewSkillEffectTypes runs three checks in turn, each inside Guarded, so an exception in one
 * is logged and the next still runs. Checks that need the player stats stop early when there is no
 * instance. TestPerfectCatchLogic works on fixed scenario numbers and touches no player stats.
 */
#include "devtools/NewSkillEffectsTest.h"

#include <exception>
#include <string>

#include "core/PlayerStats.h"
#include "core/SkillBonusType.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"

namespace {

constexpr const char* kTag = "[NewSkillEffectsTest] ";

void Info(const std::string& line) { engine::Log::Info(line); }

// Shared by the second and third checks, so the values before and after a recalculation appear in
// the same form and can be compared in the log.
void LogDerived(const PlayerStats& stats) {
    Info(engine::Format("  - FasterCatchingBonus: {0}", stats.FasterCatchingBonus()));
    Info(engine::Format("  - PerfectCatchTimeWindow: {0}", stats.PerfectCatchTimeWindow()));
    Info(engine::Format("  - PerfectStartProgressBonus: {0}", stats.PerfectStartProgressBonus()));
}

// The player stats, or null with the warning that `what` cannot be tested.
PlayerStats* StatsFor(const char* what) {
    PlayerStats* stats = PlayerStats::Instance();
    if (!stats) engine::Log::Warning(std::string(kTag) + "PlayerStats.Instance is null - cannot test " + what);
    return stats;
}

// Catches std::exception and what derives from it; anything else thrown passes through to the
// caller. The error line ends with the exception's own text.
template <class Test>
void Guarded(const char* errorLine, Test&& test) {
    try {
        test();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(kTag) + errorLine + e.what());
    }
}

}  // namespace

void NewSkillEffectsTest::TestNewSkillEffectTypes() {
    Info(std::string(kTag) + "===== TESTING NEW SKILL EFFECT TYPES =====");
    Guarded("✗ Enum test failed: ", [] {
        Info(std::string(kTag) + "Test 1: Enum Values");
        Info(engine::Format("[NewSkillEffectsTest] ✓ New enum values exist: {0}, {1}, {2}",
                            SkillBonusTypeName(SkillBonusType::add_faster_catching),
                            SkillBonusTypeName(SkillBonusType::add_perfect_catch_time),
                            SkillBonusTypeName(SkillBonusType::add_perfect_start_progress)));
    });
    Guarded("✗ PlayerStats properties test failed: ", [] {
        Info(std::string(kTag) + "Test 2: PlayerStats Properties");
        PlayerStats* stats = StatsFor("properties");
        // Returns from this lambda only; the next check and the closing banner still run.
        if (!stats) return;
        Info(std::string(kTag) + "✓ PlayerStats properties accessible:");
        LogDerived(*stats);
        Info(std::string(kTag) + "✓ Base values accessible:");
        Info(engine::Format("  - baseFasterCatching: {0}", stats->baseFasterCatching));
        Info(engine::Format("  - basePerfectCatchTime: {0}", stats->basePerfectCatchTime));
        Info(engine::Format("  - basePerfectStartProgress: {0}", stats->basePerfectStartProgress));
    });
    Guarded("✗ Skill calculation integration test failed: ", [] {
        Info(std::string(kTag) + "Test 3: Skill Calculation Integration");
        PlayerStats* stats = StatsFor("skill calculations");
        if (!stats) return;
        Info(std::string(kTag) + "✓ Testing skill calculation system integration...");
        // This acts on the shared PlayerStats instance, not a copy, so running the check in a live
        // game recalculates the stats in use.
        stats->RecalculateAllStats();
        Info(std::string(kTag) + "✓ Properties after recalculation:");
        LogDerived(*stats);
        Info(std::string(kTag) + "✓ Skill calculation integration test passed!");
    });
    // Reached after skipped or failed checks too, so it marks the end of the run and not success.
    Info(std::string(kTag) + "===== ALL TESTS COMPLETED =====");
}

void NewSkillEffectsTest::TestPerfectCatchLogic() {
    Info(std::string(kTag) + "Testing Perfect Catch Logic...");
    auto biteTime = static_cast<float>(engine::Time::TimeSinceStart());
    float clickTime = biteTime + ScenarioClickDelay;
    // The bite time cancels out, apart from float rounding: a bite at 10 s gives a click at 10.1 s
    // and a difference of about 0.1 s, which is within the 0.2 s window.
    float sinceBite = clickTime - biteTime;
    Info(std::string(kTag) + "Perfect catch test scenario:");
    Info(engine::Format("  - Time since bite: {0}s", sinceBite));
    Info(engine::Format("  - Perfect window: {0}s", ScenarioPerfectWindow));
    Info(engine::Format("  - Would be perfect: {0}", IsPerfect(sinceBite, ScenarioPerfectWindow)));
}
