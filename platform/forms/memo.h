// A read-only box of several lines of text with a vertical scroll bar.
#pragma once
#include <memory>
#include <string>

#include "platform/forms/control.h"

class Fl_Text_Buffer;

// The player reads and scrolls the text but cannot change it; long lines wrap at the box's
// edge, and the scroll bar appears when the text is longer than the box.
class TMemo : public TControl {
public:
    TMemo();
    ~TMemo() override;

    // The whole text, lines separated by "\n" ("\r\n" is shown as a line break too).
    TProperty<std::string> Text;

    bool TakesFocus() const override { return true; }
    bool SetProperty(const std::string& PropName, const std::string& Value) override;

protected:
    Fl_Widget* CreateWidget() override;

private:
    void ShowText();

    std::unique_ptr<Fl_Text_Buffer> Buffer;
};
