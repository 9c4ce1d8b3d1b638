#pragma once
// One conversation as content: its lines, each with a speaker, a portrait and
// a typing voice. Content form ("Dialogue/<id>"):
//   {"id": "kraken_rises", "pauseGame": true,
//    "lines": [{"speaker": "old_angler", "text": "#story.kraken.1"}, ...]}
// "speaker" names an entry of "Speakers" (name, portrait, voice); "name" and
// "portrait" on a line override it. "Speakers" is a list of
//   {"id": "old_angler", "name": "#story.speaker.old_angler", "portrait": "old_angler",
//    "voice": {"typingSounds": ["Voice_Angler"], "minPitch": 0.9, "maxPitch": 1.0,
//              "volume": 0.8, "playSoundEveryNLetters": 2}} A "text" starting with '#' is a
// string-table key, anything else is shown as written.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

// One speaker's typing voice.
struct CharacterVoiceProfile {
    float volume = 1.0f;
    float minPitch = 0.95f;
    float maxPitch = 1.05f;
    std::vector<std::string> typingSounds;  // sound ids; empty = the box's own
    int playSoundEveryNLetters = 2;
};

struct DialogueLine {
    std::string characterName = "The Old Angler";
    std::string localizedCharacterName;  // string-table key; wins when set
    engine::Sprite characterPortrait;    // empty = keep the previous picture
    std::string dialogueText;
    std::string localizedDialogue;  // string-table key; wins when set
    std::shared_ptr<const CharacterVoiceProfile> voiceProfile;  // none = the box's defaults
};

struct DialogueSequenceSO {
    std::string id;
    bool pauseGame = true;
    std::vector<DialogueLine> lines;
};

// The sequence authored under "Dialogue/<id>", loaded once and kept; null
// with an error logged when it is missing or malformed.
const DialogueSequenceSO* FindDialogueSequence(const std::string& id);
