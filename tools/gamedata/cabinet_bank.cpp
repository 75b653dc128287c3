// The full-screen cabinet picture around the play area: drawn by code.
#include "cabinet_bank.h"

#include <string>

#include "character_cells.h"
#include "font_bank.h"
#include "fruit_bank.h"

namespace gamedata {

namespace {

// The cabinet is drawn at half size and doubled, for the same chunky pixels as the reels.
constexpr int HalfW = CabinetWidth / 2, HalfH = CabinetHeight / 2;
// The play area's place and size in the half-size picture, which is doubled at the end.
constexpr int ScreenX = PlayAreaX / 2, ScreenY = PlayAreaY / 2, ScreenW = PlayAreaWidth / 2,
              ScreenH = PlayAreaHeight / 2;

// Palette indices of the named colours, looked up once so that every drawing helper takes them by
// field.
struct Inks {
    int Black, White, Maroon, Red, Orange, Yellow, Cream, Brown, Green, Lime, Blue, Sky, Purple, Lilac, DarkGrey, Grey;
};

Inks NamedInks(const Palette& P) {
    // Every ink goes through IndexOfName, with "the cabinet: " passed along as the context for its
    // message.
    auto I = [&](const char* Name) { return P.IndexOfName(Name, "the cabinet: "); };
    return {I("black"), I("white"), I("maroon"), I("red"), I("orange"), I("yellow"), I("cream"),    I("brown"),
            I("green"), I("lime"),  I("blue"),   I("sky"), I("purple"), I("lilac"),  I("darkgrey"), I("grey")};
}

// Glyphs of the text bank, each pixel Scale × Scale, the panel colour left out.
void Letter(Image& Target, const Image& Font, const std::string& Text, int X, int Y, int Scale, int Shadow) {
    // The top-left pixel of the '?' cell is the panel colour. MakeFontBank requires that cell to
    // be one plain colour, so glyph pixels of that colour are treated as background and skipped.
    const int Panel = Font.At(CellOf('?') * GlyphSize, 0);
    // A negative Shadow starts at pass 1 and draws no shadow. Pass 0 draws every glyph in Shadow
    // colour, one glyph pixel right and down (Scale 2 gives 2 target pixels). Pass 1 then draws
    // the glyph's own colours over it.
    for (int Pass = Shadow < 0 ? 1 : 0; Pass < 2; ++Pass)
        for (size_t I = 0; I < Text.size(); ++I) {
            const int Cell = CellOf(Text[I]);
            for (int GY = 0; GY < GlyphSize; ++GY)
                for (int GX = 0; GX < GlyphSize; ++GX) {
                    const int Index = Font.At(Cell * GlyphSize + GX, GY);
                    if (Index == Panel || Index == Palette::SeeThrough) continue;
                    const int Off = Pass == 0 ? 1 : 0;
                    FillRect(Target, X + (static_cast<int>(I) * GlyphSize + GX + Off) * Scale, Y + (GY + Off) * Scale,
                             Scale, Scale, Pass == 0 ? Shadow : Index);
                }
        }
}

// A reel symbol at half size without its face: only the picture itself.
void Symbol(Image& Target, const Image& Fruits, char Which, int X, int Y, const Inks& C) {
    // Samples every second pixel of the full-size cell to get half size. It skips two half-size
    // columns at each side, and leaves out the cream, grey and dark grey of the symbol's face so
    // the cabinet shows through.
    const int Cell = CellOf(Which);
    for (int SY = 0; SY < SymbolSize / 2; ++SY)
        for (int SX = 2; SX < SymbolSize / 2 - 2; ++SX) {
            const int Index = Fruits.At(Cell * SymbolSize + SX * 2, SY * 2);
            if (Index != C.Cream && Index != C.Grey && Index != C.DarkGrey) Target.Set(X + SX, Y + SY, Index);
        }
}

// A brown rim of radius 2, the lit core of radius 1, and a white glint at its top left.
void Bulb(Image& Target, int X, int Y, int Lit, const Inks& C) {
    Disc(Target, X, Y, 2, C.Brown);
    Disc(Target, X, Y, 1, Lit);
    Target.Set(X - 1, Y - 1, C.White);
}

// A raised chrome frame, Depth pixels wide, lit from the top left.
void Chrome(Image& Target, int X, int Y, int W, int H, int Depth, const Inks& C) {
    // Ring D is inset D pixels. The outer ring's top and left are white and inner ones grey; the
    // innermost ring's bottom and right are black and outer ones dark grey. Example: Depth 1 draws
    // white against black. Bottom and right go last, so the shared corners take the dark colour.
    for (int D = 0; D < Depth; ++D) {
        const int Light = D == 0 ? C.White : C.Grey, Dark = D == Depth - 1 ? C.Black : C.DarkGrey;
        FillRect(Target, X + D, Y + D, W - 2 * D, 1, Light);
        FillRect(Target, X + D, Y + D, 1, H - 2 * D, Light);
        FillRect(Target, X + D, Y + H - 1 - D, W - 2 * D, 1, Dark);
        FillRect(Target, X + W - 1 - D, Y + D, 1, H - 2 * D, Dark);
    }
}

void Button(Image& Target, const Image& Font, int X, int Y, int Lit, const std::string& Label, const Inks& C) {
    // The discs are painted in order, each over the last: a black drop shadow one pixel down, the
    // grey rim, the dark well, the lit cap raised one pixel, and a white glint.
    Disc(Target, X, Y + 1, 9, C.Black);
    Disc(Target, X, Y, 9, C.Grey);
    Disc(Target, X, Y, 7, C.DarkGrey);
    Disc(Target, X, Y - 1, 6, Lit);
    Disc(Target, X - 2, Y - 3, 1, C.White);
    // The label is centred under the button by starting half its width to the left, and drawn
    // unscaled with a black shadow.
    Letter(Target, Font, Label, X - static_cast<int>(Label.size()) * GlyphSize / 2, Y + 13, 1, C.Black);
}

}  // namespace

Image MakeCabinetBank(const Palette& Colours, const Image& Font, const Image& Fruits) {
    const Inks C = NamedInks(Colours);
    // The room is drawn at half size on a black ground and doubled by Scaled on return.
    Image Half(HalfW, HalfH, C.Black);

    // The room: a dark wall with a faint pattern of diamonds.
    for (int Y = 0; Y < HalfH; ++Y)
        for (int X = 0; X < HalfW; ++X)
            if ((X + Y) % 16 == 0 || (X - Y + 512) % 16 == 0) Half.Set(X, Y, C.Blue);

    // The cabinet's body.
    const int BodyX = 36, BodyW = HalfW - 72, BodyTop = 6;
    // A black outline 2 pixels wider on each side, starting 2 rows above the red. Then the red
    // body, then a maroon inset that leaves 4-pixel red edges.
    FillRect(Half, BodyX - 2, BodyTop + 8, BodyW + 4, HalfH - BodyTop - 8, C.Black);
    FillRect(Half, BodyX, BodyTop + 10, BodyW, HalfH - BodyTop - 10, C.Red);
    FillRect(Half, BodyX + 4, BodyTop + 10, BodyW - 8, HalfH - BodyTop - 10, C.Maroon);

    // The head: a rounded marquee with the name, bulbs round its edge.
    const int HeadX = BodyX - 6, HeadY = BodyTop, HeadW = BodyW + 12, HeadH = 54;
    // Two red rectangles, one narrowed by 4 and one shortened by 4, overlap so the marquee's
    // corners are cut off.
    FillRect(Half, HeadX + 4, HeadY, HeadW - 8, HeadH, C.Red);
    FillRect(Half, HeadX, HeadY + 4, HeadW, HeadH - 8, C.Red);
    Chrome(Half, HeadX + 8, HeadY + 8, HeadW - 16, HeadH - 16, 2, C);
    FillRect(Half, HeadX + 10, HeadY + 10, HeadW - 20, HeadH - 20, C.Black);
    // Bulbs every 8 pixels alternate colour by (X / 8) % 2. The top and bottom rows use opposite
    // phases so the colours stagger.
    for (int X = 12; X < HeadW - 10; X += 8) {
        Bulb(Half, HeadX + X, HeadY + 4, (X / 8) % 2 ? C.Yellow : C.Cream, C);
        Bulb(Half, HeadX + X, HeadY + HeadH - 4, (X / 8) % 2 ? C.Cream : C.Yellow, C);
    }
    // The side columns alternate the same way down their length, again with the left and right
    // sides in opposite phase.
    for (int Y = 12; Y < HeadH - 8; Y += 8) {
        Bulb(Half, HeadX + 4, HeadY + Y, (Y / 8) % 2 ? C.Yellow : C.Cream, C);
        Bulb(Half, HeadX + HeadW - 5, HeadY + Y, (Y / 8) % 2 ? C.Cream : C.Yellow, C);
    }
    const std::string Name = "brimtaloon";
    // At Scale 2 the name is Name.size() × GlyphSize × 2 wide, so starting half that width left of
    // the middle centres it.
    Letter(Half, Font, Name, HalfW / 2 - static_cast<int>(Name.size()) * GlyphSize, HeadY + 19, 2, C.Red);
    Symbol(Half, Fruits, '7', HeadX + 14, HeadY + 17, C);
    Symbol(Half, Fruits, '5', HeadX + HeadW - 14 - 20, HeadY + 17, C);

    // The screen's chrome bezel, and the glass itself (covered by the game).
    Chrome(Half, ScreenX - 8, ScreenY - 8, ScreenW + 16, ScreenH + 16, 3, C);
    FillRect(Half, ScreenX - 5, ScreenY - 5, ScreenW + 10, ScreenH + 10, C.Black);
    FrameRect(Half, ScreenX - 2, ScreenY - 2, ScreenW + 4, ScreenH + 4, C.DarkGrey);
    FillRect(Half, ScreenX, ScreenY, ScreenW, ScreenH, C.Black);

    // Columns of lamps beside the screen.
    const int Lamps[3] = {C.Lime, C.Yellow, C.Sky};
    // Eight lamps a side, 14 pixels apart, cycling through the three colours. The right column
    // runs one colour ahead of the left.
    for (int I = 0; I < 8; ++I) {
        const int Y = ScreenY - 4 + I * 14;
        Bulb(Half, BodyX + 20, Y, Lamps[I % 3], C);
        Bulb(Half, BodyX + BodyW - 21, Y, Lamps[(I + 1) % 3], C);
    }

    // The control deck: a chrome rail, the three buttons, the coin slot and the tray.
    const int DeckY = ScreenY + ScreenH + 12;
    Chrome(Half, BodyX + 4, DeckY, BodyW - 8, 3, 1, C);
    // The three buttons sit 40 pixels apart around the middle, 20 below the rail.
    Button(Half, Font, HalfW / 2 - 40, DeckY + 20, C.Yellow, "coin", C);
    Button(Half, Font, HalfW / 2, DeckY + 20, C.Lime, "pull", C);
    Button(Half, Font, HalfW / 2 + 40, DeckY + 20, C.Sky, "view", C);
    const int TrayY = HalfH - 16;
    Chrome(Half, HalfW / 2 - 44, TrayY, 88, 14, 2, C);
    FillRect(Half, HalfW / 2 - 42, TrayY + 2, 84, 10, C.Black);
    for (int I = 0; I < 5; ++I) {
        // Coins are 11 pixels apart, and every odd coin moves 2 right and 1 down so the pile looks
        // loose.
        const int X = HalfW / 2 - 26 + I * 11 + (I % 2) * 2, Y = TrayY + 8 + (I % 2);
        Disc(Half, X, Y, 3, C.Orange);
        Disc(Half, X, Y - 1, 2, C.Yellow);
    }
    const int SlotX = BodyX + BodyW - 30, SlotY = DeckY + 10;
    // The coin slot: a chrome plate with a dark 2-pixel opening down its middle.
    Chrome(Half, SlotX, SlotY, 14, 22, 2, C);
    FillRect(Half, SlotX + 6, SlotY + 4, 2, 14, C.Black);
    const std::string Maker = "kelvoran";
    // Wide enough for the unscaled text plus 3 pixels each side.
    const int PlateW = static_cast<int>(Maker.size()) * GlyphSize + 6;
    Chrome(Half, BodyX + 8, TrayY + 1, PlateW, 12, 1, C);
    FillRect(Half, BodyX + 9, TrayY + 2, PlateW - 2, 10, C.Black);
    // A Shadow of −1 draws the maker plate's text with no shadow.
    Letter(Half, Font, Maker, BodyX + 11, TrayY + 3, 1, -1);

    // The lever on the cabinet's right side.
    const int LeverX = BodyX + BodyW + 10;
    Chrome(Half, LeverX - 8, ScreenY + 62, 14, 24, 2, C);
    FillRect(Half, LeverX - 6, ScreenY + 64, 10, 20, C.DarkGrey);
    Disc(Half, LeverX - 1, ScreenY + 70, 2, C.Black);
    // The lever shaft is 3 pixels wide, lit white on the left and dark grey on the right. The knob
    // drawn after it covers its top end.
    FillRect(Half, LeverX - 1, ScreenY + 4, 3, 62, C.Grey);
    FillRect(Half, LeverX - 1, ScreenY + 4, 1, 62, C.White);
    FillRect(Half, LeverX + 1, ScreenY + 4, 1, 62, C.DarkGrey);
    Disc(Half, LeverX, ScreenY, 7, C.Black);
    Disc(Half, LeverX, ScreenY, 6, C.Red);
    Disc(Half, LeverX + 1, ScreenY + 1, 4, C.Red);
    Disc(Half, LeverX - 2, ScreenY - 2, 2, C.Orange);
    Half.Set(LeverX - 3, ScreenY - 3, C.White);

    // Doubling every pixel brings the half-size picture back to the cabinet's full size.
    return Scaled(Half, 2);
}

}  // namespace gamedata
