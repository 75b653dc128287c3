// The label: a box drawing its caption as it is.
#include "platform/forms/label.h"

#include <algorithm>

#include <FL/Fl_Box.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include "platform/forms/toolkit.h"

// The Caption hook calls ShowCaption, so assigning Caption relabels and resizes the widget once it
// exists.
TLabel::TLabel() : TControl("TLabel"), Caption(std::string(), [this] { ShowCaption(); }) {}

bool TLabel::SetProperty(const std::string& PropName, const std::string& Value) {
    if (PropName == "Caption") Caption = Value;
    else return TControl::SetProperty(PropName, Value);
    return true;
}

Fl_Widget* TLabel::CreateWidget() {
    auto* Box = new Fl_Box(0, 0, 1, 1);
    Box->box(FL_FLAT_BOX);
    Box->align(FL_ALIGN_TOP_LEFT | FL_ALIGN_INSIDE);
    SetControlLook(Box);
    // FlWidget must be set first, because ShowCaption does nothing while it is null.
    FlWidget = Box;
    ShowCaption();
    return Box;
}

void TLabel::ShowCaption() {
    if (!FlWidget) return;
    FlWidget->copy_label(Caption.Get().c_str());
    ShowBounds();
}

void TLabel::ShowBounds() {
    if (!FlWidget) return;
    fl_font(FlWidget->labelfont(), FlWidget->labelsize());
    int TextWidth = 0, TextHeight = 0;
    // fl_measure uses the font set just above; a starting width of 0 measures without wrapping.
    fl_measure(Caption.Get().c_str(), TextWidth, TextHeight, 0);
    // The label never shrinks below its layout size but grows to fit its text. With a Width of 50
    // and a text measuring 80, the label becomes 80 wide.
    FlWidget->resize(Left, Top, std::max<int>(Width, TextWidth), std::max<int>(Height, TextHeight));
    if (Fl_Window* Window = FlWidget->window()) Window->redraw();
}
