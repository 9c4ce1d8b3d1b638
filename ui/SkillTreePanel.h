#pragma once
// The hub's upgrades tab: the skill nodes below it joined by prerequisite
// lines, on which the player spends gold on skill levels. It owns the node
// list, draws and colours the lines, hides what cannot be reached yet (fog of
// war), buys levels, plays the reveal when a purchase uncovers new nodes,
// refreshes every node once a second so costs follow the money, and fades in
// the control hints after a few idle seconds.
//
// AttemptUnlockSkill is true only for a level actually bought: a refused
// payment changes nothing and is reported as the refusal it is.
#include <vector>

#include "engine/event/Event.h"
#include "engine/math/Color.h"
#include "engine/object/Prefab.h"
#include "engine/object/Ref.h"
#include "engine/object/SingleInstance.h"
#include "engine/tween/Ease.h"

namespace engine {
class GameObject;
class Graphic;
class RectTransform;
}  // namespace engine
class SkillNodeUI;
class SkillTreeViewController;

class SkillTreePanel : public engine::SingleInstance<SkillTreePanel> {
public:
    static constexpr float HINT_DELAY = 5.0f;
    static constexpr float TICK_INTERVAL = 1.0f;
    static constexpr float kLineThickness = 8.0f;

    struct LineConnection {
        engine::Ref<engine::GameObject> line;
        engine::Ref<SkillNodeUI> startNode;  // the prerequisite
        engine::Ref<SkillNodeUI> endNode;    // the skill that needs it
    };

    bool enableFogOfWar = true;
    // One prerequisite line: a container whose first child carries the line image.
    engine::Prefab lineConnectorPrefab;
    engine::Ref<engine::RectTransform> lineParent;
    engine::Color unlockedLineColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    engine::Color availableLineColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color lockedLineColor{0.5f, 0.5f, 0.5f, 1.0f};
    engine::Color hoverLineColor{0.0f, 1.0f, 1.0f, 1.0f};
    engine::Ref<engine::Graphic> skillHintText;
    engine::Ref<engine::GameObject> controlsHintParent;
    // The pan and zoom of the tree, told when the revealed part grows.
    engine::Ref<SkillTreeViewController> viewController;
    float lastInteractionTime = 0.0f;
    float lineDrawDuration = 0.4f;
    engine::Ease lineDrawEase = engine::Ease::InOutQuad;
    float nodeAppearDuration = 0.3f;
    engine::Ease nodeAppearEase = engine::Ease::OutBack;
    // Grid size of SnapAllNodesToGrid.
    float gridSnapValue = 5.0f;

    std::vector<engine::Ref<SkillNodeUI>> allSkillNodes;
    engine::Ref<SkillNodeUI> hoveredNode;
    // Raised every second of unscaled time while the panel is active.
    engine::Event<> UpdateVisualsEvent;

    // Full rebuild: node list, node set-up, lines, node states, line colours.
    void UpdateTreeVisuals();
    void ForceHideTooltip();
    void SetHoveredNode(SkillNodeUI* node);
    // Buys the next level of the node's skill; true only when a level was bought.
    bool AttemptUnlockSkill(SkillNodeUI* nodeToUnlock);
    // A drag, a zoom or a tap on the tree: the idle hints wait again.
    void NotifyInteraction();

    // Authoring commands for laying out the tree; the game never calls them.
    // Redraws the prerequisite lines from the nodes as they stand.
    void RedrawLinesOnly();
    // Moves every node onto the gridSnapValue grid, a node whose cell is taken
    // to the nearest free cell around it, then redraws the lines.
    void SnapAllNodesToGrid();

    const std::vector<LineConnection>& LineConnections() const { return _lineConnections; }
    float HintAlpha() const;

    void Awake() override;
    void OnEnable() override;
    void Start() override { UpdateTreeVisuals(); }
    void Update() override;
    void OnDisable() override;

private:
    void CollectNodes();
    void DrawConnectionLines();
    void UpdateAllNodeVisuals();
    void UpdateLineColors();
    engine::Color LineColor(const SkillNodeUI& prerequisite, const SkillNodeUI& skill) const;
    engine::GameObject* CreateLine(engine::GameObject* start, engine::GameObject* end, engine::Color color);
    engine::Routine UnlockSkillAnimationRoutine(engine::Ref<SkillNodeUI> unlockedNode);
    void CollectControlHints();
    void SetHintAlpha(float alpha);
    void RunIdleHints();
    void RefreshDependentScreens(const SkillNodeUI& node);

    std::vector<LineConnection> _lineConnections;
    std::vector<engine::Ref<engine::Graphic>> cachedControlHints;
    float _timer = 0.0f;
    engine::Subscription treeReset_;
};
