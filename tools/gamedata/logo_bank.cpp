// The maker's 300 x 110 logo: the name in large leaning letters, drawn from its text art.
#include "logo_bank.h"

#include <utility>
#include <vector>

#include "data_error.h"
#include "text_art.h"

namespace gamedata {

namespace {

// Scale, lean and colours default to 1, 1, 0 and palette index 0 until the file sets them; Bands
// holds one colour per word row, Bars the stripes above and below, and Stars their centres in logo
// pixels.
struct LogoStyle {
    int ScaleX = 1, ScaleY = 1, Lean = 0;
    int Background = 0, Outline = 0, Shadow = 0;
    std::vector<int> Bands, Bars;
    std::vector<std::pair<int, int>> Stars;
    std::vector<std::string> Word;
};

// Single-value directives overwrite earlier ones, while 'bands' and 'bars' lines append, so
// several lines build one list; the word must appear, with as many band colours as it has rows.
LogoStyle ReadStyle(const std::string& ArtPath, const Palette& Colours) {
    const ArtFile File = ReadArtFile(ArtPath, {"word"});
    LogoStyle Style;
    bool HaveWord = false;
    for (const ArtEntry& Entry : File.Entries) {
        const std::string Where = File.Where(Entry);
        const auto& W = Entry.Words;
        auto Colour = [&](size_t I) { return Colours.IndexOfName(W.at(I), Where); };
        // Count includes the directive's own word, so 'scale 2 3' needs 3.
        auto Need = [&](size_t Count) {
            if (W.size() != Count) Fail(Where + "'" + W[0] + "' takes " + std::to_string(Count - 1) + " values");
        };
        if (W[0] == "scale") {
            Need(3);
            Style.ScaleX = static_cast<int>(ParseNumber(W[1], Where));
            Style.ScaleY = static_cast<int>(ParseNumber(W[2], Where));
            if (Style.ScaleX < 1 || Style.ScaleY < 1) Fail(Where + "the scale must be 1 or more");
        } else if (W[0] == "lean") {
            Need(2);
            Style.Lean = static_cast<int>(ParseNumber(W[1], Where));
            if (Style.Lean < 0) Fail(Where + "the lean must not be negative");
        } else if (W[0] == "background") {
            Need(2);
            Style.Background = Colour(1);
        } else if (W[0] == "outline") {
            Need(2);
            Style.Outline = Colour(1);
        } else if (W[0] == "shadow") {
            Need(2);
            Style.Shadow = Colour(1);
        } else if (W[0] == "bands" || W[0] == "bars") {
            std::vector<int>& List = W[0] == "bands" ? Style.Bands : Style.Bars;
            for (size_t I = 1; I < W.size(); ++I) List.push_back(Colour(I));
        } else if (W[0] == "star") {
            Need(3);
            Style.Stars.emplace_back(ParseNumber(W[1], Where), ParseNumber(W[2], Where));
        } else if (W[0] == "word") {
            if (Entry.Rows.empty()) Fail(Where + "the word has no rows");
            Style.Word = Entry.Rows;
            HaveWord = true;
        } else {
            Fail(Where + "unknown directive '" + W[0] + "'");
        }
    }
    if (!HaveWord) Fail(ArtPath + ": the word is not drawn");
    if (Style.Bands.size() != Style.Word.size())
        Fail(ArtPath + ": 'bands' must name one colour for each of the " + std::to_string(Style.Word.size()) +
             " rows of the word");
    return Style;
}

}  // namespace

Image MakeLogoBank(const std::string& ArtPath, const Palette& Colours) {
    const LogoStyle Style = ReadStyle(ArtPath, Colours);
    const int Rows = static_cast<int>(Style.Word.size());
    // The width comes from Word[0], which ReadStyle guarantees exists, and every other row must
    // match its length.
    const int Columns = static_cast<int>(Style.Word[0].size());
    // Row Y moves right by (Rows - 1 - Y) / Lean columns, so the top row moves most: 7 rows with
    // lean 2 shift 3, 2, 2, 1, 1, 0, 0 from top to bottom, and LeanMost is 3.
    const int LeanMost = Style.Lean ? (Rows - 1) / Style.Lean : 0;

    // The letters at their own size, leaning, with room for the outline and the shadow.
    constexpr int Free = -1, Edge = -2;  // else the band of a letter pixel
    // Letters start one column and one row in, leaving room for the outline on the left and top;
    // the right and bottom get two more, for the outline and the shadow's extra step.
    const int ArtW = Columns + LeanMost + 3, ArtH = Rows + 3;
    std::vector<int> Art(static_cast<size_t>(ArtW) * ArtH, Free);
    auto At = [&](int X, int Y) -> int& { return Art[static_cast<size_t>(Y) * ArtW + X]; };
    for (int Y = 0; Y < Rows; ++Y) {
        if (static_cast<int>(Style.Word[Y].size()) != Columns)
            Fail(ArtPath + ": every row of the word must be " + std::to_string(Columns) + " characters long");
        const int Shift = Style.Lean ? (Rows - 1 - Y) / Style.Lean : 0;
        for (int X = 0; X < Columns; ++X) {
            const char C = Style.Word[Y][X];
            if (C != '#' && C != '.') Fail(ArtPath + ": the word is drawn with '#' and '.' only");
            if (C == '#') At(X + Shift + 1, Y + 1) = Y;  // the row's band
        }
    }
    // Only inner cells are tested, so the 3 x 3 neighbourhood stays inside Art; a free cell
    // touching any letter pixel, diagonals included, becomes outline, and because Edge is negative
    // the new outlines do not spread further.
    for (int Y = 1; Y < ArtH - 1; ++Y)
        for (int X = 1; X < ArtW - 1; ++X)
            if (At(X, Y) == Free)
                for (int DY = -1; DY <= 1; ++DY)
                    for (int DX = -1; DX <= 1; ++DX)
                        if (At(X + DX, Y + DY) >= 0) At(X, Y) = Edge;

    Image Logo(LogoWidth, LogoHeight, Style.Background);
    // Bars are 2 pixels tall, stacked down from y = 6 at the top and ending 6 pixels above the
    // bottom: on a 110-pixel-high logo, three bars fill rows 6 to 11 and 98 to 103.
    const int Bar = 2;
    const int BarsH = static_cast<int>(Style.Bars.size()) * Bar;
    for (size_t I = 0; I < Style.Bars.size(); ++I) {
        FillRect(Logo, 0, 6 + static_cast<int>(I) * Bar, LogoWidth, Bar, Style.Bars[I]);
        FillRect(Logo, 0, LogoHeight - 6 - BarsH + static_cast<int>(I) * Bar, LogoWidth, Bar, Style.Bars[I]);
    }
    // Integer centring leaves the bottom gap at least as large as the top one, so testing the top
    // below also keeps the word clear of the bottom bars.
    const int Left = (LogoWidth - ArtW * Style.ScaleX) / 2;
    const int Top = (LogoHeight - ArtH * Style.ScaleY) / 2;
    if (Left < 0 || Top < 6 + BarsH) Fail(ArtPath + ": the word does not fit between the bars");
    // Shadow first, one letter pixel down and right, then the outlined letters over it.
    for (int Pass = 0; Pass < 2; ++Pass)
        for (int Y = 0; Y < ArtH; ++Y)
            for (int X = 0; X < ArtW; ++X) {
                const int Cell = At(X, Y);
                if (Cell == Free) continue;
                const int Index = Pass == 0 ? Style.Shadow : (Cell == Edge ? Style.Outline : Style.Bands[Cell]);
                // The offset is one art pixel, so the shadow lands ScaleX logo pixels right and
                // ScaleY down; pass 1 then paints the letters in their row's band and the outlines
                // in place over it.
                const int Off = Pass == 0 ? 1 : 0;
                FillRect(Logo, Left + (X + Off) * Style.ScaleX, Top + (Y + Off) * Style.ScaleY, Style.ScaleX,
                         Style.ScaleY, Index);
            }
    // Both names must exist in the palette; each star is a cross with four-pixel arms, the inner
    // two white and the outer two sky, around a white centre, and pixels off the logo are dropped
    // by Set.
    const int White = Colours.IndexOfName("white", ArtPath + ": "), Sky = Colours.IndexOfName("sky", ArtPath + ": ");
    for (const auto& [X, Y] : Style.Stars) {
        for (int D = 1; D <= 4; ++D) {
            const int Index = D <= 2 ? White : Sky;
            Logo.Set(X - D, Y, Index);
            Logo.Set(X + D, Y, Index);
            Logo.Set(X, Y - D, Index);
            Logo.Set(X, Y + D, Index);
        }
        Logo.Set(X, Y, White);
    }
    return Logo;
}

}  // namespace gamedata
