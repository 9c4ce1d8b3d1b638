#include "story/DialogueSequence.h"

#include <map>
#include <optional>

#include "engine/app/Engine.h"
#include "engine/content/ContentStore.h"
#include "engine/log/Log.h"

namespace {

std::string Field(const nlohmann::json& object, const char* name) {
    auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::optional<DialogueSequenceSO> Parse(const std::string& id, const nlohmann::json& json) {
    if (!json.is_object() || !json.contains("lines") || !json["lines"].is_array()) {
        engine::Log::Error("[Dialogue] 'Dialogue/" + id + "' has no list of lines.");
        return std::nullopt;
    }
    DialogueSequenceSO sequence;
    sequence.id = id;
    if (auto it = json.find("pauseGame"); it != json.end() && it->is_boolean()) sequence.pauseGame = it->get<bool>();
    for (const nlohmann::json& entry : json["lines"]) {
        if (!entry.is_object()) continue;
        DialogueLine line;
        std::string name = Field(entry, "name");
        if (!name.empty() && name.front() == '#') line.localizedCharacterName = name;
        else if (!name.empty()) line.characterName = name;
        std::string text = Field(entry, "text");
        if (!text.empty() && text.front() == '#') line.localizedDialogue = text;
        else line.dialogueText = text;
        sequence.lines.push_back(std::move(line));
    }
    return sequence;
}

}  // namespace

const DialogueSequenceSO* FindDialogueSequence(const std::string& id) {
    static std::map<std::string, std::optional<DialogueSequenceSO>> loaded;
    engine::ContentStore& content = engine::Engine::Instance().Content();
    // Keyed by folder too: each engine (a test's, the game's) may read its own pack.
    std::string key = content.ContentDir() + "|" + id;
    auto it = loaded.find(key);
    if (it == loaded.end()) {
        std::optional<nlohmann::json> json = content.Load("Dialogue/" + id);
        it = loaded.emplace(key, json ? Parse(id, *json) : std::nullopt).first;
    }
    return it->second ? &*it->second : nullptr;
}
