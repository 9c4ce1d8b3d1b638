#pragma once
// One row of the fish log's species list: artwork, name, a frame and accent
// in the colour of the best rarity caught (a boss its own frame), a glow for
// hover and selection, and the "new" badge of a species caught since it was
// last looked at. Species never caught are dark silhouettes named "?????".
#include <functional>
#include <memory>
#include <vector>

#include "engine/event/Event.h"
#include "engine/math/Color.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Button;
class Label;
class Material;
}  // namespace engine
class Fish;
class FishLogPanel;
class MaterialImage;

class FishLogSpeciesEntry : public engine::Behaviour, public engine::IPointerEnterHandler, public engine::IPointerExitHandler {
public:
    // Every row as an unknown species with a random frame, for promotional captures.
    bool trailerMode = false;
    engine::Ref<MaterialImage> icon;
    engine::Ref<engine::Image> borderImage;
    engine::Ref<engine::Image> crackerImage;
    engine::Ref<engine::Label> speciesNameText;
    engine::Ref<engine::Button> selectButton;
    engine::Ref<engine::Image> glowImage;         // optional
    engine::Ref<engine::GameObject> newIndicator;  // optional
    std::shared_ptr<engine::Material> silhouetteMaterial;
    // Frame look and accent colour per rarity, Common first; the same length, at least one entry.
    std::vector<engine::PanelStyle> rarityBorders;
    std::vector<engine::Color> rarityColors;
    // The frame of a boss species that names a boss border.
    engine::PanelStyle bossBorder;

    void Setup(Fish* data, FishLogPanel* panel);
    void HideNewIndicator(bool animate, std::function<void()> onComplete);
    void OnClicked();

    Fish* Species() const { return speciesData; }
    bool NewIndicatorShown() const;

    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnDestroy() override;

private:
    void ApplyFrame(std::size_t index);
    void ApplyCaughtBorder();
    void OnSelectionChanged();
    bool IsSelected() const;
    float GlowAlpha() const;
    void FadeGlow(float to);

    float hoverScale = 1.05f;
    float selectedScale = 1.1f;
    float animDuration = 0.15f;
    Fish* speciesData = nullptr;
    engine::Ref<FishLogPanel> parentPanel;
    engine::SubscriptionBag subscriptions_;
};
