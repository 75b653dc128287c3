// The speed button: an FLTK button that refuses the focus and hands presses to OnClick.
#include "platform/forms/speed_button.h"

#include <FL/Fl_Button.H>

#include "platform/forms/error_display.h"
#include "platform/forms/form_data.h"
#include "platform/forms/toolkit.h"

namespace {

// A push button that never takes the focus: neither the keyboard order nor a click gives it.
class TSpeedButtonWidget : public Fl_Button {
public:
    TSpeedButtonWidget() : Fl_Button(0, 0, 1, 1) {
        clear_visible_focus();
        clear_flag(SHORTCUT_LABEL);
        SetControlLook(this);
    }
};

}  // namespace

TSpeedButton::TSpeedButton() : TControl("TSpeedButton"), Caption(std::string(), [this] { ShowCaption(); }) {}

void TSpeedButton::Click() { CallHandler(OnClick, this); }

bool TSpeedButton::SetProperty(const std::string& PropName, const std::string& Value) {
    if (PropName == "Caption") Caption = Value;
    // The buttons show their caption alone, no picture: the number of pictures in one that the
    // layout records is only checked to be a number.
    else if (PropName == "NumGlyphs") ParseIntValue(Where(PropName), Value);
    else return TControl::SetProperty(PropName, Value);
    return true;
}

TNotifyEvent* TSpeedButton::EventByName(const std::string& EventName) {
    return EventName == "OnClick" ? &OnClick : nullptr;
}

Fl_Widget* TSpeedButton::CreateWidget() {
    auto* Button = new TSpeedButtonWidget();
    Button->callback(Pressed, this);
    FlWidget = Button;
    ShowCaption();
    return Button;
}

void TSpeedButton::Pressed(Fl_Widget*, void* Data) { static_cast<TSpeedButton*>(Data)->Click(); }

void TSpeedButton::ShowCaption() {
    if (!FlWidget) return;
    FlWidget->copy_label(Caption.Get().c_str());
    FlWidget->redraw();
}
