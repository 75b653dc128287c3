// A line of text on a form.
#pragma once
#include <string>

#include "platform/forms/control.h"

// The text starts at the top left of the label's place; a longer text widens it.
class TLabel : public TControl {
public:
    TLabel();

    TProperty<std::string> Caption;

    bool SetProperty(const std::string& PropName, const std::string& Value) override;

protected:
    Fl_Widget* CreateWidget() override;
    void ShowBounds() override;

private:
    void ShowCaption();
};
