// The engine's drawing against a literal one that renders every cell of every picture, draws
// every visible sprite whole in rising Z and shows the whole screen, every frame: the screen,
// the window and every sprite's last drawn rectangle must agree byte for byte after every frame.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/bank.h"
#include "engine/font_map.h"
#include "engine/pixel_lock.h"
#include "engine/sprite_engine.h"
#include "game/data_files.h"
#include "game/screen_geometry.h"
#include "support/test_support.h"

namespace {

// The game's own banks, as the build made them; their cell sizes are those of the bank table.
const std::string BankFolder = BRIM_BIN_DIR "/gamedata/";

// A sprite that stands as the scene leaves it: the scene changes it between frames.
class TSceneSprite : public TSprite {
public:
    // Sets the bank, columns, Z and keying through SetUp, then the bank file path taken from the
    // build's data folder, the text and the position, and calls Create only after all of these are
    // in place.
    TSceneSprite(const TBankRow& Bank, const std::string& Text_, int32_t Columns_, bool Keyed, double X_, double Y_,
                 int32_t Z_) {
        // Set up as the game's screens are, with the bank taken from the build's data folder.
        SetUp(Bank, Columns_, Z_, Keyed);
        BankFile = BankFolder + Bank.File;
        Text = Text_;
        X = X_;
        Y = Y_;
        Create();
    }
    // Does nothing, so from one frame to the next a sprite changes only where the scene changes
    // it, in both worlds alike.
    void Move() override {}
};

// The literal drawing that the engine's must match: every cell of every picture rendered again,
// every visible sprite drawn whole in rising Z, on the engine's own list operations.
void LiteralRender(TSprite& S) {
    // Unpacked for the copies, as a packed picture would be unpacked for each one of them.
    bool Packed = S.Surface->flags & SDL_RLEACCELOK;
    // A picture whose flags carry SDL_RLEACCELOK has its colour key set again without
    // SDL_RLEACCEL, so that it is unpacked while the cells are copied into it; the call after the
    // loop packs it again with the same key.
    if (Packed) SDL_SetColorKey(S.Surface.get(), SDL_SRCCOLORKEY, S.Surface->format->colorkey);
    for (std::size_t i = 0; i < S.Text.size(); ++i) {
        // Position 0 is skipped, and that cell keeps whatever pixels it had; any other position p
        // takes the sheet's cell at x = (p - 1) * CellW, so p = 3 with CellW = 16 reads from x =
        // 32.
        int g = FontMapPosition(static_cast<unsigned char>(S.Text[i]));
        if (g == 0) continue;
        SDL_Rect Source{static_cast<Sint16>((g - 1) * S.CellW), 0, static_cast<Uint16>(S.CellW),
                        static_cast<Uint16>(S.CellH)};
        int32_t Cell = static_cast<int32_t>(i);
        // Cell i goes to column i % Columns and row i / Columns: with 3 columns, cell 7 lands at
        // column 1, row 2, that is at (CellW, 2 * CellH).
        SDL_Rect Dest{static_cast<Sint16>(Cell % S.Columns * S.CellW), static_cast<Sint16>(Cell / S.Columns * S.CellH),
                      0, 0};
        SDL_BlitSurface(S.Sheet.get(), &Source, S.Surface.get(), &Dest);
    }
    if (Packed) SDL_SetColorKey(S.Surface.get(), SDL_SRCCOLORKEY | SDL_RLEACCEL, S.Surface->format->colorkey);
}

void LiteralDrawAll(TSpriteEngine& E) {
    // Both passes walk the list as SortSprites(1) leaves it, and SortSprites(2) follows the
    // drawing, as the engine's own frame is expected to leave the list.
    E.SortSprites(1);
    for (int32_t i = 0; i < E.Count; ++i) {
        TSprite* S = E.GetSprite(i);
        // Every erase comes before every draw, so a sprite's background cannot wipe one drawn
        // earlier in the same frame; the background goes back over the last drawn rectangle when
        // that rectangle's corner is not the sprite's X and Y, or when the sprite always redraws.
        if (S->LastRect.x != S->X || S->LastRect.y != S->Y || S->AlwaysRedraw) {
            SDL_Rect Source = S->LastRect, Dest = S->LastRect;
            SDL_BlitSurface(BackgroundSurface, &Source, ScreenSurface, &Dest);
        }
    }
    for (int32_t i = 0; i < E.Count; ++i) {
        TSprite* S = E.GetSprite(i);
        if (!S->Visible) continue;
        // The integer part of X, less the hot spot, plus the screen offset: X = 50.75 with HotX =
        // 6 and no offset gives 44; the cast truncates toward zero, so X = -3.5 gives -3.
        SDL_Rect Dest{static_cast<Sint16>(static_cast<int32_t>(S->X) - S->HotX + ScreenOffsetX),
                      static_cast<Sint16>(static_cast<int32_t>(S->Y) - S->HotY + ScreenOffsetY), 0, 0};
        // Alpha is set only when AlphaOn is true; otherwise the picture is blitted with whatever
        // blending its surface already carries.
        if (S->AlphaOn) SDL_SetAlpha(S->Surface.get(), SDL_SRCALPHA, S->Alpha);
        SDL_BlitSurface(S->Surface.get(), nullptr, ScreenSurface, &Dest);
        // SDL_BlitSurface writes the clipped rectangle it actually drew back into Dest, so
        // LastRect holds exactly what reached the screen.
        S->LastRect = Dest;
    }
    E.SortSprites(2);
}

// One frame as the literal drawing does it: move and re-render each live unfrozen sprite, run
// PostMove on every unfrozen one, remove the dead unfrozen ones, draw everything, then count down
// a timed pause.
void LiteralMoveAll(TSpriteEngine& E) {
    for (int32_t i = 0; i < E.Count; ++i) {
        TSprite* S = E.GetSprite(i);
        if (!S->Frozen && !S->Dead) {
            S->Move();
            // Each cell is rendered again every frame whether or not it changed, so a change the
            // engine misses leaves a visible difference.
            LiteralRender(*S);
        }
    }
    for (int32_t i = 0; i < E.Count; ++i)
        if (!E.GetSprite(i)->Frozen) E.GetSprite(i)->PostMove();
    // The index stays put after a removal, so the sprite now standing at i is checked on the next
    // pass.
    for (int32_t i = 0; i < E.Count;) {
        TSprite* S = E.GetSprite(i);
        if (S->Dead && !S->Frozen) E.RemoveSprite(i);
        else ++i;
    }
    LiteralDrawAll(E);
    // A pause with PauseFrames of 0 never ends here; otherwise each frame counts up, and when
    // PauseCount reaches PauseFrames the count resets and every sprite thaws. With PauseFrames =
    // 1, the first frame after pausing already thaws.
    if (E.Paused && E.PauseFrames != 0 && ++E.PauseCount >= E.PauseFrames) {
        E.PauseCount = 0;
        E.Paused = false;
        E.ThawAll();
    }
}

// One screen with its engine, its erase background and what its window shows.
struct TWorld {
    TSpriteEngine* Engine = nullptr;
    SDL_Surface* Screen = nullptr;
    SDL_Surface* Background = nullptr;
    std::vector<uint8_t> Window;

    // Puts this world's engine, screen and background into the globals the engine and the scenes
    // work on, so it must be called before any engine or scene call that is meant for this world.
    void Enter() const {
        SpriteEngine = Engine;
        ScreenSurface = Screen;
        BackgroundSurface = Background;
    }
    // Bytes in one screen row: a screen 320 wide at 16 bits gives 640.
    size_t RowBytes() const { return static_cast<size_t>(Screen->w) * Screen->format->BytesPerPixel; }
    // Copies the part Shown of the screen into the window.
    void Show(const SDL_Rect& Shown) {
        TPixelLock Pixels(Screen);
        int Bytes = Screen->format->BytesPerPixel;
        // Each row of Shown is copied to the same place in the window, so Shown must lie inside
        // the screen; a Shown of height 0 copies nothing.
        for (int y = Shown.y; y < Shown.y + Shown.h; ++y)
            std::memcpy(&Window[y * RowBytes() + Shown.x * Bytes], Pixels.Row(y) + Shown.x * Bytes,
                        static_cast<size_t>(Shown.w) * Bytes);
    }
    // The screen's pixels, row after row.
    const std::vector<uint8_t>& ScreenBytes() {
        // Bytes is reused on every call, so the returned reference changes with the next call on
        // the same world.
        Bytes.resize(RowBytes() * static_cast<size_t>(Screen->h));
        TPixelLock Pixels(Screen);
        for (int y = 0; y < Screen->h; ++y) std::memcpy(&Bytes[y * RowBytes()], Pixels.Row(y), RowBytes());
        return Bytes;
    }
    std::vector<uint8_t> Bytes;
};

struct TScreenKind {
    const char* Name;
    bool FullScreen;
    int Depth;
};
// Both layouts, each at both depths; every fixed case and every random seed runs on all four.
const TScreenKind ScreenKinds[] = {{"window, 16 bits", false, 16},
                                   {"window, 8 bits", false, 8},
                                   {"full screen, 16 bits", true, 16},
                                   {"full screen, 8 bits", true, 8}};

// What a scene does before frame Frame, in the world now entered; R gives the same numbers
// in both worlds.
using TScene = std::function<void(int Frame, std::mt19937& R)>;

// Counts differing bytes over A's length, so B must be at least as long; equal vectors give 0 at
// once.
int Differing(const std::vector<uint8_t>& A, const std::vector<uint8_t>& B) {
    if (A == B) return 0;
    int N = 0;
    for (size_t i = 0; i < A.size(); ++i) N += A[i] != B[i];
    return N;
}

// Runs Scene for Frames frames on the engine and on the literal drawing side by side; returns
// a description of the first frame that differs, or "".
std::string Compare(const TScreenKind& Kind, const TScene& Scene, int Frames, uint32_t Seed) {
    // Full screen uses the whole screen with the play area offset inside it; a window is only the
    // play area, at offset 0.
    int W = Kind.FullScreen ? FullScreenWidth : PlayAreaWidth, H = Kind.FullScreen ? FullScreenHeight : PlayAreaHeight;
    StartScreen(W, H, Kind.Depth);
    ScreenOffsetX = Kind.FullScreen ? PlayAreaX : 0;
    ScreenOffsetY = Kind.FullScreen ? PlayAreaY : 0;
    SDL_ShowCursor(0);  // before the picture: hiding the cursor later would restore what lay under it
    // The cabinet on the screen (in a window, the part behind the play area).
    int32_t Header[9];
    SurfacePtr Cabinet(ReadBank(BankFolder + Banks::Cabinet.File, Header));
    // In full screen the whole cabinet is copied from its corner; in a window only the part at the
    // play area's position, so both screens start with what lies behind the play area.
    SDL_Rect From{static_cast<Sint16>(Kind.FullScreen ? 0 : PlayAreaX),
                  static_cast<Sint16>(Kind.FullScreen ? 0 : PlayAreaY), static_cast<Uint16>(W), static_cast<Uint16>(H)};
    SDL_BlitSurface(Cabinet.get(), &From, ScreenSurface, nullptr);

    TWorld Ours, Literal;
    Ours.Screen = ScreenSurface;
    // The literal screen is a software copy in the same format, taken after the cabinet is drawn,
    // so both screens start with the same pixels.
    Literal.Screen = SDL_ConvertSurface(ScreenSurface, ScreenSurface->format, SDL_SWSURFACE);
    // ScreenSurface is set first and the engine is made next; only then is BackgroundSurface read,
    // so whatever the new engine leaves in it becomes this world's background.
    for (TWorld* World : {&Ours, &Literal}) {
        ScreenSurface = World->Screen;
        World->Engine = new TSpriteEngine();
        World->Background = BackgroundSurface;
        World->Window.assign(World->RowBytes() * H, 0);
        World->Enter();
        if (Kind.FullScreen) SpriteEngine->SetClip(PlayAreaX, PlayAreaY, PlayAreaWidth, PlayAreaHeight);
    }

    std::string Found;
    // One generator draws a seed for each frame, and each world gets its own generator from that
    // seed, so a scene makes the same choices in both worlds as long as their sprite counts agree.
    std::mt19937 Frames_(Seed);
    for (int Frame = 0; Frame < Frames && Found.empty(); ++Frame) {
        uint32_t FrameSeed = Frames_();
        for (TWorld* World : {&Ours, &Literal}) {
            World->Enter();
            std::mt19937 R(FrameSeed);
            Scene(Frame, R);
        }
        Ours.Enter();
        // The engine shows only its Shown rectangle while the literal side shows the whole screen,
        // so the window comparison catches any change the engine drew but did not report as shown.
        SpriteEngine->MoveAll();
        Ours.Show(SpriteEngine->Shown);
        Literal.Enter();
        LiteralMoveAll(*SpriteEngine);
        Literal.Show(SDL_Rect{0, 0, static_cast<Uint16>(W), static_cast<Uint16>(H)});

        std::string At = "frame " + std::to_string(Frame) + ": ";
        // The screens, then the windows, then the sprite counts, then each sprite's last drawn
        // rectangle; the first to differ is reported, for example "frame 4: 12 screen bytes".
        if (int N = Differing(Ours.ScreenBytes(), Literal.ScreenBytes()))
            Found = At + std::to_string(N) + " screen bytes";
        else if (int N = Differing(Ours.Window, Literal.Window)) Found = At + std::to_string(N) + " window bytes";
        else if (Ours.Engine->Count != Literal.Engine->Count) Found = At + "the sprite counts differ";
        else
            for (int32_t i = 0; i < Ours.Engine->Count && Found.empty(); ++i) {
                // Rectangles are compared index by index, so both lists must hold their sprites in
                // the same order.
                const SDL_Rect &A = Ours.Engine->GetSprite(i)->LastRect, &B = Literal.Engine->GetSprite(i)->LastRect;
                if (A.x != B.x || A.y != B.y || A.w != B.w || A.h != B.h) Found = At + "a last drawn rectangle differs";
            }
    }

    // Each world is entered before its engine shuts down, so Shutdown works on that world's
    // globals; the offsets are reset afterwards so the next Compare starts at 0.
    for (TWorld* World : {&Literal, &Ours}) {
        World->Enter();
        SpriteEngine->Shutdown();
        SDL_FreeSurface(World->Background);
    }
    BackgroundSurface = nullptr;
    ScreenSurface = nullptr;
    SDL_Quit();
    ScreenOffsetX = ScreenOffsetY = 0;
    return Found;
}

// The sprite at that index in the engine of the world now entered.
TSprite* Sprite(int32_t I) { return SpriteEngine->GetSprite(I); }

// Paints a few pixels straight into a picture, as game code outside Render might.
void PaintInto(SDL_Surface* Surface, std::mt19937& R) {
    // Forty pixels at random places inside the surface, each given the low byte of a random
    // number.
    TPixelLock Pixels(Surface);
    for (int i = 0; i < 40; ++i)
        Pixels.Put(static_cast<int>(R() % Surface->w), static_cast<int>(R() % Surface->h), R() & 0xFF);
}

// ---- The fixed cases: a lower sprite with an upper one over it, both standing. ----

void AddLowerAndUpper() {
    // Lower, with Z 1, stands under Upper, with Z 2, whose twelve characters in three columns make
    // four rows.
    SpriteEngine->AddSprite(new TSceneSprite(Banks::Fruits, "12", 1, false, 50, 30, 1), "Lower");
    SpriteEngine->AddSprite(new TSceneSprite(Banks::Font, "ABCDEFabcdef", 3, false, 60, 40, 2), "Upper");
}

struct TFixedCase {
    const char* Name;
    TScene Scene;
};

const TFixedCase FixedCases[] = {
    {"an upper sprite made invisible over a lower one, and later visible again",
     [](int Frame, std::mt19937&) {
         if (Frame == 0) AddLowerAndUpper();
         // Hidden from frame 3 until frame 13, so the erase and the redraw of the lower sprite
         // under it are both checked.
         if (Frame == 3) Sprite(1)->Visible = false;
         if (Frame == 13) Sprite(1)->Visible = true;
     }},
    {"a standing sprite over a lower one whose hot spot changes",
     [](int Frame, std::mt19937&) {
         if (Frame == 0) AddLowerAndUpper();
         // Hot spots subtract from the position, so HotY = -4 draws the sprite 4 pixels lower: Y =
         // 40 gives 44 before the offset.
         if (Frame == 3) Sprite(1)->HotX = 6, Sprite(1)->HotY = -4;
         if (Frame == 6) Sprite(1)->HotX = 0;
     }},
    {"pixels changed in a picture outside Render, then the sprite moves",
     [](int Frame, std::mt19937& R) {
         if (Frame == 0) AddLowerAndUpper();
         if (Frame == 3) {
             PaintInto(Sprite(1)->Surface.get(), R);
             // PictureChanged reports the pixels painted outside Render; the move two frames later
             // checks that the old place is erased.
             Sprite(1)->PictureChanged();
         }
         if (Frame == 5) Sprite(1)->X += 3;
     }},
    {"a see-through picture changed outside Render while frozen",
     [](int Frame, std::mt19937& R) {
         if (Frame == 0) SpriteEngine->AddSprite(new TSceneSprite(Banks::Fruits, "3", 1, true, 70, 20, 5), "Keyed");
         // The picture is painted at frame 4, while the pause begun at frame 2 can still hold the
         // sprite.
         if (Frame == 2) SpriteEngine->Pause(1);
         if (Frame == 4) {
             PaintInto(Sprite(0)->Surface.get(), R);
             Sprite(0)->PictureChanged();
         }
     }},
    {"cell sizes and columns changed after the sprites were made",
     [](int Frame, std::mt19937&) {
         if (Frame == 0) AddLowerAndUpper();
         if (Frame == 3) {
             Sprite(0)->CellH = 20;
             Sprite(0)->PictureChanged();
             // Twelve characters in four columns make three rows instead of four, so the picture's
             // layout changes after it was made.
             Sprite(1)->Columns = 4;
             Sprite(1)->PictureChanged();
         }
     }},
    {"a picture's own blending switched off with SDL after it was drawn blended",
     [](int Frame, std::mt19937&) {
         if (Frame == 0) AddLowerAndUpper();
         if (Frame == 2) Sprite(1)->AlphaOn = true, Sprite(1)->Alpha = 128;
         if (Frame == 6) {
             Sprite(1)->AlphaOn = false;
             // Flags 0 clears the surface's own blending, which the literal drawing does not undo
             // when AlphaOn is false.
             SDL_SetAlpha(Sprite(1)->Surface.get(), 0, 255);
             Sprite(1)->PictureChanged();
         }
     }},
    {"painting on the screen outside the engine",
     [](int Frame, std::mt19937&) {
         if (Frame == 0) AddLowerAndUpper();
         if (Frame == 3) {
             // The box is placed relative to the play area and shifted by the screen offset, so it
             // covers the same sprites in both layouts; ScreenChanged reports it to the engine.
             SDL_Rect Box{static_cast<Sint16>(ScreenOffsetX + 40), static_cast<Sint16>(ScreenOffsetY + 35), 60, 30};
             SDL_FillRect(ScreenSurface, &Box, SDL_MapRGB(ScreenSurface->format, 255, 255, 0));
             SpriteEngine->ScreenChanged(Box);
         }
     }},
    {"two sprites of one Z whose order in the list is swapped",
     [](int Frame, std::mt19937&) {
         if (Frame == 0) {
             AddLowerAndUpper();
             // With equal Z, only their order in the list decides which one draws on top, so the
             // swap at frame 3 must show.
             Sprite(1)->Z = 1;
         }
         if (Frame == 3) {
             TSprite* First = Sprite(0);
             SpriteEngine->Sprites->PutSprite(0, Sprite(1));
             SpriteEngine->Sprites->PutSprite(1, First);
         }
     }},
};

// ---- Random scenes of 7 to 12 sprites. ----

std::string RandomText(std::mt19937& R, size_t Length) {
    // About one character in eight is drawn from these, the rest from FontMap.
    static const std::string Unmapped = "#\t~\x90";
    std::string Text;
    for (size_t i = 0; i < Length; ++i)
        Text += R() % 8 == 0 ? Unmapped[R() % Unmapped.size()] : FontMap[R() % FontMap.size()];
    return Text;
}

void AddRandomSprite(std::mt19937& R) {
    // X falls from -40 to 339 and Y from -40 to 219, so some sprites stand partly off the play
    // area; Z is one of 0, 10, 20, 30 or 40.
    double X = static_cast<int>(R() % 380) - 40, Y = static_cast<int>(R() % 260) - 40;
    int32_t Z = static_cast<int32_t>(R() % 5) * 10;
    bool Keyed = R() % 2;
    TSprite* S = nullptr;
    // Out of twelve: three fruit strips, three font blocks, one keyed thunder strip, one logo, one
    // text screen, and three font blocks with 0 columns.
    switch (R() % 12) {
        case 0:
        case 1:
        case 2: S = new TSceneSprite(Banks::Fruits, RandomText(R, 1 + R() % 4), 1, Keyed, X, Y, Z); break;
        case 3:
        case 4:
        case 5:
            S = new TSceneSprite(Banks::Font, RandomText(R, 1 + R() % 30), static_cast<int32_t>(R() % 8), Keyed, X, Y,
                                 Z);
            break;
        case 6: S = new TSceneSprite(Banks::Thunder, RandomText(R, 1 + R() % 4), 2, true, X, Y, Z); break;
        case 7: S = new TSceneSprite(Banks::Logo, " ", 1, false, X - 100, Y - 40, Z); break;
        case 8:
            // A thousand characters in forty columns make 25 rows from the corner.
            S = new TSceneSprite(Banks::Font, RandomText(R, 1000), 40, true, 0, 0, Z);
            break;  // a whole text screen
        default: S = new TSceneSprite(Banks::Font, RandomText(R, 1 + R() % 6), 0, Keyed, X, Y, Z); break;
    }
    SpriteEngine->AddSprite(S, "Scene");
}

void RandomScene(int Frame, std::mt19937& R) {
    while (SpriteEngine->Count < (Frame == 0 ? 9 : 7)) AddRandomSprite(R);
    auto Chance = [&](int InThousand) { return static_cast<int>(R() % 1000) < InThousand; };
    auto AnyIndex = [&]() { return static_cast<int32_t>(R() % static_cast<uint32_t>(SpriteEngine->Count)); };
    auto Any = [&]() { return Sprite(AnyIndex()); };
    // Three times in a thousand frames the list is cleared and filled again.
    if (Chance(3)) {
        SpriteEngine->Clear();
        while (SpriteEngine->Count < 7) AddRandomSprite(R);
    }
    if (SpriteEngine->Count < 12 && Chance(40)) AddRandomSprite(R);
    // Kills and removals happen only above seven sprites; a killed sprite stays in the list until
    // the frame removes it.
    if (SpriteEngine->Count > 7 && Chance(30)) Any()->Kill();
    if (SpriteEngine->Count > 7 && Chance(15)) SpriteEngine->RemoveSprite(AnyIndex());
    // Most frames change little, so that what a missed change leaves behind shows.
    for (int Changes = R() % 3 ? 0 : 1 + static_cast<int>(R() % 2); Changes > 0; --Changes) {
        TSprite* S = Any();
        switch (R() % 16) {
            case 0:
            case 1:
            case 2:
                S->X += static_cast<int>(R() % 9) - 4;
                S->Y += static_cast<int>(R() % 7) - 3;
                break;
            // Quarter-pixel steps can change X while its whole-pixel part, and so the drawn place,
            // stays the same.
            case 3: S->X += (R() % 4) * 0.25; break;
            case 4: S->Y = static_cast<int>(R() % 80) - 60; break;
            case 5:
            case 6:
            case 7:
                if (!S->Text.empty()) S->Text[R() % S->Text.size()] = RandomText(R, 1)[0];
                break;
            case 8: S->Z = static_cast<int32_t>(R() % 5) * 10; break;
            case 9:
                if (R() % 4 == 0) S->AlphaOn = !S->AlphaOn, S->Alpha = static_cast<uint8_t>(R());
                break;
            case 10:
                S->HotX = static_cast<int32_t>(R() % 11) - 5;
                S->HotY = static_cast<int32_t>(R() % 11) - 5;
                break;
            case 11:
            case 12: S->Visible = !S->Visible; break;
            case 13: S->AlwaysRedraw = !S->AlwaysRedraw; break;
            case 14: S->Frozen = !S->Frozen; break;
            default:
                PaintInto(S->Surface.get(), R);
                S->PictureChanged();
                break;
        }
    }
    // One pause in three is made with -1, the others with 1.
    if (Chance(8)) SpriteEngine->Pause(R() % 3 == 0 ? -1 : 1);
    if (Chance(8)) SpriteEngine->ThawAll();
    if (Chance(10)) {
        // The box may lie anywhere on a full screen's area, even past a window's edge, and may
        // have width or height 0.
        SDL_Rect Box{static_cast<Sint16>(R() % FullScreenWidth), static_cast<Sint16>(R() % FullScreenHeight),
                     static_cast<Uint16>(R() % 120), static_cast<Uint16>(R() % 90)};
        Uint32 Colour = SDL_MapRGB(ScreenSurface->format, static_cast<Uint8>(R()), static_cast<Uint8>(R()), 0);
        // Half the time the screen is painted and reported; otherwise only the background changes,
        // which shows only where a later erase brings it back.
        if (R() % 2) {
            SDL_FillRect(ScreenSurface, &Box, Colour);
            SpriteEngine->ScreenChanged(Box);
        } else {
            SDL_FillRect(BackgroundSurface, &Box, Colour);  // what later erases bring back
        }
    }
    // The two indices may be equal, and then the swap leaves the list as it was.
    if (SpriteEngine->Count > 1 && Chance(5)) {
        int32_t A = AnyIndex(), B = AnyIndex();
        TSprite* First = Sprite(A);
        SpriteEngine->Sprites->PutSprite(A, Sprite(B));
        SpriteEngine->Sprites->PutSprite(B, First);
    }
}

}  // namespace

// Eight fixed cases on four screen kinds, twenty frames each, with seed 1.
TEST(DrawingOnlyWhatChanged, FixedScenesLookAsDrawingEverySpriteWhole) {
    for (const TFixedCase& Case : FixedCases)
        for (const TScreenKind& Kind : ScreenKinds)
            EXPECT_EQ(Compare(Kind, Case.Scene, 20, 1), "") << Case.Name << ", " << Kind.Name;
}

// Each screen kind with three seeds of three hundred frames.
TEST(DrawingOnlyWhatChanged, RandomScenesLookAsDrawingEverySpriteWhole) {
    for (const TScreenKind& Kind : ScreenKinds)
        for (uint32_t Seed : {1u, 2u, 3u})
            EXPECT_EQ(Compare(Kind, RandomScene, 300, Seed), "") << Kind.Name << ", seed " << Seed;
}
