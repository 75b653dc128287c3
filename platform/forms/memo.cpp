// The memo: an FLTK text display showing the memo's text, scrolled by the keyboard too.
#include "platform/forms/memo.h"

#include <algorithm>

#include <FL/Fl.H>
#include <FL/Fl_Scrollbar.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Display.H>

#include "platform/forms/form_data.h"
#include "platform/forms/toolkit.h"

namespace {

// A read-only text that the keyboard scrolls: arrows by a line, page keys by a page, Home and
// End to the ends. The mouse wheel scrolls it while the pointer is over it. However it is
// scrolled (keys, wheel, the scroll bar's handle or arrows), it stops where the last line stands
// whole at the bottom, with the handle at the end of the bar. With the keyboard focus it shows
// the dotted frame that the other controls show around their text.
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
            const int Page = std::max(1, WholeLinesShown() - 1);
            int Line = mTopLineNum;
            switch (Fl::event_key()) {
                case FL_Up: Line -= 1; break;
                case FL_Down: Line += 1; break;
                case FL_Page_Up: Line -= Page; break;
                case FL_Page_Down: Line += Page; break;
                case FL_Home: Line = 1; break;
                case FL_End: Line = LastTopLine(); break;
                default: return Fl_Text_Display::handle(Event);
            }
            scroll(std::max(1, Line), 0);
            return 1;
        }
        return Fl_Text_Display::handle(Event);
    }

    // Every scroll comes here (FLTK scrolls by laying the display out anew), from the keys as
    // from the scroll bar. FLTK lets the text go a line further than its end, to an empty line
    // at the bottom; the scroll goes back to the end, and the scroll bar's range ends there.
    void resize(int X, int Y, int W, int H) override {
        Fl_Text_Display::resize(X, Y, W, H);
        const int Last = LastTopLine();
        if (mTopLineNum > Last) scroll_(Last, mHorizOffset);
        mVScrollBar->bounds(1, Last);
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
    // (wrapped ones included) count the lines, as the shown text ends with a break.
    int LastTopLine() const { return std::max(1, mNBufferLines - WholeLinesShown() + 1); }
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
    // Looks odd, is meant: the text is shown with a line break after its last line. FLTK counts
    // the lines of a wrapped text one way from its start and another from its end when the
    // last line has no break, and so numbers lines near the end one off: a scroll would stop
    // a line short, or a step down show nothing new.
    std::string Shown = ScreenLineBreaks(Text);
    if (!Shown.empty() && Shown.back() != '\n') Shown += '\n';
    Buffer->text(Shown.c_str());
    static_cast<Fl_Text_Display*>(FlWidget)->scroll(1, 0);
}
