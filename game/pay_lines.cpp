// Pay lines, their markers and the pay rules of the machine.
#include "game/pay_lines.h"

#include "engine/text_utils.h"
#include "game/game_state.h"
#include "game/pay_line_markers.h"
#include "game/pay_values.h"
#include "game/symbols.h"

namespace {

// The order in which the active lines are evaluated and erased.
const int LineOrder[5] = {4, 2, 1, 3, 5};

void PrintAll(std::string& Text, const TPrints& Prints) {
    for (const TPrint& P : Prints)
        if (*P.S) PrintAt(Text, P.S, P.Column, P.Row);
}

char Symbol(const std::string& Reel, std::size_t Place) { return Place < Reel.size() ? Reel[Place] : '\0'; }

// The seven counts as a bar, meant: a line of sevens and bars pays the mixed-bar win, and only
// three sevens pay the jackpot.
bool IsBar(char C) { return C == OneBar || C == TwoBars || C == ThreeBars || C == Seven; }

}  // namespace

// Every rule that matches replaces the payout found so far, so the last one decides.
int32_t EvaluateLine(const std::string& s, bool& Jackpot) {
    int32_t Payout = 0;
    char A = Symbol(s, 0), B = Symbol(s, 1), C = Symbol(s, 2);
    bool Alike = s.size() == 3 && A == B && B == C;
    if (A == Cherry) Payout = Pays::CherryFirst;
    if (A == Cherry && B == Cherry) Payout = Pays::TwoCherries;
    if (Alike && A == Cherry) Payout = Pays::ThreeCherries;
    if (Alike && A == Blank) Payout = Pays::ThreeBlanks;
    if (Alike && A == Orange) Payout = Pays::ThreeOranges;
    if (Alike && A == Plum) Payout = Pays::ThreePlums;
    if (Alike && A == Bell) Payout = Pays::ThreeBells;
    if (IsBar(A) && IsBar(B) && IsBar(C)) Payout = Pays::AnyBars;
    if (Alike && A == OneBar) Payout = Pays::ThreeOneBars;
    if (Alike && A == TwoBars) Payout = Pays::ThreeTwoBars;
    if (Alike && A == ThreeBars) Payout = Pays::ThreeThreeBars;
    if (Alike && A == Seven) {
        Payout = Pays::Jackpot;
        Jackpot = true;
    }
    return Payout;
}

std::string LineSymbols(int Line) {
    // Top, middle, bottom of each reel are places 0, 1, 2 of its symbols.
    static const int Places[6][3] = {{0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {2, 2, 2}, {0, 1, 2}, {2, 1, 0}};
    const int* P = Places[Line];
    return std::string{Symbol(Reel1Symbols, static_cast<std::size_t>(P[0])),
                       Symbol(Reel2Symbols, static_cast<std::size_t>(P[1])),
                       Symbol(Reel3Symbols, static_cast<std::size_t>(P[2]))};
}

void ShowBetMarker(std::string& Text, int8_t Bet) {
    if (Bet >= 1 && Bet <= 5) PrintAll(Text, LineMarkers[static_cast<std::size_t>(Bet)]);
}

void EvaluateActiveLines(std::string& Text, int8_t Bet, bool& Jackpot) {
    for (int Line : LineOrder) {
        if (Line > Bet) continue;
        int32_t Payout = EvaluateLine(LineSymbols(Line), Jackpot);
        WinTotal += Payout;
        if (Payout == 0) PrintAll(Text, LineErasers[static_cast<std::size_t>(Line)]);
    }
}

void EraseAllMarkers(std::string& Text) {
    for (int Line : LineOrder) PrintAll(Text, LineErasers[static_cast<std::size_t>(Line)]);
}
