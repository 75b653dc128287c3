// Writes a colour picture as a PNG file (stored, uncompressed blocks: no library needed).
#include "png_file.h"

#include <array>
#include <cstdint>
#include <vector>

namespace gamedata {

namespace {

// The CRC-32 that PNG chunks carry: the table is built once, on the first call, from the reflected
// polynomial, and the value is inverted before and after the bytes.
uint32_t Crc32(const uint8_t* Data, size_t Size, uint32_t Crc = 0) {
    static const std::array<uint32_t, 256> Table = [] {
        std::array<uint32_t, 256> T{};
        for (uint32_t N = 0; N < 256; ++N) {
            uint32_t C = N;
            for (int K = 0; K < 8; ++K) C = (C & 1) ? 0xEDB88320u ^ (C >> 1) : C >> 1;
            T[N] = C;
        }
        return T;
    }();
    Crc = ~Crc;
    for (size_t I = 0; I < Size; ++I) Crc = Table[(Crc ^ Data[I]) & 0xFF] ^ (Crc >> 8);
    return ~Crc;
}

void PutBig32(std::vector<uint8_t>& Out, uint32_t V) {
    Out.insert(Out.end(), {static_cast<uint8_t>(V >> 24), static_cast<uint8_t>(V >> 16), static_cast<uint8_t>(V >> 8),
                           static_cast<uint8_t>(V)});
}

// The CRC covers the four type bytes and the data, not the length.
void PutChunk(std::vector<uint8_t>& Out, const char* Type, const std::vector<uint8_t>& Data) {
    PutBig32(Out, static_cast<uint32_t>(Data.size()));
    std::vector<uint8_t> Body(Type, Type + 4);
    Body.insert(Body.end(), Data.begin(), Data.end());
    Out.insert(Out.end(), Body.begin(), Body.end());
    PutBig32(Out, Crc32(Body.data(), Body.size()));
}

}  // namespace

void WritePng(const std::string& Path, const RgbImage& Picture) {
    std::vector<uint8_t> Raw;  // each row: filter type 0, then R G B per pixel
    for (int Y = 0; Y < Picture.Height; ++Y) {
        Raw.push_back(0);
        for (int X = 0; X < Picture.Width; ++X) {
            const Rgb& C = Picture.At(X, Y);
            Raw.insert(Raw.end(), {C.R, C.G, C.B});
        }
    }
    // A zlib header whose check bits are valid, followed by the data in stored deflate blocks.
    std::vector<uint8_t> Zlib = {0x78, 0x01};
    // Each stored block holds at most 65535 bytes, after a byte that is 1 on the last block, then
    // LEN and its complement, low byte first; a 300 x 200 picture gives 180200 raw bytes in blocks
    // of 65535, 65535 and 49130, and the At == 0 test still writes one empty final block when
    // there is no data.
    for (size_t At = 0; At < Raw.size() || At == 0;) {
        const size_t Len = std::min<size_t>(65535, Raw.size() - At);
        const bool Last = At + Len == Raw.size();
        Zlib.push_back(Last ? 1 : 0);
        Zlib.insert(Zlib.end(), {static_cast<uint8_t>(Len), static_cast<uint8_t>(Len >> 8), static_cast<uint8_t>(~Len),
                                 static_cast<uint8_t>(~Len >> 8)});
        Zlib.insert(Zlib.end(), Raw.begin() + static_cast<long>(At), Raw.begin() + static_cast<long>(At + Len));
        At += Len;
        if (Last) break;
    }
    // Adler-32 of the uncompressed bytes, modulo 65521, stored big-endian with B in the high half
    // as zlib's trailer.
    uint32_t A = 1, B = 0;
    for (uint8_t Byte : Raw) {
        A = (A + Byte) % 65521;
        B = (B + A) % 65521;
    }
    PutBig32(Zlib, (B << 16) | A);

    // The eight-byte PNG signature, then the header, the single data chunk and the end chunk.
    std::vector<uint8_t> Out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> Header;
    PutBig32(Header, static_cast<uint32_t>(Picture.Width));
    PutBig32(Header, static_cast<uint32_t>(Picture.Height));
    Header.insert(Header.end(), {8, 2, 0, 0, 0});  // 8 bits, colour, deflate, no filter, no interlace
    PutChunk(Out, "IHDR", Header);
    PutChunk(Out, "IDAT", Zlib);
    PutChunk(Out, "IEND", {});
    WriteFile(Path, Out);
}

}  // namespace gamedata
