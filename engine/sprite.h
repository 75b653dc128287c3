// TSprite: the base of every object on the screen, a text of cells drawn from a picture bank.
#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>

#include "engine/bank_row.h"
#include "engine/surface.h"

// One animation: frame texts 0 to LastFrame, then loop to LoopFrame or go on to NextAnim.
struct TAnim {
    int8_t LastFrame = 0;                 // number of the last frame
    std::array<std::string, 256> Frames;  // the Text of each frame (0 to 126 usable)
    bool Loops = false;                   // after the last frame go on at LoopFrame
    int8_t LoopFrame = 0;                 // the frame to go on at when Loops
    bool HasNext = false;                 // after the last frame switch to NextAnim
    int8_t NextAnim = 0;                  // the animation to switch to when HasNext
};

class TSprite {
public:
    virtual ~TSprite() = default;
    TSprite(const TSprite&) = delete;
    TSprite& operator=(const TSprite&) = delete;

    // Marks the sprite for removal in this frame's removal pass (unless frozen).
    virtual void Kill();
    // The per-frame logic; the base's is the animation step.
    virtual void Move();
    // Draws Text into Surface, cell by cell through the font map. The picture shows what
    // redrawing every cell would show; only the cells whose character changed are copied.
    virtual void Render();
    // Called every frame for every sprite that is not frozen; does nothing.
    virtual void PostMove();
    // Finds the first other sprite of class ClassName whose box (or pixels) overlap this one.
    virtual bool Collide(const std::string& ClassName, bool PixelExact, int32_t& Index);

    // The name of the sprite's own class, as the game names it ("TSprite", "TLogo", ...).
    virtual const char* ClassName() const { return "TSprite"; }

    // Reads the picture bank FileName into BankHeader and Sheet.
    void LoadBank(const std::string& FileName);
    // Frees both pictures and the sprite itself.
    void Release();

    std::string BankFile;  // path of the picture bank: DataDir + file name
    std::string Name;      // the name other sprites find this one by
    int32_t CellW = 0;     // width of one bank cell, pixels
    int32_t CellH = 0;     // height of one bank cell, pixels
    int32_t HotX = 0;      // subtracted from the drawing position
    int32_t HotY = 0;
    int8_t AnimFrame = 0;                 // frame of the current animation
    int8_t AnimDelay = 0;                 // steps each frame text stays
    int8_t AnimTick = 0;                  // steps counted towards AnimDelay
    int8_t AnimIndex = 0;                 // current animation, 0 to 5
    std::array<TAnim, 6> Anims;           // the animations
    std::array<int32_t, 9> BankHeader{};  // the bank file's header as read
    SurfacePtr Sheet;                     // the bank picture
    SurfacePtr Surface;                   // the sprite's own picture, 16 bits per pixel
    SDL_Rect LastRect{0, 0, 0, 0};        // screen rectangle of the last draw
    int32_t Id = 0;                       // creation number; the engine's id order
    std::string Text;                     // one character per cell, row by row
    int32_t ColumnsWanted = 0;            // cells per row asked for; 0: one row
    int32_t Columns = 0;                  // cells per row in use
    double X = 0;                         // position in the play area, pixels
    double Y = 0;
    int32_t Z = 0;      // draw order: higher is drawn later
    int32_t Width = 0;  // size of Surface, pixels
    int32_t Height = 0;
    bool Frozen = false;        // the per-frame step skips the sprite
    bool Dead = false;          // the sprite is to be removed
    bool ColourKey = false;     // magenta is see-through in Surface
    bool AlwaysRedraw = false;  // erased and redrawn every frame
    bool Visible = false;       // drawn every frame
    bool AlphaOn = false;       // Surface is drawn with the per-surface Alpha
    uint8_t Alpha = 0;          // per-surface alpha, 255 opaque
    bool Collidable = false;    // Collide considers the sprite

protected:
    TSprite() = default;

public:
    // A sprite's picture changes only through its Text and Render. Whoever changes CellW, CellH
    // or Columns after Create, or Sheet or Surface, their pixels, palette, colour key or
    // blending in any other way, calls this afterwards (the contract above TSpriteEngine): the
    // next Render then draws every cell again, and the engine draws the picture anew on the screen.
    void PictureChanged();

    // What the engine's drawing remembers of this sprite's last drawing on the screen.
    struct TScreenMemory {
        bool Drawn = false;          // drawn in the last draw pass
        bool PictureChanged = true;  // Surface changed since then
        Sint16 X = 0, Y = 0;         // where it was drawn
        int32_t Z = 0;
        SDL_Rect Covered{0, 0, 0, 0};  // the part of the screen it covered
        int32_t Place = 0;             // its place in the order of that draw pass
    } OnScreen;

private:
    // The character last drawn into each cell of Surface ('\0': none yet), so that Render
    // copies only the cells whose character changed: the picture comes out the same.
    std::string DrawnCells;

protected:
    // The fields a screen of the game takes from its bank: BankFile (DataDir and the bank's
    // file), CellW and CellH from its row, and the columns, Z and colour key asked for. The
    // subclass constructor calls it first, then sets Text, X and Y, then calls Create().
    void SetUp(const TBankRow& Bank, int32_t ColumnsWanted_, int32_t Z_, bool ColourKey_);
    // The construction step: loads the bank, appends the next Id to Name and takes that Id,
    // sizes Surface to Text's cells (so Text must be set before), and then sets Frozen and
    // Dead false, Visible true, AlwaysRedraw and AlphaOn false, Alpha 255, Collidable true
    // and HotX and HotY 0, whatever they held. A subclass sets any of those after Create().
    void Create();
};
