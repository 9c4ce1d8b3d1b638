/*
 * Keeps one list of node references and one list of line records derived from it; every redraw
 * works from these two. A rebuild goes nodes, lines, node states, line colours, pan bounds,
 * because each step reads what the one before has set. A purchase is decided by SkillManager; on
 * success a routine animates what it uncovers, and the screens whose figures the bonus changes are
 * refreshed. Idle hints and the periodic tick run separately in Update, on unscaled time.
 */
#include "ui/SkillTreePanel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <utility>

#include "core/GameManager.h"
#include "core/Skill.h"
#include "core/SkillManager.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "engine/text/NumberFormat.h"
#include "engine/object/World.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "presentation/SoundManager.h"
#include "services/PlatformServices.h"
#include "ui/FishLogPanel.h"
#include "ui/HubWidgets.h"
#include "ui/MenuUIManager.h"
#include "ui/SkillNodeUI.h"
#include "ui/SkillTreeViewController.h"
#include "ui/ZoneMapController.h"
#include "ui/ZoneSelectionPanel.h"

namespace {

// Null for a missing or childless container, or a first child without an image; each caller tests
// the result before touching the colour.
engine::Image* LineImage(engine::GameObject* line) {
    if (!line || line->ChildCount() == 0) return nullptr;
    return line->Child(0)->GetComponent<engine::Image>();
}

// The one clock for interaction stamps and the idle check. Mixing in scaled time would make their
// difference meaningless once the game is paused or slowed.
float Now() { return static_cast<float>(engine::Time::UnscaledTime()); }

}  // namespace

void SkillTreePanel::Awake() {
    // An instance that cannot claim the slot leaves before subscribing, so a skill reset does not
    // make it rebuild a tree.
    if (!ClaimInstance(/*persistent=*/false)) return;
    treeReset_ = SkillManager::OnSkillTreeReset.Add(Handle(), [this] { UpdateTreeVisuals(); });
}

void SkillTreePanel::CollectNodes() {
    std::vector<SkillNodeUI*> found;
    // Inactive nodes must be collected too: skills under the fog are inactive objects, and leaving
    // them out would mean no line to them and no reveal later.
    gameObject()->GetComponentsInChildren<SkillNodeUI>(found, /*includeInactive=*/true);
    allSkillNodes.clear();
    for (SkillNodeUI* node : found) allSkillNodes.emplace_back(node);
}

// Node states come before line colours because a line hides when either of its nodes is inactive.
// Bounds come last because they count active children only.
void SkillTreePanel::UpdateTreeVisuals() {
    CollectNodes();
    for (const auto& node : allSkillNodes) node->Setup(this);
    DrawConnectionLines();
    UpdateAllNodeVisuals();
    UpdateLineColors();
    if (SkillTreeViewController* view = viewController.Get()) view->RecalculateChildBounds();
}

void SkillTreePanel::ForceHideTooltip() {
    if (SkillNodeUI* node = hoveredNode.Get()) node->CloseTooltipState();
}

// Passing null ends the hover and lets the lines fall back to their state colours. The idle time
// needs no stamp then, since RunIdleHints has kept moving it forward for as long as a node was
// hovered.
void SkillTreePanel::SetHoveredNode(SkillNodeUI* node) {
    hoveredNode = engine::Ref<SkillNodeUI>(node);
    if (node) lastInteractionTime = Now();
    UpdateLineColors();
}

void SkillTreePanel::NotifyInteraction() { lastInteractionTime = Now(); }

// ------------------------------------------------------------------ lines

void SkillTreePanel::DrawConnectionLines() {
    // Detached at once, not at the end of the frame: the new lines go in their place now.
    if (engine::RectTransform* parent = lineParent.Get()) DestroyChildren(parent->gameObject());
    // The records go together with the line objects they point to, so the list afterwards
    // describes only the lines drawn below.
    _lineConnections.clear();
    for (const auto& ref : allSkillNodes) {
        SkillNodeUI* node = ref.Get();
        if (!node || !node->skillData) continue;
        for (const Skill* prerequisite : node->skillData->prerequisites) {
            // Prerequisites are matched to nodes by the Skill pointer, so both must come from the
            // same set of records. A skill with two prerequisites gets two lines; a prerequisite
            // that has no node on the tree gets none.
            auto it = std::find_if(allSkillNodes.begin(), allSkillNodes.end(), [&](const engine::Ref<SkillNodeUI>& r) {
                return r && r->skillData == prerequisite;
            });
            if (it == allSkillNodes.end()) continue;
            SkillNodeUI* start = it->Get();
            engine::GameObject* line = CreateLine(start->gameObject(), node->gameObject(), LineColor(*start, *node));
            // The order matters: the prerequisite is stored as the start and the dependent skill
            // as the end, and the reveal finds what a purchase uncovers by looking for the bought
            // node among the starts.
            if (line) _lineConnections.push_back({engine::Ref<engine::GameObject>(line), *it, ref});
        }
    }
}

// Lays one stretched image between two nodes. With the ends at (0, 0) and (300, 400) the distance
// is 500 and the direction (0.6, 0.8), so the rectangle becomes 500 by 8, is centred at (150, 200)
// and turned by about 53 degrees.
engine::GameObject* SkillTreePanel::CreateLine(engine::GameObject* start, engine::GameObject* end, engine::Color color) {
    engine::RectTransform* parent = lineParent.Get();
    if (!lineConnectorPrefab || !parent || !engine::RectTransform::Of(start) || !engine::RectTransform::Of(end))
        return nullptr;
    engine::GameObject* line = engine::Instantiate(lineConnectorPrefab, parent->gameObject());
    engine::RectTransform* rt = line ? engine::RectTransform::Of(line) : nullptr;
    if (!rt) return line;
    if (engine::Image* image = LineImage(line)) image->color = color;
    engine::GameObject* space = parent->gameObject();
    // Both ends are taken into the line parent's own space, so its current pan and zoom do not
    // enter the measured length.
    engine::Vec2 s = space->InverseTransformPoint(start->Position());
    engine::Vec2 e = space->InverseTransformPoint(end->Position());
    float distance = engine::Vec2::Distance(s, e);
    // Centred between the two nodes, so the reveal grows the line from its middle.
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->pivot = {0.5f, 0.5f};
    // The size below is the real length only at scale one, whatever scale the prefab was saved
    // with.
    line->SetLocalScale({1.0f, 1.0f});
    rt->sizeDelta = {distance, kLineThickness};
    // Two nodes on the same spot would divide by zero; they get a zero direction and a line of no
    // length instead.
    engine::Vec2 direction = distance > 0.0f ? (e - s) * (1.0f / distance) : engine::Vec2{};
    rt->SetAnchoredPosition(s + direction * (distance * 0.5f));
    line->SetLocalRotation(std::atan2(e.y - s.y, e.x - s.x) * 180.0f / 3.14159265f);
    return line;
}

// The prerequisite decides first: while it is locked the line is locked, whatever the skill's own
// state. With it unlocked, the line is available until the skill is unlocked as well. Without a
// manager or skill data the available colour is the fallback.
engine::Color SkillTreePanel::LineColor(const SkillNodeUI& prerequisite, const SkillNodeUI& skill) const {
    SkillManager* skills = SkillManager::Instance();
    if (!skills || !prerequisite.skillData || !skill.skillData) return availableLineColor;
    bool before = skills->IsSkillUnlocked(prerequisite.skillData->ID);
    bool after = skills->IsSkillUnlocked(skill.skillData->ID);
    if (before && after) return unlockedLineColor;
    if (before) return availableLineColor;
    return lockedLineColor;
}

void SkillTreePanel::UpdateLineColors() {
    SkillNodeUI* focus = hoveredNode.Get();
    for (const LineConnection& c : _lineConnections) {
        engine::GameObject* line = c.line.Get();
        SkillNodeUI* start = c.startNode.Get();
        SkillNodeUI* end = c.endNode.Get();
        if (!line || !start || !end || !start->skillData || !end->skillData) continue;
        // Under fog a line needs both ends visible, otherwise it would point at a hidden skill.
        // With fog switched off, lines are shown even to inactive nodes.
        if (enableFogOfWar && (!start->gameObject()->ActiveInHierarchy() || !end->gameObject()->ActiveInHierarchy())) {
            if (line->ActiveSelf()) line->SetActive(false);
            continue;
        }
        if (!line->ActiveSelf()) line->SetActive(true);
        engine::Color color = LineColor(*start, *end);
        // Hover wins over the state colour, on lines leading into the focused node as well as
        // those leading out of it.
        if (focus && (focus == start || focus == end)) color = hoverLineColor;
        if (engine::Image* image = LineImage(line)) {
            // Hover can change faster than the 0.2 second fade, so the running fade is dropped
            // before a new one starts; otherwise two would write the same colour.
            engine::Tweens::Kill(static_cast<engine::Graphic*>(image));
            engine::Tweens::Color(image, color, 0.2f).SetUpdate(true);
        }
    }
}

// ------------------------------------------------------------------ nodes

void SkillTreePanel::UpdateAllNodeVisuals() {
    for (const auto& ref : allSkillNodes) {
        SkillNodeUI* node = ref.Get();
        if (!node) {
            engine::Log::Warning("SkillTreeNode is null :: UpdateAllNodeVisuals()");
            continue;
        }
        node->UpdateVisualState();
    }
}

bool SkillTreePanel::AttemptUnlockSkill(SkillNodeUI* nodeToUnlock) {
    // Stamped before any check, so a refused attempt also counts as activity and holds the hints
    // back.
    lastInteractionTime = Now();
    SkillManager* skills = SkillManager::Instance();
    if (!nodeToUnlock || !nodeToUnlock->skillData || !skills) return false;
    const Skill& skill = *nodeToUnlock->skillData;
    if (skills->GetSkillLevel(skill.ID) >= skill.MaxLevel) return false;

    // Taken before the purchase, because the price depends on progress and the same call
    // afterwards may give the following level's price. Money and level in the report are read
    // after the purchase, so they show the result.
    double cost = skills->CalculateUpgradeCost(skill);
    switch (skills->TryPurchaseSkill(skill.ID)) {
        case SkillPurchaseResult::Purchased: {
            GameManager* gm = GameManager::Instance();
            PlatformServices::UpgradeBought(skill.ID, cost, gm ? gm->totalMoney : 0.0, skills->GetSkillLevel(skill.ID));
            break;
        }
        case SkillPurchaseResult::MaxLevel: return false;
        // This refusal and the ones below redraw the nodes, so that what they show agrees with
        // what the manager has just found, and return before the reveal, the sound and the screen
        // refresh.
        case SkillPurchaseResult::NotEnoughMoney:
            engine::Log::Info("Not enough money for next level of " + skill.skillName);
            UpdateAllNodeVisuals();
            return false;
        case SkillPurchaseResult::PrerequisitesNotMet:
            engine::Log::Info("[SkillTreePanel] " + skill.skillName + " still needs its prerequisites.");
            UpdateAllNodeVisuals();
            return false;
        case SkillPurchaseResult::NotForSale:
        case SkillPurchaseResult::UnknownSkill:
        case SkillPurchaseResult::NoGameManager:
            engine::Log::Warning("[SkillTreePanel] " + skill.skillName + " cannot be bought.");
            UpdateAllNodeVisuals();
            return false;
    }

    // Must start before UpdateAllNodeVisuals: the routine tells newly uncovered nodes by their
    // being inactive until it updates them. Were all nodes refreshed first, they would already be
    // visible and appear without animation.
    StartRoutine(UnlockSkillAnimationRoutine(engine::Ref<SkillNodeUI>(nodeToUnlock)));
    SoundManager::PlaySound("Purchase");
    RefreshDependentScreens(*nodeToUnlock);
    UpdateAllNodeVisuals();
    return true;
}

// Bonus kinds outside the two groups tested here refresh no other screen. The node must have skill
// data; AttemptUnlockSkill has checked that before calling.
void SkillTreePanel::RefreshDependentScreens(const SkillNodeUI& node) {
    using T = SkillBonusType;
    T kind = node.skillData->bonusType;
    if (kind == T::mult_all_costs || kind == T::mult_pond_unlock_cost) {
        // Zone prices moved: the grid, the map's card and the zones badge follow at once.
        if (auto* grid = engine::World::Instance().FindObjectOfType<ZoneSelectionPanel>(); grid && grid->IsActiveAndEnabled())
            grid->RefreshUI();
        if (ZoneMapController* map = ZoneMapController::Instance()) map->RefreshUI();
        if (MenuUIManager* hub = MenuUIManager::Instance()) hub->UpdateZoneNotification();
    }
    if (kind == T::add_rare_fish_chance || kind == T::mult_rare_fish_chance) {
        engine::Log::Info("[SkillTreePanel] Skill " + node.skillData->skillName +
                          " affects rare fish chances (bonusType: " + std::string(SkillBonusTypeName(kind)) +
                          "), refreshing Fish Log UI");
        // The species page shows the chances the new stats give.
        auto* log = engine::World::Instance().FindObjectOfType<FishLogPanel>();
        // A log that exists but is not on show is left alone and takes the other branch.
        if (log && log->IsActiveAndEnabled()) {
            log->RefreshUI();
            engine::Log::Info("[SkillTreePanel] Fish Log UI refreshed successfully");
        } else {
            engine::Log::Warning("[SkillTreePanel] Fish Log Panel not found, cannot refresh UI");
        }
    }
}

// Everything up to the wait is set-up: each line leaving the bought node has its end updated, and
// only ends that turn from inactive to active are animated. They share one sequence, so several
// uncovered skills appear together. The reference is passed by value because a coroutine may
// outlive its caller's variables.
engine::Routine SkillTreePanel::UnlockSkillAnimationRoutine(engine::Ref<SkillNodeUI> unlockedNode) {
    SkillNodeUI* unlocked = unlockedNode.Get();
    if (!unlocked) co_return;
    unlocked->UpdateVisualState();
    UpdateLineColors();
    engine::Sequence reveal = engine::Tweens::Sequence();
    reveal.SetUpdate(true);
    for (const LineConnection& c : _lineConnections) {
        if (c.startNode.Get() != unlocked) continue;
        SkillNodeUI* end = c.endNode.Get();
        engine::GameObject* line = c.line.Get();
        if (!end || !line) continue;
        // Has to be read before UpdateVisualState, which may activate the node; the pair of
        // readings is what identifies a new one. Buying a further level usually uncovers nothing,
        // and such ends are skipped.
        bool wasVisible = end->gameObject()->ActiveInHierarchy();
        end->UpdateVisualState();
        if (wasVisible || !end->gameObject()->ActiveInHierarchy()) continue;

        // Under fog, UpdateLineColors has just switched this line off because its end was still
        // hidden.
        line->SetActive(true);
        engine::RectTransform* rt = engine::RectTransform::Of(line);
        engine::Image* image = LineImage(line);
        if (rt) {
            // The length set by CreateLine is kept as the goal, then the width drops to zero to
            // grow back to it; the thickness stays.
            float full = rt->sizeDelta.x;
            rt->sizeDelta.x = 0.0f;
            reveal.Insert(0.0f, engine::Tweens::SizeDelta(rt, {full, rt->sizeDelta.y}, lineDrawDuration).SetEase(lineDrawEase));
        }
        if (image) {
            engine::Tweens::Kill(static_cast<engine::Graphic*>(image));
            image->color = lockedLineColor;
            reveal.Insert(0.0f, engine::Tweens::Color(image, availableLineColor, lineDrawDuration));
        }
        engine::GameObject* endGo = end->gameObject();
        engine::Tweens::Kill(endGo);
        // Grows from nothing to the node's own initial scale rather than to one, so nodes laid out
        // larger or smaller keep their size.
        endGo->SetLocalScale({0.0f, 0.0f});
        // With the default durations the line draws from 0 to 0.4 seconds, the node grows from 0.1
        // to 0.4, and the shine starts at 0.4, when the node has its full size.
        reveal.Insert(lineDrawDuration * 0.25f,
                      engine::Tweens::Scale(endGo, end->initialNodeScale, nodeAppearDuration).SetEase(nodeAppearEase));
        engine::Sequence shine = end->GetUnlockShineAnimation();
        if (shine.IsActive()) reveal.Insert(lineDrawDuration * 0.25f + nodeAppearDuration, shine);
    }
    // The pan bounds grow with the revealed part at once, so new nodes can be reached.
    if (SkillTreeViewController* view = viewController.Get()) view->RecalculateChildBounds();
    // The reveal leaves its lines in the available colour, so the colours are worked out again
    // once it has ended; a node hovered meanwhile gets its highlight back.
    co_await engine::WaitUntil([reveal] { return !reveal.IsActive(); });
    UpdateLineColors();
}

// ------------------------------------------------------------------ authoring

void SkillTreePanel::RedrawLinesOnly() {
    CollectNodes();
    if (allSkillNodes.empty()) {
        engine::Log::Warning("[SkillTreePanel] No SkillNodeUI children found.");
        return;
    }
    // Looks up data only for nodes that have an ID and no data yet. DrawConnectionLines passes
    // over nodes without data, so unbound ones would lose their lines.
    if (SkillManager* skills = SkillManager::Instance())
        for (const auto& node : allSkillNodes)
            if (!node->skillID.empty() && !node->skillData) node->skillData = skills->FindSkill(node->skillID);
    DrawConnectionLines();
    engine::Log::Info(engine::Format("[SkillTreePanel] Redrew {0} connection lines.", _lineConnections.size()));
}

void SkillTreePanel::SnapAllNodesToGrid() {
    CollectNodes();
    if (allSkillNodes.empty()) {
        engine::Log::Warning("[SkillTreePanel] No SkillNodeUI children found to snap.");
        return;
    }
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes,
    // before anything is divided by it.
    if (!(gridSnapValue > 0.0f)) {
        engine::Log::Warning("[SkillTreePanel] Grid Snap Value must be greater than 0.");
        return;
    }
    float g = gridSnapValue;
    engine::Log::Info(engine::Format("[SkillTreePanel] Snapping {0} nodes to grid size {1} with collision resolution...",
                                     allSkillNodes.size(), g));
    using Cell = std::pair<int, int>;
    std::map<Cell, engine::Ref<SkillNodeUI>> occupied;
    auto free = [&](Cell cell) { return occupied.find(cell) == occupied.end(); };
    // List order settles conflicts: the earlier node keeps the cell and the later one moves. Nodes
    // without a rectangle are neither moved nor counted as taking a cell.
    for (const auto& ref : allSkillNodes) {
        engine::GameObject* go = ref->gameObject();
        engine::RectTransform* rt = engine::RectTransform::Of(go);
        if (!rt) continue;
        engine::Vec2 at = go->LocalPosition();
        // Exact halves go to the even cell: on a grid of 5, 12.5 gives 2.5 and lands on 10, while
        // 17.5 gives 3.5 and lands on 20.
        Cell cell{engine::RoundHalfToEvenToInt32(at.x / g), engine::RoundHalfToEvenToInt32(at.y / g)};
        if (!free(cell)) {
            // Rings of growing radius around the taken cell; the first free cell wins.
            std::optional<Cell> found;
            // Only the border of each square ring is tested, the inside having been covered by
            // smaller radii. If (2, 3) is taken, (1, 2) is tried first, then (1, 3). Should all 99
            // rings be full, the node stays on the taken cell.
            for (int r = 1; r <= 99 && !found; ++r)
                for (int dx = -r; dx <= r && !found; ++dx)
                    for (int dy = -r; dy <= r && !found; ++dy)
                        if ((std::abs(dx) == r || std::abs(dy) == r) && free({cell.first + dx, cell.second + dy}))
                            found = Cell{cell.first + dx, cell.second + dy};
            if (found) cell = *found;
        }
        occupied[cell] = ref;
        // Placed through the rectangle, so the layout keeps the new place.
        engine::Vec2 snapped{g * static_cast<float>(cell.first), g * static_cast<float>(cell.second)};
        // The grid is measured in local position, which can have another origin than the anchored
        // one, so only the difference is applied: local 12 snapping to 10 takes an anchored 112 to
        // 110.
        rt->SetAnchoredPosition(rt->AnchoredPosition() + (snapped - at));
    }
    DrawConnectionLines();
}

// ------------------------------------------------------------------ tick and hints

void SkillTreePanel::OnEnable() {
    UpdateAllNodeVisuals();
    lastInteractionTime = Now();
    // Collected before the alpha is set, since SetHintAlpha reaches only the cached graphics.
    CollectControlHints();
    SetHintAlpha(0.0f);
}

void SkillTreePanel::OnDisable() { SetHintAlpha(0.0f); }

void SkillTreePanel::CollectControlHints() {
    cachedControlHints.clear();
    engine::GameObject* parent = controlsHintParent.Get();
    if (!parent) return;
    std::vector<engine::Graphic*> found;
    parent->GetComponentsInChildren<engine::Graphic>(found, /*includeInactive=*/true);
    for (engine::Graphic* g : found) cachedControlHints.emplace_back(g);
}

// One graphic can speak for all because SetHintAlpha gives them the same alpha. With no hint at
// all the answer is zero.
float SkillTreePanel::HintAlpha() const {
    if (engine::Graphic* hint = skillHintText.Get()) return hint->color.a;
    for (const auto& ref : cachedControlHints)
        if (engine::Graphic* g = ref.Get()) return g->color.a;
    return 0.0f;
}

void SkillTreePanel::SetHintAlpha(float alpha) {
    if (engine::Graphic* hint = skillHintText.Get()) hint->color.a = alpha;
    for (const auto& ref : cachedControlHints)
        if (engine::Graphic* g = ref.Get()) g->color.a = alpha;
}

void SkillTreePanel::RunIdleHints() {
    float now = Now();
    // A pause or a hovered node keeps moving the stamp to the present, so the full delay starts
    // only when both are over.
    if (engine::Time::TimeScale() == 0.0f || hoveredNode) lastInteractionTime = now;
    float target = now - lastInteractionTime >= HINT_DELAY ? 1.0f : 0.0f;
    float current = HintAlpha();
    // Two alpha units a second make a full fade last half a second. The min and max below stop the
    // last step at the target.
    float step = 2.0f * engine::Time::UnscaledDeltaTime();
    float next = current < target ? std::min(target, current + step) : std::max(target, current - step);
    if (next != current) SetHintAlpha(next);
}

void SkillTreePanel::Update() {
    _timer += engine::Time::UnscaledDeltaTime();
    if (_timer >= TICK_INTERVAL) {
        // Reset to zero rather than reduced by the interval, so one long frame of 2.5 seconds
        // raises the event once, not twice.
        _timer = 0.0f;
        UpdateVisualsEvent.Invoke();
    }
    RunIdleHints();
}
