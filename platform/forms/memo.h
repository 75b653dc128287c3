// A box of several lines of text, read-only here, with a vertical scroll bar.
#pragma once
#include <memory>
#include <string>

#include "platform/forms/control.h"

class Fl_Text_Buffer;

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

// Long lines wrap unless the memo scrolls sideways; a scroll bar appears when the text is
// longer than the box.
class TMemo : public TControl {
public:
    TMemo();
    ~TMemo() override;

    // The whole text, lines separated by "\n" ("\r\n" is shown as a line break too).
    TProperty<std::string> Text;
    // The player cannot change the text; takes effect when the form's window is made.
    bool ReadOnly = false;
    TProperty<TScrollStyle> ScrollBars;

    bool TakesFocus() const override { return true; }
    bool SetProperty(const std::string& PropName, const std::string& Value) override;

protected:
    Fl_Widget* CreateWidget() override;

private:
    static void BufferChanged(int, int, int, int, const char*, void* Data);
    void ShowText();
    void ShowScrollBars();

    std::unique_ptr<Fl_Text_Buffer> Buffer;
    bool ShowingText = false;  // the buffer is being filled from Text
};
