/*
 * Turns the authored cutscene schedule into entries on a CutsceneManager. LoadCutsceneSchedule
 * walks the day and zone-visit arrays, and Sequence builds the phase list of each entry, resolving
 * dialogue ids and timeline names to objects as it goes. The small readers above it are tolerant:
 * a field that is absent or has the wrong JSON type yields a fallback instead of an exception.
 * Nothing is played here; the manager's lists are only filled.
 */
#include "story/CutsceneSchedule.h"

#include <map>

#include "core/ZoneData.h"
#include "engine/anim/Timeline.h"
#include "engine/app/Engine.h"
#include "engine/content/ContentStore.h"
#include "engine/log/Log.h"
#include "story/CutsceneManager.h"
#include "story/DialogueSequence.h"

namespace {

// The type check comes before get, so "hideUI": 1 or "hideUI": "true" gives the fallback; only a
// real JSON boolean counts.
bool Flag(const nlohmann::json& phase, const char* name, bool fallback) {
    auto it = phase.find(name);
    return it != phase.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

std::string Text(const nlohmann::json& object, const char* name) {
    auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

const DialogueSequenceSO* Dialogue(const nlohmann::json& phase, const char* name) {
    std::string id = Text(phase, name);
    return id.empty() ? nullptr : FindDialogueSequence(id);
}

// A missing or non-array "sequence" gives an empty list, which PlayCutscene ignores.
std::vector<CutsceneEntry> Sequence(const nlohmann::json& owner) {
    std::vector<CutsceneEntry> phases;
    auto it = owner.find("sequence");
    if (it == owner.end() || !it->is_array()) return phases;
    for (const nlohmann::json& phase : *it) {
        // A dropped phase leaves no gap. If the first element is not an object, the second becomes
        // the first phase, and its playOnce is then the one that counts for the sequence.
        if (!phase.is_object()) continue;
        CutsceneEntry entry;
        if (std::string name = Text(phase, "timeline"); !name.empty()) entry.timelineAsset = FindCutsceneTimeline(name);
        entry.preDialogue = Dialogue(phase, "preDialogue");
        entry.postDialogue = Dialogue(phase, "postDialogue");
        // The entry's own initial value serves as the fallback, so the defaults live only in
        // CutsceneEntry and a change there carries over to content that omits the field.
        entry.playOnce = Flag(phase, "playOnce", entry.playOnce);
        entry.skippable = Flag(phase, "skippable", entry.skippable);
        entry.blockFishing = Flag(phase, "blockFishing", entry.blockFishing);
        entry.hideUI = Flag(phase, "hideUI", entry.hideUI);
        entry.showCinematicBars = Flag(phase, "showCinematicBars", entry.showCinematicBars);
        entry.stopDirectorOnComplete = Flag(phase, "stopDirectorOnComplete", entry.stopDirectorOnComplete);
        phases.push_back(std::move(entry));
    }
    return phases;
}

int Int(const nlohmann::json& object, const char* name, int fallback) {
    auto it = object.find(name);
    return it != object.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

}  // namespace

std::shared_ptr<const engine::TimelineAsset> FindCutsceneTimeline(const std::string& name) {
    engine::ContentStore& content = engine::Engine::Instance().Content();
    using Asset = std::shared_ptr<const engine::TimelineAsset>;
    // The parse runs inside the callback handed to the store under a key made from the name, so
    // phases naming the same timeline can share one immutable asset.
    return content.Derived<Asset>("story/cutscene/" + name, [&]() -> Asset {
        std::string path = "Cutscenes/" + name;
        if (std::optional<nlohmann::json> json = content.Load(path))
            if (std::optional<engine::TimelineAsset> parsed = engine::TimelineAsset::FromJson(*json, path + ".json", path))
                return std::make_shared<const engine::TimelineAsset>(std::move(*parsed));
        return nullptr;
    });
}

void LoadCutsceneSchedule(CutsceneManager& cutscenes, const std::vector<ZoneData*>& zones) {
    std::optional<nlohmann::json> json = engine::Engine::Instance().Content().Load("CutsceneSchedule");
    // Without a usable schedule the manager's lists stay as they were.
    if (!json || !json->is_object()) return;
    if (auto days = json->find("days"); days != json->end() && days->is_array())
        for (const nlohmann::json& day : *days)
            if (day.is_object()) cutscenes.dayCutscenes.push_back({Int(day, "dayNumber", 0), Sequence(day)});
    if (auto visits = json->find("zoneVisits"); visits != json->end() && visits->is_array())
        for (const nlohmann::json& visit : *visits) {
            if (!visit.is_object()) continue;
            std::string name = Text(visit, "zone");
            ZoneData* zone = nullptr;
            // The name must match exactly, and the loop has no break, so of several zones with the
            // same name the last one wins.
            for (ZoneData* candidate : zones)
                if (candidate && candidate->zoneName == name) zone = candidate;
            if (!zone) {
                engine::Log::Error("[CutsceneManager] The visit cutscene names an unknown zone '" + name + "'.");
                continue;
            }
            // Entries are appended, never replaced, so loading twice into one manager would list
            // each sequence twice.
            cutscenes.zoneVisitCutscenes.push_back({zone, Int(visit, "visitNumber", 1), Sequence(visit)});
        }
}
