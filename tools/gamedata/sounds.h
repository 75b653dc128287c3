// The game's sounds, synthesised from the recipes in their source file, and the WAV files they are stored in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gamedata {

struct Sound {
    std::string FileName;
    std::vector<uint8_t> Samples;  // 8-bit unsigned, 128 is silence
    bool Loops = false;            // played over and over: it ends where it begins
};

// Every sound of the recipe file; fails unless it holds exactly the sounds of the game's sound
// slot table, one recipe each.
std::vector<Sound> MakeSounds(const std::string& RecipePath);

// A WAV file: 8-bit unsigned PCM at the game's sample rate, mono.
std::vector<uint8_t> EncodeWav(const std::vector<uint8_t>& Samples);

}  // namespace gamedata
