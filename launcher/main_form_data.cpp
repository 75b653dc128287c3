// The dialog's layout as registered form data: the form and its eight controls.
#include <dialog_icon.h>

#include "launcher/Unit1.h"

namespace {

// Each palette entry adds three bytes to Icon.Palette, so N colours give 3N bytes. Pixels holds
// exactly Width times Height entries from DialogIcon::Pixels.
TIcon DialogIconPicture() {
    TIcon Icon;
    Icon.Width = DialogIcon::Width;
    Icon.Height = DialogIcon::Height;
    for (const auto& Colour : DialogIcon::Palette) Icon.Palette.insert(Icon.Palette.end(), Colour, Colour + 3);
    Icon.Pixels.assign(DialogIcon::Pixels, DialogIcon::Pixels + DialogIcon::Width * DialogIcon::Height);
    return Icon;
}

// Only the fields set here are filled. Properties and Events stay as name/value text pairs for the
// form to apply later.
TControlData Control(const char* ClassName, const char* Name, int Left, int Top, int Width, int Height,
                     const std::string& Caption, std::vector<std::string> Items, TPropertyList Properties,
                     TPropertyList Events) {
    TControlData C;
    C.ClassName = ClassName;
    C.Name = Name;
    C.Left = Left;
    C.Top = Top;
    C.Width = Width;
    C.Height = Height;
    C.Caption = Caption;
    C.Items = std::move(Items);
    C.Properties = std::move(Properties);
    C.Events = std::move(Events);
    return C;
}

}  // namespace

// This runs during the unit's start-up, so the layout exists before main creates the form.
void RegisterMainFormData() {
    TFormData Form;
    Form.ClassName = "TMainForm";
    Form.Name = "MainForm";
    Form.Caption = "Brimtaloon Options";
    // Values are text and are parsed by each control's SetProperty. ActiveControl names a part of
    // a control, here the first radio button of RadioGroup1, so it must be a part that
    // HasFocusPart accepts.
    Form.Properties = {{"Left", "387"},
                       {"Top", "406"},
                       {"Width", "456"},
                       {"Height", "280"},
                       {"BorderStyle", "bsDialog"},
                       {"ClientHeight", "280"},
                       {"ClientWidth", "456"},
                       {"Position", "poDesktopCenter"},
                       {"ActiveControl", "RadioGroup1.RadioButton0"},
                       {"PixelsPerInch", "96"},
                       {"HorzScrollBar.Page", "457"},
                       {"VertScrollBar.Page", "281"}};
    // The handler is named by text and resolves through the table in TMainForm's constructor.
    Form.Events = {{"OnActivate", "MainFormActivate"}};
    Form.Icon = DialogIconPicture();
    // All three radio groups share this: two columns, with the first item chosen until
    // MainFormActivate applies the stored options.
    const TPropertyList Group = {{"Columns", "2"}, {"ItemIndex", "0"}, {"ParentColor", "True"}};
    // btnReset covers 192 to 232 and btnStart starts at 232, so the buttons touch. The memo fills
    // the right side above the link row.
    Form.Children = {
        Control("TSpeedButton", "btnStart", 8, 232, 176, 40, "START", {}, {{"NumGlyphs", "0"}},
                {{"OnClick", "SpeedButton1Click"}}),
        Control("TSpeedButton", "btnReset", 8, 192, 176, 40, "RESET HI-SCORE", {}, {{"NumGlyphs", "0"}},
                {{"OnClick", "btnResetClick"}}),
        Control("TSpeedButton", "btnGoto", 285, 248, 163, 24, std::string("  ") + HomePageHost, {},
                {{"NumGlyphs", "0"}}, {{"OnClick", "btnGotoClick"}}),
        Control("TRadioGroup", "RadioGroup1", 0, 0, 194, 56, "Screen", {"Full screen", "Window"}, Group, {}),
        Control("TRadioGroup", "RadioGroup2", 0, 64, 194, 56, "Number of colors", {"256 (8 bit)", "65536 (16 bit)"},
                Group, {}),
        Control("TRadioGroup", "RadioGroup3", 0, 128, 194, 56, "Sound", {"On", "Off"}, Group, {}),
        Control("TLabel", "Label1", 200, 253, 71, 17, "Please visit us:", {}, {}, {}),
        Control("TMemo", "Memo1", 200, 8, 248, 232, "", {},
                {{"ReadOnly", "True"}, {"ScrollBars", "ssVertical"}, {"TabOrder", "4"}}, {}),
    };
    // The key "TMainForm" is the one the constructor's LoadFromFormData looks up.
    FormDataList().Add("TMainForm", FormDataType, std::move(Form));
}
