// The options dialog without a display: its layout as the program builds it, the stored options
// shown at each activation, START, RESET HI-SCORE and the home page.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "engine/sound_slots.h"
#include "engine/stored_files.h"
#include "engine/text_cipher.h"
#include "launcher/Unit1.h"
#include "platform/rtl_errors.h"
#include "support/test_support.h"
#include "support/unprivileged.h"

namespace {

// True whenever stat succeeds, so a directory counts as existing too.
bool Exists(const std::string& Path) {
    struct stat Info;
    return stat(Path.c_str(), &Info) == 0;
}

// The memo text that each activation is expected to put in Memo1, deciphered here with the same
// key.
std::string DecipheredMemo() {
    std::string Memo;
    DecodeText(TextKey, EncMemoText, Memo);
    return Memo;
}

// What START found when it handed over to the game.
struct TGameStart {
    // Raised once each time START reaches the game; the tests expect 0 when storing the options
    // fails.
    int Runs = 0;
    std::string SettingsFile;  // setting.dat's bytes at that moment
    // The first two start as true and stay true if StandInGame never ran, so a false value proves
    // START hid and disabled the dialog before it handed over.
    bool DialogVisible = true, DialogEnabled = true, SoundWasEnabled = false;
};
// Global, because StandInGame is a plain function that cannot reach the fixture; Fresh resets it
// for each new run.
TGameStart GameStart;
// Set by Fresh and cleared in TearDown; StandInGame dereferences it, so it must point at the
// current form before any START.
TMainForm* DialogUnderTest = nullptr;

// Installed as RunTheGame. It records what the file, the dialog and SoundEnabled looked like at
// the moment START hands over, so tests can check that storing, hiding and disabling all came
// first.
void StandInGame() {
    ++GameStart.Runs;
    GameStart.SettingsFile = ReadFile("setting.dat");
    GameStart.DialogVisible = DialogUnderTest->Visible;
    GameStart.DialogEnabled = DialogUnderTest->Enabled;
    GameStart.SoundWasEnabled = SoundEnabled;
}

// Everything the dialog shows, to see that a handler changed nothing of it.
struct TDialogLook {
    std::vector<int> Choices;
    // One flag for each control, in the order Controls() returns them.
    std::vector<bool> Enabled;
    std::string Memo;
    bool Visible, FormEnabled;
    // Compares every field, so a look taken before a handler must match the look after it in full.
    bool operator==(const TDialogLook& Other) const {
        return Choices == Other.Choices && Enabled == Other.Enabled && Memo == Other.Memo && Visible == Other.Visible &&
               FormEnabled == Other.FormEnabled;
    }
};

// A dialog built from the registered layout in a fresh working folder, as the message loop
// shows it (without a window), with the errors that escape its handlers caught, and a stand-in
// in place of the game. The stored options start as they are at the start of a run.
class Dialog : public testing::Test {
protected:
    void SetUp() override { Fresh(); }
    void TearDown() override {
        // The globals are cleared before the form is destroyed, so neither points at a freed form.
        MainForm = DialogUnderTest = nullptr;
        Form.reset();
        Application->OnException = nullptr;
        // Puts back the real runner that the first Fresh saved.
        RunTheGame = SavedRunner;
    }

    // A new run: no stored files, the options as at the start, a new dialog.
    void Fresh() {
        MainForm = DialogUnderTest = nullptr;
        // The previous dialog is released first, so only one form exists at a time.
        Form.reset();
        // Removing a file that does not exist is harmless here; every run starts without stored
        // options or best score.
        std::remove("setting.dat");
        std::remove("hiscore1.dat");
        Errors.clear();
        ErrorSenders.clear();
        // All options zero, as at the start of a run; START and activation derive the choices and
        // the file from these.
        Settings = TSettings{0, 0, 0};
        BestScore = 0;
        // SoundEnabled starts as true, so a test sees false only when START has set it from the
        // sound choice.
        SoundEnabled = true;
        GameStart = TGameStart();
        if (!SavedRunner) SavedRunner = RunTheGame;
        RunTheGame = StandInGame;
        // Each exception that escapes a handler is recorded with its sender instead of being
        // shown, so tests can check the message and which button raised it.
        Application->OnException = [this](TObject* Sender, const std::exception& E) {
            Errors.push_back(E.what());
            ErrorSenders.push_back(Sender);
        };
        Form = std::make_unique<TMainForm>(nullptr);
        // Marked visible as the message loop would show it, so a test can see START hide it.
        Form->Visible.Store(true);
        MainForm = DialogUnderTest = Form.get();
    }

    // Sets each group's ItemIndex directly; -1 leaves that group with no choice.
    void Choose(int Screen, int Colours, int Sound) {
        Form->RadioGroup1->ItemIndex = Screen;
        Form->RadioGroup2->ItemIndex = Colours;
        Form->RadioGroup3->ItemIndex = Sound;
    }
    std::vector<int> Choices() const {
        return {Form->RadioGroup1->ItemIndex, Form->RadioGroup2->ItemIndex, Form->RadioGroup3->ItemIndex};
    }
    TDialogLook Look() const {
        TDialogLook L;
        L.Choices = Choices();
        for (const auto& Control : Form->Controls()) L.Enabled.push_back(Control->Enabled);
        L.Memo = Form->Memo1->Text;
        L.Visible = Form->Visible;
        L.FormEnabled = Form->Enabled;
        return L;
    }

    TempDir Folder;
    std::unique_ptr<TMainForm> Form;
    std::vector<std::string> Errors;
    std::vector<TObject*> ErrorSenders;
    // Null until the first Fresh stores the real runner.
    TGameRunner SavedRunner = nullptr;
};

// ---------------------------------------------------------------------------------------------
// The program's start-up.

TEST(LauncherStartUp, TheLayoutIsRegisteredAndTheProgramsFolderIsTheWorkingFolder) {
    // The layout must be registered under the form's class name with the "FORMDATA" kind before
    // any TMainForm can be built from it.
    EXPECT_NE(FormDataList().Find("TMainForm", "FORMDATA"), nullptr);
    // No test has changed the folder yet: it is still the one the start-up chose.
    char* Program = realpath("/proc/self/exe", nullptr);
    ASSERT_NE(Program, nullptr);
    std::string Folder(Program);
    free(Program);
    // Cuts the path at its last slash, so "/opt/x/tests" becomes "/opt/x", the program's folder.
    Folder.erase(Folder.rfind('/'));
    char Here[PATH_MAX];
    ASSERT_NE(getcwd(Here, sizeof Here), nullptr);
    EXPECT_EQ(std::string(Here), Folder);
}

// ---------------------------------------------------------------------------------------------
// The layout.

TEST_F(Dialog, TheFormHasItsCaptionFixedSizeFocusIconAndActivation) {
    EXPECT_EQ(Form->Name, "MainForm");
    EXPECT_EQ(Form->Caption, "Brimtaloon Options");
    EXPECT_EQ(Form->ClientWidth, 456);
    EXPECT_EQ(Form->ClientHeight, 280);
    // Focus starts on the first button of the Screen group.
    EXPECT_EQ(Form->ActiveControl, "RadioGroup1.RadioButton0");
    EXPECT_TRUE(Form->RadioGroup1->HasFocusPart("RadioButton0"));
    const TIcon& Icon = Form->Icon;
    EXPECT_EQ(Icon.Width, 16);
    EXPECT_EQ(Icon.Height, 16);
    // 16 by 16 gives 256 pixels, one byte each.
    EXPECT_EQ(Icon.Pixels.size(), 256u);
    // Three bytes per palette entry: more than two colours, and at most 256.
    EXPECT_GT(Icon.Palette.size(), 3u * 2) << "a picture, not a blank";
    EXPECT_LE(Icon.Palette.size(), 3u * 256) << "8 bits a pixel";
    EXPECT_TRUE(static_cast<bool>(Form->OnActivate));
}

TEST_F(Dialog, TheEightControlsStandWhereTheLayoutPutsThem) {
    struct TPlace {
        const char* Name;
        const char* ClassName;
        TControl* Field;
        int Left, Top, Width, Height;
        const char* Caption;
    };
    // Listed in creation order, since each control is compared with the entry at the same index of
    // Controls().
    const std::vector<TPlace> Places = {
        {"btnStart", "TSpeedButton", Form->btnStart, 8, 232, 176, 40, "START"},
        {"btnReset", "TSpeedButton", Form->btnReset, 8, 192, 176, 40, "RESET HI-SCORE"},
        {"btnGoto", "TSpeedButton", Form->btnGoto, 285, 248, 163, 24, "  kelvoran.example"},
        {"RadioGroup1", "TRadioGroup", Form->RadioGroup1, 0, 0, 194, 56, "Screen"},
        {"RadioGroup2", "TRadioGroup", Form->RadioGroup2, 0, 64, 194, 56, "Number of colors"},
        {"RadioGroup3", "TRadioGroup", Form->RadioGroup3, 0, 128, 194, 56, "Sound"},
        {"Label1", "TLabel", Form->Label1, 200, 253, 71, 17, "Please visit us:"},
        {"Memo1", "TMemo", Form->Memo1, 200, 8, 248, 232, ""},
    };
    ASSERT_EQ(Form->Controls().size(), Places.size());
    for (std::size_t I = 0; I < Places.size(); ++I) {
        const TPlace& P = Places[I];
        SCOPED_TRACE(P.Name);
        const TControl* Control = Form->Controls()[I].get();
        EXPECT_EQ(Control->Name, P.Name) << "created in this order";
        EXPECT_EQ(Control->ClassName, P.ClassName);
        EXPECT_EQ(Control, P.Field) << "stored into the field of its name";
        EXPECT_EQ(Control->Left, P.Left);
        EXPECT_EQ(Control->Top, P.Top);
        EXPECT_EQ(Control->Width, P.Width);
        EXPECT_EQ(Control->Height, P.Height);
        EXPECT_TRUE(Control->Enabled);
        // Captions are checked only on buttons, groups and the label; the memo's empty caption is
        // never compared.
        if (auto* Button = dynamic_cast<const TSpeedButton*>(Control)) {
            EXPECT_EQ(Button->Caption, P.Caption);
            EXPECT_TRUE(static_cast<bool>(Button->OnClick));
        } else if (auto* Group = dynamic_cast<const TRadioGroup*>(Control)) {
            EXPECT_EQ(Group->Caption, P.Caption);
        } else if (auto* Label = dynamic_cast<const TLabel*>(Control)) {
            EXPECT_EQ(Label->Caption, P.Caption);
        }
    }
}

TEST_F(Dialog, TheGroupsOfferTheirTwoChoicesSideBySideAndTheMemoComesAfterThemInTheKeyboardOrder) {
    using TItems = std::vector<std::string>;
    EXPECT_EQ(Form->RadioGroup1->Items.Get(), (TItems{"Full screen", "Window"}));
    EXPECT_EQ(Form->RadioGroup2->Items.Get(), (TItems{"256 (8 bit)", "65536 (16 bit)"}));
    EXPECT_EQ(Form->RadioGroup3->Items.Get(), (TItems{"On", "Off"}));
    for (TRadioGroup* Group : {Form->RadioGroup1, Form->RadioGroup2, Form->RadioGroup3}) {
        SCOPED_TRACE(Group->Name);
        EXPECT_EQ(Group->Columns, 2);
        EXPECT_EQ(Group->ItemIndex, 0);
        EXPECT_TRUE(Group->TakesFocus());
        // A tab order of -1 keeps the groups in the keyboard order as they were created; the memo
        // is placed after them at 4.
        EXPECT_EQ(Group->TabOrder, -1) << "in the keyboard order as created, before the memo";
    }
    EXPECT_EQ(Form->Memo1->TabOrder, 4);
    EXPECT_EQ(Form->Memo1->Text, "") << "filled at the activation, not by the layout";
    for (TControl* NoFocus : std::vector<TControl*>{Form->btnStart, Form->btnReset, Form->btnGoto, Form->Label1})
        EXPECT_FALSE(NoFocus->TakesFocus()) << NoFocus->Name;
}

TEST_F(Dialog, TheHomePageAddressAndItsButton) {
    EXPECT_STREQ(HomePageAddress, "http://kelvoran.example/index.php?pagina=home&numpag=1&lang=eng");
    // The button's caption is two spaces followed by the host.
    EXPECT_EQ(Form->btnGoto->Caption, std::string("  ") + HomePageHost);
    // The address must begin with the scheme, the same host and "/index.php?".
    EXPECT_EQ(std::string(HomePageAddress).find(std::string("http://") + HomePageHost + "/index.php?"), 0u);
}

// ---------------------------------------------------------------------------------------------
// Activation: the memo and the stored options.

TEST_F(Dialog, WithoutStoredOptionsTheFirstActivationShowsWindowEightBitsAndSoundOff) {
    // A leftover text proves that activation replaces the memo's whole text instead of adding to
    // it.
    Form->Memo1->Text = "left over";
    Form->Activate();
    // With no setting.dat the options in memory stay zero: screen 0 selects Window (index 1),
    // sound 0 selects Off (index 1), and depth 0 is neither 8 nor 16, so group 2 keeps its default
    // of 0.
    EXPECT_EQ(Choices(), (std::vector<int>{1, 0, 1}));
    const std::string Memo = DecipheredMemo();
    EXPECT_EQ(Memo.size(), 1839u);
    EXPECT_NE(Memo, EncMemoText);
    EXPECT_EQ(Form->Memo1->Text, Memo) << "the whole text replaced by the deciphered one";
    Form->Activate();
    EXPECT_EQ(Form->Memo1->Text, Memo) << "not appended to at the next activation";
    EXPECT_TRUE(Errors.empty());
    EXPECT_FALSE(Exists("setting.dat")) << "reading writes nothing";
}

TEST_F(Dialog, EachActivationShowsTheStoredOptionsOverAChoiceNotStarted) {
    struct TCase {
        std::string Stored;              // setting.dat
        std::vector<int> Before, After;  // the choices before and after the activation
    };
    // Byte 0 non-zero selects Full screen (0) and zero selects Window (1); depth 8 selects 0 and
    // 16 selects 1, while other values leave group 2 alone; byte 2 non-zero selects On (0). For
    // example, {7, 8, 200} gives {0, 0, 0}.
    const std::vector<TCase> Cases = {
        {Bytes({1, 16, 1}), {1, 0, 1}, {0, 1, 0}},
        {Bytes({0, 8, 0}), {0, 1, 0}, {1, 0, 1}},
        {Bytes({7, 8, 200}), {1, 1, 1}, {0, 0, 0}},  // any non-zero byte is "on"
        {Bytes({0, 32, 1}), {0, 1, 1}, {1, 1, 0}},   // a depth other than 8 or 16: left as it stands
        {Bytes({1, 0, 0}), {1, 0, 0}, {0, 0, 1}},
        {Bytes({1, 24, 0}), {0, -1, 0}, {0, -1, 1}},  // no choice stays no choice
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(testing::PrintToString(Case.Stored));
        WriteFile("setting.dat", Case.Stored);
        Choose(Case.Before[0], Case.Before[1], Case.Before[2]);
        Form->Activate();
        EXPECT_EQ(Choices(), Case.After);
        // Activation only reads: the file is left byte for byte as it was written.
        EXPECT_EQ(ReadFile("setting.dat"), Case.Stored);
    }
    EXPECT_TRUE(Errors.empty());
}

TEST_F(Dialog, AnUnreadableOptionsFileIsNoErrorAndLeavesTheOptionsInMemory) {
    Settings = TSettings{1, 16, 1};
    // A directory named setting.dat makes the read fail. The choices then come from Settings in
    // memory, and {1, 16, 1} gives {0, 1, 0}.
    ASSERT_EQ(mkdir("setting.dat", 0755), 0);
    Choose(1, 0, 1);
    Form->Activate();
    EXPECT_EQ(Choices(), (std::vector<int>{0, 1, 0}));
    EXPECT_TRUE(Errors.empty());
    EXPECT_EQ(Form->Memo1->Text, DecipheredMemo());
}

// ---------------------------------------------------------------------------------------------
// START.

TEST_F(Dialog, StartStoresTheChoicesDisablesAndHidesTheDialogThenRunsTheGame) {
    struct TCase {
        std::vector<int> Choice;
        std::string Written;
        bool Sound;
    };
    // START writes three bytes: the Full screen choice (0) becomes 1, colours 0 or 1 become 8 or
    // 16, and sound On (0) becomes 1 and sets SoundEnabled.
    const std::vector<TCase> Cases = {
        {{1, 0, 1}, Bytes({0, 8, 0}), false},
        {{0, 1, 0}, Bytes({1, 16, 1}), true},
        {{0, 0, 1}, Bytes({1, 8, 0}), false},
        {{1, 1, 0}, Bytes({0, 16, 1}), true},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(testing::PrintToString(Case.Choice));
        // Each case needs its own run: no files, no game runs, and a new dialog.
        Fresh();
        // SoundEnabled starts opposite to the expected value, so the test sees that START set it.
        SoundEnabled = !Case.Sound;
        Choose(Case.Choice[0], Case.Choice[1], Case.Choice[2]);
        Form->btnStart->Click();

        EXPECT_TRUE(Errors.empty()) << (Errors.empty() ? "" : Errors[0]);
        EXPECT_EQ(ReadFile("setting.dat"), Case.Written);
        EXPECT_EQ(SoundEnabled, Case.Sound);
        ASSERT_EQ(GameStart.Runs, 1);
        EXPECT_EQ(GameStart.SettingsFile, Case.Written) << "stored before the game starts";
        EXPECT_FALSE(GameStart.DialogVisible) << "hidden before the game starts";
        EXPECT_FALSE(GameStart.DialogEnabled) << "disabled before the game starts";
        EXPECT_EQ(GameStart.SoundWasEnabled, Case.Sound);

        for (TControl* Off : std::vector<TControl*>{Form->RadioGroup1, Form->RadioGroup2, Form->RadioGroup3,
                                                    Form->btnStart, Form->btnReset})
            EXPECT_FALSE(Off->Enabled) << Off->Name;
        // These three stay enabled on their own and are blocked only through the disabled form.
        for (TControl* ThroughTheDialog : std::vector<TControl*>{Form->btnGoto, Form->Label1, Form->Memo1})
            EXPECT_TRUE(ThroughTheDialog->Enabled) << ThroughTheDialog->Name << " is disabled with the dialog alone";
        EXPECT_FALSE(Form->Enabled);
        EXPECT_FALSE(Form->Visible);
        // START leaves the groups' choices as they were.
        EXPECT_EQ(Choices(), Case.Choice);
    }
}

TEST_F(Dialog, AStoredDepthOtherThanEightOrSixteenGivesWayToTheChoiceAtStart) {
    for (int Colours : {0, 1}) {
        SCOPED_TRACE(Colours);
        Fresh();
        // Depth 12 is neither 8 nor 16, so activation leaves group 2 as chosen, and START then
        // writes 8 or 16 from that choice.
        WriteFile("setting.dat", Bytes({0, 12, 1}));
        Choose(0, Colours, 1);
        Form->Activate();
        EXPECT_EQ(Choices(), (std::vector<int>{1, Colours, 0}));
        Form->btnStart->Click();
        EXPECT_EQ(ReadFile("setting.dat"), Bytes({0, Colours == 0 ? 8 : 16, 1}));
        EXPECT_EQ(GameStart.Runs, 1);
    }
}

TEST_F(Dialog, StartWithoutAChoiceKeepsThatOptionAsItIsInMemory) {
    Settings = TSettings{0, 16, 1};
    // With no choice for colours or sound, START keeps 16 and 1 from memory; only the screen
    // choice becomes 1.
    Choose(0, -1, -1);
    Form->btnStart->Click();
    EXPECT_EQ(ReadFile("setting.dat"), Bytes({1, 16, 1}));
    EXPECT_TRUE(SoundEnabled);
}

TEST_F(Dialog, StartThatCannotStoreTheChoicesShowsTheErrorAndLeavesTheDialogUsable) {
    // A directory in the file's place makes creating setting.dat fail inside START's handler.
    ASSERT_EQ(mkdir("setting.dat", 0755), 0);
    Form->Activate();
    Choose(0, 1, 0);
    SoundEnabled = false;
    const TDialogLook Before = Look();
    Form->btnStart->Click();

    EXPECT_EQ(Errors, (std::vector<std::string>{"Unable to create file \"setting.dat\""}));
    EXPECT_EQ(ErrorSenders, (std::vector<TObject*>{Form->btnStart}));
    EXPECT_EQ(GameStart.Runs, 0) << "the game must not start";
    EXPECT_TRUE(Look() == Before) << "nothing disabled or hidden";
    // The choices reach Settings and SoundEnabled before the write fails, and they stay there
    // after the failure.
    EXPECT_EQ(Settings.FullScreen, 1) << "the new choices are in memory";
    EXPECT_EQ(Settings.ColorDepth, 16);
    EXPECT_EQ(Settings.SoundOn, 1);
    EXPECT_TRUE(SoundEnabled);
    // Only the blocking directory remains; no partial options file was left beside it.
    EXPECT_EQ(FolderNames(), std::set<std::string>{"setting.dat"}) << "no half-written file left";

    // The dialog goes on: RESET HI-SCORE, then START again once the file can be written.
    Form->btnReset->Click();
    EXPECT_EQ(ReadFile("hiscore1.dat"), Bytes({0, 0, 0, 0}));
    ASSERT_EQ(rmdir("setting.dat"), 0);
    Form->btnStart->Click();
    EXPECT_EQ(ReadFile("setting.dat"), Bytes({1, 16, 1}));
    EXPECT_EQ(GameStart.Runs, 1);
    EXPECT_EQ(Errors.size(), 1u);
}

TEST_F(Dialog, AnErrorEscapingTheGameIsShownAndEndsTheProgramWithAFailure) {
    Application->Title = "Brimtaloon";
    // An exception thrown by the game itself is not a handler's error that the fixture records.
    RunTheGame = [] { throw EInOutError(2, "File not found"); };
    // The block runs in a child process; it must exit with code 1 and print the title and the
    // message. std::exit(0) is reached only if the click returns, which fails the expectation.
    EXPECT_EXIT(
        {
            unsetenv("DISPLAY");  // the error display falls back on the error output
            Form->btnStart->Click();
            std::exit(0);
        },
        testing::ExitedWithCode(1), "Brimtaloon: File not found");
}

// ---------------------------------------------------------------------------------------------
// RESET HI-SCORE and the home page.

TEST_F(Dialog, ResetWritesAZeroBestScoreEachTimeAndChangesNothingOnTheDialog) {
    Form->Activate();
    Choose(0, 1, 0);
    const TDialogLook Before = Look();
    // Kept to show that RESET leaves the options in memory untouched.
    const TSettings Options = Settings;

    // Any best score in memory must become 0, and the file must hold four zero bytes.
    BestScore = 4321;
    Form->btnReset->Click();
    EXPECT_EQ(ReadFile("hiscore1.dat"), Bytes({0, 0, 0, 0})) << "the file is created";
    EXPECT_EQ(BestScore, 0u);

    // A file that already holds a score is overwritten in place with zeros.
    WriteFile("hiscore1.dat", Bytes({0x39, 0x30, 0, 0}));
    BestScore = 12345;
    Form->btnReset->Click();
    EXPECT_EQ(ReadFile("hiscore1.dat"), Bytes({0, 0, 0, 0})) << "and written again";
    EXPECT_EQ(BestScore, 0u);

    EXPECT_TRUE(Errors.empty());
    EXPECT_TRUE(Look() == Before);
    EXPECT_EQ(Settings.FullScreen, Options.FullScreen);
    EXPECT_EQ(Settings.ColorDepth, Options.ColorDepth);
    EXPECT_EQ(Settings.SoundOn, Options.SoundOn);
    EXPECT_FALSE(Exists("setting.dat"));
    EXPECT_EQ(GameStart.Runs, 0);
}

TEST_F(Dialog, ResetThatCannotWriteShowsTheErrorAndKeepsTheBestScoreAtZero) {
    // A directory named hiscore1.dat blocks the write; the best score in memory is still zeroed,
    // and the error names btnReset as its sender.
    ASSERT_EQ(mkdir("hiscore1.dat", 0755), 0);
    Form->Activate();
    const TDialogLook Before = Look();
    BestScore = 800;
    Form->btnReset->Click();
    EXPECT_EQ(Errors, (std::vector<std::string>{"Unable to create file \"hiscore1.dat\""}));
    EXPECT_EQ(ErrorSenders, (std::vector<TObject*>{Form->btnReset}));
    EXPECT_EQ(BestScore, 0u);
    EXPECT_TRUE(Look() == Before);
    EXPECT_EQ(FolderNames(), std::set<std::string>{"hiscore1.dat"}) << "no half-written file left";
}

TEST_F(Dialog, StartAndResetStoreInAFolderThePlayerCannotWriteToButWhoseFilesTheyCan) {
    // The setup needs root to hand the files to the nobody user.
    if (!CanActAsNobody()) GTEST_SKIP() << "playing as an ordinary user needs root to set the folder up";
    // A program folder of a system-wide install: the player's own options and best score in it.
    WriteFile("setting.dat", Bytes({0, 8, 0}));
    WriteFile("hiscore1.dat", Bytes({0x39, 0x30, 0, 0}));
    for (const char* Name : {"setting.dat", "hiscore1.dat"}) ASSERT_EQ(chown(Name, NobodyUser, NobodyGroup), 0);
    // The folder becomes read-only and accepts no new entries, so storing works only by writing
    // into the existing files, and each file keeps its owner.
    ASSERT_EQ(chmod(Folder.Path().c_str(), 0555), 0);
    Form->Activate();
    Choose(0, 1, 0);
    // The clicks run as the nobody user. The number of game runs and any errors are gathered into
    // one string, so a failure shows what went wrong.
    const std::string Seen = AsNobody([&] {
        Form->btnReset->Click();
        Form->btnStart->Click();
        std::string Said = "game runs: " + std::to_string(GameStart.Runs);
        for (const std::string& Error : Errors) Said += "; " + Error;
        return Said;
    });
    EXPECT_EQ(Seen, "game runs: 1");
    EXPECT_EQ(ReadFile("setting.dat"), Bytes({1, 16, 1}));
    EXPECT_EQ(ReadFile("hiscore1.dat"), Bytes({0, 0, 0, 0}));
    for (const char* Name : {"setting.dat", "hiscore1.dat"}) {
        struct stat Info;
        ASSERT_EQ(stat(Name, &Info), 0);
        EXPECT_EQ(Info.st_uid, NobodyUser) << Name << " is still the player's";
    }
}

TEST_F(Dialog, TheHomePageButtonHandsTheAddressToTheDesktopsOpener) {
    // A stand-in opener first on the path records what it was given.
    const std::string Opener = Folder.Path() + "/xdg-open";
    WriteFile(Opener, "#!/bin/sh\nprintf '%s|' \"$@\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.got\"\n");
    ASSERT_EQ(chmod(Opener.c_str(), 0755), 0);
    const char* Path = std::getenv("PATH");
    const std::string SavedPath = Path ? Path : "";
    setenv("PATH", (Folder.Path() + ":" + SavedPath).c_str(), 1);
    Form->Activate();
    const TDialogLook Before = Look();
    Form->btnGoto->Click();
    setenv("PATH", SavedPath.c_str(), 1);

    // Polled every 10 ms for up to 5 seconds, because the click may return before the opener has
    // run.
    auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!Exists(Opener + ".got") && std::chrono::steady_clock::now() < Deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Exactly one argument, the address unchanged, followed by a single '|'.
    EXPECT_EQ(ReadFile(Opener + ".got"), std::string(HomePageAddress) + "|") << "one argument, unchanged";
    EXPECT_TRUE(Errors.empty());
    EXPECT_TRUE(Look() == Before);
    EXPECT_EQ(GameStart.Runs, 0);
}

}  // namespace
