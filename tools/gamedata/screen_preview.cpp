// Draws the game's screens the way the game puts them together, for the contact sheet, from
// the game's own layout, markers and pay-table rows.
#include "screen_preview.h"

#include <string>
#include <vector>

#include "engine/text_utils.h"
#include "character_cells.h"
#include "game/machine_start.h"
#include "game/pay_line_markers.h"
#include "game/pay_values.h"

namespace gamedata {

namespace {

constexpr int Columns = 40, Rows = 25;
const Rgb Magenta{255, 0, 255};

RgbImage BlankScreen(int W, int H) { return RgbImage{W, H, std::vector<Rgb>(static_cast<size_t>(W) * H)}; }

// One cell of a bank onto the screen; with Keyed, magenta pixels are left out.
void PutCell(RgbImage& Screen, const RgbImage& Bank, int Cell, int CellW, int CellH, int X, int Y, bool Keyed) {
    for (int PY = 0; PY < CellH; ++PY)
        for (int PX = 0; PX < CellW; ++PX) {
            const Rgb C = Bank.At(Cell * CellW + PX, PY);
            if (!(Keyed && C == Magenta)) Screen.Set(X + PX, Y + PY, C);
        }
}

void PutText(RgbImage& Screen, const RgbImage& Font, const std::string& Text, bool Keyed) {
    for (size_t I = 0; I < Text.size(); ++I) {
        const int Cell = CellOf(Text[I]);
        if (Cell >= 0)
            PutCell(Screen, Font, Cell, 8, 8, static_cast<int>(I % Columns) * 8, static_cast<int>(I / Columns) * 8,
                    Keyed);
    }
}

std::string Empty() { return std::string(Columns * Rows, '?'); }

}  // namespace

RgbImage MachineScreen(const RgbImage& Font, const RgbImage& Fruits, bool LeverPulled) {
    std::string Text = MachineLayout;
    PrintAt(Text, PadNumber(StartingCoins, 4, "?"), CoinCountColumn, CoinCountRow);
    // The five lines' markers, as a coin per line puts them up.
    for (int Line = 1; Line <= 5; ++Line)
        for (const TPrint& P : LineMarkers[static_cast<size_t>(Line)])
            if (*P.S) PrintAt(Text, P.S, P.Column, P.Row);
    if (LeverPulled) {
        PrintAt(Text, LeverMiddlePulled, LeverColumn, LeverRow + 1);
        PrintAt(Text, "?here?we?go?", 5, 18);
        PrintAt(Text, "????????????", 5, 20);
    }

    RgbImage Screen = BlankScreen(320, 200);
    const char* const Reels[3] = {LeverPulled ? "6 04" : "2573", LeverPulled ? "1735" : "4 16",
                                  LeverPulled ? "3260" : "0753"};
    const int Shift = LeverPulled ? 20 : 0;  // a spinning reel stands between two symbols
    for (int Reel = 0; Reel < 3; ++Reel)
        for (int I = 0; I < 4; ++I)
            PutCell(Screen, Fruits, CellOf(Reels[Reel][I]), 40, 40, 24 + 40 * Reel, -16 + Shift + 40 * I, false);
    PutText(Screen, Font, Text, true);
    return Screen;
}

RgbImage PayTableScreen(const RgbImage& Font) {
    std::string Text = Empty();
    for (const TPayRow& R : PayTableRows) PrintAt(Text, PayRowText(R), 5, R.Row);
    RgbImage Screen = BlankScreen(320, 200);
    PutText(Screen, Font, Text, false);
    return Screen;
}

RgbImage KeyHelpScreen(const RgbImage& Font) {
    std::string Text = Empty();
    PrintAt(Text, "brimtaloon", 15, 1);
    PrintAt(Text, "during?the?gameS", 3, 6);
    PrintAt(Text, "press?RcR?for?insert?coin", 3, 8);
    PrintAt(Text, "press?RpR?for?pull", 3, 9);
    PrintAt(Text, "press?RvR?for?view?combinations", 3, 10);
    PrintAt(Text, "press?Rf1R??to?start", 3, 13);
    PrintAt(Text, "best?score?1250?coins", 3, 17);
    PrintAt(Text, "0123456789?-+=@|\\\xB0", 3, 21);
    RgbImage Screen = BlankScreen(320, 200);
    PutText(Screen, Font, Text, false);
    return Screen;
}

RgbImage TitleScreen(const RgbImage& Logo, const RgbImage& Thunder, int ThunderCell) {
    RgbImage Screen = BlankScreen(320, 200);
    PutCell(Screen, Logo, 0, 300, 110, 10, 45, false);
    for (int Place = 0; Place < 30; ++Place)
        PutCell(Screen, Thunder, ThunderCell, 64, 48, (Place % 5) * 64, (Place / 5) * 48, true);
    return Screen;
}

}  // namespace gamedata
