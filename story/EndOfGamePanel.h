#pragma once
// The closing screen after the Kraken is beaten: over the fishing scene it
// fades the HUD away and brings in a title, a subtitle, three statistics (time
// to complete, fish caught, skills bought) and a closing line, then offers the
// hub or a fresh day in the same waters. While it is up, IsVisible holds the
// fishing loop. It takes no pointer input until its animation is over. All of
// it runs on unscaled time.
//
// Reads "TotalSkillsPurchased" (int).
#include <string>

#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class Canvas;
class CanvasGroup;
class RectTransform;
class TypewriterText;
}  // namespace engine

class EndOfGamePanel : public engine::Behaviour {
public:
    static constexpr const char* TotalSkillsKey = "TotalSkillsPurchased";
    // How long the entrance takes; the buttons answer only after it.
    static constexpr float EntranceDuration = 1.95f;

    static inline bool IsVisible = false;

    engine::Ref<engine::Button> returnToMenuButton;
    engine::Ref<engine::Button> continueJourneyButton;
    engine::Ref<engine::TypewriterText> titleText;
    engine::Ref<engine::TypewriterText> subtitleText;
    engine::Ref<engine::TypewriterText> timeStat;
    engine::Ref<engine::TypewriterText> fishStat;
    engine::Ref<engine::TypewriterText> skillsStat;
    engine::Ref<engine::TypewriterText> closingText;
    engine::Ref<engine::CanvasGroup> mainUICanvasGroup;

    // Play time in whole hours, minutes and seconds: "25h 03m 04s", "59m 59s".
    static std::string FormatPlayTime(double seconds);

    void ShowEndOfGamePanel();
    void UpdateStats();
    bool IsInteractable() const;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ReturnToMenu();
    void ContinueJourney();
    void Debug_ShowPanel() { ShowEndOfGamePanel(); }
    void TakeOwnParts();
    engine::Canvas* FindMainCanvas() const;
    engine::CanvasGroup* GroupOf(const engine::Ref<engine::TypewriterText>& text) const;

    engine::Ref<engine::CanvasGroup> panelCanvasGroup;
    engine::Ref<engine::RectTransform> panelRect;
    engine::Ref<engine::Canvas> _hiddenMainUICanvas;
    engine::Sequence entrance_;
    engine::Sequence exit_;
    bool hasRestingPosition_ = false;
    engine::Vec2 restingPosition_{};
};
