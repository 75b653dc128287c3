// The construction step, rendering text cells and the animation step of a sprite.
#include "engine/sprite.h"

#include "engine/font_map.h"
#include "engine/picture_error.h"
#include "engine/sprite_engine.h"
#include "engine/text_utils.h"

// Only copies fields; nothing is loaded or made until Create.
void TSprite::SetUp(const TBankRow& Bank, int32_t ColumnsWanted_, int32_t Z_, bool ColourKey_) {
    BankFile = DataDir + Bank.File;
    CellW = Bank.CellW;
    CellH = Bank.CellH;
    ColumnsWanted = ColumnsWanted_;
    Z = Z_;
    ColourKey = ColourKey_;
}

void TSprite::Create() {
    LoadBank(BankFile);
    Name += ZeroPad(SpriteEngine->NextId, 4);
    Id = SpriteEngine->NextId;
    // Example: Text "12345678" with ColumnsWanted 4 gives Columns 4, Width 4 * CellW and Height 8
    // / 4 * CellH = 2 * CellH; ColumnsWanted 0 puts all of Text in one row.
    Columns = ColumnsWanted != 0 ? ColumnsWanted : static_cast<int32_t>(Text.size());
    Width = CellW * Columns;
    Height = static_cast<int32_t>(Text.size()) / Columns * CellH;
    // Fewer characters than columns, e.g. "ab" in 4 columns, divide to 0 rows and get a picture 8
    // pixels high.
    if (Height == 0) Height = 8;
    Surface.reset(
        PictureOrFail(SDL_CreateRGBSurface(SDL_ANYFORMAT, Width, Height, 16, 0, 0, 0, 0),
                      "the " + std::to_string(Width) + " x " + std::to_string(Height) + " picture of " + BankFile));
    // Magenta is mapped in Surface's own format; SDL_RLEACCEL asks SDL to keep the picture
    // run-length packed.
    if (ColourKey)
        SDL_SetColorKey(Surface.get(), SDL_SRCCOLORKEY | SDL_RLEACCEL, SDL_MapRGB(Surface->format, 255, 0, 255));
    Frozen = false;
    Dead = false;
    Visible = true;
    AlwaysRedraw = false;
    AlphaOn = false;
    Alpha = 255;
    Collidable = true;
    HotX = 0;
    HotY = 0;
    // If making the surface throws, NextId is not advanced.
    SpriteEngine->NextId = SpriteEngine->NextId + 1;
}

void TSprite::Kill() { Dead = true; }

void TSprite::PictureChanged() {
    DrawnCells.clear();
    OnScreen.PictureChanged = true;
}

void TSprite::PostMove() {}

void TSprite::Render() {
    // A bank drawn with blending would not give the same pixels twice: it is always redrawn.
    bool Remember = !(Sheet->flags & SDL_SRCALPHA);
    // New cells start as '\0' so each is drawn once.
    if (DrawnCells.size() < Text.size()) DrawnCells.resize(Text.size(), '\0');
    bool Unpacked = false;
    for (std::size_t i = 0; i < Text.size(); ++i) {
        int g = FontMapPosition(static_cast<unsigned char>(Text[i]));
        // A character outside the font map leaves its cell as it was.
        if (g == 0) continue;
        if (Remember) {
            if (DrawnCells[i] == Text[i]) continue;
            DrawnCells[i] = Text[i];
        }
        if (!Unpacked && (Surface->flags & SDL_RLEACCELOK)) {
            // A see-through picture is kept run-length packed for quick drawing; unpack it
            // once for all the cells that change, not once for every cell.
            SDL_SetColorKey(Surface.get(), SDL_SRCCOLORKEY, Surface->format->colorkey);
            Unpacked = true;
        }
        // Example: '0' is position 2, so its cell starts at x = CellW in the bank; cell 5 with 4
        // columns lands at (CellW, CellH).
        SDL_Rect Source{static_cast<Sint16>((g - 1) * CellW), 0, static_cast<Uint16>(CellW),
                        static_cast<Uint16>(CellH)};
        int32_t Cell = static_cast<int32_t>(i);
        SDL_Rect Dest{static_cast<Sint16>(Cell % Columns * CellW), static_cast<Sint16>(Cell / Columns * CellH), 0, 0};
        SDL_BlitSurface(Sheet.get(), &Source, Surface.get(), &Dest);
        OnScreen.PictureChanged = true;
    }
    // Packing is restored with the same key only when this call unpacked it.
    if (Unpacked) SDL_SetColorKey(Surface.get(), SDL_SRCCOLORKEY | SDL_RLEACCEL, Surface->format->colorkey);
}

void TSprite::Move() {
    TAnim& A = Anims[static_cast<std::size_t>(AnimIndex)];
    // Text takes the current frame before the tick, so a frame change shows on the next Move; the
    // uint8_t cast keeps the index within Frames.
    Text = A.Frames[static_cast<uint8_t>(AnimFrame)];
    AnimTick = static_cast<int8_t>(AnimTick + 1);
    // Example: AnimDelay 3 advances the frame on every third call.
    if (AnimTick == AnimDelay) {
        AnimTick = 0;
        AnimFrame = static_cast<int8_t>(AnimFrame + 1);
    }
    // Past LastFrame the frame wraps to LoopFrame, or to 0 with an optional switch of animation.
    if (AnimFrame > A.LastFrame) {
        if (A.Loops) {
            AnimFrame = A.LoopFrame;
        } else {
            AnimFrame = 0;
            if (A.HasNext) AnimIndex = A.NextAnim;
        }
    }
}

// Ends with delete this, so the sprite must have been made with new and is not touched afterwards.
void TSprite::Release() {
    Sheet.reset();
    Surface.reset();
    delete this;
}
