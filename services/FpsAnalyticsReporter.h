#pragma once
// Measures the frame rate the player gets and reports it per scene as
// "fps_report": the mean and the 5th-percentile rate of about a minute of
// focused play, with the scene, the graphics quality level and the device
// model. Lives on the analytics manager's object, so it survives scene loads.
#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "engine/object/Object.h"

class FpsAnalyticsReporter : public engine::Behaviour {
public:
    static constexpr float REPORT_INTERVAL = 60.0f;
    static constexpr int MIN_SAMPLES = 30;

    // The device's model name as the platform reports it.
    static std::string DeviceModel();

    std::size_t SampleCount() const { return m_FpsSamples.size(); }
    float Timer() const { return m_Timer; }
    const std::string& CurrentScene() const { return m_CurrentScene; }

    void Awake() override { m_FpsSamples.reserve(1024); }
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // One frame of `dt` unscaled seconds, focused or not.
    void Sample(float dt, bool focused);
    void OnSceneChanged(const std::string& oldScene, const std::string& newScene);

private:
    void ReportFps(const std::string& sceneName);
    float CalculateAvg() const;

    std::vector<float> m_FpsSamples;
    float m_Timer = 0.0f;
    std::string m_CurrentScene;
    engine::Subscription sceneChanged_;
};
