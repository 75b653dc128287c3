// A test fixture with a headless 320 x 200 screen, an engine and an 8 x 8 bank of 81 cells.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/font_map.h"
#include "engine/sprite_engine.h"
#include "support/probe_sprite.h"
#include "support/test_support.h"

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Folder = std::make_unique<TempDir>();
        WriteFile("strip.abk", BankBytes(PaletteStrip(81, 8, 8)));
        StartScreen(320, 200, 16);
        SpriteEngine = new TSpriteEngine();
    }
    void TearDown() override {
        StopScreen();
        Folder.reset();
    }
    // A probe added to the engine under Name.
    TProbe* Add(const std::string& Name, const std::string& Text, double X, double Y, int32_t Z = 0) {
        auto* P = new TProbe("strip.abk", Text, X, Y, Z, &Log, Name);
        SpriteEngine->AddSprite(P, Name);
        return P;
    }
    // The colour that cell k of the strip shows on a 16-bit screen.
    SDL_Color CellColour(int k) {
        SDL_Color C{static_cast<uint8_t>(k * 16), static_cast<uint8_t>(255 - k * 16), static_cast<uint8_t>(k * 8), 0};
        if (k == 0) C = SDL_Color{255, 0, 255, 0};
        Uint32 V = SDL_MapRGB(ScreenSurface->format, C.r, C.g, C.b);
        SDL_GetRGB(V, ScreenSurface->format, &C.r, &C.g, &C.b);
        return C;
    }
    // The colour that character C draws.
    SDL_Color CharColour(char C) { return CellColour(FontMapPosition(static_cast<unsigned char>(C)) - 1); }
    SDL_Color Screen(int X, int Y) { return PixelColour(ScreenSurface, X, Y); }

    std::unique_ptr<TempDir> Folder;
    std::vector<std::string> Log;
};
