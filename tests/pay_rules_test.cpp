// The pay rules line by line, the lines each bet evaluates, and the markers they print and erase.
#include <map>
#include <vector>

#include "game/pay_lines.h"
#include "support/machine_play.h"

namespace {

struct LineCase {
    const char* Line;
    int32_t Pays;
};

const LineCase Lines[] = {
    // "5" on reel 1 pays whatever reel 3 shows; on reel 2 or 3 alone it pays nothing.
    {"501", 2},
    {"5 5", 2},
    {"545", 2},
    {"57 ", 2},
    {"055", 0},
    {"105", 0},
    {" 5 ", 0},
    {"550", 6},
    {"55 ", 6},
    {"557", 6},
    {"555", 14},
    {"   ", 15},
    {"666", 15},
    {"111", 20},
    {"333", 20},
    {"131", 0},
    {"313", 0},
    {"113", 0},
    // The bars: any three pay 15, three alike more.
    {"024", 15},
    {"774", 15},
    {"770", 15},
    {"247", 15},
    {"007", 15},
    {"442", 15},
    {"444", 100},
    {"000", 200},
    {"222", 300},
    {"777", 3000},
    // Anything else.
    {"123", 0},
    {"66 ", 0},
    {"  6", 0},
    {"771", 0},
    {"40 ", 0},
    {"665", 0},
    {"611", 0},
};

// The cells that the marker of each line fills with a glyph.
struct MarkerCell {
    int Column, Row;
    char Glyph;
};
const std::map<int, std::vector<MarkerCell>> MarkerCells = {
    {1, {{1, 10, 'I'}, {2, 10, 'N'}, {18, 10, 'Q'}}}, {2, {{1, 5, 'J'}, {2, 5, 'N'}, {18, 5, 'Q'}}},
    {3, {{1, 15, 'K'}, {2, 15, 'N'}, {18, 15, 'Q'}}}, {4, {{1, 1, 'L'}, {2, 2, 'O'}, {18, 18, 'O'}}},
    {5, {{2, 18, 'P'}, {1, 19, 'M'}, {18, 2, 'P'}}},
};

// The start layout's text, as the machine holds it.
std::string Blank() { return MachineLayout; }

// Which lines show a marker in Text.
std::vector<int> MarkedLines(const std::string& Text) {
    std::vector<int> Marked;
    for (const auto& [Line, Cells] : MarkerCells) {
        int Filled = 0;
        for (const MarkerCell& C : Cells)
            Filled += Text[static_cast<std::size_t>(TextIndex(C.Column, C.Row, 40))] != '?';
        EXPECT_TRUE(Filled == 0 || Filled == 3) << Line;
        if (Filled) Marked.push_back(Line);
    }
    return Marked;
}

std::string WithAllMarkers() {
    std::string Text = Blank();
    for (int8_t Bet = 1; Bet <= 5; ++Bet) ShowBetMarker(Text, Bet);
    return Text;
}

}  // namespace

TEST(PayRules, EveryLineOfThePayTable) {
    for (const LineCase& C : Lines) {
        bool Jackpot = false;
        EXPECT_EQ(EvaluateLine(C.Line, Jackpot), C.Pays) << '"' << C.Line << '"';
        EXPECT_EQ(Jackpot, C.Pays == 3000) << '"' << C.Line << '"';
    }
}

TEST(PayRules, AJackpotFlagOnceSetStaysSetThroughEveryOtherLine) {
    bool Jackpot = false;
    EvaluateLine("777", Jackpot);
    for (const LineCase& C : Lines) EvaluateLine(C.Line, Jackpot);
    EXPECT_TRUE(Jackpot);
}

TEST(PayLines, MarkersFillTheirCellsAndErasingLeavesTheLayout) {
    std::string Text = Blank(), Expected = Blank();
    for (int8_t Bet = 1; Bet <= 5; ++Bet) {
        ShowBetMarker(Text, Bet);
        for (const MarkerCell& C : MarkerCells.at(Bet))
            Expected[static_cast<std::size_t>(TextIndex(C.Column, C.Row, 40))] = C.Glyph;
        EXPECT_EQ(Text, Expected) << int(Bet);
    }
    for (int8_t Outside : {0, 6, -1}) {
        std::string Same = Text;
        ShowBetMarker(Same, Outside);
        EXPECT_EQ(Same, Text);
    }
    EraseAllMarkers(Text);
    EXPECT_EQ(Text, Blank());  // every marker cell empty again
    EraseAllMarkers(Text);
    EXPECT_EQ(Text, Blank());
}

TEST(PayLines, EachBetEvaluatesItsLinesAndErasesThoseThatPayNothing) {
    // Middle "222" 300, top "000" 200, bottom "444" 100, the diagonals "024" and "420" 15 each.
    Reel1Symbols = Reel2Symbols = Reel3Symbols = "024";
    const int32_t Totals[6] = {0, 300, 500, 600, 615, 630};
    for (int8_t Bet = 0; Bet <= 5; ++Bet) {
        std::string Text = WithAllMarkers();
        bool Jackpot = false;
        WinTotal = 0;
        EvaluateActiveLines(Text, Bet, Jackpot);
        EXPECT_EQ(WinTotal, Totals[Bet]) << int(Bet);
        EXPECT_EQ(Text, WithAllMarkers()) << int(Bet);  // every line paid: no marker goes
    }
    // Nothing pays: exactly the active lines lose their markers.
    Reel1Symbols = "123";
    Reel2Symbols = "456";
    Reel3Symbols = "7 0";
    for (int8_t Bet = 0; Bet <= 5; ++Bet) {
        std::string Text = WithAllMarkers();
        bool Jackpot = false;
        WinTotal = 0;
        EvaluateActiveLines(Text, Bet, Jackpot);
        EXPECT_EQ(WinTotal, 0);
        std::vector<int> Left;
        for (int Line = Bet + 1; Line <= 5; ++Line) Left.push_back(Line);
        EXPECT_EQ(MarkedLines(Text), Left) << int(Bet);
    }
}

TEST(PayLines, LinesTakeTheirSymbolsFromTheRowsAndDiagonals) {
    Reel1Symbols = "abc";
    Reel2Symbols = "def";
    Reel3Symbols = "ghi";
    const char* const Expected[6] = {"", "beh", "adg", "cfi", "aei", "ceg"};
    for (int Line = 1; Line <= 5; ++Line) EXPECT_EQ(LineSymbols(Line), Expected[Line]) << Line;
}

TEST(PayLines, AJackpotLineAmongOthersKeepsTheFlag) {
    Reel1Symbols = "572";
    Reel2Symbols = "074";
    Reel3Symbols = "476";
    std::string Text = WithAllMarkers();
    bool Jackpot = false;
    WinTotal = 0;
    EvaluateActiveLines(Text, 5, Jackpot);
    EXPECT_TRUE(Jackpot);
    // Diagonal "576" 2, top "504" 2, middle "777" 3000, bottom "246" 0, diagonal "274" 15.
    EXPECT_EQ(WinTotal, 2 + 2 + 3000 + 0 + 15);
    EXPECT_EQ(MarkedLines(Text), (std::vector<int>{1, 2, 4, 5}));
}

// In a real game: three coins in, only the middle row pays.
class PayLinesInPlay : public MachineFixture {};

TEST_F(PayLinesInPlay, OnlyTheWinningLinesKeepTheirMarkersThroughThePayOut) {
    NewGame();
    Insert(3);
    Frames(1);
    EXPECT_EQ(MarkedLines(Machine()->Text), (std::vector<int>{1, 2, 3}));
    ForceStops("013", "214", "316");  // middle "111" pays 20; top "023" and bottom "346" nothing
    Tap(SDLK_p);
    RunToEvaluation();
    EXPECT_EQ(WinTotal, 20);
    EXPECT_EQ(MarkedLines(Machine()->Text), (std::vector<int>{1}));
    Frames(100);
    EXPECT_EQ(Bet, 0);
    EXPECT_EQ(MarkedLines(Machine()->Text), (std::vector<int>{1}));
    RunToReady();
    EXPECT_TRUE(MarkedLines(Machine()->Text).empty());
}
