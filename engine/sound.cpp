// The engine's sound slots: loading WAV files, playing them on a channel, the volume.
#include "engine/regular_file_rw.h"
#include "engine/sound_format.h"
#include "engine/sound_slots.h"
#include "engine/sprite_engine.h"

bool SoundEnabled = true;

// A sound that is no regular file, or not in a format taken, leaves the slot empty as a missing
// one does: SDL_mixer never sees it.
void TSpriteEngine::LoadSound(int32_t Index, const std::string& FileName) {
    SDL_RWops* File = OpenRegularFileRW(FileName);
    if (File && !TakenSoundFormat(File)) {
        SDL_RWclose(File);
        File = nullptr;
    }
    Sounds[static_cast<std::size_t>(Index)] = File ? Mix_LoadWAV_RW(File, 1) : nullptr;
}

void TSpriteEngine::PlaySound(int8_t Index, int8_t Channel, bool Loop) {
    // Meant: the lightning over the logo thunders even with sound off.
    if (!SoundEnabled && Index != SoundLightning) return;
    Mix_Chunk* Chunk = Sounds[static_cast<std::size_t>(Index)];
    if (!Chunk) return;
    Mix_PlayChannelTimed(Channel, Chunk, Loop ? -1 : 0, -1);
}

void TSpriteEngine::SetVolume(int8_t V) { Mix_Volume(-1, V); }

void TSpriteEngine::SetMusicVolume(uint8_t) {}

void TSpriteEngine::FreeSounds() {
    for (Mix_Chunk*& Chunk : Sounds) {
        if (Chunk) Mix_FreeChunk(Chunk);
        Chunk = nullptr;
    }
}
