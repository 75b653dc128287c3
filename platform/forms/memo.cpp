// The memo: an FLTK text display (or editor) showing the memo's text.
#include "platform/forms/memo.h"

#include <algorithm>
#include <cstdlib>

#include <FL/Fl.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Display.H>
#include <FL/Fl_Text_Editor.H>

#include "platform/forms/form_data.h"
#include "platform/forms/toolkit.h"

namespace {

// A read-only text that the keyboard scrolls: arrows by a line, page keys by a page, Home and
// End to the ends.
class TReadOnlyTextWidget : public Fl_Text_Display {
public:
    TReadOnlyTextWidget() : Fl_Text_Display(0, 0, 1, 1) {}
    int handle(int Event) override {
        if (Event == FL_KEYBOARD && Fl::focus() == this) {
            int Page = std::max(1, mNVisibleLines - 1);
            int Last = std::max(0, mNBufferLines - mNVisibleLines + 1);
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
            scroll(std::max(1, std::min(Line, Last)), 0);
            return 1;
        }
        return Fl_Text_Display::handle(Event);
    }
};

}  // namespace

TMemo::TMemo()
    : TControl("TMemo"),
      Text(std::string(), [this] { ShowText(); }),
      ScrollBars(ssNone, [this] { ShowScrollBars(); }) {}

TMemo::~TMemo() = default;

bool TMemo::SetProperty(const std::string& PropName, const std::string& Value) {
    if (PropName == "Text") Text = Value;
    else if (PropName == "ReadOnly") ReadOnly = ParseBoolValue(Where(PropName), Value);
    else if (PropName == "ScrollBars") {
        if (Value == "ssNone") ScrollBars = ssNone;
        else if (Value == "ssHorizontal") ScrollBars = ssHorizontal;
        else if (Value == "ssVertical") ScrollBars = ssVertical;
        else if (Value == "ssBoth") ScrollBars = ssBoth;
        else throw EFormDataError("Error reading " + Where(PropName) + ": Invalid property value \"" + Value + "\"");
    } else {
        return TControl::SetProperty(PropName, Value);
    }
    return true;
}

Fl_Widget* TMemo::CreateWidget() {
    if (!Buffer) {
        Buffer = std::make_unique<Fl_Text_Buffer>();
        Buffer->add_modify_callback(BufferChanged, this);
    }
    Fl_Text_Display* Display = nullptr;
    if (ReadOnly) Display = new TReadOnlyTextWidget();
    else Display = new Fl_Text_Editor(0, 0, 1, 1);
    Display->box(FL_DOWN_BOX);
    Display->textfont(ControlFont());
    Display->textsize(MemoFontSize);
    SetControlLook(Display);
    Display->buffer(Buffer.get());
    FlWidget = Display;
    ShowScrollBars();
    ShowText();
    return Display;
}

void TMemo::BufferChanged(int, int, int, int, const char*, void* Data) {
    // The player edited the text: keep it as the memo's text.
    auto* Memo = static_cast<TMemo*>(Data);
    if (Memo->ShowingText) return;
    char* Content = Memo->Buffer->text();
    Memo->Text.Store(Content);
    free(Content);
}

void TMemo::ShowText() {
    if (!FlWidget) return;
    ShowingText = true;
    Buffer->text(ScreenLineBreaks(Text).c_str());
    ShowingText = false;
    static_cast<Fl_Text_Display*>(FlWidget)->scroll(1, 0);
}

void TMemo::ShowScrollBars() {
    if (!FlWidget) return;
    auto* Display = static_cast<Fl_Text_Display*>(FlWidget);
    bool Sideways = ScrollBars == ssHorizontal || ScrollBars == ssBoth;
    Display->wrap_mode(Sideways ? Fl_Text_Display::WRAP_NONE : Fl_Text_Display::WRAP_AT_BOUNDS, 0);
    Display->scrollbar_width(ScrollBars == ssNone ? 0 : Fl::scrollbar_size());
    Display->redraw();
}
