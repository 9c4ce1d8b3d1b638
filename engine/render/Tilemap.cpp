/*
 * Stores only the occupied cells, in a hash map keyed by packed coordinates, and draws each
 * visible one as its own quad. A cell holds an index into the tile list, which is only ever
 * appended to, so indices stay valid. Draw derives the animation frame and the shimmer from the
 * engine's time alone, so no animation state is kept between frames. Cell and world positions
 * convert through the object's transform.
 */
#include "engine/render/Tilemap.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/QualityLevels.h"
#include "engine/time/Time.h"

namespace engine {

int Tilemap::AddTile(std::vector<Sprite> frames) {
    tiles_.push_back(std::move(frames));
    return static_cast<int>(tiles_.size()) - 1;
}

void Tilemap::SetTile(CellPos cell, int tile) {
    // Tested before the range check, which would report kNoTile (-1) as an error.
    if (tile == kNoTile) {
        cells_.erase(Key(cell));
        return;
    }
    if (tile < 0 || tile >= static_cast<int>(tiles_.size())) {
        Log::Error("[Tilemap] tile " + std::to_string(tile) + " was never added");
        return;
    }
    // A new cell starts with a white tint, while an occupied one keeps its tint when the tile
    // changes. Erasing the cell loses the tint.
    cells_[Key(cell)].tile = tile;
}

int Tilemap::GetTile(CellPos cell) const {
    auto it = cells_.find(Key(cell));
    return it == cells_.end() ? kNoTile : it->second.tile;
}

void Tilemap::SetColor(CellPos cell, Color tint) {
    auto it = cells_.find(Key(cell));
    // A tint for an empty cell is dropped, so the tile has to be set first.
    if (it != cells_.end()) it->second.tint = tint;
}

Color Tilemap::GetColor(CellPos cell) const {
    auto it = cells_.find(Key(cell));
    return it == cells_.end() ? Color::White() : it->second.tint;
}

void Tilemap::ClearAllTiles() { cells_.clear(); }

Vec2 Tilemap::CellToWorld(CellPos c) const {
    return gameObject()->TransformPoint({(c.x + 0.5f) * cellSize.x, (c.y + 0.5f) * cellSize.y});
}

CellPos Tilemap::WorldToCell(Vec2 world) const {
    Vec2 local = gameObject()->InverseTransformPoint(world);
    // floor rather than a plain cast, which rounds toward zero: local x -0.3 with cells 1 wide
    // belongs to cell -1, and a cast would give 0.
    return {static_cast<int>(std::floor(local.x / cellSize.x)), static_cast<int>(std::floor(local.y / cellSize.y))};
}

std::optional<Rect> Tilemap::WorldBounds() const {
    if (cells_.empty()) return Rect{};
    int x0 = INT32_MAX, y0 = INT32_MAX, x1 = INT32_MIN, y1 = INT32_MIN;
    for (auto& [k, c] : cells_) {
        CellPos p = FromKey(k);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    Vec2 a = gameObject()->TransformPoint({x0 * cellSize.x, y0 * cellSize.y});
    // The + 1 reaches the far edge of the last cell: columns 2 to 4 with width 1 span 2 to 5. The
    // min and abs below keep the rect's size positive if the transform swaps the corners.
    Vec2 b = gameObject()->TransformPoint({(x1 + 1) * cellSize.x, (y1 + 1) * cellSize.y});
    return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

void Tilemap::Draw(Renderer& renderer, const CameraView& view) {
    double t = Engine::HasCurrent() ? Time::TimeSinceStart() : 0.0;
    GameObject* go = gameObject();
    Vec2 scale = go->LossyScale();
    float ppu = view.PixelsPerUnit();
    // One pixel of overlap hides hairline seams from rounding between cells.
    Vec2 px{std::abs(cellSize.x * scale.x) * ppu + 1.0f, std::abs(cellSize.y * scale.y) * ppu + 1.0f};
    Rect visible = view.WorldBounds();
    // A map that does not follow the water detail gets 2, the full animation, at any quality
    // level.
    int detail = followsWaterDetail ? QualityLevels::CurrentLevel().waterDetail : 2;
    bool animate = detail >= 1;
    bool wave = shimmer > 0 && detail >= 2;
    for (auto& [k, cell] : cells_) {
        const auto& frames = tiles_[cell.tile];
        if (frames.empty()) continue;
        CellPos c = FromKey(k);
        Vec2 centre = CellToWorld(c);
        if (centre.x < visible.x - cellSize.x || centre.x > visible.x + visible.w + cellSize.x ||
            centre.y < visible.y - cellSize.y || centre.y > visible.y + visible.h + cellSize.y)
            continue;
        // At t = 2.6 and 4 frames per second, floor(10.4) is 10, so a tile with 3 frames shows
        // frame 1.
        std::size_t frame = frames.size() == 1 || !animate ? 0 : static_cast<std::size_t>(std::floor(t * framesPerSecond)) % frames.size();
        const Sprite& s = frames[frame];
        Color tint = color * cell.tint;
        if (wave) {
            // The cell's position shifts the phase, which makes the wave travel diagonally: at
            // scale 0.35 a step in x adds 0.28 of a cycle and a step in y 0.455.
            float w = std::sin(static_cast<float>(t * shimmerSpeed * 6.2831853) + (c.x * 0.8f + c.y * 1.3f) * shimmerScale * 6.2831853f);
            // Only ever darker than the art, so no tile needs an over-bright pass.
            float k2 = 1.0f - shimmer * (0.5f + 0.5f * w);
            // With shimmer 0.06 the factor runs from 1 down to 0.94. Alpha is left out so the
            // tile's transparency does not pulse.
            tint = {tint.r * k2, tint.g * k2, tint.b * k2, tint.a};
        }
        TextureDraw d;
        d.texture = s.texture;
        d.source = s.source;
        d.position = view.WorldToScreen(centre);
        d.size = px;
        d.rotation = go->Rotation();
        d.tint = tint;
        if (material)
            DrawWithMaterial(renderer, d, material.get(), t);
        else
            renderer.DrawTexture(d);
    }
}

}  // namespace engine
