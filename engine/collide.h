// The pixel-exact overlap test of two pictures.
#pragma once
#include <SDL.h>

#include <cstdint>

#include "engine/sprite.h"

// True when the two pictures, placed with their rectangles' corners at (X1, Y1) and (X2, Y2),
// overlap where both hold a pixel that is not their colour key. A null rectangle is the whole
// surface; rectangles are cut to their surfaces; pictures of different depths never collide.
bool PixelTest(SDL_Surface* Surface1, const SDL_Rect* Rect1, SDL_Surface* Surface2, const SDL_Rect* Rect2, int32_t X1,
               int32_t Y1, int32_t X2, int32_t Y2);
