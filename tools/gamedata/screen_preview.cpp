// Draws the game's screens the way the game puts them together, for the contact sheet, from
// the game's own layout, markers and pay-table rows.
#include "screen_preview.h"

#include <string>
#include <vector>

#include "character_cells.h"
#include "engine/text_utils.h"
#include "game/data_files.h"
#include "game/intro_page.h"
#include "game/machine_start.h"
#include "game/pay_line_markers.h"
#include "game/pay_values.h"
#include "game/screen_geometry.h"
#include "game/title_layout.h"

namespace gamedata {

namespace {

// Pixels of exactly this colour are skipped by PutCell when Keyed is set; unkeyed draws copy them
// like any other colour.
const Rgb Magenta{255, 0, 255};

// The play area, black.
RgbImage BlankScreen() {
    return RgbImage{PlayAreaWidth, PlayAreaHeight,
                    std::vector<Rgb>(static_cast<size_t>(PlayAreaWidth) * PlayAreaHeight)};
}

// One cell of a bank, cut as its row says, onto the screen; with Keyed, magenta pixels are left out.
void PutCell(RgbImage& Screen, const RgbImage& Bank, const TBankRow& Row, int Cell, int X, int Y, bool Keyed) {
    // Cells of a bank sit side by side in one strip, so cell Cell is read from X = Cell * CellW
    // onward; for example, cell 3 of a 16-wide bank reads columns 48 to 63.
    for (int PY = 0; PY < Row.CellH; ++PY)
        for (int PX = 0; PX < Row.CellW; ++PX) {
            const Rgb C = Bank.At(Cell * Row.CellW + PX, PY);
            if (!(Keyed && C == Magenta)) Screen.Set(X + PX, Y + PY, C);
        }
}

void PutText(RgbImage& Screen, const RgbImage& Font, const std::string& Text, bool Keyed) {
    for (size_t I = 0; I < Text.size(); ++I) {
        const int Cell = CellOf(Text[I]);
        if (Cell >= 0)
            PutCell(Screen, Font, Banks::Font, Cell, static_cast<int>(I % TextScreenColumns) * Banks::Font.CellW,
                    static_cast<int>(I / TextScreenColumns) * Banks::Font.CellH, Keyed);
    }
}

}  // namespace

// The text is composed first, but the reels are drawn before it and the text is then drawn keyed
// over them, so the reels show only where the font cells hold magenta.
RgbImage MachineScreen(const RgbImage& Font, const RgbImage& Fruits, bool LeverPulled) {
    std::string Text = MachineLayout;
    // The coin count is padded to four characters with "?".
    PrintAt(Text, PadNumber(StartingCoins, 4, "?"), CoinCountColumn, CoinCountRow);
    // The five lines' markers, as a coin per line puts them up.
    for (int Line = 1; Line <= 5; ++Line)
        for (const TPrint& P : LineMarkers[static_cast<size_t>(Line)])
            if (*P.S) PrintAt(Text, P.S, P.Column, P.Row);
    // A pulled lever is printed one row lower, and both message rows are replaced.
    if (LeverPulled) {
        PrintAt(Text, LeverMiddlePulled, LeverColumn, LeverRow + 1);
        PrintAt(Text, SpinningMessage, MessageColumn, MessageRow);
        PrintAt(Text, NoMessage, MessageColumn, SecondMessageRow);
    }

    RgbImage Screen = BlankScreen();
    // Each string gives a reel's four symbols from top to bottom, turned into fruit cells by
    // CellOf.
    const char* const Reels[3] = {LeverPulled ? "6 04" : "2573", LeverPulled ? "1735" : "4 16",
                                  LeverPulled ? "3260" : "0753"};
    const int Shift = LeverPulled ? 20 : 0;  // a spinning reel stands between two symbols
    for (int Reel = 0; Reel < 3; ++Reel)
        for (int I = 0; I < 4; ++I)
            PutCell(Screen, Fruits, Banks::Fruits, CellOf(Reels[Reel][I]), 24 + Banks::Fruits.CellW * Reel,
                    -16 + Shift + Banks::Fruits.CellH * I, false);
    PutText(Screen, Font, Text, true);
    return Screen;
}

RgbImage PayTableScreen(const RgbImage& Font) {
    std::string Text = BlankTextScreen;
    // Each pay-table row is printed from column 5 on its own row.
    for (const TPayRow& R : PayTableRows) PrintAt(Text, PayRowText(R), 5, R.Row);
    RgbImage Screen = BlankScreen();
    PutText(Screen, Font, Text, false);
    return Screen;
}

RgbImage KeyHelpScreen(const RgbImage& Font) {
    std::string Text = BlankTextScreen;
    PrintAt(Text, "brimtaloon", 15, 1);
    for (const TPrint& P : KeyHelp) PrintAt(Text, P.S, P.Column, P.Row);
    // A sample best score of 1250 is shown in the best-score place.
    PrintAt(Text, BestScoreLine(1250), BestScoreColumn, BestScoreRow);
    // A row of glyph samples at column 3 of row 21.
    PrintAt(Text, "0123456789?-+=@|\\\xB0", 3, 21);
    RgbImage Screen = BlankScreen();
    PutText(Screen, Font, Text, false);
    return Screen;
}

RgbImage TitleScreen(const RgbImage& Logo, const RgbImage& Thunder, int ThunderCell) {
    RgbImage Screen = BlankScreen();
    // The logo is drawn unkeyed first, then each lightning place is drawn keyed over it, and place
    // numbers run across LightningColumns before moving down a row.
    PutCell(Screen, Logo, Banks::Logo, 0, LogoX, LogoY, false);
    for (int Place = 0; Place < LightningPlaces; ++Place)
        PutCell(Screen, Thunder, Banks::Thunder, ThunderCell, (Place % LightningColumns) * Banks::Thunder.CellW,
                (Place / LightningColumns) * Banks::Thunder.CellH, true);
    return Screen;
}

}  // namespace gamedata
