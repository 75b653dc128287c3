// Reading a picture bank into a sprite's sheet.
#include "engine/bank.h"

#include <cstring>
#include <vector>

#include "engine/pixel_lock.h"
#include "engine/sprite.h"
#include "engine/surface.h"
#include "platform/rtl_errors.h"
#include "platform/rtl_file.h"

namespace {

enum { HeaderWidth = 2, HeaderHeight = 3, HeaderDepth = 4, HeaderRMask = 5 };

// Error code of a bank that the file holds completely but that no picture can be made from.
const int InvalidBankCode = 1000;
// The largest picture a bank may hold (the cabinet picture has 640 x 480).
const int64_t MaxPixels = 16 * 1024 * 1024;

int32_t ReadInt32(TBlockFile& File) {
    uint8_t Bytes[4];
    File.Read(Bytes, 4);
    return static_cast<int32_t>(LittleEndian32(Bytes));
}

[[noreturn]] void InvalidBank(const std::string& Why) {
    throw EInOutError(InvalidBankCode, "Invalid picture bank: " + Why);
}

// A size read from the file must fit in what the file still holds.
void NeedBytes(TBlockFile& File, int32_t Size) {
    if (Size < 0) InvalidBank("negative size");
    if (Size > File.Remaining()) throw InOutError(100);
}

}  // namespace

SDL_Surface* ReadBank(const std::string& FileName, int32_t Header[9]) {
    TBlockFile File(FileName);
    uint8_t Raw[36];
    File.Read(Raw, sizeof Raw);
    for (int i = 0; i < 9; ++i) Header[i] = static_cast<int32_t>(LittleEndian32(Raw + i * 4));

    int32_t W = Header[HeaderWidth], H = Header[HeaderHeight], Depth = Header[HeaderDepth];
    if (W < 0 || H < 0 || static_cast<int64_t>(W) * H > MaxPixels) InvalidBank("picture size out of range");
    if (Depth != 8 && Depth != 15 && Depth != 16 && Depth != 24 && Depth != 32)
        InvalidBank("unsupported bits per pixel");
    SurfacePtr Sheet(SDL_CreateRGBSurface(
        0, W, H, Depth, static_cast<Uint32>(Header[HeaderRMask]), static_cast<Uint32>(Header[HeaderRMask + 1]),
        static_cast<Uint32>(Header[HeaderRMask + 2]), static_cast<Uint32>(Header[HeaderRMask + 3])));
    if (!Sheet) InvalidBank("SDL cannot make a picture from its header");
    std::size_t RowBytes = static_cast<std::size_t>(Sheet->format->BytesPerPixel) * static_cast<std::size_t>(W);
    if (Sheet->w != W || Sheet->h != H || Sheet->pitch < RowBytes) InvalidBank("picture rows too wide");

    int32_t PaletteCount = ReadInt32(File);
    if (PaletteCount > 0) {
        int32_t P = ReadInt32(File);
        NeedBytes(File, P);
        SDL_Palette* Colours = Sheet->format->palette;
        if (!Colours) InvalidBank("a palette on a picture above 8 bits per pixel");
        if (P > Colours->ncolors * 4) InvalidBank("more palette entries than the picture has");
        std::vector<uint8_t> Palette(static_cast<std::size_t>(P));
        File.Read(Palette.data(), Palette.size());
        if (!Palette.empty()) std::memcpy(Colours->colors, Palette.data(), Palette.size());
    }

    int32_t D = ReadInt32(File);
    NeedBytes(File, D);
    const std::size_t RowsBytes = RowBytes * static_cast<std::size_t>(H);
    if (static_cast<std::size_t>(D) < RowsBytes) InvalidBank("pixel data shorter than its rows");
    // Only the picture's rows are read: the pixel data after the last row is never used, however
    // much the size claims.
    std::vector<uint8_t> Pixels(RowsBytes);
    File.Read(Pixels.data(), Pixels.size());
    if (RowBytes == 0) return Sheet.release();  // an empty picture holds no pixel memory
    {
        TPixelLock Target(Sheet.get());
        for (int32_t r = 0; r < H; ++r)
            std::memcpy(Target.Row(r), Pixels.data() + static_cast<std::size_t>(r) * RowBytes, RowBytes);
    }
    return Sheet.release();
}

void TSprite::LoadBank(const std::string& FileName) { Sheet.reset(ReadBank(FileName, BankHeader.data())); }
