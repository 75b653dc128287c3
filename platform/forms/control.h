// The common ground of the controls on a form: name, place, enabled and shown state.
#pragma once
#include <string>

#include "platform/forms/object.h"
#include "platform/forms/property.h"

class Fl_Widget;

// A control keeps its own state, so that a form can be built and its handlers run without a
// display; once the form's window exists, every change also shows on the control's widget.
class TControl : public TObject {
public:
    explicit TControl(std::string ClassName);
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    const std::string ClassName;              // "TSpeedButton", "TRadioGroup", ...
    std::string Name;                         // the name the form knows it by
    TProperty<int> Left, Top, Width, Height;  // in client pixels of the form
    TProperty<bool> Enabled;                  // takes input; drawn greyed when false or when the form is disabled
    TProperty<bool> Visible;
    // Place in the keyboard order among the controls that take the focus; -1: after the ones
    // created before it.
    int TabOrder = -1;

    // Whether the control can have the keyboard focus.
    virtual bool TakesFocus() const { return false; }

    // Sets a property named in a layout (value as text); false when the control has no such
    // property. Raises EFormDataError for a value that does not fit.
    virtual bool SetProperty(const std::string& PropName, const std::string& Value);
    // The event of that name ("OnClick"), or nullptr when the control has none.
    virtual TNotifyEvent* EventByName(const std::string& EventName);
    // Whether the control, or the named part of it ("RadioButton0"), can take the focus when
    // the form opens; an empty Part is the control itself.
    virtual bool HasFocusPart(const std::string& Part) const;

    // The widget on screen, or nullptr while the form has no window.
    Fl_Widget* Widget() const { return FlWidget; }
    // The widget that receives the focus for Part (see HasFocusPart), or nullptr.
    virtual Fl_Widget* FocusWidget(const std::string& Part) const;

    // Used by the form: makes the widget inside the window being built, showing the control's
    // state; and forgets it when the window is destroyed.
    void MakeWidget();
    void ForgetWidget();

protected:
    // Makes the control's own widget (the window being built is the current group).
    virtual Fl_Widget* CreateWidget() = 0;
    // Puts the widget at the control's place; controls with inner widgets also lay those out.
    virtual void ShowBounds();
    // Drops the pointers to inner widgets when the window goes.
    virtual void InnerWidgetsForgotten() {}
    // "btnStart.Columns": how errors name a property.
    std::string Where(const std::string& PropName) const;

    Fl_Widget* FlWidget = nullptr;

private:
    void ShowEnabled();
    void ShowVisible();
};
