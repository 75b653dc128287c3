// Which sound files the engine hands to SDL_mixer: WAV files whose samples its converter takes.
#pragma once
#include <SDL.h>

#include <cstdint>

// The formats taken: plain PCM samples of 8 or 16 bits, mono or stereo, at these rates (in Hz)
// and all between; sound_format.cpp says why.
const uint32_t LowestSoundRate = 4000;
const uint32_t HighestSoundRate = 192000;

// Whether File, read from its start, is a RIFF WAVE file whose format block SDL_mixer reads (the
// first after any "fact" and "LIST" blocks) gives one of the formats taken. The file is put back
// at its start.
bool TakenSoundFormat(SDL_RWops* File);
