#pragma once
// Colour words a game adds to rich text: names for <c=...> and <color=...>
// beyond the built-in palette, and colour cycles for animated text. One per
// engine (Engine::TextColors()), so a fresh engine knows only the built-ins.
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/text/AnimatedText.h"

namespace engine {

class TextPalette {
public:
    // The current engine's, or null when there is none.
    static TextPalette* Current();

    // A name given again (ASCII case ignored) takes the new colour or cycle.
    void AddColor(std::string name, Color color);
    // The cycle's name and colours are not copied: they must outlive the palette.
    void AddCycle(const ColorCycle& cycle);
    std::optional<Color> FindColor(std::string_view name) const;
    const ColorCycle* FindCycle(std::string_view name) const;

private:
    std::vector<std::pair<std::string, Color>> colors_;
    std::deque<ColorCycle> cycles_;  // stable addresses: animated text keeps pointers to them
};

}  // namespace engine
