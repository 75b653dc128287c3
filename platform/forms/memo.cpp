// The memo: an FLTK text display showing the memo's text, scrolled by the keyboard too.
#include "platform/forms/memo.h"

#include <algorithm>

#include <FL/Fl.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Display.H>

#include "platform/forms/form_data.h"
#include "platform/forms/toolkit.h"

namespace {

// A read-only text that the keyboard scrolls: arrows by a line, page keys by a page, Home and
// End to the ends. Scrolled to the end, the last line stands whole at the bottom. The mouse
// wheel scrolls it while the pointer is over it. With the keyboard focus it shows the dotted
// frame that the other controls show around their text.
class TReadOnlyTextWidget : public Fl_Text_Display {
public:
    TReadOnlyTextWidget() : Fl_Text_Display(0, 0, 1, 1) {}
    int handle(int Event) override {
        // A key that the focused control did not take goes round every widget as a shortcut;
        // the memo has none, and its scroll bar must not scroll on keys meant for a choice.
        if (Event == FL_SHORTCUT) return 0;
        // The window offers the wheel to each of its controls in turn, wherever the pointer is.
        if (Event == FL_MOUSEWHEEL && !Fl::event_inside(this)) return 0;
        if (Event == FL_FOCUS || Event == FL_UNFOCUS) redraw();
        if (Event == FL_KEYBOARD && Fl::focus() == this) {
            const int Whole = WholeLinesShown();
            const int Page = std::max(1, Whole - 1);
            const int Last = LastTopLine(Whole);
            int Line = mTopLineNum;
            switch (Fl::event_key()) {
                case FL_Up: Line -= 1; break;
                case FL_Down: Line += 1; break;
                case FL_Page_Up: Line -= Page; break;
                case FL_Page_Down: Line += Page; break;
                case FL_Home: Line = 1; break;
                case FL_End: Line = Last; break;
                default: return Fl_Text_Display::handle(Event);
            }
            // Moved from a line near the end, FLTK can number the new top line one short, and
            // the scroll bar then stands a step before its end with the text at its end;
            // counted from the start of the text, the number is right whichever key moved it.
            scroll(1, 0);
            scroll(std::max(1, std::min(Line, Last)), 0);
            return 1;
        }
        return Fl_Text_Display::handle(Event);
    }

    void draw() override {
        Fl_Text_Display::draw();
        // In the margin around the text, inside the frame and left of the scroll bar.
        if (Fl::focus() == this)
            draw_focus(FL_NO_BOX, text_area.x - 2, text_area.y - 1, text_area.w + 5, text_area.h + 3);
    }

private:
    // The lines that fit whole into the text area; the one below them is cut.
    int WholeLinesShown() const { return mMaxsize > 0 ? std::max(1, text_area.h / mMaxsize) : 1; }
    // The top line that puts the text's last line at the bottom of the area: the line breaks
    // (wrapped ones included) count the lines, and an empty line after a final break is none.
    int LastTopLine(int Whole) const {
        const Fl_Text_Buffer* Text = buffer();
        const int Length = Text ? Text->length() : 0;
        const bool EndsWithBreak = Length > 0 && Text->byte_at(Length - 1) == '\n';
        const int Lines = mNBufferLines + (EndsWithBreak ? 0 : 1);
        return std::max(1, Lines - Whole + 1);
    }
};

}  // namespace

TMemo::TMemo() : TControl("TMemo"), Text(std::string(), [this] { ShowText(); }) {}

TMemo::~TMemo() = default;

bool TMemo::SetProperty(const std::string& PropName, const std::string& Value) {
    if (PropName == "Text") Text = Value;
    // The memo is always read-only with a vertical scroll bar: a layout that says otherwise is
    // refused.
    else if (PropName == "ReadOnly") ExpectOnlyValue(Where(PropName), Value, "True");
    else if (PropName == "ScrollBars") ExpectOnlyValue(Where(PropName), Value, "ssVertical");
    else return TControl::SetProperty(PropName, Value);
    return true;
}

Fl_Widget* TMemo::CreateWidget() {
    if (!Buffer) Buffer = std::make_unique<Fl_Text_Buffer>();
    auto* Display = new TReadOnlyTextWidget();
    Display->box(FL_DOWN_BOX);
    Display->textfont(ControlFont());
    Display->textsize(MemoFontSize);
    SetControlLook(Display);
    Display->buffer(Buffer.get());
    Display->wrap_mode(Fl_Text_Display::WRAP_AT_BOUNDS, 0);
    Display->scrollbar_width(Fl::scrollbar_size());
    FlWidget = Display;
    ShowText();
    return Display;
}

void TMemo::ShowText() {
    if (!FlWidget) return;
    Buffer->text(ScreenLineBreaks(Text).c_str());
    static_cast<Fl_Text_Display*>(FlWidget)->scroll(1, 0);
}
