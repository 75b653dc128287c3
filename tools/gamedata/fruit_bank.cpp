// The 40 x 40 reel symbols, drawn from their half-size text art onto the reel's face.
#include "fruit_bank.h"

#include <array>
#include <optional>

#include "character_cells.h"
#include "data_error.h"
#include "text_art.h"

namespace gamedata {

namespace {

// Each art pixel becomes a 2 x 2 block, so the 20-pixel face fills the 40-pixel cell.
constexpr int ArtScale = 2;
constexpr int FaceSize = SymbolSize / ArtScale;  // 20 art pixels
constexpr int EdgeWidth = 2;                     // shaded edge on each side of the face
// With a 20-pixel face and a two-column edge on each side, the art is 16 columns wide and 20 rows
// tall, and it is pasted over columns 2 to 17.
constexpr int ArtWidth = FaceSize - 2 * EdgeWidth;

}  // namespace

Image MakeFruitBank(const std::string& ArtPath, const Palette& Colours) {
    const ArtFile File = ReadArtFile(ArtPath, {"symbol"});
    Legend Chars(Colours);
    // One slot per cell, empty until its symbol is drawn: an empty slot at the end marks a missing
    // symbol, and a filled one met again marks a duplicate.
    std::array<std::optional<Image>, SymbolCount> Faces;
    const int DarkEdge = Colours.IndexOfName("darkgrey", ArtPath + ": ");
    const int LightEdge = Colours.IndexOfName("grey", ArtPath + ": ");

    for (const ArtEntry& Entry : File.Entries) {
        const std::string Where = File.Where(Entry);
        if (Entry.Words[0] == "legend") {
            Chars.Apply(File, Entry, Colours);
            continue;
        }
        if (Entry.Words[0] != "symbol" || Entry.Words.size() != 3)
            Fail(Where + "expected 'symbol CHARACTER NAME' or 'legend CHAR COLOURNAME'");
        const std::string Symbol = Entry.Words[1] == "{space}" ? " " : Entry.Words[1];
        // Only one-character names have a cell, found by their place in FontMap: "{space}" gives
        // cell 0 and "3" gives cell 4, and a cell at or past SymbolCount is rejected next.
        const int Cell = Symbol.size() == 1 ? CellOf(Symbol[0]) : -1;
        if (Cell < 0 || Cell >= SymbolCount) Fail(Where + "'" + Entry.Words[1] + "' is not a reel symbol");
        if (Faces[Cell]) Fail(Where + "the symbol '" + Entry.Words[1] + "' is drawn twice");
        const Image Art = ImageFromRows(Entry.Rows, ArtWidth, FaceSize, Where,
                                        [&](char C, int, int) { return Chars.Index(C, Where); });
        // Every art pixel must map to one of the sixteen colours, so a character that stands for
        // the see-through key fails the entry.
        for (int Index : Art.Pixels)
            if (Index == Palette::SeeThrough) Fail(Where + "a reel symbol is drawn opaque: no see-through pixels");
        Image Face(FaceSize, FaceSize);
        // Columns 0 and 19 are dark and 1 and 18 light; the art pasted next covers columns 2 to 17
        // and, with Skip left at -1, copies every pixel.
        FillRect(Face, 0, 0, 1, FaceSize, DarkEdge);
        FillRect(Face, 1, 0, 1, FaceSize, LightEdge);
        FillRect(Face, FaceSize - 2, 0, 1, FaceSize, LightEdge);
        FillRect(Face, FaceSize - 1, 0, 1, FaceSize, DarkEdge);
        Paste(Face, Art, EdgeWidth, 0);
        Faces[Cell] = Scaled(Face, ArtScale);
    }

    // Cells sit side by side, so the symbol of cell C starts at x = C * SymbolSize; any slot still
    // empty fails, named by its FontMap character.
    Image Bank(SymbolSize * SymbolCount, SymbolSize);
    for (int Cell = 0; Cell < SymbolCount; ++Cell) {
        if (!Faces[Cell])
            Fail(ArtPath + ": the reel symbol '" + FontMap.substr(static_cast<size_t>(Cell), 1) + "' is not drawn");
        Paste(Bank, *Faces[Cell], Cell * SymbolSize, 0);
    }
    return Bank;
}

}  // namespace gamedata
