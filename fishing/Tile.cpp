/*
 * Pointer callbacks become tile events here, with the blockers checked afresh on each call, so a
 * refused press is dropped and not queued. Enter and leave also go straight to the hover
 * decoration, which keeps its own hovered state.
 */
#include "fishing/Tile.h"

#include "engine/log/Log.h"
#include "fishing/TileHoverEffect.h"
#include "presentation/QuavUtil.h"
#include "story/CutsceneManager.h"
#include "story/EndOfGamePanel.h"

namespace {
// Without a CutsceneManager instance nothing blocks.
bool CutsceneBlocks() {
    CutsceneManager* cutscenes = CutsceneManager::Instance();
    return cutscenes && cutscenes->IsBlockingFishing;
}
}  // namespace

void Tile::Awake() {
    if (engine::GameObject* bubbles = bubbleEffect.Get()) bubbles->SetActive(false);
}

void Tile::SetBubbleSpot(bool isActive) {
    isBubbleSpot_ = isActive;
    if (engine::GameObject* bubbles = bubbleEffect.Get()) bubbles->SetActive(isActive);
}

void Tile::PointerPressed() {
    if (Quav::QuavUtil::IsPointerOverUI()) return;
    if (CutsceneBlocks()) {
        engine::Log::Info("[Tile] Click blocked — cutscene is active and blocking fishing.");
        return;
    }
    if (EndOfGamePanel::IsVisible) return;
    onTileClicked.Invoke(this);
}

void Tile::PointerEntered() {
    if (CutsceneBlocks() || EndOfGamePanel::IsVisible) return;
    onTileHoverEntered.Invoke(this);
    // The grid rewires the events, so the decoration hears the tile directly.
    if (auto* effect = gameObject()->GetComponent<TileHoverEffect>()) effect->HoverEntered();
}

// Leaving is not filtered as entering is: if a cutscene starts while the tile is lit, the
// highlight must still go out. Listeners can therefore get a leave with no enter before it;
// HoverExited ignores that case.
void Tile::PointerExited() {
    onTileHoverExited.Invoke(this);
    if (auto* effect = gameObject()->GetComponent<TileHoverEffect>()) effect->HoverExited();
}

void Tile::OnPointerDown(const engine::WorldPointerEvent& e) {
    if (e.button == engine::MouseButton::Left) PointerPressed();
}
void Tile::OnPointerEnter(const engine::WorldPointerEvent&) { PointerEntered(); }
void Tile::OnPointerExit(const engine::WorldPointerEvent&) { PointerExited(); }
