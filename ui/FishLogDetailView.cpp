/*
 * Fills the fish log's species page from the catch count in FishLogManager and the species' own
 * level, XP and rarity data. DisplaySpecies remembers the species, resets the artwork, chooses
 * between the uncaught, boss and ordinary texts, then rebuilds the rarity and preference rows.
 * RefreshCurrentSpecies runs the same path again for the remembered species, without the pop. The
 * widgets are reused from one species to the next, so each branch must also undo what another may
 * have set.
 */
#include "ui/FishLogDetailView.h"

#include <vector>

#include "core/CurrencyFormatter.h"
#include "core/Fish.h"
#include "core/FishLogManager.h"
#include "engine/locale/Locale.h"
#include "engine/text/Format.h"
#include "engine/text/Label.h"
#include "engine/text/TypewriterText.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "presentation/ArtLookup.h"
#include "presentation/SoundManager.h"
#include "ui/FishLogPanel.h"
#include "ui/MaterialImage.h"
#include "ui/RarityInfoUI.h"

namespace {
std::string Skills(std::string_view key) { return engine::Locale::GetString("Skills", key); }

void SetLabel(const engine::Ref<engine::Label>& ref, const std::string& text) {
    if (engine::Label* label = ref.Get()) label->SetText(text);
}
}  // namespace

// Copies the text and swaps each closed bracket pair for colour tags: "Likes [deep water] now"
// becomes "Likes <c=#F0A030>deep water</c> now". The brackets themselves are dropped.
std::string FishLogDetailView::HighlightBrackets(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 32);
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '[') {
            // The search stops at whichever comes first, a closing bracket or a line break. If the
            // line ends first, or nothing is found, the opening bracket is copied as plain text
            // and the scan goes on with the next character. A second "[" inside a phrase does not
            // start a new one: "[a [b]" colours "a [b".
            std::size_t close = text.find_first_of("]\n", i + 1);
            if (close != std::string_view::npos && text[close] == ']') {
                out += "<c=#F0A030>";
                out += text.substr(i + 1, close - i - 1);
                out += "</c>";
                i = close + 1;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

void FishLogDetailView::DisplaySpecies(Fish* species, FishLogPanel* logPanel, bool playAnimation) {
    // Stored before the null check, so passing null forgets the species and a later refresh does
    // nothing, while the widgets keep their last contents.
    currentlyDisplayedSpecies = species;
    if (!species) return;
    FishLogManager* log = FishLogManager::Instance();
    // With no log manager the count is 0 and the species is shown as uncaught.
    int count = log ? log->GetTotalCatchCountForSpecies(species->speciesName) : 0;

    MaterialImage* art = mainArtwork.Get();
    if (art) {
        engine::GameObject* go = art->gameObject();
        // A punch cut off halfway would leave the artwork at an odd scale, so the old tween is
        // killed and the scale put back to 1 before a new one may start.
        engine::Tweens::Kill(go);
        go->SetLocalScale({1.0f, 1.0f});
        if (playAnimation) {
            engine::Tweens::PunchScale(go, engine::Vec2{0.2f, 0.2f}, 0.3f, 4, 0.3f);
            SoundManager::PlaySound("Tooltip_Pop");
        }
        if (!species->availableRarities.empty()) art->sprite = FindArt(species->availableRarities.front().artwork);
    }

    std::string caughtPattern = Skills("#ui.fishlog.caught.text");
    std::string levelPattern = Skills("#ui.text.level.short");
    std::string xpPattern = Skills("#ui.fishlog.xpbar.text");
    std::string baseValue = Skills("#ui.fishlog.baseval.text");
    engine::Image* bar = xpBarFill.Get();
    // Ends a fill still running for the previous species, which would otherwise compete with the
    // one started below for the same bar.
    if (bar) engine::Tweens::Kill(bar);

    if (count < 1) {
        if (art) art->material = silhouetteMaterial;
        if (engine::Shadow* shadow = artShadow.Get()) shadow->SetEnabled(false);
        SetLabel(speciesNameText, "?????");
        if (engine::TypewriterText* desc = speciesDescriptionText.Get()) desc->SetText(Skills("#ui.fishlog.desc.skeleton"));
        SetLabel(caughtText, engine::Format(caughtPattern, "??"));
        SetLabel(levelText, engine::Format(levelPattern, "??"));
        SetLabel(xpText, engine::Format(xpPattern, "???", "???"));
        if (bar) engine::Tweens::Fill(bar, 0.0f, 0.3f);
        SetLabel(baseValueText, baseValue + " - ???");
    } else {
        // Clears the silhouette that an uncaught species may have left on this shared image; the
        // shadow is turned back on for the same reason.
        if (art) art->material = nullptr;
        if (engine::Shadow* shadow = artShadow.Get()) shadow->SetEnabled(true);
        SetLabel(speciesNameText, species->LocalizedName());
        if (engine::TypewriterText* desc = speciesDescriptionText.Get())
            desc->SetText(HighlightBrackets(species->LocalizedDescription()));
        SetLabel(caughtText, engine::Format(caughtPattern, count));
        const RarityData* data = nullptr;
        // Bosses show no level or XP, and their base value comes from the Legendary entry, where
        // other species use Common. If the species has no entry for that rarity, the value stays
        // as question marks.
        if (species->isBossFish) {
            SetLabel(levelText, "Lvl --");
            SetLabel(xpText, Skills("#ui.text.defeated"));
            if (bar) engine::Tweens::Fill(bar, 1.0f, 0.35f).SetEase(engine::Ease::OutCubic);
            data = species->GetRarityData(FishRarity::Legendary);
        } else {
            int requirement = species->GetXpForNextLevel();
            SetLabel(levelText, engine::Format(levelPattern, species->currentLevel));
            SetLabel(xpText, engine::Format(xpPattern, species->currentXp, requirement));
            // A curve that asks 0 XP would divide by zero: the bar stays empty.
            float fill = requirement > 0 ? static_cast<float>(species->currentXp) / static_cast<float>(requirement) : 0.0f;
            if (bar) engine::Tweens::Fill(bar, fill, 0.35f).SetEase(engine::Ease::InBack);
            data = species->GetRarityData(FishRarity::Common);
        }
        SetLabel(baseValueText, data ? baseValue + " - <color=yellow>" + CurrencyFormatter::FormatMoney(data->value) + "</color>"
                                     : baseValue + " - ???");
    }

    if (engine::GameObject* rows = rarityListParent.Get()) {
        // Rows of the previous species are removed, while the heading is recognised by its object
        // name and kept. Renaming that object would get it destroyed here.
        for (const auto& child : rows->Children())
            if (child->Name() != "RarityTitle") engine::Object::Destroy(child.get());
        for (const RarityData& r : species->availableRarities) {
            engine::GameObject* go = engine::Instantiate(rarityInfoPrefab, rows);
            // Rows are made for uncaught species too; the last argument tells the row whether the
            // species has been caught.
            if (RarityInfoUI* row = go ? go->GetComponent<RarityInfoUI>() : nullptr) row->Setup(*species, r, count > 0);
        }
    }

    engine::GameObject* prefs = preferenceListParent.Get();
    if (!prefs) return;
    for (const auto& child : prefs->Children()) engine::Object::Destroy(child.get());
    // Checked only after the old rows are cleared, so an uncaught species shows an empty list and
    // not the preferences of the one before it.
    if (count <= 0 || !logPanel || !preferencePrefab) return;
    for (const FishPreference& p : species->preferences) {
        engine::GameObject* go = engine::Instantiate(preferencePrefab, prefs);
        if (FishPreferenceUI* row = go ? go->GetComponent<FishPreferenceUI>() : nullptr)
            row->Setup(logPanel->GetPreferenceIcon(p.type), p.strength, logPanel->GetStrengthFormat(p.strength),
                       logPanel->GetPreferenceDescription(p.type));
    }
}

// Skips the punch and the sound, but the XP bar still animates and the rows are rebuilt.
void FishLogDetailView::RefreshCurrentSpecies(FishLogPanel* logPanel) {
    if (currentlyDisplayedSpecies) DisplaySpecies(currentlyDisplayedSpecies, logPanel, false);
}

// A null icon hides the image, and a later call with an icon shows it again, so a row can be set
// up more than once.
void FishPreferenceUI::Setup(const PreferenceIcon* icon, const std::string& strength, const std::string* formatString,
                             const std::string* categoryString) {
    if (engine::Image* image = iconImage.Get()) {
        if (icon) {
            image->sprite = icon->sprite;
            image->color = icon->tint;
            image->SetEnabled(true);
        } else {
            image->SetEnabled(false);
        }
    }
    SetLabel(strengthText, strength);
    engine::Label* description = descriptionText.Get();
    if (!description) return;
    std::string category = categoryString && !categoryString->empty() ? Skills(*categoryString) : "";
    // The format is applied only when there is a category text to put into it. Without a format
    // the category stands alone, and without a category the description is empty.
    if (formatString && !formatString->empty() && !category.empty())
        description->SetText(engine::Format(Skills(*formatString), category));
    else
        description->SetText(category);
}
