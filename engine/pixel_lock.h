// TPixelLock: the one way to read or write a picture's pixels directly.
#pragma once
#include <SDL.h>

#include <cstdint>

// A see-through sprite picture is kept run-length packed for quick drawing, so its `pixels`
// are null except while it is locked: every reader and writer of pixels goes through this
// lock, which unpacks the picture for as long as the lock lives and packs it again after.
class TPixelLock {
public:
    explicit TPixelLock(SDL_Surface* Surface) : Surface(Surface) { SDL_LockSurface(Surface); }
    ~TPixelLock() { SDL_UnlockSurface(Surface); }
    TPixelLock(const TPixelLock&) = delete;
    TPixelLock& operator=(const TPixelLock&) = delete;

    // The first byte of row Y.
    uint8_t* Row(int Y) const { return static_cast<uint8_t*>(Surface->pixels) + Y * Surface->pitch; }
    // The value of the pixel at (X, Y), in the picture's own format.
    Uint32 Get(int X, int Y) const {
        const uint8_t* P = Row(Y) + X * Surface->format->BytesPerPixel;
        switch (Surface->format->BytesPerPixel) {
            case 1: return *P;
            case 2: return *reinterpret_cast<const Uint16*>(P);
            case 3: return static_cast<Uint32>(P[0]) | static_cast<Uint32>(P[1]) << 8 | static_cast<Uint32>(P[2]) << 16;
            default: return *reinterpret_cast<const Uint32*>(P);
        }
    }
    // Sets the pixel at (X, Y) to Value, in the picture's own format.
    void Put(int X, int Y, Uint32 Value) const {
        uint8_t* P = Row(Y) + X * Surface->format->BytesPerPixel;
        for (int b = 0; b < Surface->format->BytesPerPixel; ++b) P[b] = static_cast<uint8_t>(Value >> (8 * b));
    }

private:
    SDL_Surface* Surface;
};
