// Temporary folders, a headless screen, and bank and WAV files written by the tests themselves.
#include "support/test_support.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

#include "engine/pixel_lock.h"
#include "engine/sprite_engine.h"
#include "game/shell.h"

// mkdtemp replaces the X's with a unique name and creates the folder. Changing into it makes every
// relative file name the tests use land there.
TempDir::TempDir() {
    char Template[] = "/tmp/brimtaloon-test-XXXXXX";
    if (!mkdtemp(Template)) throw std::runtime_error("mkdtemp failed");
    Folder = Template;
    char Here[4096];
    // If the current folder cannot be read, the destructor returns to "/" instead.
    Previous = getcwd(Here, sizeof Here) ? Here : "/";
    if (chdir(Folder.c_str()) != 0) throw std::runtime_error("chdir failed");
}

// The destructor returns to the earlier folder before removing the temporary one, and a failure at
// either step just ends it without throwing.
TempDir::~TempDir() {
    if (chdir(Previous.c_str()) != 0) return;
    std::string Command = "rm -rf '" + Folder + "'";
    if (std::system(Command.c_str()) != 0) return;
}

void StartScreen(int Width, int Height, int Depth) {
    // The drivers are set without overwriting, so drivers named in the environment still win.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SDL_Init(SDL_INIT_VIDEO);
    // Flags 0 gives a windowed surface of the asked size and depth. Resetting the offsets makes
    // drawing start at the screen's corner.
    ScreenSurface = SDL_SetVideoMode(Width, Height, Depth, 0);
    if (!ScreenSurface) throw std::runtime_error(std::string("no screen: ") + SDL_GetError());
    ScreenOffsetX = 0;
    ScreenOffsetY = 0;
}

void StopScreen() { ShutdownAfterError(); }

namespace {
// Appends the Width low bytes of V, the lowest first, as the files hold numbers.
void PutInt(std::string& Out, uint32_t V, int Width = 4) {
    // Numbers are written little-endian. Width 2 serves the WAV header's 16-bit fields.
    for (int i = 0; i < Width; ++i) Out += static_cast<char>((V >> (8 * i)) & 0xFF);
}
}  // namespace

// The layout is the two words, width, height, depth, each mask, then the palette count, every
// number four bytes. The palette's byte length and bytes follow only when the count is not 0. Last
// come the pixel byte length and the pixels.
std::string BankBytes(const BankFixture& Bank) {
    std::string Out;
    PutInt(Out, static_cast<uint32_t>(Bank.Words[0]));
    PutInt(Out, static_cast<uint32_t>(Bank.Words[1]));
    PutInt(Out, static_cast<uint32_t>(Bank.Width));
    PutInt(Out, static_cast<uint32_t>(Bank.Height));
    PutInt(Out, static_cast<uint32_t>(Bank.Depth));
    for (uint32_t Mask : Bank.Masks) PutInt(Out, Mask);
    PutInt(Out, static_cast<uint32_t>(Bank.PaletteCount));
    if (Bank.PaletteCount > 0) {
        PutInt(Out, static_cast<uint32_t>(Bank.Palette.size()));
        Out.append(Bank.Palette.begin(), Bank.Palette.end());
    }
    PutInt(Out, static_cast<uint32_t>(Bank.Pixels.size()));
    Out.append(Bank.Pixels.begin(), Bank.Pixels.end());
    return Out;
}

// Samples are unsigned and centred on 128 with amplitude 60. Every byte of a frame gets the same
// value, whatever Channels and Bits are.
std::string WavBytes(uint32_t Frames, double Pitch, uint32_t Rate, int Channels, int Bits, int Format) {
    const uint32_t FrameBytes = static_cast<uint32_t>(Channels * (Bits / 8));
    std::string Samples;
    for (uint32_t Frame = 0; Frame < Frames; ++Frame) {
        // Without a pitch no rate is read: a file at 0 Hz is silent too.
        const double Wave = Pitch == 0 ? 0 : 60 * std::sin(6.2831853 * Pitch * Frame / Rate);
        Samples.append(FrameBytes, static_cast<char>(128 + static_cast<int>(Wave)));
    }
    std::string Out = "RIFF";
    // The RIFF size counts the 36 bytes of header after it plus the data. With 4 one-byte frames
    // it is 40, and the whole file is 48 bytes.
    PutInt(Out, static_cast<uint32_t>(36 + Samples.size()));
    Out += "WAVEfmt ";
    PutInt(Out, 16);
    PutInt(Out, static_cast<uint32_t>(Format), 2);
    PutInt(Out, static_cast<uint32_t>(Channels), 2);
    PutInt(Out, Rate);
    PutInt(Out, Rate * FrameBytes);  // bytes per second
    PutInt(Out, FrameBytes, 2);      // bytes per sample frame
    PutInt(Out, static_cast<uint32_t>(Bits), 2);
    Out += "data";
    PutInt(Out, static_cast<uint32_t>(Samples.size()));
    return Out + Samples;
}

// The stream is a temporary, so the file is flushed and closed before this returns. A failed open
// is not reported.
void WriteFile(const std::string& Name, const std::string& Bytes) { std::ofstream(Name, std::ios::binary) << Bytes; }

// A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::string& Name) {
    std::ifstream In(Name, std::ios::binary);
    std::stringstream Buffer;
    Buffer << In.rdbuf();
    return Buffer.str();
}

std::string Bytes(std::initializer_list<int> Values) {
    std::string Out;
    for (int Value : Values) Out += static_cast<char>(Value);
    return Out;
}

// Each byte becomes two lowercase digits, high nibble first, with bytes separated by spaces:
// "\x1f\xa0" gives "1f a0". An empty input gives "(empty)", which no byte string can produce.
std::string Hex(const std::string& Data) {
    static const char* Digits = "0123456789abcdef";
    std::string Out;
    for (unsigned char C : Data) {
        if (!Out.empty()) Out += ' ';
        Out += Digits[C >> 4];
        Out += Digits[C & 15];
    }
    return Out.empty() ? "(empty)" : Out;
}

// The entries of the working folder, names only, in sorted order.
std::set<std::string> FolderNames() {
    std::set<std::string> Names;
    for (const auto& Entry : std::filesystem::directory_iterator(".")) Names.insert(Entry.path().filename().string());
    return Names;
}

// The cells form one row. Each pixel holds its cell index x / CellW, so cell k is drawn entirely
// in palette entry k. With 81 cells of width 8, the strip is 648 pixels wide and x = 20 lies in
// cell 2.
BankFixture PaletteStrip(int Cells, int CellW, int CellH) {
    BankFixture Bank;
    Bank.Width = Cells * CellW;
    Bank.Height = CellH;
    Bank.PaletteCount = 1;
    // Entry k is (k*16, 255-k*16, k*8) truncated to a byte, with entry 0 replaced by magenta.
    // EngineFixture::CellColour computes the same values.
    for (int k = 0; k < 256; ++k) {
        uint8_t Colour[4] = {static_cast<uint8_t>(k * 16), static_cast<uint8_t>(255 - k * 16),
                             static_cast<uint8_t>(k * 8), 0};
        if (k == 0) Colour[0] = 255, Colour[1] = 0, Colour[2] = 255;
        Bank.Palette.insert(Bank.Palette.end(), Colour, Colour + 4);
    }
    for (int y = 0; y < CellH; ++y)
        for (int x = 0; x < Bank.Width; ++x) Bank.Pixels.push_back(static_cast<uint8_t>(x / CellW));
    return Bank;
}

SDL_Color PixelColour(SDL_Surface* Surface, int X, int Y) {
    // The surface stays locked only while the one pixel is read. The value is then split into RGB
    // through the surface's own format, so a 16-bit screen gives back rounded channels.
    Uint32 Value = TPixelLock(Surface).Get(X, Y);
    SDL_Color C{0, 0, 0, 0};
    SDL_GetRGB(Value, Surface->format, &C.r, &C.g, &C.b);
    return C;
}

// The fourth SDL_Color field is ignored.
bool SameColour(SDL_Color A, SDL_Color B) { return A.r == B.r && A.g == B.g && A.b == B.b; }

#include "support/probe_sprite.h"

// Cells are fixed at 8 x 8. ColourKey is off, so even colour 0 draws. Create runs last, after
// every field it may read has been set.
TProbe::TProbe(const std::string& Bank, const std::string& Text_, double X_, double Y_, int32_t Z_,
               std::vector<std::string>* Log_, const std::string& Tag_)
    : Log(Log_), Tag(Tag_) {
    BankFile = Bank;
    Text = Text_;
    ColumnsWanted = 0;
    X = X_;
    Y = Y_;
    Z = Z_;
    CellW = 8;
    CellH = 8;
    ColourKey = false;
    Dead = false;
    Create();
}

// The step is counted and logged before OnMove runs, so the log shows the call even if OnMove
// changes the probe.
void TProbe::Move() {
    ++Moves;
    if (Log) Log->push_back(Tag + ".move");
    if (OnMove) OnMove(*this);
}

// The render is logged first, then the ordinary sprite drawing runs.
void TProbe::Render() {
    ++Renders;
    if (Log) Log->push_back(Tag + ".render");
    TSprite::Render();
}

// Post-moves are only counted and logged; nothing else happens.
void TProbe::PostMove() {
    ++PostMoves;
    if (Log) Log->push_back(Tag + ".post");
}

namespace {
// Every test program runs headless: SDL's dummy video and audio unless told otherwise.
const bool HeadlessDrivers = [] {
    // This runs during static initialisation, before main, so every SDL_Init in the test program
    // sees these drivers.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();
}  // namespace

#include "platform/rtl_random.h"

// Seed ^ 1 always differs from Seed, so storing it and drawing once makes the final store of Seed
// a change of seed that restarts the generator.
void SeedRandom(uint32_t Seed) {
    RandSeed = Seed ^ 1u;
    Random(1);
    RandSeed = Seed;
}
