#pragma once
// The frame rate, measured over half a second of real time and kept across
// scene loads (one live counter: a later copy removes itself).
#include <string>

#include "engine/object/SingleInstance.h"

class FPSCounterTMP : public engine::SingleInstance<FPSCounterTMP> {
public:
    std::string text;
    float timer = 0.0f;
    int frames = 0;

    void Awake() override;
    void Update() override;
    void OnGUI() const;

    // Counts one frame of `realSeconds`; the text changes once half a second has gathered.
    void CountFrame(float realSeconds);
    // "FPS: 62" for 62.5 and "FPS: 64" for 63.5: halves go to the even number.
    static std::string FormatRate(float framesPerSecond);
};
