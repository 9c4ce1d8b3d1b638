#pragma once
// The hub's skill tree: the nodes below it, rebuilt by UpdateTreeVisuals, and
// the one-second refresh tick the nodes follow so their costs keep up with the
// money. The connection lines, the reveal animation and the purchase come
// with the tree's own screen.
#include <vector>

#include "engine/event/Event.h"
#include "engine/object/Ref.h"
#include "engine/object/SingleInstance.h"

class SkillNodeUI;

class SkillTreePanel : public engine::SingleInstance<SkillTreePanel> {
public:
    static constexpr float TICK_INTERVAL = 1.0f;

    bool enableFogOfWar = true;
    std::vector<engine::Ref<SkillNodeUI>> allSkillNodes;
    // Raised every second of unscaled time while the panel is active.
    engine::Event<> UpdateVisualsEvent;

    // Collects every node below the panel (inactive ones too), sets each up
    // and refreshes its state.
    void UpdateTreeVisuals();

    void Awake() override { ClaimInstance(/*persistent=*/false); }
    void Start() override { UpdateTreeVisuals(); }
    void Update() override;

private:
    void UpdateAllNodeVisuals();
    float _timer = 0.0f;
};
