// The game's fixed palette of sixteen colours and the see-through key, and the characters that name them in text art.
#include "palette.h"

#include <cstdlib>

#include "data_error.h"

namespace gamedata {

namespace {

// Exactly two characters read as hexadecimal: "ff" gives 255, and anything the parse does not
// consume to the end fails.
uint8_t ParseLevel(const std::string& Word, const std::string& Where) {
    char* End = nullptr;
    const long Value = std::strtol(Word.c_str(), &End, 16);
    if (Word.size() != 2 || *End != '\0' || Value < 0 || Value > 255)
        Fail(Where + "'" + Word + "' is not a two-digit hexadecimal colour level");
    return static_cast<uint8_t>(Value);
}

}  // namespace

Palette Palette::Load(const std::string& Path) {
    const ArtFile File = ReadArtFile(Path, {});
    Palette Result;
    // Tracks which of the 17 entries have been read, to catch repeats and gaps.
    std::array<bool, Entries> Seen{};
    for (const ArtEntry& Entry : File.Entries) {
        const std::string Where = File.Where(Entry);
        const std::string& Kind = Entry.Words[0];
        if ((Kind != "colour" && Kind != "seethrough") || Entry.Words.size() != 7)
            Fail(Where + "expected 'colour INDEX CHAR NAME RR GG BB' or 'seethrough ...'");
        const long Index = ParseNumber(Entry.Words[1], Where);
        const bool KeyEntry = Kind == "seethrough";
        // Colour lines take indices 0 to 15 and the 'seethrough' line only index 16, so Seen below
        // is always indexed in range.
        if (KeyEntry ? Index != SeeThrough : (Index < 0 || Index >= Colours))
            Fail(Where + "index " + Entry.Words[1] + " is out of place");
        if (Seen[Index]) Fail(Where + "index " + Entry.Words[1] + " is given twice");
        if (Entry.Words[2].size() != 1) Fail(Where + "the art character must be one character");
        Seen[Index] = true;
        Result.Chars[Index] = Entry.Words[2][0];
        Result.Names[Index] = Entry.Words[3];
        Result.Colour[Index] = {ParseLevel(Entry.Words[4], Where), ParseLevel(Entry.Words[5], Where),
                                ParseLevel(Entry.Words[6], Where)};
    }
    // Every entry, the key included, must be given once.
    for (int I = 0; I < Entries; ++I)
        if (!Seen[I]) Fail(Path + ": palette entry " + std::to_string(I) + " is missing");
    const Rgb Magenta{255, 0, 255};
    if (!(Result.Colour[SeeThrough] == Magenta)) Fail(Path + ": the see-through key must be FF 00 FF");
    for (int I = 0; I < Colours; ++I) {
        // A colour that a 5-6-5 picture rounds onto magenta would turn see-through in the game.
        const Rgb& C = Result.Colour[I];
        // The test matches the values that truncate to magenta's 5-6-5 form: red and blue from F8
        // up keep 31 in five bits, and green below 04 keeps 0 in six.
        if (C.R >= 0xF8 && C.G < 0x04 && C.B >= 0xF8)
            Fail(Path + ": colour " + Result.Names[I] + " is too close to the see-through magenta");
        // Names and characters are compared among the sixteen colours only; the key's name and
        // character are not checked against them here.
        for (int J = 0; J < I; ++J)
            if (Result.Names[J] == Result.Names[I] || Result.Chars[J] == Result.Chars[I])
                Fail(Path + ": colours " + std::to_string(J) + " and " + std::to_string(I) +
                     " share a name or character");
    }
    return Result;
}

// Searches all 17 entries, so the key's name is found too; among duplicates the first would win,
// though Load rejects duplicates among the colours.
int Palette::IndexOfName(const std::string& Name, const std::string& Where) const {
    for (int I = 0; I < Entries; ++I)
        if (Names[I] == Name) return I;
    Fail(Where + "no palette colour is named '" + Name + "'");
}

// Characters with no entry map to -1, which Index rejects; the key's own character maps to 16.
Legend::Legend(const Palette& Colours) {
    Map.fill(-1);
    for (int I = 0; I < Palette::Entries; ++I) Set(Colours.Char(I), I);
}

// Set replaces any earlier meaning, so a legend line can also remap a palette character, and a
// later line for the same character wins.
void Legend::Apply(const ArtFile& File, const ArtEntry& Entry, const Palette& Colours) {
    const std::string Where = File.Where(Entry);
    if (Entry.Words.size() != 3 || Entry.Words[1].size() != 1) Fail(Where + "expected 'legend CHAR COLOURNAME'");
    Set(Entry.Words[1][0], Colours.IndexOfName(Entry.Words[2], Where));
}

int Legend::Index(char C, const std::string& Where) const {
    // The cast to uint8_t keeps characters above 127 from giving a negative index.
    const int Result = Map[static_cast<uint8_t>(C)];
    if (Result < 0) Fail(Where + "the character '" + std::string(1, C) + "' stands for no colour");
    return Result;
}

}  // namespace gamedata
