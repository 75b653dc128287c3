// The lightning's ten 64 x 48 cells: bolts that tile into a whole sky of flicker and sparks.
#include "thunder_bank.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "data_error.h"
#include "text_art.h"

namespace gamedata {

namespace {

// Core and Glow are palette indices. Reach, Gaps and the other limits are checked by
// MakeThunderBank.
struct FrameStyle {
    uint32_t Seed = 1;
    int Core = 0, Glow = 0;
    int Reach = 100;  // how far down the bolt has come, in percent
    int Width = 1;    // core width in pixels
    int Branches = 0, Sparks = 0;
    int Gaps = 0;  // percent of the bolt's pieces already gone dark
};

// A small generator of its own, so that the same seed always gives the same bolt.
class Dice {
public:
    // The +1 makes seed 0 start at state 1, because a xorshift state of 0 would stay 0 forever.
    explicit Dice(uint32_t Seed) : State(Seed * 2654435761u + 1) {}
    int Roll(int Low, int High) {  // Low to High, both included
        State ^= State << 13;
        State ^= State >> 17;
        State ^= State << 5;
        // The result is State modulo the range's size, so Roll(4, 8) gives 4 plus State % 5.
        return Low + static_cast<int>(State % static_cast<uint32_t>(High - Low + 1));
    }

private:
    uint32_t State;
};

struct Point {
    int X, Y;
};

// Sets a pixel of the cell as if the cell were repeated on every side.
void SetWrapped(Image& Cell, int X, int Y, int Index) {
    // The double modulo wraps negatives too: X = -1 gives ((-1 % 64) + 64) % 64 = 63.
    Cell.Set(((X % ThunderCellW) + ThunderCellW) % ThunderCellW, ((Y % ThunderCellH) + ThunderCellH) % ThunderCellH,
             Index);
}

void Stroke(Image& Cell, Point A, Point B, int Radius, int Index) {
    // Steps follows the longer axis, so the line has no holes. Each step stamps a diamond of the
    // given Manhattan radius, and radius 0 is one pixel. When A equals B, Steps is 0 and one stamp
    // is made.
    const int Steps = std::max(std::abs(B.X - A.X), std::abs(B.Y - A.Y));
    for (int I = 0; I <= Steps; ++I) {
        const int X = A.X + (Steps ? (B.X - A.X) * I / Steps : 0);
        const int Y = A.Y + (Steps ? (B.Y - A.Y) * I / Steps : 0);
        for (int DY = -Radius; DY <= Radius; ++DY)
            for (int DX = -Radius; DX <= Radius; ++DX)
                if (std::abs(DX) + std::abs(DY) <= Radius) SetWrapped(Cell, X + DX, Y + DY, Index);
    }
}

// A zigzag from the top edge to the bottom edge that ends where it began across.
std::vector<Point> BoltPath(Dice& Roll) {
    std::vector<Point> Path;
    // Drift is a random walk of X offsets, one for each point, and Y advances 4 to 8 a point,
    // capped at the bottom edge.
    const int StartX = Roll.Roll(8, 56);
    int Y = 0, Drift = 0;
    while (Y < ThunderCellH) {
        Path.push_back({Drift, Y});
        Y = std::min(ThunderCellH, Y + Roll.Roll(4, 8));
        Drift += Roll.Roll(-7, 7);
    }
    Path.push_back({Drift, ThunderCellH});
    // Subtracting Drift * Y / H brings the bottom point back to StartX while the top stays at
    // StartX, so the bolt joins its copy below. For example, with a final drift of 10, a point at
    // Y 24 with drift 6 gets X = StartX + 1.
    for (Point& P : Path) P.X = StartX + P.X - Drift * P.Y / ThunderCellH;
    return Path;
}

void DrawFrame(Image& Cell, const FrameStyle& Style) {
    // Every Roll call below draws from this one sequence, so reordering any call changes every
    // bolt a seed gives.
    Dice Roll(Style.Seed);
    const std::vector<Point> Path = BoltPath(Roll);
    struct Piece {
        Point A, B;
        int Radius;
    };
    std::vector<Piece> Pieces;
    // Only pieces that start above ReachY are kept; for example, Reach 50 of a 48-high cell keeps
    // pieces starting above Y 24.
    const int ReachY = ThunderCellH * Style.Reach / 100;
    for (size_t I = 0; I + 1 < Path.size(); ++I)
        if (Path[I].Y < ReachY) Pieces.push_back({Path[I], Path[I + 1], Style.Width - 1});
    for (int B = 0; B < Style.Branches; ++B) {
        // Each branch starts at a path point other than the first and last, then takes 2 to 4
        // steps sideways by 3 to 7 and down by 2 to 6.
        Point At = Path[static_cast<size_t>(Roll.Roll(1, static_cast<int>(Path.size()) - 2))];
        const int Side = Roll.Roll(0, 1) ? 1 : -1;
        for (int Step = Roll.Roll(2, 4); Step > 0; --Step) {
            const Point Next{At.X + Side * Roll.Roll(3, 7), At.Y + Roll.Roll(2, 6)};
            Pieces.push_back({At, Next, 0});
            At = Next;
        }
    }
    std::vector<bool> Lit(Pieces.size());
    // A piece stays dark when its roll falls below Gaps, so Gaps 0 lights every piece and 100
    // none.
    for (size_t I = 0; I < Pieces.size(); ++I) Lit[I] = Roll.Roll(0, 99) >= Style.Gaps;
    // Every glow is drawn before any core, so no core is painted over by a neighbouring piece's
    // glow.
    for (size_t I = 0; I < Pieces.size(); ++I)
        if (Lit[I]) Stroke(Cell, Pieces[I].A, Pieces[I].B, Pieces[I].Radius + 1, Style.Glow);
    for (size_t I = 0; I < Pieces.size(); ++I)
        if (Lit[I]) Stroke(Cell, Pieces[I].A, Pieces[I].B, Pieces[I].Radius, Style.Core);
    for (int S = 0; S < Style.Sparks; ++S) {
        const Point& Near = Path[static_cast<size_t>(Roll.Roll(0, static_cast<int>(Path.size()) - 1))];
        const int X = Near.X + Roll.Roll(-14, 14), Y = Near.Y + Roll.Roll(-4, 4);
        // One roll in three adds a glow cross around the spark's core pixel.
        if (Roll.Roll(0, 2) == 0) {
            SetWrapped(Cell, X - 1, Y, Style.Glow);
            SetWrapped(Cell, X + 1, Y, Style.Glow);
            SetWrapped(Cell, X, Y - 1, Style.Glow);
            SetWrapped(Cell, X, Y + 1, Style.Glow);
        }
        SetWrapped(Cell, X, Y, Style.Core);
    }
}

}  // namespace

Image MakeThunderBank(const std::string& ArtPath, const Palette& Colours) {
    const ArtFile File = ReadArtFile(ArtPath, {});
    std::array<bool, ThunderCells> Drawn{};
    // The bank starts fully see-through. Only cells 1 to Cells-2 are drawn, so the first and last
    // cells stay empty.
    Image Bank(ThunderCellW * ThunderCells, ThunderCellH, Palette::SeeThrough);
    for (const ArtEntry& Entry : File.Entries) {
        const std::string Where = File.Where(Entry);
        const auto& W = Entry.Words;
        // Every entry must be a frame line of exactly nine values.
        if (W[0] != "frame" || W.size() != 10)
            Fail(Where + "expected 'frame CELL SEED CORE GLOW REACH WIDTH BRANCHES SPARKS GAPS'");
        auto Number = [&](size_t I, long Low, long High) {
            const long Value = ParseNumber(W[I], Where);
            if (Value < Low || Value > High)
                Fail(Where + "'" + W[I] + "' is outside " + std::to_string(Low) + " to " + std::to_string(High));
            return static_cast<int>(Value);
        };
        const int CellNo = Number(1, 1, ThunderCells - 2);
        // Drawn catches a cell given twice here, and the loop after the entries catches a cell
        // never given.
        if (Drawn[CellNo]) Fail(Where + "cell " + W[1] + " is drawn twice");
        Drawn[CellNo] = true;
        FrameStyle Style;
        // Seeds may run up to 2^30, inclusive.
        Style.Seed = static_cast<uint32_t>(Number(2, 0, 1 << 30));
        Style.Core = Colours.IndexOfName(W[3], Where);
        Style.Glow = Colours.IndexOfName(W[4], Where);
        Style.Reach = Number(5, 1, 100);
        Style.Width = Number(6, 1, 3);
        Style.Branches = Number(7, 0, 8);
        Style.Sparks = Number(8, 0, 100);
        Style.Gaps = Number(9, 0, 100);
        Image Cell(ThunderCellW, ThunderCellH, Palette::SeeThrough);
        DrawFrame(Cell, Style);
        Paste(Bank, Cell, CellNo * ThunderCellW, 0);
    }
    for (int CellNo = 1; CellNo <= ThunderCells - 2; ++CellNo)
        if (!Drawn[CellNo]) Fail(ArtPath + ": cell " + std::to_string(CellNo) + " of the lightning is not drawn");
    return Bank;
}

}  // namespace gamedata
