/*
 * Turns the JSON of a conversation into a DialogueSequenceSO and hands out a pointer to the stored
 * result. FindDialogueSequence asks the engine's content store for the derived value and supplies
 * Parse as its builder; Parse resolves speakers through FindSpeaker, whose table is a second
 * derived value in the same store. A speaker's data is laid down first and the line's own fields
 * go over it. Optional fields of the wrong type fall back to defaults, but without a proper list
 * of lines Parse gives up.
 */
#include "story/DialogueSequence.h"

#include <map>
#include <optional>

#include "engine/app/Engine.h"
#include "engine/content/ContentStore.h"
#include "engine/log/Log.h"
#include "presentation/PortraitArt.h"

namespace {

// A missing field and one of the wrong type both come back as an empty string, which callers read
// as not given.
std::string Field(const nlohmann::json& object, const char* name) {
    auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

float Number(const nlohmann::json& object, const char* name, float fallback) {
    auto it = object.find(name);
    return it != object.end() && it->is_number() ? it->get<float>() : fallback;
}

// One speaker of "Speakers": the name, portrait and typing voice its lines take.
struct Speaker {
    std::string name;
    std::string portrait;
    std::shared_ptr<const CharacterVoiceProfile> voice;
};

// Starts from the struct's defaults, so a voice with just a volume of 0.8 keeps pitches of 0.95 to
// 1.05. Null, for a voice that is no object, leaves the choice to the dialogue box.
std::shared_ptr<const CharacterVoiceProfile> ParseVoice(const nlohmann::json& json) {
    if (!json.is_object()) return nullptr;
    auto voice = std::make_shared<CharacterVoiceProfile>();
    voice->volume = Number(json, "volume", voice->volume);
    voice->minPitch = Number(json, "minPitch", voice->minPitch);
    voice->maxPitch = Number(json, "maxPitch", voice->maxPitch);
    if (auto it = json.find("playSoundEveryNLetters"); it != json.end() && it->is_number_integer())
        voice->playSoundEveryNLetters = it->get<int>();
    if (auto it = json.find("typingSounds"); it != json.end() && it->is_array())
        for (const nlohmann::json& sound : *it)
            if (sound.is_string()) voice->typingSounds.push_back(sound.get<std::string>());
    return voice;
}

std::optional<Speaker> FindSpeaker(engine::ContentStore& content, const std::string& id) {
    using Speakers = std::map<std::string, Speaker>;
    const Speakers& speakers = content.Derived<Speakers>("story/speakers", [&content] {
        Speakers read;
        if (std::optional<nlohmann::json> json = content.Load("Speakers"); json && json->is_array())
            for (const nlohmann::json& entry : *json) {
                if (!entry.is_object()) continue;
                std::string key = Field(entry, "id");
                if (key.empty()) continue;
                Speaker speaker{Field(entry, "name"), Field(entry, "portrait"), nullptr};
                if (auto voice = entry.find("voice"); voice != entry.end()) speaker.voice = ParseVoice(*voice);
                // emplace keeps the first entry when an id occurs twice.
                read.emplace(key, std::move(speaker));
            }
        return read;
    });
    auto found = speakers.find(id);
    if (found == speakers.end()) return std::nullopt;
    return found->second;
}

// An empty name leaves the line as it was. A plain name must also clear the key: with
// "#story.speaker.old_angler" from the speaker and "Stranger" on the line, the key would otherwise
// win over characterName.
void SetName(DialogueLine& line, const std::string& name) {
    if (name.empty()) return;
    if (name.front() == '#') {
        line.localizedCharacterName = name;
    } else {
        line.localizedCharacterName.clear();
        line.characterName = name;
    }
}

std::optional<DialogueSequenceSO> Parse(const std::string& id, const nlohmann::json& json) {
    // The order matters: operator[] on a const json object needs the key to exist, so contains is
    // asked first.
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
        std::string portrait;
        if (std::string who = Field(entry, "speaker"); !who.empty()) {
            if (std::optional<Speaker> speaker = FindSpeaker(engine::Engine::Instance().Content(), who)) {
                SetName(line, speaker->name);
                portrait = speaker->portrait;
                line.voiceProfile = speaker->voice;
            } else {
                // The line is still kept, with the default name and voice unless its own fields
                // say otherwise.
                engine::Log::Warning("[Dialogue] 'Dialogue/" + id + "' names an unknown speaker '" + who + "'.");
            }
        }
        SetName(line, Field(entry, "name"));
        if (std::string own = Field(entry, "portrait"); !own.empty()) portrait = own;
        // Looked up after the override, so the speaker's picture is not fetched when the line
        // names its own.
        if (!portrait.empty()) line.characterPortrait = PortraitArt::Portrait(portrait);
        std::string text = Field(entry, "text");
        if (!text.empty() && text.front() == '#') line.localizedDialogue = text;
        else line.dialogueText = text;
        sequence.lines.push_back(std::move(line));
    }
    return sequence;
}

}  // namespace

const DialogueSequenceSO* FindDialogueSequence(const std::string& id) {
    engine::ContentStore& content = engine::Engine::Instance().Content();
    // Kept with the engine's store: the portraits are that engine's textures.
    const auto& sequence = content.Derived<std::optional<DialogueSequenceSO>>("story/dialogue/" + id, [&] {
        std::optional<nlohmann::json> json = content.Load("Dialogue/" + id);
        return json ? Parse(id, *json) : std::nullopt;
    });
    // Points into the value held by the store, so callers must not delete it.
    return sequence ? &*sequence : nullptr;
}
