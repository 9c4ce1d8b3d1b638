/*
 * Fills one mastery row and plays its entrance. Setup writes the texts and the bar and leaves the
 * row at alpha 0; AnimateIn, called afterwards, fades and scales it in.
 */
#include "ui/FishMasteryRowUI.h"

#include "core/CaughtFish.h"
#include "engine/locale/Locale.h"
#include "presentation/ArtLookup.h"
#include "engine/text/Format.h"
#include "engine/text/Label.h"
#include "engine/text/TypewriterText.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace {
std::string LevelLabel(int level) {
    return engine::Format(engine::Locale::GetString("Skills", "#ui.text.level.short"), level);
}
}  // namespace

void FishMasteryRowUI::Setup(const CaughtFish& fish, int oldLevel, int newLevel, float xpPercent) {
    if (engine::Image* icon = fishIcon.Get(); icon && !fish.artwork.empty())
        icon->sprite = FindArt(fish.artwork);
    // The name stored with the catch stands in when it has no species object.
    std::string name = fish.fish ? fish.fish->LocalizedName() : fish.fishName;
    engine::TypewriterText* badge = levelUpSuperText.Get();
    // Going from level 3 to 4 shows the name, the level 3 label, an arrow and a bare 4. Otherwise
    // only the new level is shown and the badge is hidden.
    if (oldLevel < newLevel) {
        if (badge) {
            badge->SetText("<c=rainbow><w> " + engine::Locale::GetString("Skills", "#ui.text.up"));
            badge->gameObject()->SetActive(true);
        }
        if (engine::Label* text = mainText.Get())
            text->SetText(engine::Format("{0} {1} -> {2}", name, LevelLabel(oldLevel), newLevel));
    } else {
        if (badge) badge->gameObject()->SetActive(false);
        if (engine::Label* text = mainText.Get()) text->SetText(name + " " + LevelLabel(newLevel));
    }
    // The value goes to the bar unscaled, so the caller must pass it in the range SetFillAmount
    // takes.
    if (engine::Image* bar = xpBarImage.Get()) bar->SetFillAmount(xpPercent);
    if (engine::CanvasGroup* group = rowCanvasGroup.Get()) group->alpha = 0.0f;
}

void FishMasteryRowUI::AnimateIn() {
    engine::GameObject* go = gameObject();
    if (engine::CanvasGroup* group = rowCanvasGroup.Get()) {
        // The fade belongs to the group and the scale to the object, so each is killed by its own
        // key before it restarts.
        engine::Tweens::Kill(group);
        engine::Tweens::Fade(group, 1.0f, 0.3f);
    }
    engine::Tweens::Kill(go);
    go->SetLocalScale({0.9f, 0.9f});
    engine::Tweens::Scale(go, 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
}
