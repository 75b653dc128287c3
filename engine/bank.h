// Picture banks: ".abk" files holding one picture, a strip of equal cells in font-map order.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>

// Reads the bank FileName: the 36-byte header into Header, and the picture (a software
// surface with the file's palette and pixel rows). Raises EInOutError when the file cannot be
// opened or read, or when it does not describe a picture that can be built safely.
SDL_Surface* ReadBank(const std::string& FileName, int32_t Header[9]);
