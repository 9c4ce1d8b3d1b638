#pragma once
// The game's graphics quality: a list of presets (a name, one of the host's
// quality levels, a resolution scale). The stored level is applied when the
// manager is created; each new choice is applied at once, stored under
// "Quav.QualityLevel" and announced. One long-lived instance.
//
// The resolution scale sets the world's rendering resolution, worked out
// against the native size captured at creation; on the desktop the window
// keeps its size and the world is drawn at that fraction of it and stretched
// (engine::Screen::SetRenderResolution).
#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/render/Texture.h"

namespace Quav {

class QuavRuntimeQualityManager : public engine::Behaviour {
public:
    struct QualityRuntimePreset {
        std::string displayName = "Quality";
        int qualityLevel = 0;
        float resolutionScale = 1.0f;
    };

    static std::vector<QualityRuntimePreset> DefaultPresets();

    bool m_setAsSingleton = true;
    bool m_dontDestroyOnLoad = true;
    bool m_applyOnAwake = true;
    int m_defaultQualityLevel = 2;
    bool m_usePlayerPrefs = true;
    std::string m_playerPrefsKey = "Quav.QualityLevel";
    bool m_applyHostQualityLevel = true;
    bool m_applyResolutionScale = true;
    bool m_resolutionScaleMobileOnly = false;
    bool m_useCurrentResolutionAsNativeFallback = true;
    std::vector<QualityRuntimePreset> m_presets = DefaultPresets();

    static QuavRuntimeQualityManager* Instance() { return instance_.Get(); }

    int CurrentPresetIndex() const { return m_currentPresetIndex; }
    int PresetCount() const { return static_cast<int>(m_presets.size()); }
    void ApplyQualityLevel(int qualityLevel);
    void ApplyPresetIndex(int presetIndex);
    void ApplyNextPreset();
    void ApplyPreviousPreset();
    std::string GetCurrentDisplayName() const;
    const QualityRuntimePreset* GetPreset(int presetIndex) const;

    // The native size the scale is taken of, and the last rendering
    // resolution set ({0,0} before any).
    engine::TextureSize NativeSize() const { return {m_nativeWidth, m_nativeHeight}; }
    engine::TextureSize RenderResolution() const { return renderResolution_; }

    // Applied host level, preset display name.
    engine::Event<int, std::string> OnQualityApplied;

    // The rendering size of `scale` (clamped to [0.1, 1]) of a native size:
    // the single-precision product rounded half to even, at least 1.
    static engine::TextureSize ScaledSize(engine::TextureSize native, float scale);

    void Awake() override;
    void OnDestroy() override;

private:
    void CaptureNativeSize();
    int ReadLevel() const;
    void ApplyLevel(int level, bool save);
    void ApplyPreset(const QualityRuntimePreset& preset, int index, bool save);
    void ApplyResolutionScale(float scale);

    int m_nativeWidth = 0;
    int m_nativeHeight = 0;
    int m_currentPresetIndex = -1;
    engine::TextureSize renderResolution_{};

    inline static engine::Ref<QuavRuntimeQualityManager> instance_;
};

}  // namespace Quav
