// A window of the program with its controls, built from its registered layout.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/control.h"
#include "platform/forms/form_data.h"
#include "platform/forms/object.h"
#include "platform/forms/property.h"

class Fl_Window;

// One published field of a form: the layout's control of that name is stored into it.
struct TFieldBinding {
    template <class TControlClass>
    TFieldBinding(std::string FieldName, TControlClass** Field)
        : Name(std::move(FieldName)), Bind([Field](TControl* Control) {
              auto* Typed = dynamic_cast<TControlClass*>(Control);
              if (Typed) *Field = Typed;
              return Typed != nullptr;
          }) {}
    std::string Name;
    std::function<bool(TControl*)> Bind;  // false when the control is of another class
};

// One published event handler of a form, by the name the layout uses for it.
struct THandlerBinding {
    THandlerBinding(std::string HandlerName, TNotifyEvent Handler)
        : Name(std::move(HandlerName)), Handler(std::move(Handler)) {}
    template <class TFormClass>
    THandlerBinding(std::string HandlerName, TFormClass* Form, void (TFormClass::*Method)(TObject*))
        : Name(std::move(HandlerName)), Handler([Form, Method](TObject* Sender) { (Form->*Method)(Sender); }) {}
    std::string Name;
    TNotifyEvent Handler;
};

// The form keeps its own state and its controls' state; its FLTK window is made at the
// first showing. Every form is a dialog: a fixed size, a frame that the desktop may move and
// close, centred on the desktop at its first showing (a layout's BorderStyle and Position
// may name only these: bsDialog, poDesktopCenter). A derived form declares its controls as fields and its handlers as
// methods, and builds itself in its constructor from its registered layout:
//
//     class TMainForm : public TForm {
//     public:
//         TSpeedButton* btnStart = nullptr;
//         TRadioGroup* RadioGroup1 = nullptr;
//         explicit TMainForm(TObject* Owner) : TForm(Owner) {
//             LoadFromFormData("TMainForm", {{"btnStart", &btnStart}, {"RadioGroup1", &RadioGroup1}},
//                              {{"SpeedButton1Click", this, &TMainForm::SpeedButton1Click}});
//         }
//         void SpeedButton1Click(TObject* Sender);
//     };
class TForm : public TObject {
public:
    explicit TForm(TObject* Owner = nullptr);
    ~TForm() override;
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    TObject* const Owner;  // the application for forms it created
    std::string Name;
    TProperty<std::string> Caption;
    TProperty<int> ClientWidth, ClientHeight;
    TProperty<bool> Enabled;  // false: no control takes input, all are drawn greyed
    TProperty<bool> Visible;  // true shows the window, false hides it
    // The control with the keyboard focus when the form opens: "Memo1", or a control's part
    // such as "RadioGroup1.RadioButton0" (the first button of RadioGroup1).
    std::string ActiveControl;
    TProperty<TIcon> Icon;  // the window's icon
    // Runs when the form becomes the active window: at its showing, and whenever it gets the
    // desktop's focus back from another window.
    TNotifyEvent OnActivate;

    void Show() { Visible = true; }
    // Hides the form and runs OnClosed.
    void Close();
    // Told when the form is closed: the application's main form ends its message loop so.
    std::function<void()> OnClosed;
    // Runs OnActivate; an error escaping it goes where HandlerErrors sends it.
    void Activate();
    // The form is the active window, as far as it has been told.
    bool Active() const { return IsActive; }

    // Sets one of the form's own properties named in a layout; false for an unknown name.
    bool SetProperty(const std::string& PropName, const std::string& Value);

    // The control of that name, or nullptr.
    TControl* FindControl(const std::string& ControlName) const;
    const std::vector<std::unique_ptr<TControl>>& Controls() const { return OwnedControls; }
    // The window on screen, or nullptr before the first showing.
    Fl_Window* Window() const { return FlWindow; }

    // Told by the desktop's focus reports: the desktop's keyboard input now goes to the window
    // (when another window had it before, the activation is due), or another window has it;
    // and FLTK has delivered the focus to the window.
    void FocusGained();
    void FocusLost();
    void RunDueActivation();

protected:
    // Builds the form from the layout registered under ClassName and the type "FORMDATA":
    // its properties, its controls (stored into the fields of the same names) and its events
    // (bound to the handlers of the names the layout gives). Raises EFormDataError when the
    // layout, a control class, a property, a field or a handler is missing or does not fit.
    void LoadFromFormData(const std::string& ClassName, const std::vector<TFieldBinding>& Fields,
                          const std::vector<THandlerBinding>& Handlers);

private:
    static void CloseRequested(Fl_Widget* Window, void* Data);
    void MakeWindow();
    void ShowWindowState();
    void ShowCaption();
    void ShowBorder();
    void ShowClientSize();
    void ShowEnabled();
    void ShowIcon();
    void ShowActiveControl();

    std::vector<std::unique_ptr<TControl>> OwnedControls;
    Fl_Window* FlWindow = nullptr;
    bool IsActive = false;
    bool ActivationDue = false;
};
