// The contact sheet: every bank as read back from the program folder, and the screens they make.
#include "contact_sheet.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "bank_file.h"
#include "character_cells.h"
#include "data_error.h"
#include "engine/sound_slots.h"
#include "game/screen_geometry.h"
#include "game_data.h"
#include "png_file.h"
#include "screen_preview.h"

namespace gamedata {

namespace {

const Rgb SheetBackground{40, 40, 48};
const Rgb Magenta{255, 0, 255};

// Copies Source onto the sheet, each pixel Scale × Scale; see-through magenta shows as a
// checkerboard so that it can be told from a colour.
void Put(RgbImage& Sheet, const RgbImage& Source, int X, int Y, int Scale) {
    // Scales by nearest neighbour: each sheet pixel takes the source pixel at SX / Scale, SY /
    // Scale. Sheet.Set drops anything outside the sheet.
    for (int SY = 0; SY < Source.Height * Scale; ++SY)
        for (int SX = 0; SX < Source.Width * Scale; ++SX) {
            Rgb C = Source.At(SX / Scale, SY / Scale);
            // The checker squares are 4 sheet pixels across. Example: SX 5, SY 0 gives (1 + 0) % 2
            // = 1, the darker grey.
            if (C == Magenta) C = ((SX / 4 + SY / 4) % 2) ? Rgb{90, 90, 100} : Rgb{130, 130, 140};
            Sheet.Set(X + SX, Y + SY, C);
        }
}

RgbImage Part(const RgbImage& Source, int X, int Y, int W, int H) {
    // Pixels of the part that lie past the source's right or bottom edge keep the default Rgb the
    // vector was filled with.
    RgbImage Result{W, H, std::vector<Rgb>(static_cast<size_t>(W) * H)};
    for (int PY = 0; PY < H; ++PY)
        for (int PX = 0; PX < W; ++PX)
            if (X + PX < Source.Width && Y + PY < Source.Height) Result.Set(PX, PY, Source.At(X + PX, Y + PY));
    return Result;
}

// A caption in the game's own font at twice its size, lower-case text and digits, on the
// sheet's background.
void Caption(RgbImage& Sheet, const RgbImage& Font, const std::string& Text, int X, int Y) {
    const int CellW = Banks::Font.CellW, CellH = Banks::Font.CellH;
    // Panel is the top-left colour of the '?' cell. Every pixel of that colour is swapped for the
    // sheet background so the captions have no panel behind them.
    const Rgb Panel = Font.At(CellOf('?') * CellW, 0);
    for (size_t I = 0; I < Text.size(); ++I) {
        // A space is drawn as the plain '?' cell, which gives a blank gap. A character without a
        // cell is skipped but still uses up its slot in the line.
        const int Cell = CellOf(Text[I] == ' ' ? '?' : Text[I]);
        if (Cell < 0) continue;
        for (int GY = 0; GY < CellH * 2; ++GY)
            for (int GX = 0; GX < CellW * 2; ++GX) {
                const Rgb C = Font.At(Cell * CellW + GX / 2, GY / 2);
                Sheet.Set(X + static_cast<int>(I) * CellW * 2 + GX, Y + GY, C == Panel ? SheetBackground : C);
            }
    }
}

// Every cell of a bank, cut as its row says, in rows of PerRow, each scaled, with a gap between them.
int PutCells(RgbImage& Sheet, const RgbImage& Bank, const TBankRow& Cells, int PerRow, int X, int Y, int Scale) {
    // The bank's cells lie side by side in one row, so cell N starts at N × CellW. The return
    // value is the Y just below the last row and its gap.
    const int Gap = 4, CellW = Cells.CellW, CellH = Cells.CellH;
    for (int Cell = 0; Cell < Cells.Cells; ++Cell) {
        const int Col = Cell % PerRow, Row = Cell / PerRow;
        Put(Sheet, Part(Bank, Cell * CellW, 0, CellW, CellH), X + Col * (CellW * Scale + Gap),
            Y + Row * (CellH * Scale + Gap), Scale);
    }
    // Rounds up. Example: 81 cells at 27 per row gives 3 rows.
    const int Rows = (Cells.Cells + PerRow - 1) / PerRow;
    return Y + Rows * (CellH * Scale + Gap);
}

// The icon.bmp that the maker wrote: 8 bits a pixel, rows bottom first.
RgbImage ReadIconBmp(const std::string& Path) {
    std::ifstream In(Path, std::ios::binary);
    const std::vector<uint8_t> B((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    auto Word = [&](size_t At) {
        return static_cast<uint32_t>(B.at(At) | B.at(At + 1) << 8 | B.at(At + 2) << 16 | B.at(At + 3) << 24);
    };
    // Standard BMP offsets: pixel data offset at 10, width at 18, height at 22, colours used at
    // 46. The palette starts at 54.
    const int W = static_cast<int>(Word(18)), H = static_cast<int>(Word(22));
    const uint32_t Offset = Word(10), Colours = Word(46);
    if (W <= 0 || H <= 0 || B.size() < Offset + static_cast<size_t>(W * H)) Fail(Path + ": not an icon of the maker's");
    RgbImage Icon{W, H, std::vector<Rgb>(static_cast<size_t>(W) * H)};
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X) {
            // Rows are stored bottom first, each padded to a multiple of 4 bytes. Example: width
            // 30 reads 32 bytes per row.
            const uint8_t Index = B[Offset + static_cast<size_t>((H - 1 - Y) * ((W + 3) & ~3) + X)];
            if (Index >= Colours) Fail(Path + ": a colour outside the icon's palette");
            // Palette entries are stored blue, green, red and a reserved byte, which is why the
            // bytes are taken in reverse.
            const size_t P = 54 + 4u * Index;
            Icon.Set(X, Y, {B[P + 2], B[P + 1], B[P]});
        }
    return Icon;
}

// The loudness of a sound along its length, as a band around its centre line.
void PlotSound(RgbImage& Sheet, const std::string& Path, int X, int Y, int W, int H) {
    // Every byte after the first 44 is treated as one 8-bit sample.
    std::ifstream In(Path, std::ios::binary);
    const std::vector<uint8_t> B((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    if (B.size() <= 44) Fail(Path + ": the sound is empty");
    const size_t Count = B.size() - 44;
    const double Seconds = static_cast<double>(Count) / SoundSampleRate;
    // Example: 1.4 s of sound gives 1.4 × 960 / 2.8 + 1 = 481 columns of a 960-wide plot. Anything
    // longer than 2.8 s is capped at W.
    const int Width = std::min(W, static_cast<int>(Seconds * W / 2.8) + 1);  // 2.8 s across the whole plot
    for (int PX = 0; PX < W; ++PX) Sheet.Set(X + PX, Y + H / 2, {70, 70, 80});
    for (int PX = 0; PX < Width; ++PX) {
        // Each column covers its share of the samples. The max keeps at least one sample per
        // column when there are fewer samples than columns.
        const size_t From = Count * static_cast<size_t>(PX) / static_cast<size_t>(Width);
        const size_t To = std::max(From + 1, Count * static_cast<size_t>(PX + 1) / static_cast<size_t>(Width));
        int Low = 255, High = 0;
        for (size_t I = From; I < To && I < Count; ++I) {
            Low = std::min<int>(Low, B[44 + I]);
            High = std::max<int>(High, B[44 + I]);
        }
        // Sample 0 plots at the bottom row and 255 at the top. The band runs between the column's
        // lowest and highest sample.
        for (int V = Low; V <= High; ++V) Sheet.Set(X + PX, Y + H - 1 - V * (H - 1) / 255, {255, 219, 0});
    }
}

}  // namespace

void MakeContactSheet(const std::string& ProgramDir, const std::string& SheetPath) {
    namespace fs = std::filesystem;
    const fs::path DataDir = fs::path(ProgramDir) / "gamedata";
    // All five banks are read back from the gamedata folder, so the sheet shows what the game will
    // load.
    const RgbImage Font = ReadBank((DataDir / Banks::Font.File).string()).Picture;
    const RgbImage Fruits = ReadBank((DataDir / Banks::Fruits.File).string()).Picture;
    const RgbImage Logo = ReadBank((DataDir / Banks::Logo.File).string()).Picture;
    const RgbImage Thunder = ReadBank((DataDir / Banks::Thunder.File).string()).Picture;
    const RgbImage Cabinet = ReadBank((DataDir / Banks::Cabinet.File).string()).Picture;

    // The sheet starts taller than it can need and is cut to the height used at the end.
    RgbImage Sheet{1400, 4000, std::vector<Rgb>(1400 * 4000, SheetBackground)};
    // The screens at twice their size, two side by side.
    const int Scale = 2, Gap = 24;
    // RightX puts the second screen one scaled play-area width plus a gap to the right of the
    // first. Below is the step down to the next pair.
    const int RightX = 16 + PlayAreaWidth * Scale + Gap, Below = PlayAreaHeight * Scale + Gap;
    int Y = 16;
    Caption(Sheet, Font, "the machine at rest and pulled", 16, Y);
    Y += 24;
    Put(Sheet, MachineScreen(Font, Fruits, false), 16, Y, Scale);
    Put(Sheet, MachineScreen(Font, Fruits, true), RightX, Y, Scale);
    Y += Below;
    Caption(Sheet, Font, "the pay table and the key help", 16, Y);
    Y += 24;
    Put(Sheet, PayTableScreen(Font), 16, Y, Scale);
    Put(Sheet, KeyHelpScreen(Font), RightX, Y, Scale);
    Y += Below;
    Caption(Sheet, Font, "font", 16, Y);
    // PutCells returns the Y below its grid, so each section starts where the last ended.
    Y = PutCells(Sheet, Font, Banks::Font, 27, 16, Y + 24, 5) + 16;
    Caption(Sheet, Font, "reel symbols", 16, Y);
    Y = PutCells(Sheet, Fruits, Banks::Fruits, 9, 16, Y + 24, 3) + 16;

    Caption(Sheet, Font, "the logo as the lightning strikes it and after", 16, Y);
    Y += 24;
    Put(Sheet, TitleScreen(Logo, Thunder, 3), 16, Y, Scale);
    Put(Sheet, TitleScreen(Logo, Thunder, 6), RightX, Y, Scale);
    Y += Below;
    Put(Sheet, TitleScreen(Logo, Thunder, 8), 16, Y, Scale);
    Put(Sheet, TitleScreen(Logo, Thunder, 0), RightX, Y, Scale);
    Y += Below;
    Caption(Sheet, Font, "lightning cells", 16, Y);
    Y = PutCells(Sheet, Thunder, Banks::Thunder, 5, 16, Y + 24, 3) + 16;

    Caption(Sheet, Font, "full screen with the cabinet round the machine", 16, Y);
    Y += 24;
    RgbImage FullScreen = Cabinet;
    const RgbImage Machine = MachineScreen(Font, Fruits, false);
    // The machine screen is laid on the cabinet at the play area's place, as the full screen shows
    // them together.
    for (int PY = 0; PY < Machine.Height; ++PY)
        for (int PX = 0; PX < Machine.Width; ++PX) FullScreen.Set(PlayAreaX + PX, PlayAreaY + PY, Machine.At(PX, PY));
    Put(Sheet, FullScreen, 16, Y, Scale);
    Y += FullScreenHeight * Scale + Gap;

    Caption(Sheet, Font, "icons and sounds", 16, Y);
    Y += 24;
    Put(Sheet, ReadIconBmp((fs::path(ProgramDir) / "icon.bmp").string()), 16, Y, 4);
    int SoundY = Y;
    for (const TSoundSlot& Slot : SoundSlots) {
        const char* Name = Slot.File;
        // Each sound is captioned with its file name up to the first dot.
        Caption(Sheet, Font, std::string(Name).substr(0, std::string(Name).find('.')), 180, SoundY + 12);
        PlotSound(Sheet, (DataDir / Name).string(), 420, SoundY, 960, 40);
        // Each sound takes a 40-pixel plot plus an 8-pixel gap.
        SoundY += 48;
    }
    Y = SoundY + 16;

    // Pixels are stored row by row from the top, so shrinking the vector drops only the unused
    // rows at the bottom.
    Sheet.Height = Y;
    Sheet.Pixels.resize(static_cast<size_t>(Sheet.Width) * Sheet.Height);
    WritePng(SheetPath, Sheet);
}

}  // namespace gamedata
