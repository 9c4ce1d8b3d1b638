#include "fishing/FishTrackerHUD.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/Fish.h"
#include "core/FishLogManager.h"
#include "core/GameManager.h"
#include "core/PlayerStats.h"
#include "engine/locale/Locale.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/WorldPointer.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "fishing/CatchRoll.h"
#include "fishing/FishHabitat.h"
#include "fishing/Tile.h"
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
}  // namespace

std::vector<std::pair<Fish*, float>> FishTrackerHUD::CalculateOdds(engine::Vec2 castPos, bool useHabitats) const {
    std::vector<std::pair<Fish*, float>> odds;
    GameManager* game = GameManager::Instance();
    if (!game || !game->currentZone) return odds;
    std::vector<FishHabitat*> habitats;
    if (useHabitats) engine::World::Instance().FindObjectsOfType<FishHabitat>(habitats);
    CatchRollContext context;
    context.zone = game->currentZone;
    context.castPosition = castPos;
    context.habitats = habitats;
    float total = 0.0f;
    for (const CatchRoll::SpeciesWeight& entry : CatchRoll::SpeciesWeights(context)) {
        total += entry.weight;
        odds.emplace_back(entry.species, entry.weight);
    }
    if (total <= 0.0f) return {};
    for (auto& entry : odds) entry.second = entry.second / total * 100.0f;
    return odds;
}

std::string FishTrackerHUD::GetAdvantageSymbol(float current, float baseVal, engine::Color& colour,
                                               bool& significant) const {
    return GetAdvantageSymbol(current, baseVal, significanceThreshold, currentTier, colour, significant);
}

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

void FishTrackerHUD::ForceHide() {
    if (engine::CanvasGroup* group = panelGroup.Get()) {
        engine::Tweens::Kill(group);
        engine::Tweens::Fade(group, 0.0f, 0.3f);
        group->blocksRaycasts = false;
        group->interactable = false;
    }
    hovered_ = false;
}

void FishTrackerHUD::Start() {
    if (engine::CanvasGroup* group = panelGroup.Get()) {
        group->SetAlpha(0.0f);
        group->blocksRaycasts = false;
    }
}

void FishTrackerHUD::Update() {
    if (PlayerStats* stats = PlayerStats::Instance()) {
        auto tier = static_cast<TrackerTier>(std::clamp(stats->FishTrackerTier(), 0, 3));
        if (tier != currentTier) {
            engine::Log::Info(engine::Format("[FishTrackerHUD] Tier updated: {0} -> {1} (Stat: {2})", TierName(currentTier),
                                             TierName(tier), stats->FishTrackerTier()));
            currentTier = tier;
        }
    }
    engine::Collider2D* hit = engine::WorldPointer::Hovered();
    Tile* tile = hit ? hit->gameObject()->GetComponentInParent<Tile>() : nullptr;
    if (!tile || currentTier == TrackerTier::None || EndOfGamePanel::IsVisible) {
        hovered_ = false;
        return;
    }
    bool wasHovered = hovered_;
    hovered_ = true;
    if (engine::CanvasGroup* group = panelGroup.Get())
        if (group->Alpha() < 1.0f && !engine::Tweens::IsTweening(group)) engine::Tweens::Fade(group, 1.0f, 0.5f);
    if (isDayResultShown && isDayResultShown()) return;
    if (lastTile_.Get() != tile) {
        lastTile_ = engine::Ref<Tile>(tile);
        pulseTimer_ = 0.0f;
        statusText.SetText(tile->gameObject()->Name());
    }
    if (!wasHovered || listText.Text().empty()) Refresh(tile);
    PlayerStats* stats = PlayerStats::Instance();
    float bonus = stats ? stats->TrackerPulseSpeedBonus() : 0.0f;
    float interval = bonus > 0.0f ? pulseInterval / (1.0f + bonus) : pulseInterval;
    pulseTimer_ += engine::Time::DeltaTime();
    if (pulseTimer_ >= interval) {
        pulseTimer_ = 0.0f;
        Refresh(tile);
    }
}

void FishTrackerHUD::Refresh(Tile* tile) {
    engine::Vec2 p = tile->Position();
    auto current = CalculateOdds(p, true);
    auto base = currentTier >= TrackerTier::Tier2_Advantage ? CalculateOdds(p, false) : decltype(current){};
    std::stable_sort(current.begin(), current.end(), [](const auto& a, const auto& b) {
        if (a.second != b.second) return a.second > b.second;
        return a.first->speciesName < b.first->speciesName;
    });
    FishLogManager* log = FishLogManager::Instance();
    std::string mystery = engine::Locale::GetString("Skills", "#ui.achievements.mysterious_reward");
    if (mystery.empty() || mystery[0] == '#') mystery = "???";
    std::string text;
    for (const auto& [species, odds] : current) {
        if (odds <= 0.0f) continue;
        bool caught = log && log->GetTotalCatchCountForSpecies(species->speciesName) > 0;
        std::string name = caught ? species->LocalizedName() : mystery;
        std::string line = "<color=#888888>" + name + "</color>";
        if (currentTier >= TrackerTier::Tier2_Advantage) {
            float b = 0.0f;
            for (const auto& entry : base)
                if (entry.first == species) b = entry.second;
            engine::Color colour;
            bool significant = false;
            std::string symbol = GetAdvantageSymbol(odds, b, colour, significant);
            line = name + fmt::format(" <color=#{:02X}{:02X}{:02X}>", static_cast<int>(colour.r * 255.0f + 0.5f),
                                      static_cast<int>(colour.g * 255.0f + 0.5f), static_cast<int>(colour.b * 255.0f + 0.5f)) +
                   symbol + "</color>";
        }
        text += line + "\n";
    }
    listText.SetText(text);
}
