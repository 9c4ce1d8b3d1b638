/*
 * Turns tagged text into runs of letters that share one style, and holds the presets and colour
 * cycles those runs refer to by name. ScanTaggedText hands tags to Apply and the text between them
 * to Emit. Apply changes the open-tag stacks or the pending pause and page, and returns false for
 * a tag it does not accept. Emit then stamps the tops of the stacks on a run, so a tag affects
 * just the text that follows it.
 */
#include "engine/text/AnimatedText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "engine/math/Vec2.h"
#include "engine/text/Format.h"
#include "engine/text/TextPalette.h"

namespace engine {

namespace {

constexpr WavePreset kWaves[] = {
    {"default", 0.10f, 1.4f, 0.55f, 0.0f, 0.0f, 0.0f, 0.0f},
    {"once", 0.28f, 0.0f, 0.0f, 0.0f, 0.0f, 0.45f, 0.0f},
    // The bump waits until the letter has faded in.
    {"onceWDelay", 0.28f, 0.0f, 0.0f, 0.0f, 0.0f, 0.45f, 0.2f},
    {"sassy", 0.14f, 0.8f, 0.9f, 9.0f, 0.04f, 0.0f, 0.0f},
    {"slow", 0.08f, 0.6f, 0.45f, 0.0f, 0.0f, 0.0f, 0.0f},
    {"fast", 0.09f, 3.2f, 0.6f, 0.0f, 0.0f, 0.0f, 0.0f},
    {"big", 0.24f, 1.1f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f},
    {"small", 0.05f, 1.6f, 0.55f, 0.0f, 0.0f, 0.0f, 0.0f},
};

constexpr JitterPreset kJitters[] = {
    {"default", 0.035f, 24.0f},
    {"subtle", 0.018f, 18.0f},
    {"strong", 0.08f, 30.0f},
};

// The empty colour list sends SampleColorCycle to Hue. At 0.35 cycles per second a full turn takes
// about 2.9 seconds, and letters about 14 apart share a hue.
const ColorCycle kCycles[] = {
    {"rainbow", {}, 0.35f, 0.07f},
};

// Wraps h into one turn, then builds each channel as a clamped triangle wave. For h = 0 the raw
// values are 2, 0 and -2, which soften to 1, 0.25 and 0.25, a light red.
Color Hue(float h) {
    h = h - std::floor(h);
    float r = std::fabs(h * 6.0f - 3.0f) - 1.0f;
    float g = 2.0f - std::fabs(h * 6.0f - 2.0f);
    float b = 2.0f - std::fabs(h * 6.0f - 4.0f);
    // Pastel-leaning saturation reads better on the game's dark panels.
    auto soft = [](float v) { return 0.25f + 0.75f * Clamp01(v); };
    return {soft(r), soft(g), soft(b), 1.0f};
}

// Reads a whole non-negative number with an optional trailing "s", so "0.5s" gives 0.5. A lone "s"
// keeps its letter and fails to parse. The isfinite test is needed because from_chars accepts
// "inf" and "nan". The speed tag uses this too.
std::optional<float> Seconds(std::string_view v) {
    if (v.size() > 1 && v.back() == 's') v.remove_suffix(1);
    float out = 0.0f;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    if (ec != std::errc() || end != v.data() + v.size() || !std::isfinite(out) || out < 0.0f) return std::nullopt;
    return out;
}

class AnimatedParser {
public:
    std::vector<AnimatedRun> Run(std::string_view text) {
        ScanTaggedText(
            text, [this](const TagToken& tag) { return Apply(tag); }, [this](std::string_view s) { Emit(s); });
        return std::move(runs_);
    }

private:
    template <class T>
    static void Pop(std::vector<T>& stack) {
        if (!stack.empty()) stack.pop_back();
    }

    bool Apply(const TagToken& tag) {
        const std::string& n = tag.name;
        if (n == "b" || n == "i") {
            if (tag.hasValue) return false;
            // Bold and italic need just a depth: in "<b><b>x</b>y</b>" the y is still bold.
            // Clamping at 0 keeps a stray closing tag from cancelling a later opening one.
            int& depth = n == "b" ? bold_ : italic_;
            depth = tag.closing ? std::max(0, depth - 1) : depth + 1;
            return true;
        }
        if (tag.closing) {
            if (tag.hasValue) return false;
            if (n == "color") Pop(colors_);
            else if (n == "size") Pop(sizes_);
            else if (n == "w") Pop(waves_);
            else if (n == "j") Pop(jitters_);
            else if (n == "c") Pop(cycles_);
            else if (n == "drawanim") Pop(draws_);
            else if (n == "speed") Pop(speeds_);
            else if (n == "noparse") {}
            else return false;
            return true;
        }
        if (n == "color") {
            auto c = tag.hasValue ? ParseColor(tag.value) : std::nullopt;
            if (!c) return false;
            colors_.push_back(*c);
            return true;
        }
        if (n == "size") {
            auto s = tag.hasValue ? ParseFontSize(tag.value) : std::nullopt;
            if (!s) return false;
            sizes_.push_back(*s);
            return true;
        }
        if (n == "w" || n == "j") {
            std::string_view name = tag.hasValue ? std::string_view(tag.value) : "default";
            std::string_view canonical;
            if (n == "w") {
                if (auto* p = FindWavePreset(name)) canonical = p->name;
            } else if (auto* p = FindJitterPreset(name)) {
                canonical = p->name;
            }
            // An empty name means no preset matched. Storing the preset's own spelling lets
            // "<w=FAST>" and "<w=fast>" produce equal runs that Emit can merge.
            if (canonical.empty()) return false;
            (n == "w" ? waves_ : jitters_).emplace_back(canonical);
            return true;
        }
        if (n == "c") {
            if (!tag.hasValue) return false;
            if (auto* c = FindColorCycle(tag.value)) cycles_.emplace_back(c->name);
            else if (ParseColor(tag.value)) cycles_.push_back(tag.value);
            else return false;
            return true;
        }
        if (n == "d") {
            std::optional<float> s = tag.hasValue ? Seconds(tag.value) : std::optional<float>(0.5f);
            if (!s) return false;
            // Pauses add up until text arrives: "<d><d=1s>" waits 1.5 seconds before the next
            // letter.
            pendingPause_ += *s;
            return true;
        }
        if (n == "drawanim") {
            if (!tag.hasValue) return false;
            if (EqualsIgnoreCaseInvariant(tag.value, "fade")) draws_.push_back(DrawAnim::Fade);
            else if (EqualsIgnoreCaseInvariant(tag.value, "grow")) draws_.push_back(DrawAnim::Grow);
            else if (EqualsIgnoreCaseInvariant(tag.value, "appear")) draws_.push_back(DrawAnim::Appear);
            else return false;
            return true;
        }
        if (n == "speed") {
            auto s = tag.hasValue ? Seconds(tag.value) : std::nullopt;
            // Seconds lets 0 through, but a speed multiplier has to be positive.
            if (!s || *s <= 0.0f) return false;
            speeds_.push_back(*s);
            return true;
        }
        if (n == "page" && !tag.hasValue) {
            pendingPage_ = true;
            return true;
        }
        if (n == "br" && !tag.hasValue) {
            // The line break goes through Emit like a letter, so it takes the current style and
            // uses up a pending pause or page.
            Emit("\n");
            return true;
        }
        return false;
    }

    void Emit(std::string_view text) {
        // Returning before the pending values are read keeps a pause or page waiting for the next
        // real text.
        if (text.empty()) return;
        AnimatedRun run;
        run.style.bold = bold_ > 0;
        run.style.italic = italic_ > 0;
        if (!colors_.empty()) run.style.color = colors_.back();
        if (!sizes_.empty()) run.style.size = sizes_.back();
        if (!waves_.empty()) run.wave = waves_.back();
        if (!jitters_.empty()) run.jitter = jitters_.back();
        if (!cycles_.empty()) run.cycle = cycles_.back();
        if (!draws_.empty()) run.drawAnim = draws_.back();
        if (!speeds_.empty()) run.speed = speeds_.back();
        run.pauseBefore = pendingPause_;
        // A page tag ahead of the first run starts no new portion, and its flag is still cleared
        // below.
        run.pageBefore = pendingPage_ && !runs_.empty();
        pendingPause_ = 0.0f;
        pendingPage_ = false;
        if (!runs_.empty() && run.pauseBefore == 0.0f && !run.pageBefore) {
            AnimatedRun& last = runs_.back();
            // The probe borrows the last run's text, pause and page so that the comparison covers
            // style and effects alone. Text after a paused run can therefore still join it, while
            // a new pause or page forces a new run because it must sit before a first letter.
            AnimatedRun probe = run;
            probe.text = last.text;
            probe.pauseBefore = last.pauseBefore;
            probe.pageBefore = last.pageBefore;
            if (probe == last) {
                last.text += text;
                return;
            }
        }
        run.text = std::string(text);
        runs_.push_back(std::move(run));
    }

    std::vector<AnimatedRun> runs_;
    int bold_ = 0, italic_ = 0;
    std::vector<Color> colors_;
    std::vector<FontSize> sizes_;
    std::vector<std::string> waves_, jitters_, cycles_;
    std::vector<DrawAnim> draws_;
    std::vector<float> speeds_;
    float pendingPause_ = 0.0f;
    bool pendingPage_ = false;
};

}  // namespace

std::vector<AnimatedRun> ParseAnimatedText(std::string_view text) { return AnimatedParser().Run(text); }

const WavePreset* FindWavePreset(std::string_view name) {
    for (const auto& w : kWaves)
        if (EqualsIgnoreCaseInvariant(w.name, name)) return &w;
    return nullptr;
}

const JitterPreset* FindJitterPreset(std::string_view name) {
    for (const auto& j : kJitters)
        if (EqualsIgnoreCaseInvariant(j.name, name)) return &j;
    return nullptr;
}

// Built-in cycles are searched first, so an added one called "rainbow" is not reached.
const ColorCycle* FindColorCycle(std::string_view name) {
    for (const auto& c : kCycles)
        if (EqualsIgnoreCaseInvariant(c.name, name)) return &c;
    if (const TextPalette* added = TextPalette::Current()) return added->FindCycle(name);
    return nullptr;
}

Color SampleColorCycle(const ColorCycle& cycle, double time, int index) {
    // The phase is kept in double so that a long running time does not eat the fraction. With
    // speed 0.35 and spread 0.07, letter 5 at one second is at 0.35 + 0.35 = 0.7 of the cycle.
    double phase = time * cycle.speed + index * static_cast<double>(cycle.spread);
    float f = static_cast<float>(phase - std::floor(phase));
    if (cycle.colors.empty()) return Hue(f);
    std::size_t n = cycle.colors.size();
    float pos = f * n;
    // With three colours, f = 0.5 gives pos 1.5, halfway from stop 1 to stop 2; the last stop
    // blends back to the first. The modulo also covers f rounding up to 1.0, which would otherwise
    // index past the end.
    std::size_t a = static_cast<std::size_t>(pos) % n;
    std::size_t b = (a + 1) % n;
    float t = pos - std::floor(pos);
    // Smoothstep between stops so the shimmer has no visible kinks.
    t = t * t * (3.0f - 2.0f * t);
    return Color::Lerp(cycle.colors[a], cycle.colors[b], t);
}

}  // namespace engine
