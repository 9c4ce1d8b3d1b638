#pragma once
// The hub's top bar: the title and the day, one tab button per hub tab with
// its highlight and badge, and the money plaque.
#include <array>

#include "engine/math/Color.h"
#include "ui/MenuUIManager.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

namespace brindlecove {

inline constexpr float kTopBarHeight = 132.0f;

// How one tab's button looks.
struct TabLook {
    const char* key;
    const char* fallback;
    const char* icon;
    engine::Color color;
    float width;  // as wide as the label needs, so every label shows at the same size
    bool badge;   // a tab with news to show carries a badge
};
using TabLooks = std::array<TabLook, MenuUIManager::kTabCount>;

struct TopBar {
    engine::Label* money = nullptr;
    engine::Label* moneyShadow = nullptr;
    engine::Label* day = nullptr;
    // Each tab's button, caption, highlight and badge; the panels are the screens' own.
    std::array<MenuUIManager::TabParts, MenuUIManager::kTabCount> tabs;
};

// The tabs in the order of MenuUIManager::Tab.
TopBar BuildTopBar(engine::GameObject* canvas, const TabLooks& looks);

}  // namespace brindlecove
