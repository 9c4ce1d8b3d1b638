// Rendering is a per-sample loop over every partial of every note; even debug
// builds optimise this file, or the first music track would take a second.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("O2")
#endif

#include "presentation/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include <nlohmann/json.hpp>

#include "engine/content/RecordReader.h"

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kMinEdge = 0.004;  // seconds: the shortest fade in or out we allow

// Small deterministic generator so a recipe renders the same on every machine.
struct Rng {
    std::uint64_t s;
    // A xorshift state of zero would stay zero for ever; the added constant gives seed 0 a usable
    // state, and the multiplication spreads neighbouring seeds apart.
    explicit Rng(std::uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    std::uint32_t Next() {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return static_cast<std::uint32_t>(s >> 16);
    }
    // Uses 24 bits and divides by the largest value they can hold, so both 0 and 1 can come up.
    double Unit() { return (Next() & 0xFFFFFF) / static_cast<double>(0xFFFFFF); }
    // Draws one number even when a equals b. The sequence of draws is part of a clip's sound, so
    // adding or removing one changes everything random after it.
    double Range(double a, double b) { return a + (b - a) * Unit(); }
};

// A cycle of sine in a table with linear interpolation: rendering calls it for
// every partial of every sample, and the library sine is the slow part.
class SineTable {
public:
    static constexpr int kSize = 4096;
    SineTable() {
        // Fills one entry more than the cycle has steps, so that At can read t[1] when i is 4095.
        for (int i = 0; i <= kSize; ++i) table_[static_cast<std::size_t>(i)] = std::sin(kTwoPi * i / kSize);
    }
    // The phase must stay below 1, or t[1] would lie past the table. Phase 0.25 gives x = 1024
    // with no fraction, the table's peak of 1.
    double At(double phase) const {  // phase in 0..1
        double x = phase * kSize;
        auto i = static_cast<int>(x);
        double frac = x - i;
        const double* t = table_ + i;
        return t[0] + (t[1] - t[0]) * frac;
    }

private:
    double table_[kSize + 1];
};

// Built on the first call. The language guarantees a single initialisation of a local static even
// when several rendering threads arrive together.
const SineTable& Sine() {
    static const SineTable table;
    return table;
}

// Also brings negative values into the cycle: -0.25 becomes 0.75.
double Frac(double x) { return x - std::floor(x); }

struct Envelope {
    // Attack and release are lengths in seconds, sustain is a level from 0 to 1, and decay is the
    // time constant of an exponential fall towards sustain. A decay of 0 holds full level and
    // ignores sustain.
    double attack = 0.005, decay = 0.0, sustain = 1.0, release = 0.05;

    static Envelope Read(engine::RecordReader& r, Envelope def) {
        Envelope e;
        e.attack = std::max(kMinEdge, r.Double("attack", def.attack));
        e.decay = std::max(0.0, r.Double("decay", def.decay));
        e.sustain = std::clamp(r.Double("sustain", def.sustain), 0.0, 1.0);
        e.release = std::max(kMinEdge, r.Double("release", def.release));
        return e;
    }

    // Walks the envelope sample by sample without a library call per sample.
    class Cursor {
    public:
        // Short sounds squeeze the envelope: attack gets at most half the length and release at
        // most the remainder. For a length of 0.1 s, an attack of 0.1 and a release of 0.2 both
        // become 0.05. The envelope is held by reference and must outlive the cursor.
        Cursor(const Envelope& e, double length, int rate) : e_(e), length_(length), invRate_(1.0 / rate) {
            a_ = std::min(e.attack, length * 0.5);
            rel_ = std::min(e.release, length - a_);
            halfInvRel_ = rel_ > 0.0 ? 0.5 / rel_ : 0.0;
            // Multiplying by this factor once per sample equals exp(-t / decay), which saves an
            // exponential in the loop.
            decayStep_ = e.decay > 0.0 ? std::exp(-1.0 / (e.decay * rate)) : 1.0;
        }
        double Next() {
            double t = static_cast<double>(n_++) * invRate_;
            // Sample counts are rounded up by the callers, so the last sample may fall past the
            // end.
            if (t >= length_) return 0.0;
            double level;
            if (t < a_) {
                double x = t / a_;
                // A smooth S-curve that starts and ends flat: a quarter of the way in it is at
                // 0.156, halfway at 0.5.
                level = x * x * (3.0 - 2.0 * x);
            } else {
                // decay_ is still 1 on the first sample after the attack, so the level carries on
                // from 1 without a step. With sustain 0.5 it has dropped to about 0.68 after one
                // time constant.
                level = e_.decay > 0.0 ? e_.sustain + (1.0 - e_.sustain) * decay_ : 1.0;
                decay_ *= decayStep_;
            }
            // The release is half a raised cosine, 0.5 - 0.5 cos(pi x), from the table.
            double toEnd = length_ - t;
            // The quarter-cycle offset turns the sine table into a cosine. Multiplying, not
            // replacing, lets the release start from whatever level the attack or decay has
            // reached.
            if (toEnd < rel_) level *= 0.5 - 0.5 * Sine().At(toEnd * halfInvRel_ + 0.25);
            return level;
        }

    private:
        const Envelope& e_;
        double length_, invRate_, a_, rel_, halfInvRel_ = 0.0, decayStep_;
        double decay_ = 1.0;
        long n_ = 0;
    };
};

enum class Wave { Sine, Triangle, Square, Saw };


// Smooths the jump of a saw or square where the phase wraps, which would otherwise alias. The
// correction is non-zero only within one step dt of the wrap, running from 0 up to 1 just before
// it and from -1 back to 0 just after.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// One cycle position `phase` in 0..1 with phase step `dt` (for band limiting).
// The wave is a template parameter: the per-sample loop is then free of the choice.
template <Wave W>
inline double Osc(const SineTable& sine, double phase, double dt) {
    if constexpr (W == Wave::Sine) {
        return sine.At(phase);
    } else if constexpr (W == Wave::Triangle) {
        // Runs from -1 at phase 0 to 1 at phase 0.5 and back. It has no jump, so it needs no
        // correction.
        return 1.0 - 4.0 * std::abs(phase - 0.5);
    } else if constexpr (W == Wave::Saw) {
        // At phase 0 the plain saw is -1 and the correction is -1, so the result is 0, the middle
        // of the jump.
        return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
    } else {
        // The square jumps twice per cycle: up at phase 0 and down at 0.5. The second correction
        // is therefore shifted by half a cycle and subtracted.
        double v = phase < 0.5 ? 1.0 : -1.0;
        v += PolyBlep(phase, dt);
        v -= PolyBlep(std::fmod(phase + 0.5, 1.0), dt);
        return v;
    }
}

// A multiple of the base frequency and its relative weight; the defaults describe the plain
// fundamental.
struct Partial {
    double ratio = 1.0, amp = 1.0;
};

// Adds layers into one shared buffer and draws from one shared generator, both held by reference.
// Because the draws are shared, the order of the layers affects how noise and scatter sound.
class Renderer {
public:
    Renderer(std::vector<float>& out, int rate, Rng& rng) : out_(out), rate_(rate), rng_(rng) {}

    void Layer(engine::RecordReader& r, double start, double defaultLength, double gainScale, double pitchScale) {
        std::string type = r.String("type");
        double s = start + r.Double("start", 0.0);
        // Without its own duration, a layer fills what is left after its start: in a 2-second
        // clip, one starting at 0.5 lasts 1.5 seconds. Notes ignores this length, as its steps
        // decide how long it runs.
        double length = r.Double("duration", defaultLength - r.Double("start", 0.0));
        double gain = r.Double("gain", 0.5) * gainScale;
        if (length <= 0.0 || gain == 0.0) return;
        if (type == "tone")
            Tone(r, s, length, gain, pitchScale);
        else if (type == "noise")
            Noise(r, s, length, gain);
        else if (type == "notes")
            Notes(r, s, gain, pitchScale);
        else if (type == "scatter")
            Scatter(r, s, length, gain);
        else
            r.Error("type", "must be one of tone, noise, notes, scatter");
    }

private:
    static Wave ReadWave(engine::RecordReader& r) {
        return r.Enum<Wave>("wave",
                            {{"sine", Wave::Sine}, {"triangle", Wave::Triangle}, {"square", Wave::Square},
                             {"saw", Wave::Saw}},
                            Wave::Sine);
    }

    static std::vector<Partial> ReadPartials(engine::RecordReader& r) {
        std::vector<Partial> partials;
        const nlohmann::json& list = r.Array("partials", engine::RecordReader::Optional);
        for (const auto& p : list) {
            if (p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number())
                partials.push_back({p[0].get<double>(), p[1].get<double>()});
            else
                r.Error("partials", "entries must be [ratio, amplitude]");
        }
        // With no usable entry, a single fundamental is sounded.
        if (partials.empty()) partials.push_back({});
        return partials;
    }

    void Tone(engine::RecordReader& r, double start, double length, double gain, double pitchScale) {
        Wave wave = ReadWave(r);
        double f0 = r.Double("freq") * pitchScale;
        // The default undoes the pitch scale because the multiplication applies it again. A freq
        // of 220 at scale 2 gives f0 = 440, and a missing freqEnd leads back to 440, so there is
        // no glide.
        double f1 = r.Double("freqEnd", f0 / pitchScale) * pitchScale;
        auto partials = ReadPartials(r);
        double vibRate = r.Double("vibratoRate", 0.0), vibDepth = r.Double("vibratoDepth", 0.0);
        double tremRate = r.Double("tremoloRate", 0.0), tremDepth = std::clamp(r.Double("tremoloDepth", 0.0), 0.0, 1.0);
        Envelope env = Envelope::Read(r, {});
        // Both ends must be positive because the glide takes the logarithm of their ratio.
        if (f0 <= 0.0 || f1 <= 0.0) {
            r.Error("freq", "must be above 0");
            return;
        }
        Voice(wave, partials, f0, f1, vibRate, vibDepth, tremRate, tremDepth, env, start, length, gain);
    }

    // Picks the loop compiled for the wave once per voice, so the choice is not repeated for each
    // sample.
    void Voice(Wave wave, const std::vector<Partial>& partials, double f0, double f1, double vibRate,
               double vibDepth, double tremRate, double tremDepth, const Envelope& env, double start, double length,
               double gain) {
        switch (wave) {
            case Wave::Sine:
                return VoiceOf<Wave::Sine>(partials, f0, f1, vibRate, vibDepth, tremRate, tremDepth, env, start, length, gain);
            case Wave::Triangle:
                return VoiceOf<Wave::Triangle>(partials, f0, f1, vibRate, vibDepth, tremRate, tremDepth, env, start,
                                               length, gain);
            case Wave::Square:
                return VoiceOf<Wave::Square>(partials, f0, f1, vibRate, vibDepth, tremRate, tremDepth, env, start, length,
                                             gain);
            case Wave::Saw:
                return VoiceOf<Wave::Saw>(partials, f0, f1, vibRate, vibDepth, tremRate, tremDepth, env, start, length, gain);
        }
    }

    template <Wave W>
    void VoiceOf(const std::vector<Partial>& partials, double f0, double f1, double vibRate, double vibDepth,
                 double tremRate, double tremDepth, const Envelope& env, double start, double length, double gain) {
        // May be negative when a recipe starts a layer before the clip; the loop skips those
        // samples.
        auto first = static_cast<long>(std::floor(start * rate_));
        auto count = static_cast<long>(std::ceil(length * rate_));
        // Samples past the buffer are never heard; the envelope only needs walking up to the last one kept.
        count = std::min(count, static_cast<long>(out_.size()) - first);
        if (count <= 0) return;
        const std::size_t np = partials.size();
        const double nyquist = rate_ * 0.5;
        const double invRate = 1.0 / rate_;
        double ampSum = 0.0;
        for (const auto& p : partials) ampSum += std::abs(p.amp);
        // Dividing by the summed weights keeps the voice within its gain however many partials it
        // has. Weights of 1, 0.5 and 0.5 at gain 0.4 give a scale of 0.2.
        const double scale = (ampSum > 0.0 ? 1.0 / ampSum : 0.0) * gain;
        // The glide multiplies the frequency by a fixed factor, so equal times cover equal musical
        // intervals: 220 to 440 Hz passes 311 at the midpoint. It uses the full length, so a voice
        // cut by the buffer still glides at the same speed.
        const double glideStep = std::exp(std::log(f1 / f0) / std::max(1.0, length * rate_));
        Envelope::Cursor level(env, length, rate_);
        // The depth is in semitones: 12 swings the pitch an octave up and down.
        const double vibScale = vibDepth / 12.0 * std::numbers::ln2;
        const SineTable& sine = Sine();
        // Per partial: phase, and for a steady pitch its step and amplitude (0 above Nyquist).
        std::vector<double> state(3 * np, 0.0);
        // One allocation serves three arrays of np values each.
        double* ph = state.data();
        double* steps = ph + np;
        double* amps = steps + np;
        // A constant pitch lets steps and Nyquist checks be worked out once, outside the sample
        // loop.
        const bool steady = f0 == f1 && vibDepth == 0.0;
        for (std::size_t k = 0; k < np; ++k) {
            double pf = f0 * partials[k].ratio;
            steps[k] = pf * invRate;
            amps[k] = pf < nyquist ? partials[k].amp : 0.0;
        }
        float* out = out_.data();
        double glided = f0;
        for (long i = 0; i < count; ++i, glided *= glideStep) {
            long idx = first + i;
            // Must come before the skip below, or the envelope would lag for a voice that starts
            // before the buffer.
            double envLevel = level.Next();
            if (idx < 0) continue;
            double trem = 1.0;
            // Tremolo only lowers the level: a depth of 0.5 moves it between 0.5 and 1.
            if (tremDepth > 0.0) trem = 1.0 - tremDepth * (0.5 + 0.5 * sine.At(Frac(tremRate * i * invRate)));
            double v = 0.0;
            if (steady) {
                for (std::size_t k = 0; k < np; ++k) {
                    v += amps[k] * Osc<W>(sine, ph[k], steps[k]);
                    double p = ph[k] + steps[k];
                    // The same as p - floor(p) for a phase that never goes negative.
                    if (p >= 1.0) p -= std::floor(p);
                    ph[k] = p;
                }
            } else {
                double f = glided;
                if (vibDepth != 0.0) f *= std::exp(vibScale * sine.At(Frac(vibRate * i * invRate)));
                for (std::size_t k = 0; k < np; ++k) {
                    double pf = f * partials[k].ratio;
                    double dt = pf * invRate;
                    // The pitch moves, so Nyquist is checked on every sample. A silenced partial
                    // still advances its phase and can return without losing its place.
                    if (pf < nyquist) v += partials[k].amp * Osc<W>(sine, ph[k], dt);
                    double p = ph[k] + dt;
                    if (p >= 1.0) p -= std::floor(p);
                    ph[k] = p;
                }
            }
            out[idx] += static_cast<float>(v * scale * envLevel * trem);
        }
    }

    void Noise(engine::RecordReader& r, double start, double length, double gain) {
        enum class Color { White, Pink, Brown };
        Color color = r.Enum<Color>("color", {{"white", Color::White}, {"pink", Color::Pink}, {"brown", Color::Brown}},
                                    Color::White);
        // A cutoff of 0 leaves that filter out.
        double lowpass = r.Double("lowpass", 0.0), highpass = r.Double("highpass", 0.0);
        double lowpassEnd = r.Double("lowpassEnd", lowpass);
        double tremRate = r.Double("tremoloRate", 0.0), tremDepth = std::clamp(r.Double("tremoloDepth", 0.0), 0.0, 1.0);
        double tremPhase = r.Double("tremoloPhase", 0.0);
        Envelope env = Envelope::Read(r, {});
        auto first = static_cast<long>(std::floor(start * rate_));
        auto count = static_cast<long>(std::ceil(length * rate_));
        double b0 = 0, b1 = 0, b2 = 0, brown = 0, lp = 0, hpIn = 0, hpOut = 0;
        double hpA = highpass > 0.0 ? 1.0 / (1.0 + kTwoPi * highpass / rate_) : 0.0;
        Envelope::Cursor level(env, length, rate_);
        bool sweep = lowpassEnd != lowpass;
        double lpA = lowpass > 0.0 ? 1.0 - std::exp(-kTwoPi * lowpass / rate_) : 0.0;
        const double invRate = 1.0 / rate_;
        const SineTable& sine = Sine();
        // Past the buffer nothing is heard, but the noise stream still moves on
        // by the one value a longer loop would have drawn before stopping.
        const bool cut = count > 0 && count > static_cast<long>(out_.size()) - first;
        count = std::min(count, static_cast<long>(out_.size()) - first);
        float* out = out_.data();
        for (long i = 0; i < count; ++i) {
            long idx = first + i;
            // Drawn before the skip so that the random stream does not depend on how much of the
            // layer lies before the buffer.
            double white = rng_.Unit() * 2.0 - 1.0;
            double envLevel = level.Next();
            if (idx < 0) continue;
            double t = static_cast<double>(i) * invRate;
            double v = white;
            if (color == Color::Pink) {
                // Three smoothed copies of the white noise, each reacting at a different speed,
                // add up to a spectrum that falls gently towards the treble.
                b0 = 0.99765 * b0 + white * 0.0990460;
                b1 = 0.96300 * b1 + white * 0.2965164;
                b2 = 0.57000 * b2 + white * 1.0526913;
                v = (b0 + b1 + b2 + white * 0.1848) * 0.2;
            } else if (color == Color::Brown) {
                // A running sum with a small leak. The leak stops it from drifting away and keeps
                // it within -1 to 1.
                brown = (brown + 0.02 * white) / 1.02;
                v = brown * 3.5;
            }
            // A sweep updates its coefficient every 32 samples, which spares an exponential per
            // sample. From 2000 to 500 Hz the cutoff is 1250 halfway through.
            if (sweep && (i & 31) == 0) {
                double cutoff = lowpass + (lowpassEnd - lowpass) * std::min(1.0, t / length);
                lpA = cutoff > 0.0 ? 1.0 - std::exp(-kTwoPi * cutoff / rate_) : 0.0;
            }
            if (lpA > 0.0) {
                lp += lpA * (v - lp);
                v = lp;
            }
            if (highpass > 0.0) {
                // Passes on changes of the input and lets a steady level die away. It works on the
                // low-passed signal, so the two filters together leave a band.
                hpOut = hpA * (hpOut + v - hpIn);
                hpIn = v;
                v = hpOut;
            }
            // The tremolo phase is counted in cycles, so 0.5 starts it half a cycle later.
            double trem =
                tremDepth > 0.0 ? 1.0 - tremDepth * (0.5 + 0.5 * sine.At(Frac(tremRate * t + tremPhase))) : 1.0;
            out[idx] += static_cast<float>(v * envLevel * trem * gain);
        }
        // If 1000 samples were wanted and 800 fit, this makes 801 draws. Dropping it would change
        // the random parts of the layers that follow.
        if (cut) rng_.Unit();
    }

    void Notes(engine::RecordReader& r, double start, double gain, double pitchScale) {
        Wave wave = ReadWave(r);
        auto partials = ReadPartials(r);
        double bpm = r.Double("bpm", 90.0);
        // The share of a step that sounds; above 1, notes ring into the next step.
        double legato = std::clamp(r.Double("legato", 0.9), 0.05, 4.0);
        double transpose = r.Double("transpose", 0.0);
        double vibRate = r.Double("vibratoRate", 0.0), vibDepth = r.Double("vibratoDepth", 0.0);
        Envelope env = Envelope::Read(r, {0.01, 0.3, 0.5, 0.08});
        if (bpm <= 0.0) {
            r.Error("bpm", "must be above 0");
            return;
        }
        double beat = 60.0 / bpm;
        double t = start;
        const nlohmann::json& steps = r.Array("steps");
        for (const auto& step : steps) {
            // A malformed step is reported and takes no time, whereas a null note is a rest and
            // moves time on by its beats.
            if (!step.is_array() || step.size() != 2 || !step[1].is_number()) {
                r.Error("steps", "entries must be [note or [notes] or null, beats]");
                continue;
            }
            double beats = step[1].get<double>();
            std::vector<double> midis;
            bool valid = step[0].is_null() || step[0].is_number() || step[0].is_array();
            if (step[0].is_number()) midis.push_back(step[0].get<double>());
            if (step[0].is_array())
                for (const auto& m : step[0]) {
                    if (m.is_number())
                        midis.push_back(m.get<double>());
                    else
                        valid = false;
                }
            if (!valid) {
                r.Error("steps", "a note is a MIDI number, a list of them, or null for a rest");
                continue;
            }
            double length = beats * beat * legato;
            // Dividing by the square root keeps chords about as loud as single notes: three notes
            // at gain 0.3 get 0.173 each.
            double chordGain = midis.size() > 1 ? gain / std::sqrt(static_cast<double>(midis.size())) : gain;
            for (double m : midis) {
                // MIDI note 69 is 440 Hz and 12 steps make an octave, so 81 gives 880. Fractions
                // work as fine tuning.
                double f = 440.0 * std::pow(2.0, (m + transpose - 69.0) / 12.0) * pitchScale;
                Voice(wave, partials, f, f, vibRate, vibDepth, 0.0, 0.0, env, t, length, chordGain);
            }
            // Time moves by the whole step, not the sounding length. At 120 bpm and legato 0.9, a
            // one-beat note sounds for 0.45 s and the next starts after 0.5.
            t += beats * beat;
        }
    }

    void Scatter(engine::RecordReader& r, double start, double length, double gain) {
        const nlohmann::json& every = r.Array("every");
        // The shortest gap must be above 0, because it is what guarantees that the loop below
        // moves forward and ends.
        if (every.size() != 2 || !every[0].is_number() || !every[1].is_number() || every[0].get<double>() <= 0.0) {
            r.Error("every", "must be [min seconds, max seconds] above 0");
            return;
        }
        double lo = every[0].get<double>(), hi = std::max(lo, every[1].get<double>());
        double pitchJitter = r.Double("pitchJitter", 0.0), gainJitter = std::clamp(r.Double("gainJitter", 0.0), 0.0, 1.0);
        engine::RecordReader sound = r.Object("sound");
        double soundLength = sound.Double("duration", 0.2);
        double t = rng_.Range(0.0, lo);
        while (t < length) {
            // The jitter is in semitones either way: 12 would range from half to double the pitch.
            double pitch = std::pow(2.0, rng_.Range(-pitchJitter, pitchJitter) / 12.0);
            double g = gain * (1.0 - gainJitter * rng_.Unit());
            // Goes back through Layer, so the scattered sound can be of any layer type and may
            // itself draw random numbers before the next gap is chosen.
            Layer(sound, start + t, soundLength, g, pitch);
            t += rng_.Range(lo, hi);
        }
    }

    std::vector<float>& out_;
    int rate_;
    Rng& rng_;
};

// tanh as a rational function, within 3e-7 of the library's over the whole
// range: the gentle saturation runs once per sample of every clip, and the
// library call was a sixth of all rendering.
inline float SoftClip(float x) {
    constexpr float kLimit = 7.90531110763549805f;  // beyond it the ratio is 1 in float
    x = std::clamp(x, -kLimit, kLimit);
    const float x2 = x * x;
    // Numerator and denominator are evaluated from the highest power of x squared down. The extra
    // factor x at the end makes the curve odd, so positive and negative samples bend alike.
    float p = -2.76076847742355e-16f;
    p = p * x2 + 2.00018790482477e-13f;
    p = p * x2 - 8.60467152213735e-11f;
    p = p * x2 + 5.12229709037114e-08f;
    p = p * x2 + 1.48572235717979e-05f;
    p = p * x2 + 6.37261928875436e-04f;
    p = p * x2 + 4.89352455891786e-03f;
    float q = 1.19825839466702e-06f;
    q = q * x2 + 1.18534705686654e-04f;
    q = q * x2 + 2.26843463243900e-03f;
    q = q * x2 + 4.89352518554385e-03f;
    return x * p / q;
}

void Echo(std::vector<float>& buf, int rate, double delay, double feedback, double mix) {
    // At least one sample of delay, so an echo reads only values that are already finished.
    auto d = static_cast<std::size_t>(std::max(1.0, delay * rate));
    std::vector<float> wet(buf.size(), 0.0f);
    for (std::size_t i = d; i < buf.size(); ++i)
        wet[i] = static_cast<float>((buf[i - d] + wet[i - d]) * feedback);
    // Dividing by the feedback makes the first repeat come out at mix: with feedback 0.3 and mix
    // 0.25, the repeats are 0.25, 0.075 and so on. The lower bound avoids a division by zero; with
    // feedback 0 there is no echo at all.
    for (std::size_t i = 0; i < buf.size(); ++i) buf[i] += static_cast<float>(wet[i] * mix / std::max(feedback, 1e-3));
}

// Moves the output a fixed share of the way towards each input sample, starting from silence.
void Lowpass(std::vector<float>& buf, int rate, double cutoff) {
    double a = 1.0 - std::exp(-kTwoPi * cutoff / rate);
    double y = 0.0;
    for (float& s : buf) {
        y += a * (s - y);
        s = static_cast<float>(y);
    }
}

}  // namespace

namespace {
constexpr double kMaxDuration = 120.0;

bool UsableDuration(double duration) { return duration > 0.0 && duration <= kMaxDuration; }

// Rounds up and is shared by LengthSeconds and Render, so the two agree: 0.1001 s at 22050 Hz is
// 2207.2 samples and becomes 2208.
std::size_t LengthInSamples(double duration, int sampleRate) {
    return static_cast<std::size_t>(std::ceil(duration * sampleRate));
}
}  // namespace

// Returns 0 for an unusable recipe and reports nothing; the caller treats 0 as no clip.
double SoundSynth::LengthSeconds(const nlohmann::json& recipe, int sampleRate) {
    if (!recipe.is_object() || sampleRate <= 0) return 0.0;
    auto it = recipe.find("duration");
    if (it == recipe.end() || !it->is_number()) return 0.0;
    double duration = it->get<double>();
    if (!UsableDuration(duration)) return 0.0;
    return static_cast<double>(LengthInSamples(duration, sampleRate)) / sampleRate;
}

std::vector<float> SoundSynth::Render(const nlohmann::json& recipe, int sampleRate, std::string_view clipName,
                                      std::string_view file) {
    if (!recipe.is_object()) {
        engine::RecordReader(nlohmann::json::object(), std::string(file), "clip '" + std::string(clipName) + "'")
            .Error("must be a recipe object");
        return {};
    }
    engine::RecordReader r(recipe, std::string(file), "clip '" + std::string(clipName) + "'");
    double duration = r.Double("duration");
    double crossfade = std::max(0.0, r.Double("loopCrossfade", 0.0));
    double gain = r.Double("gain", 1.0);
    auto seed = static_cast<std::uint64_t>(r.Int("seed", 1));
    // Checked before the buffer is sized, so the duration cannot ask for an unbounded allocation.
    if (!UsableDuration(duration)) {
        r.Error("duration", "must be between 0 and 120 seconds");
        return {};
    }
    // The crossfade is rendered as extra time after the clip's end and later folded into its
    // start.
    auto total = static_cast<std::size_t>(std::ceil((duration + crossfade) * sampleRate));
    std::vector<float> buf(total, 0.0f);
    Rng rng(seed);
    Renderer renderer(buf, sampleRate, rng);
    for (engine::RecordReader layer : r.Objects("layers")) renderer.Layer(layer, 0.0, duration + crossfade, 1.0, 1.0);

    // Runs before the fold, so echoes in the extra tail carry over into the loop's start. The
    // low-pass follows and filters the echoes too.
    if (r.Has("echo")) {
        engine::RecordReader e = r.Object("echo");
        Echo(buf, sampleRate, e.Double("delay", 0.15), std::clamp(e.Double("feedback", 0.3), 0.0, 0.9),
             std::clamp(e.Double("mix", 0.25), 0.0, 1.0));
    }
    if (double lp = r.Double("lowpass", 0.0); lp > 0.0) Lowpass(buf, sampleRate, lp);
    if (!r.Ok()) return {};

    // Loops fold the rendered tail into the head with an equal-power blend, so
    // the end runs into the start without a seam.
    std::size_t length = LengthInSamples(duration, sampleRate);
    if (crossfade > 0.0) {
        // Limited to the clip's length as well as the tail's. For 2 s with a 0.5 s crossfade at
        // 22050 Hz, 11025 tail samples blend into the first 11025.
        std::size_t fade = std::min(total - length, length);
        for (std::size_t i = 0; i < fade; ++i) {
            double x = static_cast<double>(i) / static_cast<double>(fade);
            // The squares of the two weights add up to 1. At i = 0 the result is purely
            // buf[length], the sample that followed the new last one, which is why the loop joins.
            double in = std::sin(x * std::numbers::pi * 0.5), out = std::cos(x * std::numbers::pi * 0.5);
            buf[i] = static_cast<float>(buf[i] * in + buf[length + i] * out);
        }
        buf.resize(length);
    } else {
        buf.resize(length);
        // An echo tail or a long release cut by the clip's end would click.
        std::size_t fade = std::min(length, static_cast<std::size_t>(0.015 * sampleRate));
        for (std::size_t i = 0; i < fade; ++i)
            buf[length - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * i / fade));
    }
    const auto g = static_cast<float>(gain);
    // Gain comes before the saturation, so a gain above 1 bends loud peaks towards full scale
    // instead of cutting them off, while quiet samples pass almost unchanged.
    for (float& s : buf) s = SoftClip(s * g);
    return buf;
}
