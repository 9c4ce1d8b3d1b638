/*
 * Arranges children in equal cells in two passes, horizontal before vertical. Each axis first
 * reports its wanted size through SetTotals, then SetCells applies it: the horizontal call sets
 * anchors and sizes, and the vertical call places the children on both axes. Flexible grids take
 * their row count from the width the object already has, so that width must be settled before the
 * vertical pass.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void GridLayout::CalculateLayoutInputHorizontal() {
    int count = static_cast<int>(Children().size());
    int n = std::max(1, constraintCount);
    int minColumns = 1, preferredColumns = 1;
    if (constraint == GridConstraint::FixedColumnCount) {
        minColumns = preferredColumns = n;
    } else if (constraint == GridConstraint::FixedRowCount) {
        // Rounds up so that a part-filled column counts: 7 children in 3 rows need 3 columns. The
        // small subtraction keeps float error on an exact quotient from adding one.
        minColumns = preferredColumns = static_cast<int>(std::ceil(count / static_cast<float>(n) - 0.001f));
    } else {
        // A free grid prefers a roughly square shape: 10 children ask for 4 columns, while the
        // minimum stays at 1.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    // There is one gap fewer than there are columns, so one spacing comes off: 3 cells of 100 with
    // spacing 10 give 320 plus padding.
    auto width = [&](int columns) { return padding.Horizontal() + (cellSize.x + spacing.x) * columns - spacing.x; };
    SetTotals(0, width(minColumns), width(std::max(minColumns, preferredColumns)), -1.0f);
}

void GridLayout::CalculateLayoutInputVertical() {
    int count = static_cast<int>(Children().size());
    int n = std::max(1, constraintCount);
    int minRows = 1;
    if (constraint == GridConstraint::FixedColumnCount) {
        minRows = static_cast<int>(std::ceil(count / static_cast<float>(n) - 0.001f));
    } else if (constraint == GridConstraint::FixedRowCount) {
        minRows = n;
    } else {
        float width = Self()->Size().x;
        int cellsX = std::max(1, static_cast<int>(std::floor((width - padding.Horizontal() + spacing.x + 0.001f) /
                                                             (cellSize.x + spacing.x))));
        minRows = static_cast<int>(std::ceil(count / static_cast<float>(cellsX)));
    }
    float h = padding.Vertical() + (cellSize.y + spacing.y) * minRows - spacing.y;
    SetTotals(1, h, h, -1.0f);
}

void GridLayout::SetCells(int axis) {
    const auto& children = Children();
    int count = static_cast<int>(children.size());
    if (axis == 0) {
        // Sizes only; positions need both axes and are set with the vertical pass.
        for (RectTransform* c : children) {
            c->anchorMin = c->anchorMax = {0.0f, 1.0f};
            c->sizeDelta = cellSize;
        }
        return;
    }
    Vec2 size = Self()->Size();
    int cellsX = 1, cellsY = 1;
    int n = std::max(1, constraintCount);
    if (constraint == GridConstraint::FixedColumnCount) {
        cellsX = n;
        if (count > cellsX) cellsY = count / cellsX + (count % cellsX > 0 ? 1 : 0);
    } else if (constraint == GridConstraint::FixedRowCount) {
        cellsY = n;
        if (count > cellsY) cellsX = count / cellsY + (count % cellsY > 0 ? 1 : 0);
    } else {
        // A step of zero or less cannot be divided into the width, so any number of cells is taken
        // to fit; the clamps below bring it back to the child count.
        cellsX = cellSize.x + spacing.x <= 0
                     ? INT_MAX
                     : std::max(1, static_cast<int>(std::floor((size.x - padding.Horizontal() + spacing.x + 0.001f) /
                                                               (cellSize.x + spacing.x))));
        cellsY = cellSize.y + spacing.y <= 0
                     ? INT_MAX
                     : std::max(1, static_cast<int>(std::floor((size.y - padding.Vertical() + spacing.y + 0.001f) /
                                                               (cellSize.y + spacing.y))));
    }
    // The corner's number holds two flags: odd means right, 2 or more means lower. LowerRight, 3,
    // gives 1 and 1.
    int cornerX = static_cast<int>(startCorner) % 2;
    int cornerY = static_cast<int>(startCorner) / 2;
    int perMain, actualX, actualY;
    if (startAxis == GridAxis::Horizontal) {
        perMain = cellsX;
        // Counts the cells really occupied, not those that would fit, so the block is aligned by
        // its true size: 2 children where 5 columns fit give 2.
        actualX = std::clamp(cellsX, 1, std::max(1, count));
        actualY = std::clamp(cellsY, 1, std::max(1, static_cast<int>(std::ceil(count / static_cast<float>(perMain)))));
    } else {
        perMain = cellsY;
        actualY = std::clamp(cellsY, 1, std::max(1, count));
        actualX = std::clamp(cellsX, 1, std::max(1, static_cast<int>(std::ceil(count / static_cast<float>(perMain)))));
    }
    Vec2 required{actualX * cellSize.x + (actualX - 1) * spacing.x, actualY * cellSize.y + (actualY - 1) * spacing.y};
    Vec2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        int px, py;
        if (startAxis == GridAxis::Horizontal) {
            px = i % perMain;
            py = i / perMain;
        } else {
            px = i / perMain;
            py = i % perMain;
        }
        // Mirrors the index inside the occupied block: with 3 columns, the first child moves from
        // column 0 to column 2.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        SetChildAlongAxis(children[i], 0, start.x + (cellSize.x + spacing.x) * px, cellSize.x);
        SetChildAlongAxis(children[i], 1, start.y + (cellSize.y + spacing.y) * py, cellSize.y);
    }
}

}  // namespace engine
