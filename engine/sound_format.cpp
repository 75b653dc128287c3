// Reading a WAV file's format block before SDL_mixer sees the file.
#include "engine/sound_format.h"

#include <climits>
#include <cstdint>
#include <cstring>

#include "platform/rtl_file.h"

namespace {

bool ReadExactly(SDL_RWops* File, uint8_t* Bytes, int Size) { return SDL_RWread(File, Bytes, 1, Size) == Size; }

uint16_t LittleEndian16(const uint8_t* Bytes) { return static_cast<uint16_t>(Bytes[0] | Bytes[1] << 8); }

bool Named(const uint8_t* Block, const char* Name) { return std::memcmp(Block, Name, 4) == 0; }

// Whether the format block's fields give a format that is taken.
//
// SDL 1.2 with SDL_mixer 1.2 (Debian's) converting to the engine's 22050 Hz, 8-bit stereo,
// tried under AddressSanitizer at every rate up to 400 Hz and at rates up to 4 GHz, and under
// Valgrind from 1000 to 200000 Hz with 1 to 8 channels: the converter runs past the end of its
// list of steps and crashes below 44 Hz (8-bit mono), 22 Hz (8-bit stereo), 173 Hz (16-bit mono)
// and 87 Hz (16-bit stereo), above about 11 MHz, 23 MHz, 2.9 MHz and 5.7 MHz, and with no
// channel, which 256 channels also give (the count is kept in a byte). At every rate tried in
// between it converted without a fault. Only mono and stereo come out as stereo (3, 5 and 7
// channels are not converted at all); SDL refuses depths other than 8 and 16 bits, and the
// compressed formats are not needed: the game's own sounds are 8-bit mono at 22050 Hz. So the
// range taken lies far inside: its lowest rate over twenty times the highest that crashes, its
// highest fifteen times under the lowest that crashes above.
bool Taken(const uint8_t* Format) {
    const uint16_t Encoding = LittleEndian16(Format), Channels = LittleEndian16(Format + 2);
    const uint32_t Rate = LittleEndian32(Format + 4);
    const uint16_t Bits = LittleEndian16(Format + 14);
    return Encoding == 1 && (Channels == 1 || Channels == 2) && (Bits == 8 || Bits == 16) && Rate >= LowestSoundRate &&
           Rate <= HighestSoundRate;
}

}  // namespace

bool TakenSoundFormat(SDL_RWops* File) {
    uint8_t Riff[12], Block[8], Format[16];
    bool Ok = ReadExactly(File, Riff, sizeof Riff) && Named(Riff, "RIFF") && Named(Riff + 8, "WAVE");
    // As SDL's reader does, pass over "fact" and "LIST" blocks (exactly their length, no pad
    // byte) to the block that must be the format; one longer than a seek can pass is refused.
    while ((Ok = Ok && ReadExactly(File, Block, sizeof Block)) && (Named(Block, "fact") || Named(Block, "LIST")))
        Ok = LittleEndian32(Block + 4) <= INT_MAX &&
             SDL_RWseek(File, static_cast<int>(LittleEndian32(Block + 4)), RW_SEEK_CUR) >= 0;
    Ok = Ok && Named(Block, "fmt ") && LittleEndian32(Block + 4) >= sizeof Format &&
         ReadExactly(File, Format, sizeof Format) && Taken(Format);
    return SDL_RWseek(File, 0, RW_SEEK_SET) == 0 && Ok;
}
