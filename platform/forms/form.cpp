// The form's state, its window and how the state shows on it.
#include "platform/forms/form.h"

#include <algorithm>

#include <FL/Fl.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/x.H>

#include "platform/forms/dialog_frame.h"
#include "platform/forms/error_display.h"
#include "platform/forms/focus_watch.h"
#include "platform/forms/toolkit.h"
#include "platform/rtl_file.h"

// Each property gets its start value and the function that shows a change; every Show function but
// ShowWindowState returns at once while FlWindow is null, so earlier values reach the window
// through MakeWindow. Icon's third function refuses a picture by throwing.
TForm::TForm(TObject* Owner)
    : Owner(Owner),
      Caption(std::string(), [this] { ShowCaption(); }),
      ClientWidth(320, [this] { ShowClientSize(); }),
      ClientHeight(240, [this] { ShowClientSize(); }),
      Enabled(true, [this] { ShowEnabled(); }),
      Visible(false, [this] { ShowWindowState(); }),
      Icon(
          TIcon(), [this] { ShowIcon(); },
          [](const TIcon& New) {
              // An empty picture (zero width or height) is taken as it is; ShowIcon then removes
              // the window's icons.
              if (New.Empty()) return;
              // Each side may be 0 to 256, the pixels must number Width * Height (a 16 x 16 icon
              // has exactly 256), and the palette must hold whole red, green, blue triples.
              if (New.Width < 0 || New.Height < 0 || New.Width > 256 || New.Height > 256 ||
                  New.Pixels.size() != static_cast<std::size_t>(New.Width) * New.Height || New.Palette.size() % 3 != 0)
                  throw EFormDataError("Invalid icon: " + std::to_string(New.Width) + " x " +
                                       std::to_string(New.Height) + " with " + std::to_string(New.Pixels.size()) +
                                       " pixels");
              // Each index must name a whole triple: with a 6-byte palette of two colours, index 1
              // reads bytes 3 to 5 and passes, while index 2 is refused. This keeps ShowIcon's
              // palette reads in range.
              for (uint8_t Index : New.Pixels)
                  if (Index * 3u >= New.Palette.size())
                      throw EFormDataError("Invalid icon: colour " + std::to_string(Index) + " is not in its palette");
          }) {}

TForm::~TForm() {
    // The watch goes first, so no focus report reaches the form while it is torn down; deleting
    // the window deletes its widgets, which the controls then forget.
    UnwatchFocus(FlWindow);
    delete FlWindow;
    for (auto& Control : OwnedControls) Control->ForgetWidget();
}

void TForm::Close() {
    Visible = false;
    // OnClosed runs after the hiding and is called directly, not through CallHandler, so an error
    // it throws leaves Close.
    if (OnClosed) OnClosed();
}

void TForm::Activate() { CallHandler(OnActivate, this); }

void TForm::FocusGained() {
    // Only a change from inactive to active makes the activation due, and a hidden form ignores
    // the report; RunDueActivation runs it when FLTK delivers the focus or the entry.
    if (IsActive || !Visible) return;
    IsActive = true;
    ActivationDue = true;
}

void TForm::FocusLost() {
    IsActive = false;
    ActivationDue = false;
}

void TForm::RunDueActivation() {
    if (!ActivationDue) return;
    // Cleared before Activate, so one gain of the focus runs OnActivate at most once.
    ActivationDue = false;
    if (Visible) Activate();
}

TControl* TForm::FindControl(const std::string& ControlName) const {
    for (const auto& Control : OwnedControls)
        if (Control->Name == ControlName) return Control.get();
    return nullptr;
}

bool TForm::SetProperty(const std::string& PropName, const std::string& Value) {
    const std::string Where = Name + "." + PropName;
    if (PropName == "Caption") Caption = Value;
    else if (PropName == "BorderStyle") ExpectOnlyValue(Where, Value, "bsDialog");
    else if (PropName == "Position") ExpectOnlyValue(Where, Value, "poDesktopCenter");
    // A form's width and height are those of its client area.
    else if (PropName == "ClientWidth" || PropName == "Width") ClientWidth = ParseIntValue(Where, Value);
    else if (PropName == "ClientHeight" || PropName == "Height") ClientHeight = ParseIntValue(Where, Value);
    else if (PropName == "Enabled") Enabled = ParseBoolValue(Where, Value);
    else if (PropName == "ActiveControl") ActiveControl = Value;
    // Recorded by layouts; with the centring and a fixed client size they change nothing on
    // screen.
    else if (PropName == "Left" || PropName == "Top" || PropName == "PixelsPerInch" ||
             PropName == "HorzScrollBar.Page" || PropName == "VertScrollBar.Page")
        ParseIntValue(Where, Value);
    else return false;
    return true;
}

void TForm::MakeWindow() {
    PrepareToolkit();
    fl_open_display();
    auto* Window = new TDialogWindow(std::max(1, ClientWidth.Get()), std::max(1, ClientHeight.Get()));
    FlWindow = Window;
    // The widgets go into the window in the keyboard order: the controls that take the focus
    // by TabOrder (unset: after those before them), then the others.
    std::vector<std::pair<int, TControl*>> Order;
    // Example: A (takes the focus, TabOrder 1), B (a label) and C (takes the focus, TabOrder
    // unset) get keys 1, 1000001 and 1; the stable sort keeps A before C in their tie and puts B
    // last.
    int FocusCount = 0;
    for (const auto& Control : OwnedControls) {
        int Key = 1000000 + static_cast<int>(Order.size());
        if (Control->TakesFocus()) {
            Key = Control->TabOrder >= 0 ? Control->TabOrder : FocusCount;
            ++FocusCount;
        }
        Order.emplace_back(Key, Control.get());
    }
    std::stable_sort(Order.begin(), Order.end(), [](const auto& A, const auto& B) { return A.first < B.first; });
    for (auto& Entry : Order) Entry.second->MakeWidget();
    Window->end();
    Window->callback(CloseRequested, this);
    // The desktop groups the program's windows by the name of its file.
    std::string Program = ProgramPath();
    // For a bare name rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept.
    if (!Program.empty()) Window->xclass(Program.substr(Program.rfind('/') + 1).c_str());
    // The window is centred on the screen's work area: with Fl::w() 1920 and a 456-pixel window, x
    // is Fl::x() + 732.
    Window->position(Fl::x() + (Fl::w() - Window->w()) / 2, Fl::y() + (Fl::h() - Window->h()) / 2);
    ShowCaption();
    ShowBorder();
    ShowEnabled();
    ShowIcon();
    WatchFocus(Window, {[this] { FocusGained(); }, [this] { FocusLost(); }, [this] { RunDueActivation(); }});
}

void TForm::CloseRequested(Fl_Widget*, void* Data) {
    // Escape does not close a form; the window manager's close request does.
    if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
    static_cast<TForm*>(Data)->Close();
}

void TForm::ShowWindowState() {
    if (!Visible) {
        IsActive = false;
        ActivationDue = false;
        if (FlWindow && FlWindow->shown()) {
            FlWindow->hide();
            Fl::flush();
        }
        return;
    }
    if (!FlWindow) MakeWindow();
    if (FlWindow->shown()) return;
    // The showing itself is the activation. IsActive is set before Activate, so the focus report
    // that follows the mapping does not activate the form a second time.
    FlWindow->show();
    ShowActiveControl();
    Fl::flush();
    IsActive = true;
    Activate();
}

void TForm::ShowCaption() {
    if (FlWindow) FlWindow->copy_label(Caption.Get().c_str());
}

void TForm::ShowBorder() {
    if (!FlWindow) return;
    FlWindow->resizable(nullptr);
    FlWindow->size_range(FlWindow->w(), FlWindow->h(), FlWindow->w(), FlWindow->h());
    // FLTK rewrites the frame hints with the size hints of a shown window.
    if (FlWindow->shown()) AskForDialogFrame(FlWindow);
}

void TForm::ShowClientSize() {
    if (!FlWindow) return;
    FlWindow->size(std::max(1, ClientWidth.Get()), std::max(1, ClientHeight.Get()));
    ShowBorder();
}

void TForm::ShowEnabled() {
    if (!FlWindow) return;
    if (Enabled) FlWindow->activate();
    else FlWindow->deactivate();
}

void TForm::ShowIcon() {
    if (!FlWindow) return;
    const TIcon& Picture = Icon;
    if (Picture.Empty()) {
        FlWindow->icons(nullptr, 0);
        return;
    }
    std::vector<uchar> Rgb;
    Rgb.reserve(Picture.Pixels.size() * 3);
    for (uint8_t Index : Picture.Pixels)
        for (int Channel = 0; Channel < 3; ++Channel) Rgb.push_back(Picture.Palette[Index * 3 + Channel]);
    Fl_RGB_Image Image(Rgb.data(), Picture.Width, Picture.Height, 3);
    FlWindow->icon(&Image);  // the window keeps its own copy
}

void TForm::ShowActiveControl() {
    if (ActiveControl.empty()) return;
    std::string ControlName = ActiveControl, Part;
    // Only the first dot splits: "RadioGroup1.RadioButton0" gives control "RadioGroup1" and part
    // "RadioButton0"; without a dot the part is empty.
    std::size_t Dot = ActiveControl.find('.');
    if (Dot != std::string::npos) {
        ControlName = ActiveControl.substr(0, Dot);
        Part = ActiveControl.substr(Dot + 1);
    }
    // An unknown control, or a null widget from FocusWidget, leaves the focus where it is.
    if (TControl* Control = FindControl(ControlName))
        if (Fl_Widget* Target = Control->FocusWidget(Part)) Target->take_focus();
}
