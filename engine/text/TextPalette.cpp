/*
 * Keeps added colours and cycles in two lists searched from the front without regard to ASCII
 * case. Adding first looks for the name and overwrites its entry, so a name occurs at most once in
 * each list.
 */
#include "engine/text/TextPalette.h"

#include "engine/app/Engine.h"
#include "engine/text/Format.h"

namespace engine {

TextPalette* TextPalette::Current() { return Engine::HasCurrent() ? &Engine::Instance().TextColors() : nullptr; }

void TextPalette::AddColor(std::string name, Color color) {
    for (auto& [known, value] : colors_)
        if (EqualsIgnoreCaseInvariant(known, name)) {
            value = color;
            return;
        }
    colors_.emplace_back(std::move(name), color);
}

void TextPalette::AddCycle(const ColorCycle& cycle) {
    for (ColorCycle& known : cycles_)
        if (EqualsIgnoreCaseInvariant(known.name, cycle.name)) {
            // Assigning in place keeps the entry's address, so pointers handed out by FindCycle
            // stay valid and see the new cycle.
            known = cycle;
            return;
        }
    cycles_.push_back(cycle);
}

std::optional<Color> TextPalette::FindColor(std::string_view name) const {
    for (const auto& [known, value] : colors_)
        if (EqualsIgnoreCaseInvariant(known, name)) return value;
    return std::nullopt;
}

const ColorCycle* TextPalette::FindCycle(std::string_view name) const {
    for (const ColorCycle& c : cycles_)
        if (EqualsIgnoreCaseInvariant(c.name, name)) return &c;
    return nullptr;
}

}  // namespace engine
