// The whole program on a real X server of the test's own: a fresh copy of the program folder,
// started from another working folder, driven with the mouse and the keyboard through xdotool
// (run with BRIM_END_TO_END_XVFB=1).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "engine/text_cipher.h"
#include "game/data_files.h"
#include "game/screen_geometry.h"
#include "support/test_support.h"
#include "support/xvfb.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const int ScreenWidth = 1024, ScreenHeight = 768;

bool WaitUntil(const std::function<bool()>& Condition, int Milliseconds) {
    auto Deadline = Clock::now() + std::chrono::milliseconds(Milliseconds);
    while (!Condition()) {
        if (Clock::now() > Deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

void Sleep(int Milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(Milliseconds)); }

// What Read gives once it gives Expected, or what it gave last when the time ran out: what the
// program sets may reach the screen a moment after its window shows.
template <class TRead, class T>
T Soon(TRead Read, const T& Expected, int Milliseconds = 5000) {
    T Value = Read();
    WaitUntil([&] { return (Value = Read()) == Expected; }, Milliseconds);
    return Value;
}

std::vector<std::string> FolderEntries(const fs::path& Folder) {
    std::vector<std::string> Names;
    for (const auto& Entry : fs::directory_iterator(Folder)) Names.push_back(Entry.path().filename().string());
    std::sort(Names.begin(), Names.end());
    return Names;
}

std::string MakeTempFolder(const char* Kind) {
    std::string Template = std::string("/tmp/brimtaloon-") + Kind + "-XXXXXX";
    if (!mkdtemp(Template.data())) throw std::runtime_error("mkdtemp failed");
    return Template;
}

// ---------------------------------------------------------------------------------------------
// The X server and the test's own connection to it.

pid_t ServerPid = 0;
Display* X = nullptr;  // the test's own connection

int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }  // windows come and go under our feet

std::string WindowName(Window W) {
    char* Name = nullptr;
    if (!XFetchName(X, W, &Name) || !Name) return std::string();
    std::string Result(Name);
    XFree(Name);
    return Result;
}

bool Viewable(Window W) {
    XWindowAttributes A;
    return XGetWindowAttributes(X, W, &A) && A.map_state == IsViewable;
}

// A window of another program, 120 x 80 at (20, 20), that takes the keys typed in it; 0 when it
// is not shown within three seconds.
Window ShowAnotherWindow() {
    Window Other = XCreateSimpleWindow(X, DefaultRootWindow(X), 20, 20, 120, 80, 0, 0, WhitePixel(X, 0));
    XStoreName(X, Other, "Another Window");
    XSelectInput(X, Other, KeyPressMask);
    XMapWindow(X, Other);
    XSync(X, False);
    return WaitUntil([&] { return Viewable(Other); }, 3000) ? Other : 0;
}

// The shown top-level window of that title, or 0.
Window FindWindow(const std::string& Title) {
    Window Root = 0, Parent = 0, *Children = nullptr;
    unsigned Count = 0;
    Window Found = 0;
    if (!XQueryTree(X, DefaultRootWindow(X), &Root, &Parent, &Children, &Count)) return 0;
    for (unsigned I = 0; I < Count && !Found; ++I)
        if (WindowName(Children[I]) == Title && Viewable(Children[I])) Found = Children[I];
    if (Children) XFree(Children);
    return Found;
}

struct TGeometry {
    int X = 0, Y = 0, Width = 0, Height = 0;
};
TGeometry Geometry(Window W) {
    TGeometry G;
    XWindowAttributes A;
    if (!XGetWindowAttributes(X, W, &A)) return G;
    Window Child = 0;
    XTranslateCoordinates(X, W, DefaultRootWindow(X), 0, 0, &G.X, &G.Y, &Child);
    G.Width = A.width;
    G.Height = A.height;
    return G;
}

// A window's pixels as 0xRRGGBB, row by row.
struct TPicture {
    int Width = 0, Height = 0;
    std::vector<uint32_t> Pixels;
    uint32_t At(int PX, int PY) const { return Pixels[PY * Width + PX]; }
    // How many pixels of the rectangle satisfy Test.
    int Count(int Left, int Top, int Right, int Bottom, const std::function<bool(uint32_t)>& Test) const {
        int N = 0;
        for (int PY = Top; PY < Bottom && PY < Height; ++PY)
            for (int PX = Left; PX < Right && PX < Width; ++PX) N += Test(At(PX, PY));
        return N;
    }
    bool SameIn(const TPicture& Other, int Left, int Top, int Right, int Bottom) const {
        for (int PY = Top; PY < Bottom; ++PY)
            for (int PX = Left; PX < Right; ++PX)
                if (At(PX, PY) != Other.At(PX, PY)) return false;
        return true;
    }
};

int Shift(unsigned long Mask) {
    int S = 0;
    while (Mask && !(Mask & 1)) Mask >>= 1, ++S;
    return S;
}

TPicture Grab(Window W) {
    TPicture P;
    TGeometry G = Geometry(W);
    if (G.Width <= 0) return P;
    XImage* Image = XGetImage(X, W, 0, 0, G.Width, G.Height, AllPlanes, ZPixmap);
    if (!Image) return P;
    P.Width = G.Width;
    P.Height = G.Height;
    const int R = Shift(Image->red_mask), Gs = Shift(Image->green_mask), B = Shift(Image->blue_mask);
    for (int PY = 0; PY < G.Height; ++PY)
        for (int PX = 0; PX < G.Width; ++PX) {
            unsigned long V = XGetPixel(Image, PX, PY);
            uint32_t Red = (V & Image->red_mask) >> R, Green = (V & Image->green_mask) >> Gs,
                     Blue = (V & Image->blue_mask) >> B;
            P.Pixels.push_back(Red << 16 | Green << 8 | Blue);
        }
    XDestroyImage(Image);
    return P;
}

// Runs xdotool on the test's server.
void Xdotool(const std::string& Arguments) {
    std::string Command = "xdotool " + Arguments + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(Command.c_str()), 0) << Command;
}

void ClickAt(Window W, int ClientX, int ClientY) {
    Xdotool("mousemove --window " + std::to_string(W) + " " + std::to_string(ClientX) + " " + std::to_string(ClientY) +
            " click 1");
}

void FocusWindow(Window W) { Xdotool("windowfocus --sync " + std::to_string(W)); }

// A key held for a few frames of the game.
void PressKey(const std::string& Key) {
    Xdotool("keydown " + Key);
    Sleep(100);
    Xdotool("keyup " + Key);
}

// Asks the window to close as a window manager does.
void SendCloseRequest(Window W) { SendCloseRequest(X, W); }

// The 32-bit values of a window's property.
std::vector<long> CardinalProperty(Window W, const char* Name) {
    std::vector<long> Values;
    Atom Type = 0;
    int Format = 0;
    unsigned long Count = 0, After = 0;
    unsigned char* Data = nullptr;
    if (XGetWindowProperty(X, W, XInternAtom(X, Name, False), 0, 4, False, AnyPropertyType, &Type, &Format, &Count,
                           &After, &Data) == Success &&
        Data) {
        if (Format == 32)
            for (unsigned long I = 0; I < Count; ++I) Values.push_back(reinterpret_cast<long*>(Data)[I]);
        XFree(Data);
    }
    return Values;
}

// Where a window stands and its size: left, top, width, height.
std::vector<int> Placement(Window W) {
    const TGeometry G = Geometry(W);
    return {G.X, G.Y, G.Width, G.Height};
}

bool HasIconPicture(Window W) {
    XWMHints* Hints = XGetWMHints(X, W);
    const bool Has = Hints && (Hints->flags & IconPixmapHint);
    if (Hints) XFree(Hints);
    return Has;
}

// ---------------------------------------------------------------------------------------------
// The options dialog as the screen shows it.

const char* const DialogTitle = "Brimtaloon Options";

// The chosen item of a radio group (0 to 2 from the top) as its round buttons show it: the dot
// of the chosen one is dark blue. -1: none shown chosen, -2: both.
int ShownChoice(const TPicture& Dialog, int Group) {
    auto Dot = [](uint32_t C) { return (C & 0xFF) >= 0x80 && (C >> 16) <= 0x40 && ((C >> 8) & 0xFF) <= 0x40; };
    const int Top = Group * 64 + 16, Bottom = Group * 64 + 50;
    const int Left = Dialog.Count(2, Top, 96, Bottom, Dot), Right = Dialog.Count(98, Top, 192, Bottom, Dot);
    if (Left > 5 && Right == 0) return 0;
    if (Right > 5 && Left == 0) return 1;
    return Left == 0 && Right == 0 ? -1 : -2;
}

std::vector<int> ShownChoices(Window Dialog) {
    TPicture P = Grab(Dialog);
    if (P.Width != 456) return {};
    return {ShownChoice(P, 0), ShownChoice(P, 1), ShownChoice(P, 2)};
}

bool ShowsChoices(Window Dialog, std::vector<int> Expected, int Milliseconds = 3000) {
    return WaitUntil([&] { return ShownChoices(Dialog) == Expected; }, Milliseconds);
}

// A click on item Item (0 left, 1 right) of a radio group.
void ClickChoice(Window Dialog, int Group, int Item) { ClickAt(Dialog, 20 + Item * 93, Group * 64 + 31); }

void ClickStart(Window Dialog) { ClickAt(Dialog, 8 + 88, 232 + 20); }
void ClickReset(Window Dialog) { ClickAt(Dialog, 8 + 88, 192 + 20); }
void ClickMemo(Window Dialog) { ClickAt(Dialog, 320, 120); }

// Keys typed into the window that has the focus (the dialog takes a quick press).
void TypeKeys(const std::string& Keys) { Xdotool("key " + Keys); }

// The runs of rows of a rectangle that hold dark (text) pixels: first and last row of each.
std::vector<std::pair<int, int>> TextRows(const TPicture& P, int Left, int Top, int Right, int Bottom) {
    auto Dark = [](uint32_t C) { return (C >> 16) < 0x60 && ((C >> 8) & 0xFF) < 0x60 && (C & 0xFF) < 0x60; };
    std::vector<std::pair<int, int>> Runs;
    for (int PY = Top; PY < Bottom; ++PY) {
        if (P.Count(Left, PY, Right, PY + 1, Dark) == 0) continue;
        if (!Runs.empty() && Runs.back().second == PY - 1) Runs.back().second = PY;
        else Runs.emplace_back(PY, PY);
    }
    return Runs;
}

// The memo in the dialog's pixels: the whole box with its scroll bar; its text area (inside the
// dotted frame that shows its focus); and the bottom line of its frame.
const int MemoLeft = 200, MemoTop = 8, MemoRight = 200 + 248, MemoBottom = 8 + 232;
const int MemoTextLeft = 205, MemoTextTop = 11, MemoTextRight = 424, MemoTextBottom = 237;
const int MemoFrameBottom = MemoBottom - 1, ScrollBarLeft = 430;

// The line round the memo's text on which it shows its focus.
const int FocusRingLeft = MemoTextLeft - 2, FocusRingTop = MemoTextTop - 1, FocusRingRight = 428,
          FocusRingBottom = MemoTextBottom;

void ForEachRingPixel(const std::function<void(int, int)>& Visit) {
    for (int PX = FocusRingLeft; PX <= FocusRingRight; ++PX) {
        Visit(PX, FocusRingTop);
        Visit(PX, FocusRingBottom);
    }
    for (int PY = FocusRingTop + 1; PY < FocusRingBottom; ++PY) {
        Visit(FocusRingLeft, PY);
        Visit(FocusRingRight, PY);
    }
}

// The pixels on that line that are not the memo's white ground.
int FocusRingPixels(const TPicture& Dialog) {
    if (Dialog.Width != 456) return -1;
    int N = 0;
    ForEachRingPixel([&](int PX, int PY) { N += Dialog.At(PX, PY) != 0xFFFFFF; });
    return N;
}

// ---------------------------------------------------------------------------------------------
// The game's window as the screen shows it.

std::string GameCaption() {
    std::string Caption;
    DecodeText(TextKey, EncCaption, Caption);
    return Caption;
}

bool IsColour(uint32_t C, uint32_t Wanted) { return C == Wanted; }
const uint32_t Maroon = 0x6D0000;  // the background of the attract screen and the machine
const uint32_t Cream = 0xFFFFAA;   // the reels' ground

int CountColour(const TPicture& P, uint32_t Colour) {
    return P.Count(0, 0, P.Width, P.Height, [Colour](uint32_t C) { return IsColour(C, Colour); });
}
bool ShowsAttractScreen(const TPicture& P) { return CountColour(P, Maroon) > 30000 && CountColour(P, Cream) == 0; }
bool ShowsMachine(const TPicture& P) { return CountColour(P, Maroon) > 30000 && CountColour(P, Cream) > 3000; }

// ---------------------------------------------------------------------------------------------
// A run of the program.

class TProgram {
public:
    TProgram(const std::string& ProgramFolder, const std::string& WorkFolder, const std::string& LogFile,
             const std::vector<std::string>& Extra = {}) {
        std::vector<std::string> Environment;
        for (char** Entry = environ; *Entry; ++Entry) {
            std::string Variable(*Entry);
            if (Variable.rfind("SDL_VIDEODRIVER=", 0) == 0 || Variable.rfind("SDL_AUDIODRIVER=", 0) == 0 ||
                Variable.rfind("DISPLAY=", 0) == 0)
                continue;
            Environment.push_back(Variable);
        }
        Environment.push_back(std::string("DISPLAY=") + DisplayName());
        Environment.push_back("SDL_AUDIODRIVER=dummy");
        Environment.insert(Environment.end(), Extra.begin(), Extra.end());
        std::vector<char*> Env;
        for (std::string& Variable : Environment) Env.push_back(Variable.data());
        Env.push_back(nullptr);
        std::string Program = ProgramFolder + "/brimtaloon";
        std::vector<char*> Arguments{Program.data(), nullptr};

        posix_spawn_file_actions_t Actions;
        posix_spawn_file_actions_init(&Actions);
        posix_spawn_file_actions_addchdir_np(&Actions, WorkFolder.c_str());
        posix_spawn_file_actions_addopen(&Actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&Actions, 1, LogFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&Actions, 1, 2);
        if (posix_spawn(&Pid, Program.c_str(), &Actions, nullptr, Arguments.data(), Env.data()) != 0) Pid = 0;
        posix_spawn_file_actions_destroy(&Actions);
    }
    ~TProgram() {
        if (Running()) Kill();
    }
    TProgram(const TProgram&) = delete;
    TProgram& operator=(const TProgram&) = delete;

    bool Started() const { return Pid > 0; }
    bool Running() {
        if (Pid <= 0 || Ended) return false;
        int WaitStatus = 0;
        pid_t Got = waitpid(Pid, &WaitStatus, WNOHANG);
        if (Got == Pid) {
            Ended = true;
            ExitCode = WIFEXITED(WaitStatus) ? WEXITSTATUS(WaitStatus) : 128 + WTERMSIG(WaitStatus);
        }
        return !Ended;
    }
    // The exit code once the program has ended, within Milliseconds; else it is killed and the
    // result is -1.
    int WaitForExit(int Milliseconds) {
        if (WaitUntil([this] { return !Running(); }, Milliseconds)) return ExitCode;
        Kill();
        return -1;
    }
    void Kill() {
        if (Pid <= 0 || Ended) return;
        kill(Pid, SIGKILL);
        waitpid(Pid, nullptr, 0);
        Ended = true;
        ExitCode = -1;
    }
    static const char* DisplayName() { return std::getenv("DISPLAY"); }

private:
    pid_t Pid = 0;
    bool Ended = false;
    int ExitCode = -1;
};

// ---------------------------------------------------------------------------------------------

// Each case has an X server of its own, as a desktop without a window manager: the keyboard
// follows the pointer until a case gives a window the focus.
class EndToEnd : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(StartXvfb(ScreenWidth, ScreenHeight, ServerPid).empty()) << "Xvfb did not start";
        ASSERT_TRUE(WaitUntil([] { return (X = XOpenDisplay(nullptr)) != nullptr; }, 10000)) << "Xvfb does not answer";
        XSetErrorHandler(IgnoreXErrors);
        // A fresh program folder, and another folder to start it from.
        ProgramFolder = MakeTempFolder("program");
        WorkFolder = MakeTempFolder("elsewhere");
        const fs::path Bin(BRIM_BIN_DIR);
        fs::copy_file(Bin / "brimtaloon", fs::path(ProgramFolder) / "brimtaloon");
        fs::copy_file(Bin / "icon.bmp", fs::path(ProgramFolder) / "icon.bmp");
        fs::copy(Bin / "gamedata", fs::path(ProgramFolder) / "gamedata", fs::copy_options::recursive);
        LogFile = WorkFolder + ".log";
    }
    void TearDown() override {
        Program.reset();
        if (HasFailure() && !LogFile.empty()) std::printf("The program said:\n%s\n", ReadFile(LogFile).c_str());
        std::error_code Ignored;
        if (!ProgramFolder.empty()) fs::remove_all(ProgramFolder, Ignored);
        if (!WorkFolder.empty()) fs::remove_all(WorkFolder, Ignored);
        if (!LogFile.empty()) fs::remove(LogFile, Ignored);
        if (X) XCloseDisplay(X);
        X = nullptr;
        if (ServerPid > 0) {
            kill(ServerPid, SIGTERM);
            waitpid(ServerPid, nullptr, 0);
            ServerPid = 0;
        }
    }

    std::string InProgram(const std::string& Name) const { return ProgramFolder + "/" + Name; }

    // Starts the program and waits for its dialog.
    Window StartProgram(const std::vector<std::string>& Extra = {}) {
        Program = std::make_unique<TProgram>(ProgramFolder, WorkFolder, LogFile, Extra);
        EXPECT_TRUE(Program->Started());
        Window Dialog = 0;
        EXPECT_TRUE(WaitUntil([&] { return (Dialog = FindWindow(DialogTitle)) != 0 || !Program->Running(); }, 10000));
        EXPECT_NE(Dialog, 0u) << "no dialog";
        return Dialog;
    }

    // The files of the program folder besides the program's own.
    std::vector<std::string> WrittenFiles() const {
        std::vector<std::string> Names;
        for (const std::string& Name : FolderEntries(ProgramFolder))
            if (Name != "brimtaloon" && Name != "icon.bmp" && Name != "gamedata") Names.push_back(Name);
        return Names;
    }

    std::string ProgramFolder, WorkFolder, LogFile;
    std::unique_ptr<TProgram> Program;
};

using TNames = std::vector<std::string>;

TEST_F(EndToEnd, TheFirstStartShowsTheDialogAndStartOpensTheGameWindowUntilQ) {
    Window Dialog = StartProgram();
    ASSERT_NE(Dialog, 0u);
    EXPECT_TRUE(ShowsChoices(Dialog, {1, 0, 1})) << "\"Window\", \"256 (8 bit)\", \"Off\"";
    // Centred on the desktop, 456 x 280.
    const std::vector<int> Centred = {(ScreenWidth - 456) / 2, (ScreenHeight - 280) / 2, 456, 280};
    EXPECT_EQ(Soon([&] { return Placement(Dialog); }, Centred), Centred);
    const std::vector<long> IconSize = {16, 16};
    auto ShownIconSize = [&] {
        std::vector<long> Icon = CardinalProperty(Dialog, "_NET_WM_ICON");
        return Icon.size() < 2 ? Icon : std::vector<long>(Icon.begin(), Icon.begin() + 2);
    };
    EXPECT_EQ(Soon(ShownIconSize, IconSize), IconSize) << "width and height of the icon";
    EXPECT_TRUE(WrittenFiles().empty()) << "opening the dialog writes nothing";

    ClickStart(Dialog);
    const std::string Caption = GameCaption();
    ASSERT_EQ(Caption.size(), 33u);
    Window Game = 0;
    ASSERT_TRUE(WaitUntil([&] { return (Game = FindWindow(Caption)) != 0; }, 10000)) << "no game window";
    EXPECT_TRUE(WaitUntil([] { return FindWindow(DialogTitle) == 0; }, 3000)) << "the dialog stays";
    EXPECT_TRUE(WaitUntil(
        [&] { return Geometry(Game).Width == PlayAreaWidth && Geometry(Game).Height == PlayAreaHeight; }, 5000));
    EXPECT_TRUE(WaitUntil([&] { return HasIconPicture(Game); }, 5000)) << "icon.bmp not found beside the program";
    EXPECT_EQ(Hex(ReadFile(InProgram("setting.dat"))), Hex(Bytes({0, 8, 0})));
    EXPECT_EQ(WrittenFiles(), TNames{"setting.dat"});
    EXPECT_TRUE(FolderEntries(WorkFolder).empty()) << "the working folder is not the program's";

    Sleep(300);
    PressKey("q");
    EXPECT_EQ(Program->WaitForExit(5000), 0);
    EXPECT_EQ(FindWindow(Caption), 0u);
    EXPECT_EQ(WrittenFiles(), TNames{"setting.dat"}) << "quitting stores nothing";
}

TEST_F(EndToEnd, TheWindowManagersCloseRequestEndsTheProgramWithoutWritingAnything) {
    Window Dialog = StartProgram();
    ASSERT_NE(Dialog, 0u);
    ASSERT_TRUE(ShowsChoices(Dialog, {1, 0, 1}));
    ClickChoice(Dialog, 0, 0);  // a choice that is never started
    ASSERT_TRUE(ShowsChoices(Dialog, {0, 0, 1}));
    SendCloseRequest(Dialog);
    EXPECT_EQ(Program->WaitForExit(5000), 0);
    EXPECT_TRUE(WrittenFiles().empty());
    EXPECT_TRUE(FolderEntries(WorkFolder).empty());
}

TEST_F(EndToEnd, ResetHiScoreWritesAZeroBestScoreAndKeepsTheDialog) {
    WriteFile(InProgram("hiscore1.dat"), Bytes({0x39, 0x30, 0, 0}));
    WriteFile(InProgram("setting.dat"), Bytes({1, 16, 1}));
    Window Dialog = StartProgram();
    ASSERT_NE(Dialog, 0u);
    ASSERT_TRUE(ShowsChoices(Dialog, {0, 1, 0})) << "the stored options";
    for (int Press = 0; Press < 2; ++Press) {
        SCOPED_TRACE(Press);
        if (Press == 1) WriteFile(InProgram("hiscore1.dat"), Bytes({1, 2, 3, 4}));
        ClickReset(Dialog);
        EXPECT_TRUE(WaitUntil(
            [&] {
                return ReadFile(InProgram("hiscore1.dat")) == Bytes({0, 0, 0, 0});
            },
            3000))
            << Hex(ReadFile(InProgram("hiscore1.dat")));
        Sleep(200);
        EXPECT_EQ(FindWindow(DialogTitle), Dialog);
        EXPECT_EQ(ShownChoices(Dialog), (std::vector<int>{0, 1, 0}));
    }
    EXPECT_EQ(Hex(ReadFile(InProgram("setting.dat"))), Hex(Bytes({1, 16, 1})));
    EXPECT_EQ(WrittenFiles(), (TNames{"hiscore1.dat", "setting.dat"}));
    SendCloseRequest(Dialog);
    EXPECT_EQ(Program->WaitForExit(5000), 0);
}

TEST_F(EndToEnd, AChoiceNotStartedGoesBackToTheStoredOneWhenTheDialogIsActiveAgain) {
    WriteFile(InProgram("setting.dat"), Bytes({1, 16, 1}));
    Window Dialog = StartProgram();
    ASSERT_NE(Dialog, 0u);
    ASSERT_TRUE(ShowsChoices(Dialog, {0, 1, 0}));
    FocusWindow(Dialog);  // as a window manager gives the new window the focus
    ClickChoice(Dialog, 0, 1);
    ClickChoice(Dialog, 1, 0);
    ClickChoice(Dialog, 2, 1);
    ASSERT_TRUE(ShowsChoices(Dialog, {1, 0, 1})) << "the clicks choose";

    const Window Other = ShowAnotherWindow();
    ASSERT_NE(Other, 0u) << "another window is not shown";
    FocusWindow(Other);
    Sleep(200);
    EXPECT_EQ(ShownChoices(Dialog), (std::vector<int>{1, 0, 1})) << "losing the focus changes nothing";
    FocusWindow(Dialog);
    EXPECT_TRUE(ShowsChoices(Dialog, {0, 1, 0})) << "back to the stored options";
    XDestroyWindow(X, Other);
    XSync(X, False);

    EXPECT_EQ(Hex(ReadFile(InProgram("setting.dat"))), Hex(Bytes({1, 16, 1})));
    SendCloseRequest(Dialog);
    EXPECT_EQ(Program->WaitForExit(5000), 0);
    EXPECT_EQ(WrittenFiles(), TNames{"setting.dat"});
}

// The keyboard follows the pointer, as on a desktop without a window manager.
void FocusFollowsThePointer() {
    XSetInputFocus(X, PointerRoot, RevertToPointerRoot, CurrentTime);
    XSync(X, False);
}

TEST_F(EndToEnd, StartThatCannotStoreTheOptionsShowsTheErrorAndTheDialogGoesOnWithTheFocusWhereItWas) {
    fs::create_directory(InProgram("setting.dat"));
    for (const bool WindowManager : {true, false}) {
        SCOPED_TRACE(WindowManager ? "a window manager gives the focus" : "the keyboard follows the pointer");
        if (!WindowManager) FocusFollowsThePointer();
        Window Dialog = StartProgram();
        ASSERT_NE(Dialog, 0u);
        ASSERT_TRUE(ShowsChoices(Dialog, {1, 0, 1}));
        if (WindowManager) FocusWindow(Dialog);
        const TPicture Opening = Grab(Dialog);
        ClickMemo(Dialog);
        TypeKeys("End");
        ASSERT_TRUE(WaitUntil(
            [&] { return !Grab(Dialog).SameIn(Opening, MemoTextLeft, MemoTextTop, MemoTextRight, MemoTextBottom); },
            5000));
        ClickStart(Dialog);
        Window Box = 0;
        ASSERT_TRUE(WaitUntil([&] { return (Box = FindWindow("Brimtaloon")) != 0; }, 5000)) << "no error box";
        EXPECT_NE(FindWindow(DialogTitle), 0u) << "the dialog stays";
        EXPECT_EQ(FindWindow(GameCaption()), 0u) << "the game must not start";
        EXPECT_TRUE(fs::is_directory(InProgram("setting.dat")));

        // A window manager gives the new box the focus, and the dialog gets it back when the box
        // goes; without one, the keyboard goes with the pointer to OK and back to the dialog
        // under it. That is a return from another window: the activation shows the memo's text
        // anew, from its start.
        if (WindowManager) FocusWindow(Box);
        const TGeometry G = Geometry(Box);
        ClickAt(Box, G.Width - 12 - 40, G.Height - 12 - 13);  // OK
        ASSERT_TRUE(WaitUntil([] { return FindWindow("Brimtaloon") == 0; }, 3000)) << "the box stays";
        if (WindowManager) FocusWindow(Dialog);
        EXPECT_TRUE(WaitUntil(
            [&] { return Grab(Dialog).SameIn(Opening, MemoTextLeft, MemoTextTop, MemoTextRight, MemoTextBottom); },
            5000))
            << "no activation";
        // The memo, focused before START, has the focus again, and Tab goes on from it to the
        // chosen "Window", where Left chooses "Full screen".
        EXPECT_TRUE(WaitUntil([&] { return FocusRingPixels(Grab(Dialog)) > 0; }, 5000)) << "the memo has no focus";
        TypeKeys("Tab Left");
        EXPECT_TRUE(ShowsChoices(Dialog, {0, 0, 1})) << "the keyboard reaches no control";
        ClickReset(Dialog);
        EXPECT_TRUE(WaitUntil([&] { return ReadFile(InProgram("hiscore1.dat")) == Bytes({0, 0, 0, 0}); }, 3000));
        ClickChoice(Dialog, 0, 1);
        EXPECT_TRUE(ShowsChoices(Dialog, {1, 0, 1})) << "the groups still take clicks";
        EXPECT_EQ(WrittenFiles(), (TNames{"hiscore1.dat", "setting.dat"}));
        EXPECT_TRUE(Program->Running());
        SendCloseRequest(Dialog);
        EXPECT_EQ(Program->WaitForExit(5000), 0);
    }
}

TEST_F(EndToEnd, TheKeyboardStopsOnceAtEachGroupsChoiceAndTheArrowsChooseWithinTheGroup) {
    Window Dialog = StartProgram();
    ASSERT_NE(Dialog, 0u);
    ASSERT_TRUE(ShowsChoices(Dialog, {1, 0, 1}));
    FocusWindow(Dialog);

    // The dialog opens with the focus on "Full screen", which is not the choice: Enter does
    // nothing (no button is the default one), Space chooses it, and the arrows choose within
    // the group, never past its ends.
    struct TStep {
        const char* Keys;
        std::vector<int> Shown;
    };
    // Types each step's keys in turn; after each the dialog shows the step's choices.
    const auto TypeEach = [&](const std::vector<TStep>& Steps) {
        for (const TStep& Step : Steps) {
            SCOPED_TRACE(Step.Keys);
            TypeKeys(Step.Keys);
            EXPECT_TRUE(ShowsChoices(Dialog, Step.Shown)) << testing::PrintToString(ShownChoices(Dialog));
        }
    };
    const std::vector<TStep> FromTheOpening = {{"Return KP_Enter", {1, 0, 1}},
                                               {"Return KP_Enter space", {0, 0, 1}},
                                               {"Right", {1, 0, 1}},
                                               {"Down", {1, 0, 1}},
                                               {"Left", {0, 0, 1}},
                                               {"Up", {0, 0, 1}},
                                               {"Down", {1, 0, 1}}};
    TypeEach(FromTheOpening);

    // From the memo, Tab goes to each group's chosen item in turn and back to the memo, which
    // takes the arrows itself; Shift+Tab goes the other way.
    ClickMemo(Dialog);
    const std::vector<TStep> FromTheMemo = {
        {"Return KP_Enter Tab Left", {0, 0, 1}},  // the chosen "Window" had the focus, not the first item
        {"Right", {1, 0, 1}},
        {"Tab Up", {1, 0, 1}},  // "256 (8 bit)" is the first item: no step before it
        {"Down", {1, 1, 1}},
        {"Tab Left", {1, 1, 0}},     // "Off" had the focus
        {"Tab Down Up", {1, 1, 0}},  // the memo
        {"Tab Left", {0, 1, 0}},     // round again to the chosen "Window"
        {"Right", {1, 1, 0}},
        {"shift+Tab shift+Tab Right", {1, 1, 1}},  // back past the memo to the chosen "On"
    };
    TypeEach(FromTheMemo);

    ClickStart(Dialog);
    ASSERT_TRUE(WaitUntil([&] { return FindWindow(GameCaption()) != 0; }, 10000)) << "no game window";
    EXPECT_EQ(Hex(ReadFile(InProgram("setting.dat"))), Hex(Bytes({0, 16, 0})));
    Sleep(300);
    PressKey("q");
    EXPECT_EQ(Program->WaitForExit(5000), 0);
}

TEST_F(EndToEnd, TheDialogIsDescribedAsADialogThatOffersMovingAndClosingOnlyBeforeItIsMapped) {
    // The test stands in for a window manager: asked to map a window, it reads what the window
    // says of itself, as a window manager frames a window by it, and then maps it.
    XSelectInput(X, DefaultRootWindow(X), SubstructureRedirectMask);
    XSync(X, False);
    Program = std::make_unique<TProgram>(ProgramFolder, WorkFolder, LogFile);
    ASSERT_TRUE(Program->Started());
    Window Dialog = 0;
    ASSERT_TRUE(WaitUntil(
        [&] {
            while (XPending(X)) {
                XEvent Event;
                XNextEvent(X, &Event);
                if (Event.type == MapRequest && WindowName(Event.xmaprequest.window) == DialogTitle)
                    Dialog = Event.xmaprequest.window;
            }
            return Dialog != 0 || !Program->Running();
        },
        10000));
    ASSERT_NE(Dialog, 0u) << "no dialog asked to be mapped";
    const std::vector<long> Motif = CardinalProperty(Dialog, "_MOTIF_WM_HINTS");
    const std::vector<long> Type = CardinalProperty(Dialog, "_NET_WM_WINDOW_TYPE");
    XSizeHints Size{};
    long Supplied = 0;
    const bool HasSizeHints = XGetWMNormalHints(X, Dialog, &Size, &Supplied);
    XMapWindow(X, Dialog);
    XSelectInput(X, DefaultRootWindow(X), NoEventMask);
    XSync(X, False);

    // Motif hints: functions and decorations given; move and close; border, title and menu.
    ASSERT_GE(Motif.size(), 3u) << "no frame hints";
    EXPECT_EQ(std::vector<long>(Motif.begin(), Motif.begin() + 3), (std::vector<long>{1 | 2, 4 | 32, 2 | 8 | 16}));
    EXPECT_EQ(Type, (std::vector<long>{static_cast<long>(XInternAtom(X, "_NET_WM_WINDOW_TYPE_DIALOG", False))}));
    ASSERT_TRUE(HasSizeHints);
    EXPECT_TRUE((Size.flags & PMinSize) && (Size.flags & PMaxSize));
    EXPECT_EQ(std::vector<int>({Size.min_width, Size.min_height, Size.max_width, Size.max_height}),
              std::vector<int>({456, 280, 456, 280}));
    ASSERT_TRUE(WaitUntil([] { return FindWindow(DialogTitle) != 0; }, 5000)) << "not shown once mapped";
    SendCloseRequest(Dialog);
    EXPECT_EQ(Program->WaitForExit(5000), 0);
}

TEST_F(EndToEnd, TheFirstSwitchAwayAndBackShowsTheStoredOptionsAgainAndNothingElseDoes) {
    WriteFile(InProgram("setting.dat"), Bytes({1, 16, 1}));
    FocusFollowsThePointer();
    Window Dialog = StartProgram();
    ASSERT_NE(Dialog, 0u);
    ASSERT_TRUE(ShowsChoices(Dialog, {0, 1, 0}));
    ClickChoice(Dialog, 0, 1);
    ClickChoice(Dialog, 2, 1);
    ASSERT_TRUE(ShowsChoices(Dialog, {1, 1, 1}));

    // No window manager gave the dialog the focus: it has the keyboard through the pointer.
    const Window Other = ShowAnotherWindow();
    ASSERT_NE(Other, 0u) << "another window is not shown";
    FocusWindow(Other);
    Sleep(200);
    FocusWindow(Dialog);
    EXPECT_TRUE(ShowsChoices(Dialog, {0, 1, 0})) << "the first return did not bring back the stored options";

    // The keyboard going from the dialog to the pointer over the dialog, and back: no other
    // window had it, so no activation.
    ClickChoice(Dialog, 0, 1);
    ASSERT_TRUE(ShowsChoices(Dialog, {1, 1, 0}));
    FocusFollowsThePointer();
    Sleep(200);
    FocusWindow(Dialog);
    Sleep(300);
    EXPECT_EQ(ShownChoices(Dialog), (std::vector<int>{1, 1, 0}));
    // Nor the pointer, which the keyboard follows, wandering over the bare desktop and back.
    FocusFollowsThePointer();
    Xdotool("mousemove 1000 700");
    Sleep(200);
    ClickChoice(Dialog, 1, 0);
    EXPECT_TRUE(ShowsChoices(Dialog, {1, 0, 0}));
    Sleep(300);
    EXPECT_EQ(ShownChoices(Dialog), (std::vector<int>{1, 0, 0}));

    XDestroyWindow(X, Other);
    XSync(X, False);
    SendCloseRequest(Dialog);
    EXPECT_EQ(Program->WaitForExit(5000), 0);
    EXPECT_EQ(Hex(ReadFile(InProgram("setting.dat"))), Hex(Bytes({1, 16, 1})));
}

TEST_F(EndToEnd, WhereTheKeyboardFollowsThePointerItsWayOverAnotherWindowAndBackIsAReturn) {
    WriteFile(InProgram("setting.dat"), Bytes({1, 16, 1}));
    FocusFollowsThePointer();
    Window Dialog = StartProgram();
    ASSERT_NE(Dialog, 0u);
    ASSERT_TRUE(ShowsChoices(Dialog, {0, 1, 0}));
    const Window Other = ShowAnotherWindow();
    ASSERT_NE(Other, 0u) << "another window is not shown";
    const std::string OverOther = "mousemove --window " + std::to_string(Other) + " 60 40";

    // X reports no change of the focus on the way: the keyboard simply goes with the pointer.
    struct TWay {
        const char* What;
        std::string Away;  // xdotool's words
        bool Returns;
    };
    const std::vector<TWay> Ways = {
        {"typing in another window", OverOther + " key a b", true},
        {"passing over another window", OverOther, true},
        {"over the bare desktop", "mousemove 1000 700 key a", false},
        {"over the bare desktop to another window", "mousemove 1000 700 " + OverOther, true},
    };
    for (const TWay& Way : Ways) {
        SCOPED_TRACE(Way.What);
        ClickChoice(Dialog, 0, 1);
        ASSERT_TRUE(ShowsChoices(Dialog, {1, 1, 0}));
        Xdotool(Way.Away);
        Sleep(200);
        Xdotool("mousemove --window " + std::to_string(Dialog) + " 320 120");
        if (Way.Returns) {
            EXPECT_TRUE(ShowsChoices(Dialog, {0, 1, 0})) << "no activation";
        } else {
            Sleep(300);
            EXPECT_EQ(ShownChoices(Dialog), (std::vector<int>{1, 1, 0}));
            ClickChoice(Dialog, 0, 0);
            ASSERT_TRUE(ShowsChoices(Dialog, {0, 1, 0}));
        }
    }
    XDestroyWindow(X, Other);
    XSync(X, False);
    SendCloseRequest(Dialog);
    EXPECT_EQ(Program->WaitForExit(5000), 0);
    EXPECT_EQ(Hex(ReadFile(InProgram("setting.dat"))), Hex(Bytes({1, 16, 1})));
}

TEST_F(EndToEnd, EveryWayToTheMemosEndShowsTheLastLineWholeAndTheScrollBarAtItsEnd) {
    Window Dialog = StartProgram();
    ASSERT_NE(Dialog, 0u);
    FocusWindow(Dialog);
    ClickMemo(Dialog);
    ASSERT_TRUE(WaitUntil([&] { return FocusRingPixels(Grab(Dialog)) > 0; }, 5000)) << "the memo has no focus";
    const TPicture Top = Grab(Dialog);
    TypeKeys("End");
    TPicture End;
    ASSERT_TRUE(WaitUntil(
        [&] {
            End = Grab(Dialog);
            return End.Width > 0 && !End.SameIn(Top, MemoTextLeft, MemoTextTop, MemoTextRight, MemoTextBottom);
        },
        5000))
        << "End did not scroll";
    // The last line's text ends clear of the frame: a cut line's text runs into it.
    auto Rows = TextRows(End, MemoTextLeft, MemoTextTop, MemoTextRight, MemoTextBottom);
    ASSERT_FALSE(Rows.empty());
    EXPECT_LT(Rows.back().second, MemoFrameBottom - 4) << "the last line is cut";
    EXPECT_GE(Rows.back().second, MemoFrameBottom - 16) << "the text stops short of the bottom";

    // Every other way to the end, kept on past it, stops at the same place, the scroll bar's
    // handle where End put it; and Up then Down from there comes back to it, each key taken once
    // the picture shows the one before. A way of several steps takes each once the one before it
    // shows (a drag's moves and its release handled together would leave the handle where it was).
    const std::string InDialog = "mousemove --window " + std::to_string(Dialog) + " ";
    const std::string OverScrollBar = InDialog + std::to_string(MemoRight - 10) + " ";
    const std::string Wheel = InDialog + "320 120 click --repeat 60 --delay 5 5";
    // The handle, pressed at the top and dragged to the middle of the bar, then past its bottom.
    const std::string Press = OverScrollBar + std::to_string(MemoTop + 24) + " mousedown 1 " + OverScrollBar + "120";
    const std::string PastTheBottom = OverScrollBar + std::to_string(MemoBottom + 200);
    const std::string Arrow = OverScrollBar + std::to_string(MemoBottom - 10) + " click --repeat 90 --delay 5 1";
    struct TWay {
        const char* What;
        std::vector<std::string> Steps;  // xdotool's words
        bool ThenUpAndDown;              // at the end, Up and then Down
    };
    const std::vector<TWay> Ways = {
        {"Page Down", {"key --repeat 12 Page_Down"}, false},
        {"Down", {"key --repeat 90 --delay 5 Down"}, false},
        {"End, Up, Down", {"key End"}, true},
        {"the wheel", {Wheel}, false},
        {"the wheel, Up, Down", {Wheel}, true},
        {"the handle dragged", {Press, PastTheBottom, "mouseup 1"}, false},
        {"the handle dragged, Up, Down", {Press, PastTheBottom, "mouseup 1"}, true},
        {"the scroll bar's arrow", {Arrow}, false},
        {"the scroll bar's arrow, Up, Down", {Arrow}, true},
    };
    const auto ShowsTheEnd = [&] { return Grab(Dialog).SameIn(End, MemoLeft, MemoTop, MemoRight, MemoBottom); };
    for (const TWay& Way : Ways) {
        SCOPED_TRACE(Way.What);
        TypeKeys("Home");
        ASSERT_TRUE(
            WaitUntil([&] { return Grab(Dialog).SameIn(Top, MemoLeft, MemoTop, MemoRight, MemoBottom); }, 5000));
        for (std::size_t Step = 0; Step < Way.Steps.size(); ++Step) {
            const TPicture Before = Grab(Dialog);
            Xdotool(Way.Steps[Step]);
            if (Step + 1 < Way.Steps.size()) {
                ASSERT_TRUE(WaitUntil(
                    [&] { return !Grab(Dialog).SameIn(Before, MemoLeft, MemoTop, MemoRight, MemoBottom); }, 5000))
                    << Way.Steps[Step] << ": nothing moved";
            }
        }
        EXPECT_TRUE(WaitUntil(ShowsTheEnd, 5000));
        if (Way.ThenUpAndDown) {
            TypeKeys("Up");
            ASSERT_TRUE(WaitUntil([&] { return !ShowsTheEnd(); }, 5000)) << "Up did not scroll";
            TypeKeys("Down");
            EXPECT_TRUE(WaitUntil(ShowsTheEnd, 5000)) << "Up then Down";
        }
    }

    // The scrolling keys belong to the memo alone: with a choice focused they leave it be,
    // wherever the pointer stands.
    TypeKeys("Tab");
    ASSERT_TRUE(WaitUntil([&] { return FocusRingPixels(Grab(Dialog)) == 0; }, 5000)) << "the memo kept the focus";
    for (const char* Pointer : {"mousemove --window %1 100 140", "mousemove --window %1 320 120"}) {
        std::string Move = Pointer;
        Move.replace(Move.find("%1"), 2, std::to_string(Dialog));
        Xdotool(Move);
        for (const char* Keys : {"Home", "Page_Up", "Page_Down End"}) {
            SCOPED_TRACE(std::string(Pointer) + ": " + Keys);
            TypeKeys(Keys);
            Sleep(200);
            const TPicture Now = Grab(Dialog);
            EXPECT_TRUE(Now.SameIn(End, MemoTextLeft, MemoTextTop, MemoTextRight, MemoTextBottom));
            EXPECT_TRUE(Now.SameIn(End, ScrollBarLeft, MemoTop, MemoRight, MemoBottom));
        }
    }
    SendCloseRequest(Dialog);
    EXPECT_EQ(Program->WaitForExit(5000), 0);
}

TEST_F(EndToEnd, TheMemoShowsItsFocusWithTheDottedFrameOfTheChoices) {
    Window Dialog = StartProgram();
    ASSERT_NE(Dialog, 0u);
    FocusWindow(Dialog);
    ASSERT_TRUE(ShowsChoices(Dialog, {1, 0, 1}));
    // At the opening "Full screen" has the focus, and the memo shows none.
    const TPicture Opening = Grab(Dialog);
    ASSERT_EQ(FocusRingPixels(Opening), 0);
    ClickMemo(Dialog);
    TPicture Focused;
    ASSERT_TRUE(WaitUntil([&] { return FocusRingPixels(Focused = Grab(Dialog)) > 0; }, 5000)) << "no focus shown";

    // What left "Full screen" with its focus: its dotted frame, of one colour.
    std::vector<uint32_t> ItemFrame;
    for (int PY = 16; PY < 50; ++PY)
        for (int PX = 2; PX < 96; ++PX)
            if (Opening.At(PX, PY) != Focused.At(PX, PY)) ItemFrame.push_back(Opening.At(PX, PY));
    ASSERT_FALSE(ItemFrame.empty()) << "the item showed no focus";
    const uint32_t FrameColour = ItemFrame.front();
    EXPECT_EQ(std::count(ItemFrame.begin(), ItemFrame.end(), FrameColour), static_cast<long>(ItemFrame.size()));

    // The memo's: dots of that colour, every other pixel round its text.
    const int Ring = 2 * (FocusRingRight - FocusRingLeft + FocusRingBottom - FocusRingTop);
    int Dots = 0, Others = 0;
    ForEachRingPixel([&](int PX, int PY) {
        if (Focused.At(PX, PY) == Opening.At(PX, PY)) return;
        ++(Focused.At(PX, PY) == FrameColour ? Dots : Others);
    });
    EXPECT_EQ(Others, 0);
    EXPECT_GT(Dots, Ring / 3);
    EXPECT_LT(Dots, 2 * Ring / 3) << "a line, not dots";

    // Tab takes the focus back to the choices, and the memo's frame goes.
    TypeKeys("Tab");
    EXPECT_TRUE(WaitUntil([&] { return FocusRingPixels(Grab(Dialog)) == 0; }, 5000));
    SendCloseRequest(Dialog);
    EXPECT_EQ(Program->WaitForExit(5000), 0);
}

TEST_F(EndToEnd, TheErrorOfAnOptionsFileThatCannotBeCreatedStandsOnOneLine) {
    fs::create_directory(InProgram("setting.dat"));
    Window Dialog = StartProgram();
    ASSERT_NE(Dialog, 0u);
    ClickStart(Dialog);
    Window Box = 0;
    ASSERT_TRUE(WaitUntil([&] { return (Box = FindWindow("Brimtaloon")) != 0; }, 5000)) << "no error box";
    // The text stands right of the 40-pixel mark, above the OK button.
    std::vector<std::pair<int, int>> Rows;
    EXPECT_TRUE(WaitUntil(
        [&] {
            const TPicture P = Grab(Box);
            Rows = TextRows(P, 12 + 40 + 12, 8, P.Width - 8, P.Height - 12 - 26 - 4);
            return !Rows.empty();
        },
        5000))
        << "no text drawn";
    EXPECT_EQ(Rows.size(), 1u) << "lines of text: " << Rows.size();
    const TGeometry G = Geometry(Box);
    ClickAt(Box, G.Width - 12 - 40, G.Height - 12 - 13);  // OK
    ASSERT_TRUE(WaitUntil([] { return FindWindow("Brimtaloon") == 0; }, 3000));
    SendCloseRequest(Dialog);
    EXPECT_EQ(Program->WaitForExit(5000), 0);
}

TEST_F(EndToEnd, AnErrorLeavingTheGameIsShownAndEndsTheProgramWithAFailure) {
    fs::remove(InProgram(std::string("gamedata/") + Banks::Logo.File));  // the logo's picture bank
    Window Dialog = StartProgram();
    ASSERT_NE(Dialog, 0u);
    ClickStart(Dialog);
    Window Box = 0;
    ASSERT_TRUE(WaitUntil([&] { return (Box = FindWindow("Brimtaloon")) != 0; }, 10000)) << "no error box";
    EXPECT_EQ(FindWindow(GameCaption()), 0u) << "the game's window is left behind";
    EXPECT_EQ(FindWindow(DialogTitle), 0u) << "the dialog came back";
    const TGeometry G = Geometry(Box);
    ClickAt(Box, G.Width - 12 - 40, G.Height - 12 - 13);  // OK
    EXPECT_EQ(Program->WaitForExit(5000), 1);
    EXPECT_EQ(FindWindow("Brimtaloon"), 0u);
}

TEST_F(EndToEnd, AGameScreenThatCannotOpenIsShownAndEndsTheProgramWithAFailure) {
    Window Dialog = StartProgram({"SDL_VIDEODRIVER=no-such-driver"});
    ASSERT_NE(Dialog, 0u);
    ClickStart(Dialog);
    Window Box = 0;
    ASSERT_TRUE(WaitUntil([&] { return (Box = FindWindow("Brimtaloon")) != 0; }, 10000)) << "no error box";
    const TGeometry G = Geometry(Box);
    ClickAt(Box, G.Width - 12 - 40, G.Height - 12 - 13);  // OK
    EXPECT_EQ(Program->WaitForExit(5000), 1);
    EXPECT_NE(ReadFile(LogFile).find("Unable to start the video"), std::string::npos) << ReadFile(LogFile);
}

TEST_F(EndToEnd, AWholeGameInTheWindow) {
    Window Dialog = StartProgram();
    ASSERT_NE(Dialog, 0u);
    ClickChoice(Dialog, 2, 0);  // sound on: the game plays its sounds into the silent driver
    ASSERT_TRUE(ShowsChoices(Dialog, {1, 0, 0}));
    ClickStart(Dialog);
    Window Game = 0;
    ASSERT_TRUE(WaitUntil([&] { return (Game = FindWindow(GameCaption())) != 0; }, 10000));
    EXPECT_EQ(Hex(ReadFile(InProgram("setting.dat"))), Hex(Bytes({0, 8, 1})));

    // The logo first, then the attract screen.
    EXPECT_FALSE(ShowsAttractScreen(Grab(Game)));
    ASSERT_TRUE(WaitUntil([&] { return ShowsAttractScreen(Grab(Game)); }, 15000)) << "no attract screen";
    PressKey("F1");
    ASSERT_TRUE(WaitUntil([&] { return ShowsMachine(Grab(Game)); }, 3000)) << "F1 started no game";
    Sleep(200);

    // A coin: the coins shown change.
    const TPicture BeforeCoin = Grab(Game);
    PressKey("c");
    EXPECT_TRUE(WaitUntil([&] { return !Grab(Game).SameIn(BeforeCoin, 150, 48, 210, 68); }, 3000)) << "no coin taken";

    // The reels stand until the pull, then spin.
    const int ReelLeft = 20, ReelTop = 20, ReelRight = 145, ReelBottom = 145;
    TPicture Still = Grab(Game);
    Sleep(100);
    EXPECT_TRUE(Grab(Game).SameIn(Still, ReelLeft, ReelTop, ReelRight, ReelBottom)) << "the reels move before the pull";
    PressKey("p");
    TPicture Spinning = Grab(Game);
    EXPECT_TRUE(WaitUntil([&] { return !Grab(Game).SameIn(Spinning, ReelLeft, ReelTop, ReelRight, ReelBottom); }, 3000))
        << "the reels do not spin";
    EXPECT_TRUE(ShowsMachine(Grab(Game)));

    PressKey("q");
    EXPECT_EQ(Program->WaitForExit(5000), 0);
    EXPECT_EQ(WrittenFiles(), TNames{"setting.dat"}) << "quitting mid-game stores no best score";
}

}  // namespace
