#pragma once
// A grid of tiles (a lake's water, say) drawn as one component.
// Cell (x, y) spans [x, x+1) x [y, y+1) cell sizes from the object's position,
// y up. Tiles are registered once (a list of frames each) and placed by index;
// all cells of a tile share its frame so neighbouring tiles stay seamless,
// while a slow brightness wave across the grid gives the water its gentle
// animated shading.
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/render/Drawable.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine {

struct CellPos {
    int x = 0;
    int y = 0;
    constexpr bool operator==(const CellPos&) const = default;
};

class Tilemap : public Drawable {
public:
    static constexpr int kNoTile = -1;

    Vec2 cellSize{1.0f, 1.0f};
    Color color = Color::White();
    float framesPerSecond = 4.0f;
    float shimmer = 0.06f;       // how much darker the wave's troughs are, 0 off
    float shimmerSpeed = 0.5f;   // cycles per second
    float shimmerScale = 0.35f;  // wave cycles per cell
    // Water: the quality level's water detail decides how much of it moves
    // (0 one still frame, 1 the frames without the shimmer wave, 2 all).
    bool followsWaterDetail = false;
    // None: the tiles drawn plainly; otherwise each tile through it.
    std::shared_ptr<Material> material;

    // A tile from its animation frames (one frame: a still tile). Returns its index.
    int AddTile(std::vector<Sprite> frames);
    std::size_t TileCount() const { return tiles_.size(); }

    void SetTile(CellPos cell, int tile);  // kNoTile clears the cell
    int GetTile(CellPos cell) const;
    bool HasTile(CellPos cell) const { return GetTile(cell) != kNoTile; }
    void SetColor(CellPos cell, Color tint);
    Color GetColor(CellPos cell) const;
    void ClearAllTiles();
    std::size_t CellCount() const { return cells_.size(); }

    // World centre of a cell, and the cell under a world point.
    Vec2 CellToWorld(CellPos cell) const;
    CellPos WorldToCell(Vec2 world) const;

    void Draw(Renderer& renderer, const CameraView& view) override;
    std::optional<Rect> WorldBounds() const override;

private:
    struct Cell {
        int tile = kNoTile;
        Color tint = Color::White();
    };
    static std::int64_t Key(CellPos c) { return (static_cast<std::int64_t>(c.x) << 32) ^ static_cast<std::uint32_t>(c.y); }
    static CellPos FromKey(std::int64_t k) { return {static_cast<int>(k >> 32), static_cast<int>(static_cast<std::uint32_t>(k))}; }

    std::vector<std::vector<Sprite>> tiles_;
    std::unordered_map<std::int64_t, Cell> cells_;
};

}  // namespace engine
