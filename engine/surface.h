// An owning holder for an SDL surface: frees it when the holder goes.
#pragma once
#include <SDL.h>

#include <memory>

struct SurfaceFree {
    void operator()(SDL_Surface* Surface) const { SDL_FreeSurface(Surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;
