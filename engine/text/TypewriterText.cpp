/*
 * Types a text portion by portion. SetText parses it into runs, looks up their effects and groups
 * them into portions; StartPortion gives each character a reveal time; Update moves the clock and
 * raises events for characters that are due; Draw turns the revealed ones into animated quads.
 * revealAt_, revealed_ and the glyphs of layout_ share one index, the character's place in the
 * portion, so timing and layout must go through the same run text. The layout is made on demand
 * and kept until the portion, the rectangle's size or a font size setting changes.
 */
#include "engine/text/TypewriterText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/math/Hash.h"
#include "engine/text/Format.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/GlyphQuads.h"
#include "engine/text/RichText.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

constexpr float kTau = 6.28318530718f;

bool IsBlank(char32_t cp) { return cp == U' ' || cp == U'\t' || cp == U'\n' || cp == U'\r'; }

}  // namespace

TypewriterText::TypewriterText() { raycastTarget = false; }

float TypewriterText::Delta() const { return useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime(); }

void TypewriterText::SetText(std::string_view text) {
    text_ = std::string(text);
    runs_ = ParseAnimatedText(text_);
    effects_.clear();
    for (auto& r : runs_) {
        // The component's own bold and italic are merged in here, so changing those fields later
        // shows only after another SetText.
        r.style.bold = r.style.bold || bold;
        r.style.italic = r.style.italic || italic;
        RunEffects fx;
        if (!r.wave.empty()) fx.wave = FindWavePreset(r.wave);
        if (!r.jitter.empty()) fx.jitter = FindJitterPreset(r.jitter);
        if (!r.cycle.empty()) {
            // A cycle of that name wins over a plain colour. If neither is found, the run keeps
            // its normal colour.
            fx.cycle = FindColorCycle(r.cycle);
            if (!fx.cycle) fx.fixedColor = ParseColor(r.cycle);
        }
        effects_.push_back(fx);
    }
    portions_.clear();
    Portion current;
    for (int i = 0; i < static_cast<int>(runs_.size()); ++i) {
        // A page break before the very first run opens no empty portion.
        if (runs_[i].pageBefore && i > current.firstRun) {
            current.endRun = i;
            portions_.push_back(current);
            current.firstRun = i;
        }
    }
    current.endRun = static_cast<int>(runs_.size());
    // Pushed even for empty text, because StartPortion needs portion 0 to exist.
    portions_.push_back(current);
    unprinting_ = false;
    StartPortion(0, typeOnSetText);
}

void TypewriterText::Clear() {
    text_.clear();
    runs_.clear();
    effects_.clear();
    portions_.assign(1, Portion{});
    unprinting_ = false;
    StartPortion(0, false);
}

void TypewriterText::StartPortion(int index, bool type) {
    portion_ = index;
    layoutDirty_ = true;
    const Portion& p = portions_[index];
    // Timing of every character from the run speeds and pauses.
    revealAt_.clear();
    // At 40 characters per second and speed 1 the step is 0.025 s, so a run of three appears at 0,
    // 0.025 and 0.05; a following run with a pause of 0.4 starts at 0.075 + 0.4 = 0.475.
    float t = 0.0f;
    float cps = std::max(1.0f, charactersPerSecond);
    for (int r = p.firstRun; r < p.endRun; ++r) {
        const AnimatedRun& run = runs_[r];
        t += run.pauseBefore;
        float step = 1.0f / (cps * run.speed);
        std::size_t i = 0;
        while (i < run.text.size()) {
            char32_t cp = DecodeUtf8(run.text, i);
            revealAt_.push_back(t);
            // A line break has its own entry, to keep the indices in step with the glyphs, but
            // takes no time.
            if (cp != U'\n') t += step;
        }
    }
    clock_ = 0.0f;
    revealed_ = 0;
    // A portion without characters does not count as printing, so it raises no onPrintFinished.
    printing_ = type && !revealAt_.empty();
    if (!type) {
        revealed_ = static_cast<int>(revealAt_.size());
        clock_ = (revealAt_.empty() ? 0.0f : revealAt_.back()) + drawAnimDuration + 1.0f;
    }
}

std::string TypewriterText::PortionText() const {
    std::string out;
    // There is no portion until the first SetText or Clear.
    if (portions_.empty()) return out;
    const Portion& p = portions_[portion_];
    for (int r = p.firstRun; r < p.endRun; ++r) out += runs_[r].text;
    return out;
}

void TypewriterText::SkipToEnd() {
    if (!printing_) return;
    revealed_ = static_cast<int>(revealAt_.size());
    // Everything counts as appeared long ago, so appear effects end at once.
    clock_ = (revealAt_.empty() ? 0.0f : revealAt_.back()) + drawAnimDuration + 1.0f;
    // Cleared before the event, so a listener can call ContinueToNextPortion, which refuses while
    // printing.
    printing_ = false;
    onPrintFinished.Invoke();
}

bool TypewriterText::ContinueToNextPortion() {
    if (printing_ || unprinting_ || portion_ + 1 >= static_cast<int>(portions_.size())) return false;
    StartPortion(portion_ + 1, true);
    return true;
}

void TypewriterText::Unprint() {
    if (text_.empty()) return;
    // Completes the text first, which also raises onPrintFinished, so that every letter is there
    // to leave.
    if (printing_) SkipToEnd();
    unprinting_ = true;
    unprintClock_ = 0.0f;
}

void TypewriterText::Update() {
    float dt = Delta();
    // Runs in every state and is not reset by a new text, so waves and cycles go on smoothly.
    animTime_ += dt;
    if (unprinting_) {
        unprintClock_ += dt;
        if (unprintClock_ >= unprintDuration) {
            // Clears before the event, so a text set by a listener is not wiped.
            Clear();
            onUnprintFinished.Invoke();
        }
        return;
    }
    if (!printing_) {
        // The clock goes on after typing so the last letters can finish their appear effect.
        clock_ += dt;
        return;
    }
    clock_ += dt;
    int total = static_cast<int>(revealAt_.size());
    // Letters are announced one by one even when a long frame reveals several.
    while (revealed_ < total && revealAt_[revealed_] <= clock_) {
        // Counted before the event, so VisibleCount already includes the letter a listener hears
        // about. At 40 per second, a first frame of 0.06 s announces characters 0, 1 and 2.
        int index = revealed_++;
        EnsureLayout();
        char32_t cp = index < static_cast<int>(layout_.glyphs.size()) ? layout_.glyphs[index].cp : U'x';
        if (!IsBlank(cp)) onCharacterPrinted.Invoke(index);
        if (!printing_) return;  // a listener skipped or replaced the text
    }
    if (revealed_ >= total) {
        printing_ = false;
        onPrintFinished.Invoke();
    }
}

void TypewriterText::EnsureLayout() {
    RectTransform* rt = rectTransform();
    Vec2 box = rt ? rt->Size() : Vec2{};
    if (!layoutDirty_ && box == layoutBox_ && layoutFont_ == fontSize && layoutAuto_ == autoSize &&
        layoutMin_ == fontSizeMin)
        return;
    layoutDirty_ = false;
    layoutBox_ = box;
    layoutFont_ = fontSize;
    layoutAuto_ = autoSize;
    layoutMin_ = fontSizeMin;
    spans_.clear();
    if (!portions_.empty()) {
        const Portion& p = portions_[portion_];
        // Spans point into runs_ and are numbered from the portion's first run; Draw adds firstRun
        // back to reach runs_ and effects_.
        for (int r = p.firstRun; r < p.endRun; ++r) spans_.push_back({runs_[r].text, &runs_[r].style});
    }
    TextLayoutSettings s;
    s.fontSize = fontSize;
    s.box = box;
    s.wrap = wordWrap;
    s.hAlign = HorizontalOf(alignment);
    s.vAlign = VerticalOf(alignment);
    s.lineSpacing = lineSpacing;
    layout_ = LayoutText(spans_, s);
    sizeUsed_ = fontSize;
    if (!autoSize || layout_.fits || fontSizeMin >= fontSize) return;
    float lo = fontSizeMin, hi = fontSize;
    // Bisects between a size taken as fitting and one known not to. If 30 is the largest that
    // fits, 18 to 36 narrows to 29.81 and 30.09, and rounding down to half units gives 29.5. When
    // no tried size fits, lo stays at fontSizeMin.
    for (int i = 0; i < 8 && hi - lo > 0.5f; ++i) {
        s.fontSize = (lo + hi) * 0.5f;
        if (LayoutText(spans_, s).fits) lo = s.fontSize;
        else hi = s.fontSize;
    }
    s.fontSize = sizeUsed_ = std::floor(lo * 2.0f) * 0.5f;
    layout_ = LayoutText(spans_, s);
}

const TextLayoutResult& TypewriterText::Layout() {
    EnsureLayout();
    return layout_;
}

float TypewriterText::FontSizeUsed() {
    EnsureLayout();
    return sizeUsed_;
}

void TypewriterText::Draw(UIDrawContext& ctx) {
    if (text_.empty() || portions_.empty()) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    EnsureLayout();
    Color base = DrawColor(ctx.alpha);
    if (base.a <= 0.0f) return;
    Rect box = rt->GetRect();
    float ps = ctx.PixelScale();
    int firstRun = portions_[portion_].firstRun;
    int total = static_cast<int>(revealAt_.size());
    float time = static_cast<float>(animTime_);
    scratch_.clear();
    for (int i = 0; i < static_cast<int>(layout_.glyphs.size()); ++i) {
        const LaidGlyph& g = layout_.glyphs[i];
        if (!g.visible || i >= total || i >= revealed_ || IsBlank(g.cp)) continue;
        int runIndex = firstRun + std::max(0, g.run);
        const AnimatedRun& run = runs_[runIndex];
        const RunEffects& fx = effects_[runIndex];
        float age = clock_ - revealAt_[i];
        GlyphPose pose;
        Color c = g.hasColor ? g.color : base;
        // A tag's colour still follows the component's alpha, so fading the whole text fades it
        // too.
        if (g.hasColor) c.a *= base.a;
        if (fx.cycle || fx.fixedColor) {
            Color cycled = fx.cycle ? SampleColorCycle(*fx.cycle, time, i) : *fx.fixedColor;
            // Cycles and fixed colours replace only the hue; the alpha worked out so far stays.
            cycled.a = c.a;
            c = cycled;
        }
        DrawAnim appear = run.drawAnim.value_or(drawAnim);
        // The lower bound avoids a division by zero when the duration is 0. Grow takes 1.6 times
        // as long as Fade: 0.192 s for 0.12.
        float d = std::max(drawAnimDuration, 1e-3f);
        if (appear == DrawAnim::Fade) c.a *= Clamp01(age / d);
        else if (appear == DrawAnim::Grow) pose.scale = Evaluate(Ease::OutBack, age / (d * 1.6f));
        if (const WavePreset* w = fx.wave) {
            float em = g.size;
            // A one-time wave follows the letter's own age: half a sine that starts and ends at
            // rest, so a duration of 0.4 peaks 0.2 s after the delay.
            if (w->onceDuration > 0.0f) {
                float bump = age - w->onceDelay;
                if (bump >= 0.0f && bump < w->onceDuration)
                    pose.offset.y += w->amplitude * em * std::sin(3.14159265f * bump / w->onceDuration);
            } else {
                // The lasting wave uses the shared time; the shift by i makes it travel along the
                // text.
                float phase = kTau * w->frequency * time - w->spread * i;
                pose.offset.y += w->amplitude * em * std::sin(phase);
                pose.offset.x += w->sway * em * std::cos(phase * 0.5f);
                pose.rotation += w->rotation * std::sin(phase + 0.8f);
            }
        }
        if (const JitterPreset* j = fx.jitter) {
            // The whole-number tick holds an offset until the next step: a rate of 20 gives a new
            // one every 0.05 s. Different factors for x, y and i keep letters and axes from moving
            // alike.
            auto tick = static_cast<std::uint32_t>(time * j->rate);
            float em = g.size;
            pose.offset.x += (Hash01(tick * 7919u + i * 104729u) * 2.0f - 1.0f) * j->amplitude * em;
            pose.offset.y += (Hash01(tick * 6271u + i * 130363u + 17u) * 2.0f - 1.0f) * j->amplitude * em;
        }
        if (unprinting_) {
            // Leave last letter first, each fading over a third of the time.
            float order = total > 1 ? static_cast<float>(total - 1 - i) / (total - 1) : 0.0f;
            float start = order * unprintDuration * 0.66f;
            float k = Clamp01((unprintClock_ - start) / (unprintDuration * 0.34f));
            c.a *= 1.0f - k;
            pose.offset.y += k * g.size * 0.3f;
        }
        if (c.a <= 0.0f) continue;
        AppendGlyphQuad(scratch_, g, box, ps, c, pose);
    }
    if (scratch_.empty()) return;
    TextureId tex = GlyphAtlas::Instance().Texture(ctx.renderer());
    if (tex == kNoTexture) return;
    // The quads were built in canvas units; they are mapped to the screen together before joining
    // the batch.
    UIGeometry::Transform(scratch_, 0, ctx.toScreen, 1.0f);
    auto& buf = ctx.batch.Begin(tex);
    buf.insert(buf.end(), scratch_.begin(), scratch_.end());
}

}  // namespace engine
