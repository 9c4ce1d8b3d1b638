#pragma once
// The animated text: types its text letter by letter and animates letters
// with the tags of AnimatedText.h (waves, jitter, colour cycles, pauses,
// appear effects). The text is split into portions by <page>: typing stops at
// the end of a portion until ContinueToNextPortion.
//
//   text->SetText("<c=Rare><j>Rare</j></c> catch!<d=0.4> Well done.");
//   text->onCharacterPrinted.Add([](int) { blip(); });
//   if (text->IsPrinting()) text->SkipToEnd();
//   else if (!text->ContinueToNextPortion()) close();
//
// Letters skipped with SkipToEnd appear at once and raise no per-letter event.
// With useUnscaledTime (the default) typing follows real time, so dialogue
// prints while a pause holds the time scale at 0; off, it follows game time.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event/Event.h"
#include "engine/text/AnimatedText.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class TypewriterText : public Graphic {
public:
    float fontSize = 36.0f;
    bool bold = false;
    bool italic = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = true;
    float lineSpacing = 1.0f;
    // Shrinks the text (down to fontSizeMin) until it fits the rectangle, so a
    // long name on one line stays inside its box instead of running out of it.
    bool autoSize = false;
    float fontSizeMin = 18.0f;
    float charactersPerSecond = 40.0f;
    bool useUnscaledTime = true;
    // SetText starts typing at once; off, the text shows complete.
    bool typeOnSetText = true;
    DrawAnim drawAnim = DrawAnim::Fade;  // for letters without a <drawAnim> tag
    float drawAnimDuration = 0.12f;
    float unprintDuration = 0.3f;

    // Index (within the portion's visible text) of each letter as it appears.
    Event<int> onCharacterPrinted;
    // The current portion has been typed out (or skipped to its end).
    Event<> onPrintFinished;
    // Unprint has finished and the text is gone.
    Event<> onUnprintFinished;

    TypewriterText();

    void SetText(std::string_view text);
    const std::string& Text() const { return text_; }
    void Clear();

    bool IsPrinting() const { return printing_; }
    bool IsUnprinting() const { return unprinting_; }
    void SkipToEnd();
    // Starts typing the next portion; false (and nothing changes) when there is none.
    bool ContinueToNextPortion();
    // Letters leave, last first, then the text clears.
    void Unprint();

    int PortionCount() const { return static_cast<int>(portions_.size()); }
    int CurrentPortion() const { return portion_; }
    // Characters of the current portion shown so far, and in all.
    int VisibleCount() const { return revealed_; }
    int CharacterCount() const { return static_cast<int>(revealAt_.size()); }
    // The current portion's text as shown when complete, tags removed.
    std::string PortionText() const;
    const std::vector<AnimatedRun>& Runs() const { return runs_; }
    // The layout for the current rectangle, and the size it was shaped at after auto-size.
    const TextLayoutResult& Layout();
    float FontSizeUsed();

    void Update() override;
    void Draw(UIDrawContext& ctx) override;

private:
    struct Portion {
        int firstRun = 0;
        int endRun = 0;
    };
    void StartPortion(int index, bool type);
    void EnsureLayout();
    float Delta() const;

    // The presets and colours a run's tags name, found once per text rather
    // than per letter per frame.
    struct RunEffects {
        const WavePreset* wave = nullptr;
        const JitterPreset* jitter = nullptr;
        const ColorCycle* cycle = nullptr;
        std::optional<Color> fixedColor;
    };

    std::string text_;
    std::vector<AnimatedRun> runs_;
    std::vector<RunEffects> effects_;  // one per run
    std::vector<Portion> portions_;
    std::vector<StyledSpan> spans_;
    int portion_ = 0;

    TextLayoutResult layout_;
    Vec2 layoutBox_{-1.0f, -1.0f};
    bool layoutDirty_ = true;
    float layoutFont_ = 0.0f;
    float layoutMin_ = 0.0f;
    bool layoutAuto_ = false;
    float sizeUsed_ = 0.0f;

    std::vector<float> revealAt_;  // seconds into the portion each character appears
    float clock_ = 0.0f;           // seconds since the portion began typing
    double animTime_ = 0.0;        // drives waves, jitter and colour cycles
    int revealed_ = 0;
    bool printing_ = false;
    bool unprinting_ = false;
    float unprintClock_ = 0.0f;
    std::vector<Vertex> scratch_;
};

}  // namespace engine
