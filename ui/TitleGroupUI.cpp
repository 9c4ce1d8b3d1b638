/*
 * Hands each letter a reference back to this group, so a press on one letter returns here and
 * restarts the wave on all of them.
 */
#include "ui/TitleGroupUI.h"

#include "ui/TitleLetterUI.h"

void TitleGroupUI::Start() {
    for (const engine::Ref<TitleLetterUI>& letter : letters)
        if (TitleLetterUI* l = letter.Get()) l->Initialize(this);
    TriggerGroupEffect();
}

void TitleGroupUI::TriggerGroupEffect() {
    // With the default step of 0.05, the letter at index 3 starts 0.15 seconds in.
    for (std::size_t i = 0; i < letters.size(); ++i)
        if (TitleLetterUI* letter = letters[i].Get())
            letter->PlayWaveAnimation(delayBetweenLetters * static_cast<float>(i));
}

void TitleGroupUI::AutoFindChildrenLetters() {
    std::vector<TitleLetterUI*> found;
    for (const auto& child : gameObject()->Children())
        if (child->IsAlive()) child->GetComponentsInChildren<TitleLetterUI>(found, false);
    letters.clear();
    for (TitleLetterUI* letter : found) letters.emplace_back(letter);
}
