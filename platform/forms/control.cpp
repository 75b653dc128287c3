// The common state of controls and how it shows on their widgets.
#include "platform/forms/control.h"

#include <utility>

#include <FL/Fl_Widget.H>
#include <FL/Fl_Window.H>

#include "platform/forms/form_data.h"

// Each place or state property calls back on change, so setting Left alone resizes the widget.
// Before MakeWidget the callbacks do nothing because FlWidget is null.
TControl::TControl(std::string ClassName)
    : ClassName(std::move(ClassName)),
      Left(0, [this] { ShowBounds(); }),
      Top(0, [this] { ShowBounds(); }),
      Width(0, [this] { ShowBounds(); }),
      Height(0, [this] { ShowBounds(); }),
      Enabled(true, [this] { ShowEnabled(); }),
      Visible(true, [this] { ShowVisible(); }) {}

// Where gives names such as "btnStart.Width" for parse errors. TabOrder changes no widget. A false
// result tells the caller that this class has no such property.
bool TControl::SetProperty(const std::string& PropName, const std::string& Value) {
    if (PropName == "Left") Left = ParseIntValue(Where(PropName), Value);
    else if (PropName == "Top") Top = ParseIntValue(Where(PropName), Value);
    else if (PropName == "Width") Width = ParseIntValue(Where(PropName), Value);
    else if (PropName == "Height") Height = ParseIntValue(Where(PropName), Value);
    else if (PropName == "Enabled") Enabled = ParseBoolValue(Where(PropName), Value);
    else if (PropName == "Visible") Visible = ParseBoolValue(Where(PropName), Value);
    else if (PropName == "TabOrder") TabOrder = ParseIntValue(Where(PropName), Value);
    else return false;
    return true;
}

TNotifyEvent* TControl::EventByName(const std::string&) { return nullptr; }

// The base class has focus only for the empty part and only when TakesFocus holds, which it never
// does here.
bool TControl::HasFocusPart(const std::string& Part) const { return Part.empty() && TakesFocus(); }

Fl_Widget* TControl::FocusWidget(const std::string& Part) const { return HasFocusPart(Part) ? FlWidget : nullptr; }

// The stored state is pushed onto the new widget, so changes made before the window existed show.
void TControl::MakeWidget() {
    FlWidget = CreateWidget();
    ShowBounds();
    ShowEnabled();
    ShowVisible();
}

void TControl::ForgetWidget() {
    FlWidget = nullptr;
    InnerWidgetsForgotten();
}

// The whole window is redrawn so the area the widget left is painted again.
void TControl::ShowBounds() {
    if (!FlWidget) return;
    FlWidget->resize(Left, Top, Width, Height);
    if (Fl_Window* Window = FlWidget->window()) Window->redraw();
}

void TControl::ShowEnabled() {
    if (!FlWidget) return;
    if (Enabled) FlWidget->activate();
    else FlWidget->deactivate();
}

void TControl::ShowVisible() {
    if (!FlWidget) return;
    if (Visible) FlWidget->show();
    else FlWidget->hide();
}

std::string TControl::Where(const std::string& PropName) const { return Name + "." + PropName; }
