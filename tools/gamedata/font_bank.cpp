// The 8 x 8 glyph bank of the text screens, drawn from its text art.
#include "font_bank.h"

#include <array>
#include <optional>

#include "character_cells.h"
#include "data_error.h"
#include "text_art.h"

namespace gamedata {

namespace {

// "{space}" and "{degree}" stand for those two characters in a list of cells.
std::string CellChars(const std::string& Word) {
    std::string Result;
    // Turns the two brace names into their characters and copies every other character as it is.
    // Example: "ab{space}" becomes "ab ".
    for (size_t I = 0; I < Word.size();) {
        if (Word.compare(I, 7, "{space}") == 0) {
            Result += ' ';
            I += 7;
            continue;
        }
        if (Word.compare(I, 8, "{degree}") == 0) {
            Result += '\xB0';
            I += 8;
            continue;
        }
        Result += Word[I++];
    }
    return Result;
}

// Names a cell in error messages, so that space and the degree sign read clearly.
std::string CellName(char C) {
    if (C == ' ') return "space";
    if (C == '\xB0') return "degree";
    return std::string("'") + C + "'";
}

}  // namespace

Image MakeFontBank(const std::string& ArtPath, const Palette& Colours) {
    const ArtFile File = ReadArtFile(ArtPath, {"glyphs"});
    Legend Chars(Colours);
    // Set by an 'ink' line. After that, '#' in glyph art takes the colour listed for its row
    // within the glyph; before it, '#' goes through the legend like any other character.
    std::optional<std::array<int, GlyphSize>> Ink;
    // One slot for each font cell, empty until some glyphs line draws that cell.
    std::array<std::optional<Image>, 81> Cells;

    for (const ArtEntry& Entry : File.Entries) {
        const std::string Where = File.Where(Entry);
        const std::string& Kind = Entry.Words[0];
        if (Kind == "legend") {
            Chars.Apply(File, Entry, Colours);
        } else if (Kind == "ink") {
            if (Entry.Words.size() != GlyphSize + 1) Fail(Where + "'ink' names one colour for each of the 8 rows");
            Ink.emplace();
            for (int Row = 0; Row < GlyphSize; ++Row) (*Ink)[Row] = Colours.IndexOfName(Entry.Words[Row + 1], Where);
        } else if (Kind == "glyphs") {
            if (Entry.Words.size() != 3) Fail(Where + "expected 'glyphs COLUMNS CHARACTERS'");
            const long Columns = ParseNumber(Entry.Words[1], Where);
            const std::string Drawn = CellChars(Entry.Words[2]);
            // Example: 10 characters at 5 columns make 2 rows, so the art must be 40 × 16 pixels
            // with 8-pixel glyphs.
            if (Columns < 1 || Drawn.size() % static_cast<size_t>(Columns) != 0)
                Fail(Where + "the characters do not fill whole rows of " + Entry.Words[1] + " cells");
            const int W = static_cast<int>(Columns) * GlyphSize;
            const int H = static_cast<int>(Drawn.size() / static_cast<size_t>(Columns)) * GlyphSize;
            const Image Picture = ImageFromRows(Entry.Rows, W, H, Where, [&](char C, int, int Y) {
                // Y counts rows of the whole picture, so Y % GlyphSize gives the row within the
                // glyph.
                if (C == '#' && Ink) return (*Ink)[Y % GlyphSize];
                return Chars.Index(C, Where);
            });
            for (size_t I = 0; I < Drawn.size(); ++I) {
                const int Cell = CellOf(Drawn[I]);
                if (Cell < 0) Fail(Where + CellName(Drawn[I]) + " has no cell in the font");
                const int Col = static_cast<int>(I % static_cast<size_t>(Columns));
                const int Row = static_cast<int>(I / static_cast<size_t>(Columns));
                const Image Glyph = Crop(Picture, Col * GlyphSize, Row * GlyphSize, GlyphSize, GlyphSize);
                // A character may be drawn more than once, but only with identical pixels.
                if (Cells[Cell] && Cells[Cell]->Pixels != Glyph.Pixels)
                    Fail(Where + CellName(Drawn[I]) + " is drawn differently here than before");
                Cells[Cell] = Glyph;
            }
        } else {
            Fail(Where + "unknown directive '" + Kind + "'");
        }
    }

    // The bank is one row of cells in FontMap order, and every cell must have been drawn.
    Image Bank(GlyphSize * static_cast<int>(FontMap.size()), GlyphSize);
    for (size_t Cell = 0; Cell < FontMap.size(); ++Cell) {
        if (!Cells[Cell]) Fail(ArtPath + ": " + CellName(FontMap[Cell]) + " is not drawn");
        Paste(Bank, *Cells[Cell], static_cast<int>(Cell) * GlyphSize, 0);
    }
    // The first cell, the space, must be all see-through.
    for (int Index : Cells[0]->Pixels)
        if (Index != Palette::SeeThrough) Fail(ArtPath + ": the space cell must be all see-through");
    // Letter and Caption read the '?' cell's top-left pixel as the panel colour, so the whole cell
    // must share that one colour and it cannot be see-through.
    const Image& Empty = *Cells[CellOf('?')];
    for (int Index : Empty.Pixels)
        if (Index != Empty.Pixels[0] || Index == Palette::SeeThrough)
            Fail(ArtPath + ": the '?' cell must be one plain colour");
    return Bank;
}

}  // namespace gamedata
