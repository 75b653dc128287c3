// The options dialog: screen, colours and sound, START, RESET HI-SCORE and the home page.
#pragma once
#include <string>

#include "platform/forms/forms.h"

class TMainForm : public TForm {
public:
    explicit TMainForm(TObject* Owner);

    TSpeedButton* btnStart = nullptr;
    TLabel* Label1 = nullptr;
    TMemo* Memo1 = nullptr;
    TRadioGroup* RadioGroup1 = nullptr;  // Screen: "Full screen", "Window"
    TRadioGroup* RadioGroup2 = nullptr;  // Number of colors: "256 (8 bit)", "65536 (16 bit)"
    TSpeedButton* btnReset = nullptr;
    TRadioGroup* RadioGroup3 = nullptr;  // Sound: "On", "Off"
    TSpeedButton* btnGoto = nullptr;

    // Each time the dialog becomes the active window: the memo's text and the stored options.
    void MainFormActivate(TObject* Sender);
    // START: stores the choices and hands over to the game for good.
    void SpeedButton1Click(TObject* Sender);
    // Opens the maker's home page in the web browser.
    void btnGotoClick(TObject* Sender);
    // RESET HI-SCORE: the best score back to 0.
    void btnResetClick(TObject* Sender);
};

// The one dialog, the application's main window.
extern TMainForm* MainForm;

// The maker's home page (constants, ready before any start-up code runs).
inline constexpr const char* HomePageHost = "kelvoran.example";
inline constexpr const char* HomePageAddress = "http://kelvoran.example/index.php?pagina=home&numpag=1&lang=eng";

// Registers the dialog's layout; called by the unit's start-up.
void RegisterMainFormData();

// What runs the game after START (the game shell's start-up and main loop); tests put a
// stand-in in its place.
using TGameRunner = void (*)();
extern TGameRunner RunTheGame;
