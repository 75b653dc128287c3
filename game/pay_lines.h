// The five pay lines: which symbols each takes, their markers on the machine, the pay rules.
#pragma once
#include <cstdint>
#include <string>

// The payout of one line of three symbols (reel 1, 2, 3); sets Jackpot on "777".
int32_t EvaluateLine(const std::string& Line, bool& Jackpot);

// Prints the marker of line Bet on the machine's text (nothing for 0 or outside 1 to 5).
void ShowBetMarker(std::string& Text, int8_t Bet);

// Adds the payout of every active line, in the order 4, 2, 1, 3, 5, to WinTotal, erasing at
// once the marker of each line that pays nothing.
void EvaluateActiveLines(std::string& Text, int8_t Bet, bool& Jackpot);

// Erases the markers of all five lines.
void EraseAllMarkers(std::string& Text);

// The three symbols of pay line Line (1 to 5), from the reels' last stops.
std::string LineSymbols(int Line);
