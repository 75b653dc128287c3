// Helpers shared by the test programs: temporary folders, a headless screen, bank fixtures, WAV files.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "engine/sound_slots.h"

// Names each case of a parameterised suite by its Name field: the last argument of
// INSTANTIATE_TEST_SUITE_P.
struct ByCaseName {
    template <typename TInfo>
    std::string operator()(const TInfo& Info) const {
        return Info.param.Name;
    }
};

// A fresh folder that is the working folder while the object lives.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return Folder; }

private:
    std::string Folder;
    std::string Previous;
};

// Starts SDL's (dummy) video with a screen of the given size and depth and sets ScreenSurface.
void StartScreen(int Width, int Height, int Depth);
// Shuts the engine (if any) and SDL down, as the game does after an error.
void StopScreen();

// Everything a bank file holds, to write fixtures.
struct BankFixture {
    int32_t Words[2] = {0x4B4E4142, 1};
    int32_t Width = 0, Height = 0, Depth = 8;
    uint32_t Masks[4] = {0, 0, 0, 0};
    int32_t PaletteCount = 0;      // the palette block is written when > 0
    std::vector<uint8_t> Palette;  // P bytes
    std::vector<uint8_t> Pixels;   // D bytes
};
// The bytes of a bank file.
std::string BankBytes(const BankFixture& Bank);
// A RIFF WAVE file: a format block of 16 bytes saying Rate, Channels, Bits and Format (1 is
// plain PCM), then a data block of Frames sample frames. Every byte of a frame holds the 8-bit
// sample of a tone of Pitch hertz; at Pitch 0 each is 0x80, silence.
std::string WavBytes(uint32_t Frames, double Pitch = 0, uint32_t Rate = SoundSampleRate, int Channels = 1, int Bits = 8,
                     int Format = 1);
void WriteFile(const std::string& Name, const std::string& Bytes);
std::string ReadFile(const std::string& Name);
// The bytes of the given values, as a file holds them.
std::string Bytes(std::initializer_list<int> Values);
// Bytes as hexadecimal pairs, for messages that compare file contents.
std::string Hex(const std::string& Data);
// The names in the working folder.
std::set<std::string> FolderNames();

// An 8-bit bank of Cells cells of CellW x CellH; cell k filled with palette colour k, and
// colour k being (k * 16, 255 - k * 16, k * 8); colour 0 magenta.
BankFixture PaletteStrip(int Cells, int CellW, int CellH);

// The colour of a pixel of a surface.
SDL_Color PixelColour(SDL_Surface* Surface, int X, int Y);
bool SameColour(SDL_Color A, SDL_Color B);

// Starts the process generator afresh from Seed, even when Seed is the seed already in use
// (setting RandSeed to the same value again would carry on the old sequence).
void SeedRandom(uint32_t Seed);
