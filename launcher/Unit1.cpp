// The options dialog's handlers and the unit's start-up: the layout registered and the
// program's own folder made the working folder.
#include "launcher/Unit1.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "engine/sound_slots.h"
#include "engine/stored_files.h"
#include "engine/text_cipher.h"
#include "game/shell.h"
#include "platform/rtl_file.h"

// Set by Application->CreateForm in main; START uses it to disable and hide the dialog before the
// game takes over.
TMainForm* MainForm = nullptr;

namespace {

// RunGame never returns, so this ends only through QuitGame's exit or an exception such as
// EVideoError, which reaches the catch in SpeedButton1Click.
void RunGameShell() {
    InitGame();
    RunGame();
}

// The unit's start-up, before the program's entry runs.
const bool Unit1Started = [] {
    // This must run before main's CreateForm, because the constructor loads the layout registered
    // under "TMainForm".
    RegisterMainFormData();
    // This makes relative names such as InitGame's "icon.bmp" resolve in the program's folder.
    SetCurrentDir(ProgramFolder());
    return true;
}();

}  // namespace

TGameRunner RunTheGame = RunGameShell;

TMainForm::TMainForm(TObject* Owner) : TForm(Owner) {
    // Each name here must match a control or event name in RegisterMainFormData's layout.
    LoadFromFormData("TMainForm",
                     {{"btnStart", &btnStart},
                      {"Label1", &Label1},
                      {"Memo1", &Memo1},
                      {"RadioGroup1", &RadioGroup1},
                      {"RadioGroup2", &RadioGroup2},
                      {"btnReset", &btnReset},
                      {"RadioGroup3", &RadioGroup3},
                      {"btnGoto", &btnGoto}},
                     {{"MainFormActivate", this, &TMainForm::MainFormActivate},
                      {"SpeedButton1Click", this, &TMainForm::SpeedButton1Click},
                      {"btnGotoClick", this, &TMainForm::btnGotoClick},
                      {"btnResetClick", this, &TMainForm::btnResetClick}});
}

void TMainForm::MainFormActivate(TObject*) {
    std::string Memo;
    DecodeText(TextKey, EncMemoText, Memo);
    Memo1->Text = Memo;
    LoadSettings();
    // A stored depth other than 8 or 16 leaves RadioGroup2's current choice as it is.
    RadioGroup1->ItemIndex = Settings.FullScreen != 0 ? 0 : 1;
    if (Settings.ColorDepth == 8) RadioGroup2->ItemIndex = 0;
    else if (Settings.ColorDepth == 16) RadioGroup2->ItemIndex = 1;
    RadioGroup3->ItemIndex = Settings.SoundOn != 0 ? 0 : 1;
}

void TMainForm::SpeedButton1Click(TObject*) {
    Settings.FullScreen = RadioGroup1->ItemIndex == 0 ? 1 : 0;
    if (RadioGroup2->ItemIndex == 0) Settings.ColorDepth = 8;
    else if (RadioGroup2->ItemIndex == 1) Settings.ColorDepth = 16;
    if (RadioGroup3->ItemIndex == 0) Settings.SoundOn = 1;
    else if (RadioGroup3->ItemIndex == 1) Settings.SoundOn = 0;
    // SoundEnabled is set from the choice here, before the game starts.
    SoundEnabled = Settings.SoundOn != 0;
    SaveSettings();
    // Everything is disabled and hidden first, because RunTheGame does not return normally and the
    // dialog never comes back.
    RadioGroup1->Enabled = false;
    RadioGroup2->Enabled = false;
    RadioGroup3->Enabled = false;
    btnStart->Enabled = false;
    btnReset->Enabled = false;
    MainForm->Enabled = false;
    MainForm->Visible = false;
    try {
        RunTheGame();
    } catch (const std::exception& E) {
        // The dialog is hidden for good: close the game's window, say what went wrong, end.
        ShutdownAfterError();
        std::fprintf(stderr, "brimtaloon: %s\n", E.what());
        // ShowException returns once its box is closed; exit code 1 then separates a failure from
        // QuitGame's 0.
        Application->ShowException(E);
        std::exit(1);
    }
}

void TMainForm::btnGotoClick(TObject*) { OpenURL(HomePageAddress); }

void TMainForm::btnResetClick(TObject*) {
    // The score is stored at once, so the reset holds even if START is never pressed.
    BestScore = 0;
    SaveBestScore();
}
