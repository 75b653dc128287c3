// The program's icon: the 32 x 32 window icon (a BMP file) and the options dialog's 16 x 16 icon (a C++ header).
#include "icons.h"

#include <sstream>

#include "data_error.h"
#include "little_endian.h"
#include "text_art.h"

namespace gamedata {

// Legend lines are applied as the loop meets them, but the art is read only after the loop, so a
// legend line anywhere in the file counts; a second 'icon' entry or any other directive fails.
Image MakeIcon(const std::string& ArtPath, const Palette& Colours) {
    const ArtFile File = ReadArtFile(ArtPath, {"icon"});
    Legend Chars(Colours);
    const ArtEntry* Art = nullptr;
    for (const ArtEntry& Entry : File.Entries) {
        if (Entry.Words[0] == "legend") Chars.Apply(File, Entry, Colours);
        else if (Entry.Words[0] == "icon" && !Art) Art = &Entry;
        else Fail(File.Where(Entry) + "expected one 'icon' and 'legend' lines");
    }
    if (!Art) Fail(ArtPath + ": the icon is not drawn");
    const std::string Where = File.Where(*Art);
    // The art must be IconSize x IconSize characters, and each must stand for one of the sixteen
    // colours, never the see-through key.
    return ImageFromRows(Art->Rows, IconSize, IconSize, Where, [&](char C, int, int) {
        const int Index = Chars.Index(C, Where);
        if (Index == Palette::SeeThrough) Fail(Where + "the icon is opaque: it has no see-through pixels");
        return Index;
    });
}

std::vector<uint8_t> EncodeIconBmp(const Image& Icon, const Palette& Colours) {
    // At twice the size the icon is 32 x 32; each row is padded up to a multiple of four bytes, so
    // a width of 32 keeps 32 and a width of 30 would give 32.
    const Image Big = Scaled(Icon, 2);
    const uint32_t PaletteBytes = Palette::Colours * 4;
    const uint32_t RowBytes = (static_cast<uint32_t>(Big.Width) + 3) & ~3u;
    // The 14-byte file header and the 40-byte info header come before a colour table of 16
    // four-byte entries, so pixels start at byte 118, and a 32 x 32 picture makes a file of 118 +
    // 1024 = 1142 bytes.
    const uint32_t PixelOffset = 14 + 40 + PaletteBytes;
    const uint32_t FileSize = PixelOffset + RowBytes * static_cast<uint32_t>(Big.Height);
    std::vector<uint8_t> Out = {'B', 'M'};
    PutLittle(Out, FileSize, 4);
    PutLittle(Out, 0, 4);
    PutLittle(Out, PixelOffset, 4);
    PutLittle(Out, 40, 4);  // the info header
    PutLittle(Out, static_cast<uint32_t>(Big.Width), 4);
    PutLittle(Out, static_cast<uint32_t>(Big.Height), 4);  // positive: rows bottom first
    PutLittle(Out, 1, 2);
    PutLittle(Out, 8, 2);
    PutLittle(Out, 0, 4);  // no compression
    PutLittle(Out, RowBytes * static_cast<uint32_t>(Big.Height), 4);
    PutLittle(Out, 2835, 4);
    PutLittle(Out, 2835, 4);
    // Colours used and colours important: the table holds the sixteen picture colours but not the
    // see-through key, which MakeIcon has already kept out of the pixels.
    PutLittle(Out, Palette::Colours, 4);
    PutLittle(Out, Palette::Colours, 4);
    // BMP stores each table entry as blue, green, red, then a zero byte.
    for (int I = 0; I < Palette::Colours; ++I) Out.insert(Out.end(), {Colours[I].B, Colours[I].G, Colours[I].R, 0});
    // A positive height means rows go bottom first, so Y runs from the last row to the first, and
    // zero bytes pad each row out to RowBytes.
    for (int Y = Big.Height - 1; Y >= 0; --Y) {
        for (int X = 0; X < Big.Width; ++X) Out.push_back(static_cast<uint8_t>(Big.At(X, Y)));
        for (uint32_t Pad = static_cast<uint32_t>(Big.Width); Pad < RowBytes; ++Pad) Out.push_back(0);
    }
    return Out;
}

std::vector<uint8_t> EncodeDialogIconHeader(const Image& Icon, const Palette& Colours) {
    std::ostringstream H;
    H << "// The options dialog's 16 x 16 icon, 8 bits a pixel with the game's palette.\n"
         "// Made by the game-data maker from assets/icon.txt at build time: change that file, not this one.\n"
         "#pragma once\n\n#include <cstdint>\n\nnamespace DialogIcon {\n\n"
         "constexpr int Width = "
      << Icon.Width << ", Height = " << Icon.Height << ";\n\n"
      << "// Red, green, blue of each colour.\ninline constexpr uint8_t Palette[" << Palette::Colours << "][3] = {\n";
    // One {R, G, B} line per picture colour, with its palette name as a comment in the header.
    for (int I = 0; I < Palette::Colours; ++I)
        H << "    {" << int(Colours[I].R) << ", " << int(Colours[I].G) << ", " << int(Colours[I].B) << "},  // "
          << Colours.Name(I) << "\n";
    H << "};\n\n// Colour numbers, rows top first.\ninline constexpr uint8_t Pixels[Width * Height] = {\n";
    // Icon.At returns an int, so each index is written as a decimal number rather than as a
    // character.
    for (int Y = 0; Y < Icon.Height; ++Y) {
        H << "   ";
        for (int X = 0; X < Icon.Width; ++X) H << " " << Icon.At(X, Y) << ",";
        H << "\n";
    }
    H << "};\n\n}  // namespace DialogIcon\n";
    const std::string Text = H.str();
    return std::vector<uint8_t>(Text.begin(), Text.end());
}

}  // namespace gamedata
