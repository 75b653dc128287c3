// The game's fixed palette of sixteen colours and the see-through key, and the characters that name them in text art.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "text_art.h"

namespace gamedata {

struct Rgb {
    uint8_t R = 0, G = 0, B = 0;
    bool operator==(const Rgb& Other) const { return R == Other.R && G == Other.G && B == Other.B; }
};

class Palette {
public:
    static constexpr int Colours = 16;     // the colours a picture may show
    static constexpr int SeeThrough = 16;  // index of magenta, see-through where a sprite keys it
    static constexpr int Entries = 17;

    static Palette Load(const std::string& Path);

    const Rgb& operator[](int Index) const { return Colour.at(Index); }
    // Index of a colour by its name; fails with Where in the message.
    int IndexOfName(const std::string& Name, const std::string& Where) const;
    const std::string& Name(int Index) const { return Names.at(Index); }
    // The character that names each entry in text art.
    char Char(int Index) const { return Chars.at(Index); }

private:
    std::array<Rgb, Entries> Colour{};
    std::array<std::string, Entries> Names{};
    std::array<char, Entries> Chars{};
};

// Which palette entry each character of a text-art file stands for: the palette's own characters,
// plus whatever "legend CHAR NAME" lines of the file add or change.
class Legend {
public:
    explicit Legend(const Palette& Colours);
    void Set(char C, int Index) { Map[static_cast<uint8_t>(C)] = Index; }
    // Reads a "legend CHAR NAME" directive.
    void Apply(const ArtFile& File, const ArtEntry& Entry, const Palette& Colours);
    // The entry for C; fails naming Where when C has no meaning.
    int Index(char C, const std::string& Where) const;

private:
    std::array<int, 256> Map;
};

}  // namespace gamedata
