#pragma once
// The tags of the letter-by-letter text, as a pure function from text to runs.
// On top of the label tags (<b> <i> <color> <size> <br> <noparse>):
//   <w> <w=preset>        wave: default, once, onceWDelay, sassy, slow, fast, big, small
//   <j> <j=preset>        jitter: default, subtle, strong
//   <c=name>              colour cycle: rainbow or one the game added (TextPalette),
//                         ignoring case, or a fixed #RRGGBB / colour name
//   <d> <d=seconds>       the typing waits (0.5 s without a value) before going on
//   <drawAnim=Fade|Grow|Appear>   how each letter appears, until </drawAnim>
//   <speed=x>             typing speed multiplier, until </speed>
//   <page>                ends a portion: typing stops there until continued
// Every tag keeps its own stack, so "<c=rainbow><j>x</c></j>" and
// "<c=rainbow><w>x</w></c>" both close cleanly. Unknown tags and bad values
// are shown as text; a closing tag with nothing open is dropped.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/text/RichText.h"

namespace engine {

enum class DrawAnim : std::uint8_t { Appear, Fade, Grow };

struct AnimatedRun {
    std::string text;
    TextStyle style;
    std::string wave;    // preset name, "" for none
    std::string jitter;  // preset name, "" for none
    std::string cycle;   // cycle name (canonical case) or the fixed colour as written, "" for none
    std::optional<DrawAnim> drawAnim;  // none: the component's default
    float speed = 1.0f;
    float pauseBefore = 0.0f;  // seconds waited before this run's first letter
    bool pageBefore = false;   // a portion starts with this run

    bool operator==(const AnimatedRun&) const = default;
};

std::vector<AnimatedRun> ParseAnimatedText(std::string_view text);

struct WavePreset {
    std::string_view name;
    float amplitude;      // em
    float frequency;      // cycles per second
    float spread;         // radians of phase between neighbouring letters
    float rotation;       // degrees of sway (sassy)
    float sway;           // em of sideways sway
    float onceDuration;   // > 0: one bump this long after the letter appears, then still
    float onceDelay;      // seconds between a letter appearing and its bump
};
struct JitterPreset {
    std::string_view name;
    float amplitude;  // em
    float rate;       // new offsets per second
};
struct ColorCycle {
    std::string_view name;
    std::span<const Color> colors;  // empty: rainbow (hue rotation)
    float speed;                    // cycles per second
    float spread;                   // fraction of a cycle between neighbouring letters
};

const WavePreset* FindWavePreset(std::string_view name);
const JitterPreset* FindJitterPreset(std::string_view name);
const ColorCycle* FindColorCycle(std::string_view name);
// The colour of `cycle` at `time` for the letter at `index`.
Color SampleColorCycle(const ColorCycle& cycle, double time, int index);

}  // namespace engine
