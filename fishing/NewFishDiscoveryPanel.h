#pragma once
// The full-screen greeting of a species caught for the first time: the
// artwork rises as a dark silhouette over a turning sunburst, shakes twice,
// pops and is revealed in colour with its name; after a short hold it fades
// and drops away. A click skips the shakes, then the hold. IsShowing stays
// true until the exit has finished; the fishing manager waits on it.
//
// The behaviour sits on an active holder; the alpha group's object is the
// panel that is shown and hidden.
#include <functional>
#include <memory>

#include "core/CaughtFish.h"
#include "engine/math/Vec2.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/tween/Tween.h"
#include "fishing/HudText.h"

namespace engine {
class CanvasGroup;
class Image;
class Material;
class RectTransform;
}  // namespace engine

class NewFishDiscoveryPanel : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> fishImageRect;
    engine::Ref<engine::Image> fishImage;
    std::shared_ptr<engine::Material> silhouetteMaterial;  // draws the artwork as a flat dark shape
    // Draws fishImage through a material (none: plainly); the scene wires it to its picture.
    std::function<void(std::shared_ptr<engine::Material>)> setArtworkMaterial;
    engine::Ref<engine::CanvasGroup> panelGroup;
    HudText fishNameText;
    HudText discoveryBannerText;
    engine::Ref<engine::RectTransform> sunburstImage;

    float globalSpeedMultiplier = 1.0f;
    float moveDuration = 0.7f;
    float fadeDuration = 0.5f;
    float shake1Duration = 0.8f;
    float shake2Duration = 0.6f;
    float popScaleDuration = 0.15f;
    float settleScaleDuration = 0.8f;
    float textRevealDuration = 0.5f;
    float waitDuration = 2.0f;

    void ShowDiscovery(const CaughtFish& newFish);
    bool IsShowing() const { return isShowing_; }
    bool CanSkipReveal() const { return canSkipReveal_; }
    bool CanSkipWait() const { return canSkipWait_; }

    void Start() override;
    void Update() override;

private:
    engine::Routine Run(CaughtFish fish);
    engine::Routine Hold(float seconds, bool& skip);
    engine::Vec2 OffscreenPosition() const;
    engine::GameObject* PanelObject() const;
    void KillAllTweens();

    bool isShowing_ = false;
    bool canSkipReveal_ = false;
    bool canSkipWait_ = false;
    bool skipReveal_ = false;
    bool skipWait_ = false;
    engine::RoutineHandle run_;
    engine::Sequence reveal_;
};
