// The game's sounds, synthesised from the recipes in their source file, and the WAV files they are stored in.
#include "sounds.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "data_error.h"
#include "engine/sound_slots.h"
#include "little_endian.h"
#include "text_art.h"

namespace gamedata {

namespace {

enum class Wave { Square, Pulse, Triangle, Noise };
enum class Envelope { Flat, Decay, Swell, Fade };

// One voice of a sound: a wave from one pitch to another (an exponential slide), shaped by an envelope.
struct Tone {
    double Start = 0, Length = 0;  // seconds
    Wave Kind = Wave::Square;
    double From = 440, To = 440;  // Hz; for noise, new random levels a second
    double Volume = 0.5;
    Envelope Shape = Envelope::Flat;
};

struct Recipe {
    std::string FileName;
    int Length = 0;  // samples
    bool Loops = false;
    std::vector<Tone> Tones;
    std::string Where;
};

Wave ParseWave(const std::string& Word, const std::string& Where) {
    if (Word == "square") return Wave::Square;
    if (Word == "pulse") return Wave::Pulse;
    if (Word == "triangle") return Wave::Triangle;
    if (Word == "noise") return Wave::Noise;
    Fail(Where + "unknown wave '" + Word + "' (square, pulse, triangle or noise)");
}

Envelope ParseEnvelope(const std::string& Word, const std::string& Where) {
    if (Word == "flat") return Envelope::Flat;
    if (Word == "decay") return Envelope::Decay;
    if (Word == "swell") return Envelope::Swell;
    if (Word == "fade") return Envelope::Fade;
    Fail(Where + "unknown envelope '" + Word + "' (flat, decay, swell or fade)");
}

std::vector<Recipe> ReadRecipes(const std::string& Path) {
    const ArtFile File = ReadArtFile(Path, {});
    std::vector<Recipe> Recipes;
    for (const ArtEntry& Entry : File.Entries) {
        const std::string Where = File.Where(Entry);
        const auto& W = Entry.Words;
        if (W[0] == "sound" || W[0] == "loop") {
            if (W.size() != 3) Fail(Where + "expected '" + W[0] + " FILE LENGTH'");
            Recipe R;
            R.FileName = W[1];
            R.Loops = W[0] == "loop";
            // A one-shot sound's length is in milliseconds, a loop's in samples, so that it is exact.
            const double Length = ParseReal(W[2], Where);
            R.Length = static_cast<int>(std::lround(R.Loops ? Length : Length * SoundSampleRate / 1000.0));
            R.Where = Where;
            if (R.Length < 64 || R.Length > 10 * SoundSampleRate) Fail(Where + "the length is out of range");
            Recipes.push_back(R);
        } else if (W[0] == "tone") {
            if (Recipes.empty()) Fail(Where + "a tone before any sound");
            if (W.size() != 8) Fail(Where + "expected 'tone START_MS LENGTH_MS WAVE FROM_HZ TO_HZ VOLUME ENVELOPE'");
            Tone T;
            T.Start = ParseReal(W[1], Where) / 1000.0;
            T.Length = ParseReal(W[2], Where) / 1000.0;
            T.Kind = ParseWave(W[3], Where);
            T.From = ParseReal(W[4], Where);
            T.To = ParseReal(W[5], Where);
            T.Volume = ParseReal(W[6], Where);
            T.Shape = ParseEnvelope(W[7], Where);
            if (T.Start < 0 || T.Length <= 0 || T.From <= 0 || T.To <= 0 || T.Volume < 0 || T.Volume > 1)
                Fail(Where + "a start, length, pitch or volume is out of range");
            Recipes.back().Tones.push_back(T);
        } else {
            Fail(Where + "unknown directive '" + W[0] + "'");
        }
    }
    return Recipes;
}

double Level(const Tone& T, double Phase, uint32_t& Noise, double& Held, double& LastPhase) {
    const double P = Phase - std::floor(Phase);
    switch (T.Kind) {
        case Wave::Square: return P < 0.5 ? 1.0 : -1.0;
        case Wave::Pulse: return P < 0.25 ? 1.0 : -1.0;
        case Wave::Triangle: return P < 0.5 ? 4 * P - 1 : 3 - 4 * P;
        case Wave::Noise:
            if (std::floor(Phase) != std::floor(LastPhase)) {
                // A 15-bit feedback register, as the noise of an 8-bit sound chip.
                const uint32_t Bit = (Noise ^ (Noise >> 1)) & 1;
                Noise = (Noise >> 1) | (Bit << 14);
                Held = (Noise & 1) ? 1.0 : -1.0;
            }
            LastPhase = Phase;
            return Held;
    }
    return 0;
}

double Shape(const Tone& T, double Into, bool InLoop) {
    const double Edge = 0.002;  // a short ramp at both ends keeps each tone from clicking
    const double U = Into / T.Length;
    double Gain = 1;
    switch (T.Shape) {
        case Envelope::Flat: Gain = 1; break;
        case Envelope::Decay: Gain = std::exp(-5.0 * U); break;
        case Envelope::Swell: Gain = U < 0.3 ? U / 0.3 : std::exp(-4.0 * (U - 0.3) / 0.7); break;
        case Envelope::Fade: Gain = 1 - U; break;
    }
    if (InLoop && T.Shape == Envelope::Flat) return Gain;  // a loop's hum runs on across the seam
    Gain *= std::min(1.0, Into / Edge);
    Gain *= std::min(1.0, (T.Length - Into) / Edge);
    return std::max(0.0, Gain);
}

Sound Synthesise(Recipe R) {
    std::vector<double> Mix(static_cast<size_t>(R.Length), 0.0);
    const double LoopSeconds = static_cast<double>(R.Length) / SoundSampleRate;
    for (Tone& T : R.Tones) {
        const bool Hum = R.Loops && T.Shape == Envelope::Flat;
        if (Hum) {
            // A hum that runs through the whole loop holds one pitch, rounded to whole periods of the
            // loop, and starts mid-way along a flat part or at a peak of its wave, where the level is
            // the same either side of the seam.
            if (T.From != T.To || T.Start != 0 || std::abs(T.Length - LoopSeconds) > 1e-6)
                Fail(R.Where + "a flat tone of a loop holds one pitch for the whole loop");
            T.From = T.To = std::max(1.0, std::round(T.From * LoopSeconds)) / LoopSeconds;
        } else if (R.Loops && T.Start + T.Length > LoopSeconds) {
            Fail(R.Where + "a tone of a loop runs past its end");
        }
        uint32_t Noise = 0x5A5A;
        double Held = 1, LastPhase = -1, Phase = 0;
        if (Hum) Phase = T.Kind == Wave::Pulse ? 0.125 : T.Kind == Wave::Triangle ? 0.5 : 0.25;
        const int First = static_cast<int>(std::lround(T.Start * SoundSampleRate));
        const int Count = static_cast<int>(std::lround(T.Length * SoundSampleRate));
        for (int I = 0; I < Count && First + I < R.Length; ++I) {
            const double Into = static_cast<double>(I) / SoundSampleRate;
            const double Hz = T.From * std::pow(T.To / T.From, Into / T.Length);
            Mix[static_cast<size_t>(First + I)] +=
                T.Volume * Shape(T, Into, R.Loops) * Level(T, Phase, Noise, Held, LastPhase);
            Phase += Hz / SoundSampleRate;
        }
    }
    Sound Result;
    Result.FileName = R.FileName;
    Result.Loops = R.Loops;
    for (double V : Mix) {
        const double Clipped = std::clamp(V, -1.0, 1.0);
        Result.Samples.push_back(static_cast<uint8_t>(128 + std::lround(Clipped * 127)));
    }
    if (R.Loops && std::abs(int(Result.Samples.front()) - int(Result.Samples.back())) > 8)
        Fail(R.Where + "the loop does not end at the level where it begins");
    return Result;
}

}  // namespace

std::vector<Sound> MakeSounds(const std::string& RecipePath) {
    std::vector<Sound> Sounds;
    std::set<std::string> Made;
    for (const Recipe& R : ReadRecipes(RecipePath)) {
        if (std::none_of(SoundSlots.begin(), SoundSlots.end(),
                         [&](const TSoundSlot& Slot) { return R.FileName == Slot.File; }))
            Fail(R.Where + "'" + R.FileName + "' is not one of the game's sounds");
        if (!Made.insert(R.FileName).second) Fail(R.Where + "'" + R.FileName + "' is made twice");
        if (R.Tones.empty()) Fail(R.Where + "'" + R.FileName + "' has no tones");
        Sounds.push_back(Synthesise(R));
    }
    for (const TSoundSlot& Slot : SoundSlots)
        if (!Made.count(Slot.File)) Fail(RecipePath + ": the sound '" + Slot.File + "' has no recipe");
    return Sounds;
}

std::vector<uint8_t> EncodeWav(const std::vector<uint8_t>& Samples) {
    const uint32_t DataSize = static_cast<uint32_t>(Samples.size());
    std::vector<uint8_t> Out = {'R', 'I', 'F', 'F'};
    PutLittle(Out, 36 + DataSize + (DataSize & 1), 4);
    Out.insert(Out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLittle(Out, 16, 4);
    PutLittle(Out, 1, 2);  // PCM
    PutLittle(Out, 1, 2);  // mono
    PutLittle(Out, SoundSampleRate, 4);
    PutLittle(Out, SoundSampleRate, 4);  // bytes a second
    PutLittle(Out, 1, 2);                // bytes a frame
    PutLittle(Out, 8, 2);                // bits a sample
    Out.insert(Out.end(), {'d', 'a', 't', 'a'});
    PutLittle(Out, DataSize, 4);
    Out.insert(Out.end(), Samples.begin(), Samples.end());
    if (DataSize & 1) Out.push_back(128);  // chunks are padded to an even size
    return Out;
}

}  // namespace gamedata
