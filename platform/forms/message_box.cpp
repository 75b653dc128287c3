// The message box: an exclamation mark, the text wrapped to a width, and OK.
#include "platform/forms/message_box.h"

#include <algorithm>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include "platform/forms/toolkit.h"

namespace {

Fl_Window* ShownBox = nullptr;

void CloseBox(Fl_Widget* Widget, void*) {
    Fl_Window* Box = Widget->window() ? Widget->window() : static_cast<Fl_Window*>(Widget);
    Box->hide();
}

}  // namespace

Fl_Window* OpenMessageBox() { return ShownBox; }

void ShowMessageBox(const std::string& Title, const std::string& Text) {
    PrepareToolkit();
    fl_open_display();
    const int Margin = 12, IconSize = 40, ButtonWidth = 80, ButtonHeight = 26, MaxTextWidth = 420;
    // FLTK keeps this much free on either side of a text drawn inside its box.
    const int TextInset = 3;
    // The text's lines as they break at the widest allowed width; the box is then made as wide
    // as its widest line, so a text that fits on one line stays on one.
    fl_font(ControlFont(), ControlFontSize);
    int TextWidth = MaxTextWidth, TextHeight = 0;
    fl_measure(Text.c_str(), TextWidth, TextHeight, 0);
    TextWidth = std::max(TextWidth, 160) + 2 * TextInset;
    TextHeight = std::max(TextHeight, IconSize);
    const int Width = Margin + IconSize + Margin + TextWidth + Margin;
    const int Height = Margin + TextHeight + Margin + ButtonHeight + Margin;

    Fl_Window Box(Width, Height);
    Box.copy_label(Title.c_str());
    Fl_Box Icon(Margin, Margin, IconSize, IconSize, "!");
    Icon.box(FL_THIN_UP_BOX);
    Icon.labelfont(FL_HELVETICA_BOLD);  // the mark alone keeps the standard bold face
    Icon.labelsize(28);
    Icon.labeltype(PlainLabel());
    Icon.color(FL_WHITE);
    Icon.labelcolor(FL_BLUE);
    Fl_Box Message(Margin + IconSize + Margin, Margin, TextWidth, TextHeight);
    Message.copy_label(Text.c_str());
    Message.align(FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
    SetControlLook(&Message);
    Fl_Return_Button Ok(Width - Margin - ButtonWidth, Height - Margin - ButtonHeight, ButtonWidth, ButtonHeight, "OK");
    SetControlLook(&Ok);
    Ok.callback(CloseBox);
    Box.end();
    Box.callback(CloseBox);
    Box.size_range(Width, Height, Width, Height);
    Box.position(Fl::x() + (Fl::w() - Width) / 2, Fl::y() + (Fl::h() - Height) / 2);
    Box.set_modal();

    Fl_Window* Outer = ShownBox;
    ShownBox = &Box;
    // The control that had the keyboard focus gets it back when the box goes: where the
    // keyboard follows the pointer, no window is told that it has the focus again.
    Fl_Widget_Tracker Focused(Fl::focus());
    Box.show();
    Ok.take_focus();
    while (Box.shown()) Fl::wait();
    ShownBox = Outer;
    if (Focused.exists()) Focused.widget()->take_focus();
}
