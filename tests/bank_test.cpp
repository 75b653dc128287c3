// Reading picture banks: palettes, row strides, extra bytes, short files and bad banks.
#include <gtest/gtest.h>

#include <memory>

#include "engine/bank.h"
#include "engine/pixel_lock.h"
#include "engine/surface.h"

#include <fcntl.h>
#include <unistd.h>

#include <functional>
#include <sstream>

#include "platform/rtl_errors.h"
#include "support/test_support.h"
#include "support/unprivileged.h"

namespace {

// Each test gets a new TempDir and SDL video; TearDown shuts SDL down before dropping the folder,
// the reverse of SetUp.
struct BankReading : ::testing::Test {
    void SetUp() override {
        Folder = std::make_unique<TempDir>();
        SDL_Init(SDL_INIT_VIDEO);
    }
    void TearDown() override {
        SDL_Quit();
        Folder.reset();
    }
    // Writes the fixture's bytes as bank.abk and reads them back; the header words go to Header
    // when it is given, else to a scratch array, and the returned SurfacePtr owns the surface.
    SurfacePtr Read(const BankFixture& Bank, int32_t* Header = nullptr) {
        WriteFile("bank.abk", BankBytes(Bank));
        int32_t Words[9];
        return SurfacePtr(ReadBank("bank.abk", Header ? Header : Words));
    }
    // The error code and message of reading Bytes as a bank.
    std::pair<int, std::string> Failure(const std::string& Bytes) {
        WriteFile("bank.abk", Bytes);
        int32_t Words[9];
        try {
            SDL_FreeSurface(ReadBank("bank.abk", Words));
        } catch (const EInOutError& E) {
            return {E.ErrorCode, E.what()};
        }
        // Reached only when ReadBank returned a picture, which was freed at once; {0, "no error"}
        // lets callers see that nothing failed.
        return {0, "no error"};
    }
    std::unique_ptr<TempDir> Folder;
};

// A 16-bit 5-6-5 picture whose pixel i holds the value i, low byte first; in a 3 by 2 picture, row
// 1 starts with pixel 3, bytes 03 00.
BankFixture TrueColour(int W, int H) {
    BankFixture Bank;
    Bank.Width = W;
    Bank.Height = H;
    Bank.Depth = 16;
    Bank.Masks[0] = 0xF800, Bank.Masks[1] = 0x07E0, Bank.Masks[2] = 0x001F;
    for (int i = 0; i < W * H; ++i) {
        Bank.Pixels.push_back(static_cast<uint8_t>(i));
        Bank.Pixels.push_back(static_cast<uint8_t>(i >> 8));
    }
    return Bank;
}

}  // namespace

TEST_F(BankReading, EightBitsWithAFullPaletteKeepsHeaderColoursAndRows) {
    BankFixture Bank = PaletteStrip(3, 4, 2);
    int32_t Header[9];
    SurfacePtr Sheet = Read(Bank, Header);
    EXPECT_EQ(BankBytes(Bank).substr(1068, 4), std::string("\x18\0\0\0", 4));  // D after 1024 palette bytes
    EXPECT_EQ(Header[0], 0x4B4E4142);
    EXPECT_EQ(Header[2], 12);
    EXPECT_EQ(Sheet->w, 12);
    EXPECT_EQ(Sheet->h, 2);
    EXPECT_TRUE(SameColour(PixelColour(Sheet.get(), 0, 0), SDL_Color{255, 0, 255, 0}));
    EXPECT_TRUE(SameColour(PixelColour(Sheet.get(), 9, 1), SDL_Color{32, 223, 16, 0}));
    // The expected red is 255 × 16 = 4080 cut to 8 bits, that is 240.
    EXPECT_EQ(Sheet->format->palette->colors[255].r, static_cast<uint8_t>(255 * 16));
    EXPECT_EQ(Sheet->flags & SDL_SRCCOLORKEY, 0u);
}

TEST_F(BankReading, WithoutAPaletteThePixelSizeFollowsTheCount) {
    // A palette count of 0 and a negative one both mean no palette: the file is the 44 header
    // bytes plus 12 pixel bytes (3 × 2 pixels at 2 bytes).
    for (int32_t Count : {0, -3}) {
        BankFixture Bank = TrueColour(3, 2);
        Bank.PaletteCount = Count;
        EXPECT_EQ(BankBytes(Bank).size(), 44u + 12u);
        SurfacePtr Sheet = Read(Bank);
        TPixelLock Pixels(Sheet.get());
        const uint8_t* Row1 = Pixels.Row(1);
        // Row 1 begins with pixel 3 and holds pixel 5 at byte 4, at two bytes per pixel.
        EXPECT_EQ(Row1[0], 3) << Count;
        EXPECT_EQ(Row1[4], 5) << Count;
    }
}

// SDL pads a 10-byte row to a longer pitch, so the rows must be copied one by one: byte 29 of the
// data is row 2's last pixel (2 × 10 + 9).
TEST_F(BankReading, OddRowBytesLandOnThePicturesOwnStride) {
    BankFixture Bank = PaletteStrip(1, 10, 3);
    for (size_t i = 0; i < Bank.Pixels.size(); ++i) Bank.Pixels[i] = static_cast<uint8_t>(i);
    SurfacePtr Sheet = Read(Bank);
    ASSERT_GT(Sheet->pitch, 10);
    TPixelLock Pixels(Sheet.get());
    EXPECT_EQ(Pixels.Row(2)[9], 29);
    EXPECT_EQ(Pixels.Row(1)[0], 10);
}

// Seven extra bytes counted into the pixel-data size, and text after them, do not shift the rows;
// row 1 still starts with pixel 2's low byte.
TEST_F(BankReading, ExtraPixelBytesAreReadAndIgnored) {
    BankFixture Bank = TrueColour(2, 2);
    Bank.Pixels.resize(Bank.Pixels.size() + 7, 0xEE);
    std::string Bytes = BankBytes(Bank) + "trailing bytes are never read";
    WriteFile("bank.abk", Bytes);
    int32_t Header[9];
    SurfacePtr Sheet(ReadBank("bank.abk", Header));
    EXPECT_EQ(TPixelLock(Sheet.get()).Row(1)[0], 2);
}

TEST_F(BankReading, EveryShortFileStageFailsWithReadPastEndOfFile) {
    BankFixture Bank = PaletteStrip(2, 2, 2);
    std::string Whole = BankBytes(Bank);
    // header, palette count, palette size, palette, pixel size, pixel data
    for (size_t Cut : {0u, 20u, 35u, 38u, 42u, 500u, 1067u, 1070u, 1074u}) {
        auto [Code, Message] = Failure(Whole.substr(0, Cut));
        EXPECT_EQ(Code, 100) << Cut;
        EXPECT_EQ(Message, "Read past end of file") << Cut;
    }
    BankFixture Claims = TrueColour(2, 2);
    std::string Bytes = BankBytes(Claims);
    // Byte 40 is the low byte of the pixel-data size of this palette-less bank; 100 exceeds the 8
    // pixel bytes the file holds.
    Bytes[40] = 100;  // D says more than the file holds although the rows would fit
    EXPECT_EQ(Failure(Bytes).first, 100);
}

TEST_F(BankReading, MissingFileAndMissingFolder) {
    int32_t Header[9];
    // A missing file in an existing folder is code 2 and a missing folder code 3, as
    // FolderOfPathExists tells them apart.
    const std::pair<const char*, int> Cases[] = {{"absent.abk", 2}, {"nofolder/absent.abk", 3}};
    for (auto [Name, Code] : Cases) {
        try {
            ReadBank(Name, Header);
            ADD_FAILURE() << Name;
        } catch (const EInOutError& E) {
            EXPECT_EQ(E.ErrorCode, Code) << Name;
            EXPECT_STREQ(E.what(), Code == 2 ? "File not found" : "Invalid filename");
        }
    }
}

TEST_F(BankReading, MalformedBanksRaiseAClearErrorAndTouchNoMemoryOutside) {
    struct Case {
        const char* What;
        std::function<std::string()> Bytes;
    };
    // Writes Value little-endian over the four bytes at At; offset 8 holds the width, 16 the depth
    // and 40 the palette size or, without a palette, the pixel-data size.
    auto Patch = [](BankFixture Bank, size_t At, int32_t Value) {
        std::string Bytes = BankBytes(Bank);
        for (int i = 0; i < 4; ++i) Bytes[At + i] = static_cast<char>((static_cast<uint32_t>(Value) >> (8 * i)) & 0xFF);
        return Bytes;
    };
    // The widths 0x7FFFFFFF and 40000 (80000 bytes per row at 2 bytes a pixel) go beyond what a
    // surface holds; 1028 palette bytes are one 4-byte entry more than 256.
    const Case Cases[] = {
        {"unsupported depth", [&] { return Patch(TrueColour(2, 2), 16, 7); }},
        {"negative width", [&] { return Patch(TrueColour(2, 2), 8, -2); }},
        {"huge picture", [&] { return Patch(TrueColour(2, 2), 8, 0x7FFFFFFF); }},
        {"row wider than SDL can hold", [&] { return Patch(TrueColour(2, 2), 8, 40000); }},
        {"negative palette size", [&] { return Patch(PaletteStrip(1, 2, 2), 40, -4); }},
        {"negative pixel size", [&] { return Patch(TrueColour(2, 2), 40, -1); }},
        {"palette above 8 bits",
         [&] {
             BankFixture Bank = TrueColour(2, 2);
             Bank.PaletteCount = 1;
             Bank.Palette.assign(8, 1);
             return BankBytes(Bank);
         }},
        {"palette larger than the picture's",
         [&] {
             BankFixture Bank = PaletteStrip(1, 2, 2);
             Bank.Palette.resize(1028, 0);
             return BankBytes(Bank);
         }},
        {"pixel data shorter than the rows",
         [&] {
             // A 4 by 4 picture at 2 bytes needs 32 pixel bytes; only 10 are given.
             BankFixture Bank = TrueColour(4, 4);
             Bank.Pixels.resize(10);
             return BankBytes(Bank);
         }},
    };
    for (const Case& C : Cases) {
        auto [Code, Message] = Failure(C.Bytes());
        EXPECT_NE(Code, 0) << C.What;
        EXPECT_NE(Message, "no error") << C.What;
        // Only errors other than a short read must carry the "Invalid picture bank" prefix.
        if (Code != 100) {
            EXPECT_EQ(Message.rfind("Invalid picture bank", 0), 0u) << C.What << ": " << Message;
        }
    }
}

namespace {

// The peak memory of this process in kibibytes (its high-water mark).
long PeakKiB() {
    // The line reads like "VmHWM:   1234 kB"; stol skips the spaces and stops at the unit, and -1
    // comes back when the line is absent.
    std::istringstream Status(ReadFile("/proc/self/status"));
    for (std::string Line; std::getline(Status, Line);)
        if (Line.rfind("VmHWM:", 0) == 0) return std::stol(Line.substr(6));
    return -1;
}

}  // namespace

TEST_F(BankReading, SizesThatClaimAGibibyteAreNotReadWhole) {
    const int32_t GiB = 1 << 30;
    struct Case {
        const char* What;
        BankFixture Bank;
        std::size_t SizeAt;  // where the size that claims a gibibyte stands
        bool Holes;          // the file is that long (the rest holes), else it ends where it did
        std::string Outcome;
    } Cases[] = {
        {"a pixel-data size of 1 GiB after two rows", TrueColour(2, 2), 40, true,
         "picture 2 x 2, rows 00 00 01 00 02 00 03 00"},
        {"a palette size of 1 GiB at 8 bits per pixel", PaletteStrip(1, 2, 2), 40, true,
         "1000 Invalid picture bank: more palette entries than the picture has"},
        {"a palette size of 1 GiB at 16 bits per pixel",
         [] {
             BankFixture Bank = TrueColour(2, 2);
             Bank.PaletteCount = 1;
             return Bank;
         }(),
         40, true, "1000 Invalid picture bank: a palette on a picture above 8 bits per pixel"},
        {"a pixel-data size of 1 GiB in a file that ends after the rows", TrueColour(2, 2), 40, false,
         "100 Read past end of file"},
        {"a palette size of 1 GiB in a file that ends after the palette", PaletteStrip(1, 2, 2), 40, false,
         "100 Read past end of file"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.What);
        std::string Bytes = BankBytes(C.Bank);
        // Writes the gibibyte size little-endian over the four bytes at SizeAt.
        for (int i = 0; i < 4; ++i) Bytes[C.SizeAt + i] = static_cast<char>((GiB >> (8 * i)) & 0xFF);
        WriteFile("bank.abk", Bytes);
        if (C.Holes) {
            // Extends the file past where the claimed data would end, without writing it, so the
            // file's length does not contradict the size.
            ASSERT_EQ(truncate("bank.abk", static_cast<off_t>(C.SizeAt) + 4 + GiB + 4), 0);
        }
        // In a child, whose peak memory is set back to what it holds now before the read.
        const std::string Did = InChildWithinLimit([] {
            // Writing 5 to clear_refs resets the peak resident size, so VmHWM afterwards measures
            // only the read.
            WriteFile("/proc/self/clear_refs", "5");
            const long Before = PeakKiB();
            std::string Outcome;
            try {
                int32_t Header[9];
                SurfacePtr Sheet(ReadBank("bank.abk", Header));
                TPixelLock Pixels(Sheet.get());
                // Rows 0 and 1 show pixels 0 to 3, low byte first, "00 00 01 00 02 00 03 00": the
                // rows are read, the gibibyte is not.
                Outcome = "picture " + std::to_string(Sheet->w) + " x " + std::to_string(Sheet->h) + ", rows " +
                          Hex(std::string(reinterpret_cast<const char*>(Pixels.Row(0)), 4) +
                              std::string(reinterpret_cast<const char*>(Pixels.Row(1)), 4));
            } catch (const EInOutError& E) {
                // Invalid banks show as code 1000, short files as 100.
                Outcome = std::to_string(E.ErrorCode) + " " + E.Message();
            }
            const long Grew = PeakKiB() - Before;
            // A growth below 64 MiB (64 × 1024 KiB) adds nothing; a larger one is appended and
            // fails the comparison.
            return Outcome + (Grew < 64 * 1024 ? "" : ", the peak memory grew by " + std::to_string(Grew) + " KiB");
        });
        EXPECT_EQ(Did, C.Outcome);
    }
}
