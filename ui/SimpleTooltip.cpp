#include "ui/SimpleTooltip.h"

#include "engine/object/Object.h"

void SimpleTooltip::ShowTooltip(const std::string& text, const engine::GameObject* anchor, engine::Vec2 offset,
                                const std::string& headerTextString, bool showHeaderText) {
    tooltipText = text;
    headerShown = showHeaderText;
    if (showHeaderText) headerText = headerTextString;
    if (anchor) position = anchor->Position() + offset;
    shown_ = true;
}

void SimpleTooltip::HideTooltip() { shown_ = false; }
