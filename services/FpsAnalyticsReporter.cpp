/*
 * Turns frame times into frame rates and sends a summary through the analytics manager. Update
 * feeds Sample, which collects rates until both enough time and enough samples are there; a scene
 * change closes the collection early. Both paths report under the scene in which the samples were
 * taken, then start again from nothing.
 */
#include "services/FpsAnalyticsReporter.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include <fmt/format.h>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/QualityLevels.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/NumberFormat.h"
#include "engine/time/Time.h"
#include "services/FirebaseAnalyticsManager.h"

// Read once and kept for the process. Trailing white space is trimmed, so a missing, empty or
// blank file falls back to the platform name followed by " desktop".
std::string FpsAnalyticsReporter::DeviceModel() {
    // Desktops name their model in the firmware tables; a machine without them is just the platform.
    static const std::string model = [] {
        std::ifstream in("/sys/class/dmi/id/product_name");
        std::string name;
        std::getline(in, name);
        while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.pop_back();
        return name.empty() ? engine::Application::Instance().Platform() + " desktop" : name;
    }();
    return model;
}

void FpsAnalyticsReporter::OnEnable() {
    engine::SceneManager& scenes = engine::Engine::Instance().Scenes();
    sceneChanged_ = scenes.activeSceneChanged.Add(
        Handle(), [this](const std::string& oldScene, const std::string& newScene) { OnSceneChanged(oldScene, newScene); });
    m_CurrentScene = scenes.ActiveSceneName();
}

void FpsAnalyticsReporter::OnDisable() { sceneChanged_.Reset(); }

void FpsAnalyticsReporter::Update() {
    Sample(engine::Time::UnscaledDeltaTime(), engine::Application::Instance().HasFocus());
}

// Frames without focus add neither time nor samples. A frame of 0.02 s adds a rate of 50; one of 2
// s adds no rate but still moves the timer on by 2 s. The lower bound also keeps the division away
// from zero.
void FpsAnalyticsReporter::Sample(float dt, bool focused) {
    if (!focused) return;
    if (dt > 0.0f && dt < 1.0f) m_FpsSamples.push_back(1.0f / dt);
    m_Timer += dt;
    // If the interval ends with too few samples, the timer runs on and the report goes out with
    // the frame that brings the 30th.
    if (m_Timer >= REPORT_INTERVAL && static_cast<int>(m_FpsSamples.size()) >= MIN_SAMPLES) {
        ReportFps(m_CurrentScene);
        m_Timer = 0.0f;
        m_FpsSamples.clear();
    }
}

void FpsAnalyticsReporter::OnSceneChanged(const std::string& /*oldScene*/, const std::string& newScene) {
    // Must come before the name changes, since the samples belong to the scene being left. Fewer
    // than 30 are dropped.
    if (static_cast<int>(m_FpsSamples.size()) >= MIN_SAMPLES) ReportFps(m_CurrentScene);
    m_CurrentScene = newScene;
    m_Timer = 0.0f;
    m_FpsSamples.clear();
}

float FpsAnalyticsReporter::CalculateAvg() const {
    if (m_FpsSamples.empty()) return 0.0f;
    float sum = 0.0f;
    for (float s : m_FpsSamples) sum += s;
    return sum / static_cast<float>(m_FpsSamples.size());
}

// Sorts the samples in place, which loses their time order; both callers clear them right
// afterwards.
void FpsAnalyticsReporter::ReportFps(const std::string& sceneName) {
    FirebaseAnalyticsManager* analytics = FirebaseAnalyticsManager::Instance();
    if (!analytics || m_FpsSamples.empty()) return;
    std::sort(m_FpsSamples.begin(), m_FpsSamples.end());
    std::size_t n = m_FpsSamples.size();
    float avg = CalculateAvg();
    // Position of the 5th percentile in ascending order: 30 samples give floor(1.5) = 1, the
    // second-lowest rate. The min below keeps the index inside the list.
    auto index = static_cast<std::size_t>(std::floor(static_cast<float>(n) * 0.05f));
    float p5 = m_FpsSamples[std::min(index, n - 1)];
    int quality = engine::QualityLevels::Current();
    // Halves to even, as the host rounds.
    auto avgFps = static_cast<int>(std::nearbyint(avg));
    auto p5Fps = static_cast<int>(std::nearbyint(p5));
    analytics->LogEvent(FirebaseAnalyticsManager::Events::FPS_REPORT, AnalyticsParameters{{"scene_name", sceneName},
                                                                                          {"quality_level", quality},
                                                                                          {"avg_fps", avgFps},
                                                                                          {"p5_fps", p5Fps},
                                                                                          {"device_model", DeviceModel()}});
    engine::Log::Info(fmt::format("[FpsAnalytics] {} Q{}: avg={} p5={} ({} samples)", sceneName, quality,
                                  engine::FormatNumber(avg, "F0", engine::Culture::Invariant()),
                                  engine::FormatNumber(p5, "F0", engine::Culture::Invariant()), n));
}
