#pragma once
// The scene-wide roll for the golden bonus critter: at most one critter per
// scene load takes the role, and only the first critter that asks rolls.
// The flags clear on every scene load, before any critter's first frame.
class GoldenCritterCoordinator {
public:
    GoldenCritterCoordinator() = delete;

    // Hooks the scene-loaded notification of the current engine; the host
    // calls it once per engine, before the first scene loads.
    static void Init();
    static void ResetForNewScene();
    // The first call of a scene load rolls with its chance (a draw equal to
    // the chance wins); true for the one caller that takes the won role.
    static bool ClaimGoldenCritter(float chance);

    static bool Rolled() { return _rolled; }
    static bool SceneHasGoldenCritter() { return _sceneHasGoldenCritter; }
    static bool GoldenCritterClaimed() { return _goldenCritterClaimed; }

private:
    static inline bool _rolled = false;
    static inline bool _sceneHasGoldenCritter = false;
    static inline bool _goldenCritterClaimed = false;
};
