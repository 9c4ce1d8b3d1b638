#pragma once
// One zone on the hub's map row: its vignette, its title ("????" while
// locked), a ring that spins and a gentle float while it is selected, the
// travel dots that lead to the next zone, and a badge when the zone is
// locked and affordable.
#include <memory>
#include <vector>

#include "engine/event/Event.h"
#include "engine/math/Vec2.h"
#include "engine/object/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
class Material;
class RectTransform;
}  // namespace engine
class MaterialImage;
class ZoneData;
class ZoneMapController;

class ZoneMapNode : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> visualWrapper;
    engine::Ref<engine::RectTransform> shadowTransform;
    engine::Ref<engine::Image> shadowImage;
    engine::Ref<engine::Image> nodeRadialImage;
    engine::Ref<MaterialImage> nodeIconImage;
    engine::Ref<engine::Button> nodeButton;
    engine::Ref<engine::Label> nodeNameText;
    float floatSpeed = 1.0f;
    float floatHeight = 15.0f;
    float shadowShrinkAmount = 0.7f;
    float shadowLightAlpha = 0.3f;
    float radialRotationDuration = 4.0f;
    engine::Ref<engine::GameObject> dotsContainer;
    std::vector<engine::Ref<engine::RectTransform>> travelDots;
    engine::Ref<engine::GameObject> affordNotification;

    void Setup(ZoneData* data, int index, bool isLastNode, ZoneMapController* controller,
               std::shared_ptr<engine::Material> zoneMat);
    void SetSelected(bool isSelected);
    void AnimateTravelDots(bool movingRight);
    void UpdateAffordNotification();

    int Index() const { return _myIndex; }
    ZoneData* Zone() const { return _zoneData; }
    bool IsSelected() const { return selected_; }

    void Awake() override;
    void OnDestroy() override;

private:
    void KillTweens();
    engine::Routine TravelDotsRoutine(bool movingRight);

    int _myIndex = 0;
    engine::Ref<ZoneMapController> _controller;
    ZoneData* _zoneData = nullptr;
    engine::Vec2 _wrapperOriginalPos{};
    float _shadowOriginalAlpha = 1.0f;
    bool selected_ = false;
    engine::Tween _floatTween, _shadowScaleTween, _shadowFadeTween, _wrapperScaleTween, _radialRotateTween;
    engine::Subscription click_;
};
