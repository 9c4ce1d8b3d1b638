#pragma once
// Developer checks of the three catch-timing skill effects, written to the
// log: their bonus kinds, the player stats' values and bases, a
// recalculation, and the perfect-catch window comparison.
class NewSkillEffectsTest {
public:
    static constexpr float ScenarioClickDelay = 0.1f;
    static constexpr float ScenarioPerfectWindow = 0.2f;

    static void TestNewSkillEffectTypes();
    static void TestPerfectCatchLogic();
    // The scenario's verdict: a click `sinceBite` seconds after the bite is perfect within `window`.
    static bool IsPerfect(float sinceBite, float window) { return sinceBite <= window; }
};
