/*
 * Turns a quality level, a position in the preset list or a step to the next or previous preset
 * into a call of ApplyPreset, which sets the host level and the rendering size, records the choice
 * and then announces it. Levels and list positions are separate numbers: ApplyLevel searches
 * m_presets for a level, while the stepping methods count positions. Scales are taken of the
 * captured native size and not of the last result, so repeated changes do not compound. Applying
 * the stored level in Awake does not write it back.
 */
#include "presentation/QuavRuntimeQualityManager.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/QualityLevels.h"
#include "engine/render/Screen.h"
#include "engine/text/Format.h"

namespace Quav {

std::vector<QuavRuntimeQualityManager::QualityRuntimePreset> QuavRuntimeQualityManager::DefaultPresets() {
    return {{"Very Low", 0, 0.48f}, {"Low", 1, 0.6f},       {"Medium", 2, 0.7f},
            {"High", 3, 0.8f},      {"Very High", 4, 0.9f}, {"Ultra", 5, 1.0f}};
}

// At scale 0.48 a native 1920x1080 gives 921.6 and 518.4, so 922x518. Each axis is rounded by
// itself, so the aspect ratio may shift by a fraction of a pixel.
engine::TextureSize QuavRuntimeQualityManager::ScaledSize(engine::TextureSize native, float scale) {
    scale = std::clamp(scale, 0.1f, 1.0f);
    auto axis = [scale](int n) {
        float product = scale * static_cast<float>(n);
        return std::max(1, static_cast<int>(std::nearbyint(product)));
    };
    return {axis(native.width), axis(native.height)};
}

void QuavRuntimeQualityManager::Awake() {
    if (m_setAsSingleton) {
        // A second manager destroys its own object and leaves before it captures or applies
        // anything, so the first one's settings stay in force.
        if (QuavRuntimeQualityManager* other = instance_.Get(); other && other != this) {
            Object::Destroy(gameObject());
            return;
        }
        instance_ = engine::Ref<QuavRuntimeQualityManager>(this);
    }
    if (m_dontDestroyOnLoad) engine::World::Instance().DontDestroyOnLoad(gameObject());
    // The size has to be known before a level is applied, since the preset's scale is a fraction
    // of it.
    CaptureNativeSize();
    if (m_applyOnAwake) ApplyLevel(ReadLevel(), /*save=*/false);
}

void QuavRuntimeQualityManager::OnDestroy() {
    // The check keeps a destroyed duplicate from clearing the slot that the surviving manager
    // holds.
    if (instance_.Get() == this) instance_ = {};
}

void QuavRuntimeQualityManager::CaptureNativeSize() {
    if (m_useCurrentResolutionAsNativeFallback) {
        engine::Resolution r = engine::Screen::CurrentResolution();
        m_nativeWidth = r.width;
        m_nativeHeight = r.height;
    }
    // Screen width and height step in when the size is still not positive, whether the display
    // reported none or the flag is off and no size was set.
    if (m_nativeWidth <= 0 || m_nativeHeight <= 0) {
        m_nativeWidth = engine::Screen::Width();
        m_nativeHeight = engine::Screen::Height();
    }
}

int QuavRuntimeQualityManager::ReadLevel() const {
    return m_usePlayerPrefs ? engine::Prefs::GetInt(m_playerPrefsKey, m_defaultQualityLevel) : m_defaultQualityLevel;
}

void QuavRuntimeQualityManager::ApplyQualityLevel(int qualityLevel) { ApplyLevel(qualityLevel, /*save=*/true); }

void QuavRuntimeQualityManager::ApplyLevel(int level, bool save) {
    // The first preset with the level wins. A level without a preset still works: it gets full
    // scale and index -1, and is called "Quality 7", say, when the host has no level 7 either.
    for (std::size_t i = 0; i < m_presets.size(); ++i)
        if (m_presets[i].qualityLevel == level) {
            ApplyPreset(m_presets[i], static_cast<int>(i), save);
            return;
        }
    QualityRuntimePreset temporary;
    temporary.displayName = level >= 0 && level < engine::QualityLevels::Count() ? engine::QualityLevels::Get(level).name
                                                                                 : "Quality " + std::to_string(level);
    temporary.qualityLevel = level;
    temporary.resolutionScale = 1.0f;
    ApplyPreset(temporary, -1, save);
}

void QuavRuntimeQualityManager::ApplyPresetIndex(int presetIndex) {
    if (m_presets.empty()) {
        engine::Log::Warning("[QuavQuality] No quality presets configured.");
        return;
    }
    int i = std::clamp(presetIndex, 0, PresetCount() - 1);
    ApplyPreset(m_presets[static_cast<std::size_t>(i)], i, /*save=*/true);
}

void QuavRuntimeQualityManager::ApplyNextPreset() {
    if (m_presets.empty()) return;
    // From index -1, where no listed preset is current, this gives 0, the first preset; stepping
    // back from there gives the last one.
    int next = m_currentPresetIndex + 1;
    ApplyPresetIndex(next >= PresetCount() ? 0 : next);
}

void QuavRuntimeQualityManager::ApplyPreviousPreset() {
    if (m_presets.empty()) return;
    int previous = m_currentPresetIndex - 1;
    ApplyPresetIndex(previous < 0 ? PresetCount() - 1 : previous);
}

std::string QuavRuntimeQualityManager::GetCurrentDisplayName() const {
    const QualityRuntimePreset* p = GetPreset(m_currentPresetIndex);
    return p ? p->displayName : std::string();
}

const QuavRuntimeQualityManager::QualityRuntimePreset* QuavRuntimeQualityManager::GetPreset(int presetIndex) const {
    if (presetIndex < 0 || presetIndex >= PresetCount()) return nullptr;
    return &m_presets[static_cast<std::size_t>(presetIndex)];
}

void QuavRuntimeQualityManager::ApplyPreset(const QualityRuntimePreset& preset, int index, bool save) {
    // The inner max keeps the upper bound at 0 when the host reports no levels, as clamp needs its
    // bounds in order.
    int applied = std::clamp(preset.qualityLevel, 0, std::max(0, engine::QualityLevels::Count() - 1));
    if (m_applyHostQualityLevel) engine::QualityLevels::SetCurrent(applied);
    if (m_applyResolutionScale) {
        std::string platform = engine::Application::Instance().Platform();
        bool phone = platform == "Android" || platform == "iOS";
        if (!m_resolutionScaleMobileOnly || phone) ApplyResolutionScale(preset.resolutionScale);
    }
    // Index and stored level are updated before the event, so a handler that asks for the current
    // preset sees the new one.
    m_currentPresetIndex = index;
    if (save && m_usePlayerPrefs) {
        engine::Prefs::SetInt(m_playerPrefsKey, applied);
        engine::Prefs::Save();
    }
    // The handlers get their own copy of the name: one may apply another preset.
    std::string name = preset.displayName;
    // Copied like the name, because a handler that changes m_presets could leave the preset
    // reference dangling before the log line.
    float scale = preset.resolutionScale;
    OnQualityApplied.Invoke(applied, name);
    engine::Log::Info(engine::Format(engine::Culture::Invariant(), "[QuavQuality] Applied {0} quality={1} scale={2}",
                                     name, applied, scale));
}

void QuavRuntimeQualityManager::ApplyResolutionScale(float scale) {
    if (m_nativeWidth <= 0 || m_nativeHeight <= 0) CaptureNativeSize();
    renderResolution_ = ScaledSize({m_nativeWidth, m_nativeHeight}, scale);
    // The window keeps its size and mode; only the world's rendering resolution changes.
    engine::Screen::SetRenderResolution(renderResolution_.width, renderResolution_.height,
                                        {m_nativeWidth, m_nativeHeight});
}

}  // namespace Quav
