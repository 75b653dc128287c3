// TSpriteEngine: holds the sprites of the scene, steps, erases and draws them each frame.
#pragma once
#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/sprite.h"
#include "engine/sprite_list.h"

// Every frame looks exactly as if every visible sprite were drawn whole, in rising Z, and the
// whole screen then shown in the window. To that end the engine draws anew, and shows, only
// the smallest rectangle of the screen that changed: every erase, the screen of a removed
// sprite, what ScreenChanged names, and the old and the new place of every sprite whose
// drawing changed in any way.
//
// Render and the drawing read these values, and no others:
// - of each sprite: Text; CellW, CellH and Columns; Sheet and Surface, with what SDL keeps
//   with each of them (size, pixels, palette, colour key and the picture's own blending);
//   X, Y, HotX and HotY; Z; Visible; AlwaysRedraw; AlphaOn and, while it is set, Alpha; and
//   LastRect, which only the drawing writes;
// - of the engine: the order of Sprites, ScreenSurface with its clip rectangle,
//   BackgroundSurface, ScreenOffsetX and ScreenOffsetY.
// The engine sees a change of Text (cell by cell, in Render), X, Y, HotX, HotY, Z, Visible,
// AlwaysRedraw, AlphaOn, Alpha and the offsets by itself. A change to any other of them goes
// through TSprite::PictureChanged(), called right after it: CellW, CellH or Columns changed
// after Create (or else the next Render copies only the cells whose character changed, in the
// old layout), another Sheet or Surface, or their pixels, palette, colour key or blending
// changed with SDL directly (a picture whose own blending is switched off that way is, in a
// window, never drawn again). The clip rectangle changes only through SetClip. Whatever
// draws on ScreenSurface outside the engine says so with ScreenChanged, or the window may
// never show it.
class TSpriteEngine {
public:
    // The engine freezes every sprite in units of this many frames.
    static constexpr int32_t FreezeUnitFrames = 50;

    // Hides the cursor, makes the erase background from the screen, opens the audio device.
    TSpriteEngine();
    TSpriteEngine(const TSpriteEngine&) = delete;
    TSpriteEngine& operator=(const TSpriteEngine&) = delete;

    // Appends S, names it, and brings Count up to date.
    void AddSprite(TSprite* S, const std::string& Name);
    // The index of the first sprite named exactly Name, or -1.
    int32_t IndexOfName(const std::string& Name) const;
    TSprite* GetSprite(int32_t I) const { return Sprites->GetSprite(I); }
    // Erases, releases and deletes the sprite at index I.
    void RemoveSprite(int32_t I);
    // Removes every sprite; the screen becomes the new erase background.
    void Clear();
    // 1: by ascending Z; 2: by ascending Id; anything else: nothing.
    void SortSprites(int8_t Mode);
    // The erase pass and the draw pass.
    void DrawAll();
    // Rect of ScreenSurface was drawn on outside the engine: drawn over and shown next frame.
    void ScreenChanged(const SDL_Rect& Rect);
    // One frame: move and render, post-move, remove the dead, draw, flip, count the freeze.
    void MoveAll();
    // Freezes every sprite now in the list for N x FreezeUnitFrames frames (0: no timed end).
    void Pause(int32_t N);
    void ThawAll();
    // The clip rectangle of the screen and of the erase background.
    void SetClip(int32_t X, int32_t Y, int32_t W, int32_t H);
    // Frees the screen, the sounds, every sprite and the engine itself.
    void Shutdown();

    // Sound slots.
    void LoadSound(int32_t Index, const std::string& FileName);
    void PlaySound(int8_t Index, int8_t Channel, bool Loop);
    void SetVolume(int8_t V);
    void SetMusicVolume(uint8_t V);

    bool Paused = false;                   // a timed freeze is running
    int32_t PauseFrames = 0;               // length of the running freeze in frames; 0: no timed end
    int32_t PauseCount = 0;                // frames counted in the running freeze
    int32_t Count = 0;                     // number of sprites in Sprites
    std::unique_ptr<TSpriteList> Sprites;  // the sprites of the scene, in order
    int32_t NextId = 0;                    // the Id the next constructed sprite takes
    std::array<Mix_Chunk*, 20> Sounds{};   // the sound slots; null when empty
    // The part of the screen that the last frame sent to the window (empty: none).
    SDL_Rect Shown{0, 0, 0, 0};

private:
    ~TSpriteEngine() = default;
    void EraseRect(const SDL_Rect& Rect);
    // Screen area that changed outside the draw pass (erases of removed sprites, drawing by
    // others), and whether all of it did (at the start, and after the clip rectangle changed).
    void MarkChanged(const SDL_Rect& Rect);
    SDL_Rect Changed{0, 0, 0, 0};
    bool EverythingChanged = true;
    // What the last draw pass changed on the screen, and whether the whole screen is to be
    // shown anew (at the start, and after the clip rectangle changed).
    SDL_Rect Redrawn{0, 0, 0, 0};
    bool ShowWholeScreen = true;
    // The visible sprites of the draw pass with their drawing corners, in drawing order.
    std::vector<std::pair<TSprite*, SDL_Rect>> DrawOrder;
    void FreeSounds();
};

// The one engine.
extern TSpriteEngine* SpriteEngine;
// The screen, and its copy from which moved sprites are erased.
extern SDL_Surface* ScreenSurface;
extern SDL_Surface* BackgroundSurface;
// Where the play area lies on the screen: (0, 0) in a window, its place on the cabinet in full screen.
extern int32_t ScreenOffsetX;
extern int32_t ScreenOffsetY;
// The data folder in front of every bank and sound file name.
extern const std::string DataDir;

// Three-way comparisons of the engine's sorts.
int CompareByZ(const TSprite* A, const TSprite* B);
int CompareById(const TSprite* A, const TSprite* B);
