#pragma once
// Renders the sound recipes of content/Sounds.json into mono PCM. The game has
// no recorded audio: every effect, music track and ambience loop is a few
// oscillators, noise sources and note sequences with soft envelopes, summed,
// optionally echoed and low-passed, and gently saturated.
//
// A recipe:
//   { "duration": 0.3, "gain": 0.8, "seed": 3, "lowpass": 6000,
//     "echo": { "delay": 0.12, "feedback": 0.3, "mix": 0.25 },
//     "loopCrossfade": 0.5,          // ambience: the tail is folded into the head
//     "layers": [ ... ] }
// Layers share "start", "duration" (default: to the end), "gain" and the
// envelope "attack", "decay", "sustain", "release" (seconds; sustain 0..1):
//   { "type": "tone", "wave": "sine|triangle|square|saw", "freq": 440,
//     "freqEnd": 220, "partials": [[1, 1], [2, 0.3]], "vibratoRate": 5,
//     "vibratoDepth": 0.2 (semitones), "tremoloRate": 8, "tremoloDepth": 0.5 }
//   { "type": "noise", "color": "white|pink|brown", "lowpass": 2000,
//     "highpass": 200, "tremoloRate": 0.2, "tremoloDepth": 0.6 }
//   { "type": "notes", "bpm": 90, "wave": ..., "partials": ..., "legato": 0.9,
//     "transpose": 0, "steps": [[60, 1], [[60, 64, 67], 2], [null, 1]] }
//   { "type": "scatter", "every": [0.8, 2.5], "pitchJitter": 2,
//     "gainJitter": 0.4, "sound": { a tone or noise layer } }
// Every note and layer starts and ends at zero level, so nothing clicks.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class SoundSynth {
public:
    // The samples of one recipe; empty (with an error naming the clip and the
    // field) when the recipe is unusable. `file` names the content file in errors.
    static std::vector<float> Render(const nlohmann::json& recipe, int sampleRate, std::string_view clipName,
                                     std::string_view file);
    // How long Render's clip lasts, in seconds, without rendering it: the
    // recipe's duration in whole samples; 0 when the duration is unusable.
    static double LengthSeconds(const nlohmann::json& recipe, int sampleRate);
};
