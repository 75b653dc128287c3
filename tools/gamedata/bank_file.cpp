// Picture banks (.abk): writing the game's pictures in one of three pixel formats, and reading them back.
#include "bank_file.h"

#include <fstream>

#include "data_error.h"
#include "little_endian.h"

namespace gamedata {

namespace {

// A header word or count: four bytes.
void PutWord(std::vector<uint8_t>& Out, uint32_t Word) { PutLittle(Out, Word, 4); }

// Reads the four bytes at At with the lowest byte first, then moves At past them. A word that
// would run past the end of the bytes fails with the path, so the read never goes beyond the
// buffer.
uint32_t GetWord(const std::vector<uint8_t>& In, size_t& At, const std::string& Path) {
    if (At + 4 > In.size()) Fail(Path + ": the bank ends inside a header word or count");
    uint32_t Word = 0;
    for (int I = 0; I < 4; ++I) Word |= static_cast<uint32_t>(In[At + I]) << (8 * I);
    At += 4;
    return Word;
}

// Each of the three formats maps to its bit depth. The 0 after the switch is reached only by a
// value outside the enum.
int BitsPerPixel(PixelFormat Format) {
    switch (Format) {
        case PixelFormat::Indexed8: return 8;
        case PixelFormat::Rgb565: return 16;
        case PixelFormat::Rgb32: return 32;
    }
    return 0;
}

// One channel of Mask out of a pixel, widened to 8 bits by repeating its top bits.
uint8_t Channel(uint32_t Pixel, uint32_t Mask) {
    // An empty mask gives a channel of 0. This return also keeps the scan below from ever
    // searching a mask that has no set bit.
    if (Mask == 0) return 0;
    int Shift = 0;
    while (!((Mask >> Shift) & 1)) ++Shift;
    int Bits = 0;
    while ((Mask >> (Shift + Bits)) & 1) ++Bits;
    uint32_t Value = (Pixel & Mask) >> Shift;
    uint32_t Wide = 0;
    // Repeats the Bits-wide value until at least 8 bits are filled. Example: green mask 0x07E0
    // gives Shift 5 and Bits 6, so a value of 63 becomes 63<<6|63 = 4095 across 12 bits.
    for (int Filled = 0; Filled < 8; Filled += Bits) Wide = (Wide << Bits) | Value;
    // Total is the bit count the copies fill, a multiple of Bits and at least 8. Shifting by Total
    // − 8 keeps the top 8 bits. For the 4095 above that is 4095>>4 = 255, and a 5-bit 31 gives
    // 1023>>2 = 255.
    const int Total = ((8 + Bits - 1) / Bits) * Bits;
    return static_cast<uint8_t>(Wide >> (Total - 8));
}

}  // namespace

std::vector<uint8_t> EncodeBank(const Image& Picture, const Palette& Colours, PixelFormat Format) {
    const int Bits = BitsPerPixel(Format);
    // The fourth mask stays zero in every format, so no alpha channel is described. Indexed8
    // writes all four masks as zero.
    uint32_t Masks[4] = {0, 0, 0, 0};
    if (Format == PixelFormat::Rgb565) {
        Masks[0] = 0xF800;
        Masks[1] = 0x07E0;
        Masks[2] = 0x001F;
    }
    if (Format == PixelFormat::Rgb32) {
        Masks[0] = 0x0000FF;
        Masks[1] = 0x00FF00;
        Masks[2] = 0xFF0000;
    }

    std::vector<uint8_t> Out;
    PutWord(Out, BankMagic);
    PutWord(Out, BankVersion);
    PutWord(Out, static_cast<uint32_t>(Picture.Width));
    PutWord(Out, static_cast<uint32_t>(Picture.Height));
    PutWord(Out, static_cast<uint32_t>(Bits));
    // Magic, version, width, height, bits and the four masks make the nine words that ReadBank
    // reads into Header.
    for (uint32_t Mask : Masks) PutWord(Out, Mask);

    if (Format == PixelFormat::Indexed8) {
        // All 256 colours: the palette's entries first, black for the rest.
        PutWord(Out, 256);
        // The palette block size in bytes: 256 entries of four bytes each (R, G, B and a zero
        // pad).
        PutWord(Out, 1024);
        for (int I = 0; I < 256; ++I) {
            const Rgb C = I < Palette::Entries ? Colours[I] : Rgb{};
            Out.insert(Out.end(), {C.R, C.G, C.B, 0});
        }
    } else {
        // A zero count means no size word and no palette block follow. ReadBank reads the size
        // only when the count is positive.
        PutWord(Out, 0);
    }

    const size_t BytesPerPixel = static_cast<size_t>(Bits / 8);
    // Rows are packed with no padding, so the size is pixels × bytes per pixel. Example: 320 × 200
    // at Rgb565 gives 128000.
    PutWord(Out, static_cast<uint32_t>(Picture.Pixels.size() * BytesPerPixel));
    for (uint8_t Index : Picture.Pixels) {
        const Rgb C = Colours[Index];
        switch (Format) {
            case PixelFormat::Indexed8: Out.push_back(Index); break;
            case PixelFormat::Rgb565: {
                // Keeps the top 5, 6 and 5 bits of red, green and blue. Example: R 255, G 128, B 0
                // gives 31<<11 | 32<<5 | 0 = 0xFC00. The next line writes the low byte first.
                const uint16_t P = static_cast<uint16_t>(((C.R >> 3) << 11) | ((C.G >> 2) << 5) | (C.B >> 3));
                Out.insert(Out.end(), {static_cast<uint8_t>(P), static_cast<uint8_t>(P >> 8)});
                break;
            }
            // Red goes in the lowest byte to match the Rgb32 masks above, and the fourth byte is
            // always zero.
            case PixelFormat::Rgb32: Out.insert(Out.end(), {C.R, C.G, C.B, 0}); break;
        }
    }
    return Out;
}

void WriteFile(const std::string& Path, const std::vector<uint8_t>& Bytes) {
    // trunc replaces any existing file. The check after write catches a failure partway through.
    std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
    if (!Out) Fail(Path + ": cannot create the file");
    Out.write(reinterpret_cast<const char*>(Bytes.data()), static_cast<std::streamsize>(Bytes.size()));
    if (!Out) Fail(Path + ": cannot write the file");
}

void WriteBank(const std::string& Path, const Image& Picture, const Palette& Colours, PixelFormat Format) {
    WriteFile(Path, EncodeBank(Picture, Colours, Format));
}

ReadBack ReadBank(const std::string& Path) {
    std::ifstream In(Path, std::ios::binary);
    if (!In) Fail(Path + ": cannot open the bank");
    // The whole bank is read into memory. The size checks below are then made against
    // Bytes.size().
    const std::vector<uint8_t> Bytes((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    ReadBack Result{};
    size_t At = 0;
    // The nine header words are stored as signed values. Of these, only the size and depth are
    // checked below.
    for (int32_t& Word : Result.Header) Word = static_cast<int32_t>(GetWord(Bytes, At, Path));
    const int Width = Result.Header[2], Height = Result.Header[3], Bits = Result.Header[4];
    // A width or height of 2^31 or more reads as negative here and fails too.
    if (Width <= 0 || Height <= 0 || (Bits != 8 && Bits != 16 && Bits != 32))
        Fail(Path + ": the bank's size or depth is out of range");
    const uint32_t* Masks = reinterpret_cast<const uint32_t*>(&Result.Header[5]);

    std::vector<Rgb> Colours(256);
    // Only a positive count is followed by a size word and a palette. The 16- and 32-bit banks
    // that EncodeBank writes carry 0.
    const int32_t PaletteCount = static_cast<int32_t>(GetWord(Bytes, At, Path));
    if (PaletteCount > 0) {
        const uint32_t Size = GetWord(Bytes, At, Path);
        // A palette is accepted only in 8-bit banks, at most 1024 bytes (256 entries of four), and
        // only if it lies wholly inside the file.
        if (Bits != 8 || Size > 1024 || At + Size > Bytes.size()) Fail(Path + ": the bank's palette is out of range");
        // Takes R, G and B from each full four-byte entry and skips the fourth byte. Leftover
        // bytes short of an entry are ignored. Entries the block does not reach stay at Rgb{}.
        for (uint32_t I = 0; I + 3 < Size; I += 4)
            Colours[I / 4] = {Bytes[At + I], Bytes[At + I + 1], Bytes[At + I + 2]};
        At += Size;
    }
    const uint32_t DataSize = GetWord(Bytes, At, Path);
    const size_t BytesPerPixel = static_cast<size_t>(Bits / 8);
    const size_t RowBytes = BytesPerPixel * static_cast<size_t>(Width);
    // Example: width 320 at 16 bits gives RowBytes 640, so DataSize must be at least 640 × Height.
    // Any bytes past the rows are never read.
    if (DataSize < RowBytes * static_cast<size_t>(Height) || At + DataSize > Bytes.size())
        Fail(Path + ": the bank's pixel data is shorter than its rows");

    RgbImage& Picture = Result.Picture;
    Picture.Width = Width;
    Picture.Height = Height;
    Picture.Pixels.resize(static_cast<size_t>(Width) * Height);
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X) {
            const uint8_t* P = &Bytes[At + static_cast<size_t>(Y) * RowBytes + static_cast<size_t>(X) * BytesPerPixel];
            if (Bits == 8) {
                // P[0] is at most 255 and Colours holds 256 entries, so every index finds a
                // colour.
                Picture.Set(X, Y, Colours[P[0]]);
                continue;
            }
            uint32_t Pixel = 0;
            // Assembles the pixel with its lowest byte first, the same order EncodeBank writes.
            for (size_t I = 0; I < BytesPerPixel; ++I) Pixel |= static_cast<uint32_t>(P[I]) << (8 * I);
            // Only the first three masks are used. Each channel is widened to 8 bits by Channel.
            Picture.Set(X, Y, {Channel(Pixel, Masks[0]), Channel(Pixel, Masks[1]), Channel(Pixel, Masks[2])});
        }
    return Result;
}

}  // namespace gamedata
