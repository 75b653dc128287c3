// A button that shows its caption only and never takes the keyboard focus.
#pragma once
#include <string>

#include "platform/forms/control.h"

class TSpeedButton : public TControl {
public:
    TSpeedButton();

    TProperty<std::string> Caption;
    TNotifyEvent OnClick;

    // What pressing the button does: runs OnClick; an error escaping it goes to the
    // application's standard error display.
    void Click();

    bool SetProperty(const std::string& PropName, const std::string& Value) override;
    TNotifyEvent* EventByName(const std::string& EventName) override;

protected:
    Fl_Widget* CreateWidget() override;

private:
    static void Pressed(Fl_Widget* Widget, void* Data);
    void ShowCaption();
};
