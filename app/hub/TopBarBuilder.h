#pragma once
// The hub's top bar: the title and the day, one tab button per hub tab with
// its highlight and badge, and the money plaque.
#include <array>

#include "ui/MenuUIManager.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

namespace brindlecove {

inline constexpr float kTopBarHeight = 132.0f;

struct TopBar {
    engine::Label* money = nullptr;
    engine::Label* moneyShadow = nullptr;
    engine::Label* day = nullptr;
    // Each tab's button, caption, highlight and badge; the panels are the screens' own.
    std::array<MenuUIManager::TabParts, MenuUIManager::kTabCount> tabs;
};

TopBar BuildTopBar(engine::GameObject* canvas);

}  // namespace brindlecove
