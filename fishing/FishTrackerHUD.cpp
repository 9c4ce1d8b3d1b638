/*
 * Turns the water tile under the pointer into a sorted list of species rows. Each frame Update
 * takes the tier from the player's stats, finds the tile, fades the panel in and advances the scan
 * timer. When the timer fills, or tracking has just begun, UpdateTracker gets the odds from
 * CalculateOdds, with habitats and from tier 2 also without them, and matches them to the existing
 * rows by species pointer. The hovered_ flag carries over whether the previous frame was already
 * tracking a tile.
 */
#include "fishing/FishTrackerHUD.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/Fish.h"
#include "core/FishLogManager.h"
#include "core/GameManager.h"
#include "core/PlayerStats.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/WorldPointer.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "fishing/CatchRoll.h"
#include "fishing/FishTrackerRow.h"
#include "fishing/FishingManager.h"
#include "fishing/Tile.h"
#include "presentation/ArtLookup.h"
#include "story/EndOfGamePanel.h"

namespace {
const char* TierName(FishTrackerHUD::TrackerTier tier) {
    switch (tier) {
        case FishTrackerHUD::TrackerTier::None: return "None";
        case FishTrackerHUD::TrackerTier::Tier1_Presence: return "Tier1_Presence";
        case FishTrackerHUD::TrackerTier::Tier2_Advantage: return "Tier2_Advantage";
        case FishTrackerHUD::TrackerTier::Tier3_Precision: return "Tier3_Precision";
    }
    return "None";
}

// Clamping first keeps each channel within two hex digits for the colour tag, and rounding takes
// 0.5 to 128, written 80.
int Channel(float c) { return static_cast<int>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

std::vector<std::pair<Fish*, float>> FishTrackerHUD::CalculateOdds(engine::Vec2 castPos, bool useHabitats) const {
    CatchRollContext context;
    // With a fishing manager the context is the one it builds for this position; without one, only
    // the game's current zone is filled in.
    if (FishingManager* fishing = FishingManager::Instance()) {
        context = fishing->CatchContext(castPos);
    } else {
        GameManager* game = GameManager::Instance();
        context.zone = game ? game->currentZone : nullptr;
    }
    // Both the position and the habitat list are cleared, so the zone and the rest of the context
    // stay the same and the two tables differ only by what the place adds.
    if (!useHabitats) {
        context.castPosition.reset();
        context.habitats.clear();
    }
    std::vector<std::pair<Fish*, float>> odds;
    for (const CatchRoll::SpeciesWeight& entry : CatchRoll::SpeciesOdds(context))
        odds.emplace_back(entry.species, entry.weight);
    return odds;
}

std::string FishTrackerHUD::GetAdvantageSymbol(float current, float baseVal, engine::Color& colour,
                                               bool& significant) const {
    return GetAdvantageSymbol(current, baseVal, significanceThreshold, currentTier, colour, significant);
}

// The tests run from the largest gain down, so their order matters. With t = 2 at tier 3, a
// difference of 7 gives "+++", 5 gives "++", 3 gives "+", 1 gives "~", -3 gives "-" and -5 gives
// "--". Below tier 3 the symbol is cut to one sign, but the colour still tells the steps apart.
// Only a gain above 3t sets significant; a loss never does.
std::string FishTrackerHUD::GetAdvantageSymbol(float current, float baseVal, float t, TrackerTier tier,
                                               engine::Color& colour, bool& significant) {
    bool full = tier == TrackerTier::Tier3_Precision;
    float d = current - baseVal;
    significant = false;
    if (std::abs(d) < t) {
        colour = {1, 1, 1, 1};
        return "~";
    }
    if (d > 3 * t) {
        colour = {0, 1, 1, 1};
        significant = true;
        return full ? "+++" : "+";
    }
    if (d > 2 * t) {
        colour = {0, 1, 0, 1};
        return full ? "++" : "+";
    }
    if (d > 0) {
        colour = {0.7f, 1, 0.7f, 1};
        return "+";
    }
    if (d < -2 * t) {
        colour = {1, 0, 0, 1};
        return full ? "--" : "-";
    }
    colour = {1, 0.7f, 0.7f, 1};
    return "-";
}

// Killing the running fade first keeps a fade-in from working against the fade-out. Clearing
// hovered_ makes the next tracked frame read its tile at once instead of waiting for a pulse.
void FishTrackerHUD::ForceHide() {
    if (engine::CanvasGroup* group = group_.Get()) {
        engine::Tweens::Kill(group);
        engine::Tweens::Fade(group, 0.0f, 0.3f);
        group->blocksRaycasts = false;
        group->interactable = false;
    }
    hovered_ = false;
}

engine::CanvasGroup* FishTrackerHUD::PanelGroup() const { return group_.Get(); }

std::vector<FishTrackerRow*> FishTrackerHUD::Rows() const {
    std::vector<FishTrackerRow*> rows;
    for (const auto& [species, row] : rows_)
        if (FishTrackerRow* r = row.Get()) rows.push_back(r);
    return rows;
}

void FishTrackerHUD::Start() {
    engine::CanvasGroup* group = gameObject()->GetOrAddComponent<engine::CanvasGroup>();
    group_ = engine::Ref<engine::CanvasGroup>(group);
    group->SetAlpha(0.0f);
    group->blocksRaycasts = false;
    group->interactable = false;
}

Tile* FishTrackerHUD::TileUnderPointer() {
    engine::Collider2D* hit = engine::WorldPointer::HoveredUnderWidgets();
    if (!hit) return nullptr;
    engine::GameObject* go = hit->gameObject();
    // The collider may sit on a part below the tile or on an object above it, so parents are
    // searched first, then children.
    if (Tile* tile = go->GetComponentInParent<Tile>()) return tile;
    return go->GetComponentInChildren<Tile>();
}

void FishTrackerHUD::Update() {
    PlayerStats* stats = PlayerStats::Instance();
    if (stats) {
        // The clamp keeps the cast within the four tiers, so a stat of 5 counts as tier 3.
        auto tier = static_cast<TrackerTier>(std::clamp(stats->FishTrackerTier(), 0, 3));
        if (tier != currentTier) {
            engine::Log::Info(engine::Format("[FishTrackerHUD] Tier updated: {0} -> {1} (Stat: {2})", TierName(currentTier),
                                             TierName(tier), stats->FishTrackerTier()));
            currentTier = tier;
        }
    }
    Tile* tile = TileUnderPointer();
    // Leaving the water only ends the hover; the panel keeps its alpha and rows.
    if (!tile || currentTier == TrackerTier::None || EndOfGamePanel::IsVisible) {
        hovered_ = false;
        return;
    }
    bool wasHovered = hovered_;
    hovered_ = true;
    if (engine::CanvasGroup* group = group_.Get()) {
        // Without the IsTweening test a new fade would start on every frame until the panel is
        // opaque. It also lets a fade-out from ForceHide finish before the panel comes back.
        if (group->Alpha() < 1.0f && !engine::Tweens::IsTweening(group)) engine::Tweens::Fade(group, 1.0f, 0.5f);
        group->blocksRaycasts = true;
        group->interactable = true;
    }
    if (isDayResultShown && isDayResultShown()) return;

    engine::Image* bar = scanningBarImage.Get();
    if (lastTile_.Get() != tile) {
        lastTile_ = engine::Ref<Tile>(tile);
        pulseTimer_ = 0.0f;
        if (bar) bar->SetFillAmount(0.0f);
        const std::string& name = tile->gameObject()->Name();
        // Neighbouring tiles can share a name, so the label is rewritten and punched only when the
        // name changes, while the scan above restarts for each new tile.
        if (name != lastTileName_) {
            lastTileName_ = name;
            statusText.SetText(name);
            if (engine::GameObject* label = statusText.target.Get())
                engine::Tweens::PunchPosition(label, {0.0f, 2.0f}, 0.3f, 1, 0.1f).SetEase(engine::Ease::OutBounce);
        }
    }
    // An empty list is read again every frame, so rows appear as soon as something bites. Moving
    // from tile to tile with rows listed keeps the old reading until the pulse completes.
    if (!wasHovered || rows_.empty()) UpdateTracker(tile);

    float bonus = stats ? stats->TrackerPulseSpeedBonus() : 0.0f;
    // The bonus divides the wait: with the default 4 s, a bonus of 0.25 gives 3.2 s and a bonus of
    // 1 gives 2 s.
    float interval = bonus > 0.0f ? pulseInterval / (1.0f + bonus) : pulseInterval;
    pulseTimer_ += engine::Time::DeltaTime();
    if (bar) bar->SetFillAmount(pulseTimer_ / interval);
    if (pulseTimer_ >= interval) {
        pulseTimer_ = 0.0f;
        UpdateTracker(tile);
        if (bar) engine::Tweens::PunchScale(bar->gameObject(), 0.05f, 0.2f, 10, 1.0f);
    }
}

void FishTrackerHUD::UpdateTracker(Tile* tile) {
    engine::Vec2 p = tile->Position();
    auto current = CalculateOdds(p, true);
    auto base = currentTier >= TrackerTier::Tier2_Advantage ? CalculateOdds(p, false) : decltype(current){};
    // Written as a negated test so that a NaN is dropped along with zero and negative odds; a NaN
    // would break the ordering the sort below relies on.
    std::erase_if(current, [](const auto& entry) { return !(entry.second > 0.0f); });
    std::stable_sort(current.begin(), current.end(), [](const auto& a, const auto& b) {
        if (a.second != b.second) return a.second > b.second;
        // Equal odds fall back to the name, so tied rows do not swap places between pulses.
        return a.first->speciesName < b.first->speciesName;
    });

    // Rows whose species left the list shrink out and are then destroyed.
    std::erase_if(rows_, [&current](auto& entry) {
        bool listed = std::any_of(current.begin(), current.end(), [&](const auto& c) { return c.first == entry.first; });
        // A row whose object is already gone is dropped here too, and the loop below builds a new
        // one.
        if (listed && entry.second) return false;
        if (FishTrackerRow* row = entry.second.Get()) {
            // The callback runs when the shrink ends, so it holds a Ref and checks it, in case the
            // row has been destroyed in the meantime.
            engine::Ref<engine::GameObject> go(row->gameObject());
            row->Hide([go] {
                if (engine::GameObject* g = go.Get()) engine::Object::Destroy(g);
            });
        }
        return true;
    });

    FishLogManager* log = FishLogManager::Instance();
    engine::GameObject* container = listContainer.Get();
    std::vector<std::pair<Fish*, engine::Ref<FishTrackerRow>>> ordered;
    int position = 0;
    for (const auto& [species, odds] : current) {
        ++position;
        auto existing = std::find_if(rows_.begin(), rows_.end(), [s = species](const auto& e) { return e.first == s; });
        FishTrackerRow* row = existing != rows_.end() ? existing->second.Get() : nullptr;
        if (row) {
            // This has to come before Setup at the end of the loop: it stops the glow, and Setup
            // starts it again for a hotspot.
            row->PlayUpdateAnimation();
        } else {
            engine::GameObject* made = container ? engine::Instantiate(rowTemplate, container) : nullptr;
            row = made ? made->GetComponent<FishTrackerRow>() : nullptr;
            // A species whose row can't be built still uses up its position, and it stays out of
            // rows_, so the next reading tries again.
            if (!row) continue;
            row->Show();
        }
        ordered.emplace_back(species, engine::Ref<FishTrackerRow>(row));
        // Rows still shrinking out remain in the container, so the listed ones are moved to the
        // front in odds order.
        row->gameObject()->SetSiblingIndex(position - 1);
        row->SetPosition(position);

        // Without a log every species counts as uncaught. Setup then replaces the whole text,
        // symbol included, though a hotspot still glows.
        bool caught = log && log->GetTotalCatchCountForSpecies(species->speciesName) > 0;
        engine::Sprite art;
        bool hasIcon = !species->availableRarities.empty();
        if (hasIcon) art = FindArt(species->availableRarities.front().artwork);
        std::string text = "<c=#888888>" + species->LocalizedName() + "</c>";
        bool hotspot = false;
        if (currentTier >= TrackerTier::Tier2_Advantage) {
            // A species missing from the plain table is compared with 0, so its full odds count as
            // the gain.
            float b = 0.0f;
            for (const auto& entry : base)
                if (entry.first == species) b = entry.second;
            engine::Color colour;
            bool significant = false;
            std::string symbol = GetAdvantageSymbol(odds, b, colour, significant);
            text = species->LocalizedName() +
                   fmt::format(" <c=#{:02X}{:02X}{:02X}>", Channel(colour.r), Channel(colour.g), Channel(colour.b)) +
                   symbol + "</c>";
            hotspot = currentTier == TrackerTier::Tier3_Precision && significant;
        }
        row->Setup(hasIcon ? &art : nullptr, text, !caught, hotspot);
    }
    rows_ = std::move(ordered);
}
