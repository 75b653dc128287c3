// The look shared by the toolkit's windows and widgets.
#include "platform/forms/toolkit.h"

#include <FL/Fl.H>
#include <FL/Fl_Widget.H>
#include <FL/fl_draw.H>

namespace {

void DrawPlainLabel(const Fl_Label* Label, int X, int Y, int W, int H, Fl_Align Align) {
    fl_font(Label->font, Label->size);
    fl_color(static_cast<Fl_Color>(Label->color));
    fl_draw(Label->value, X, Y, W, H, Align, Label->image, 0);
}

void MeasurePlainLabel(const Fl_Label* Label, int& W, int& H) {
    fl_font(Label->font, Label->size);
    fl_measure(Label->value, W, H, 0);
}

}  // namespace

Fl_Labeltype PlainLabel() { return FL_FREE_LABELTYPE; }

Fl_Font ControlFont() { return FL_FREE_FONT; }

void PrepareToolkit() {
    static bool Prepared = false;
    if (Prepared) return;
    Prepared = true;
    Fl::set_labeltype(PlainLabel(), DrawPlainLabel, MeasurePlainLabel);
    // The layouts are measured for Helvetica's widths; the desktop's font matching supplies a
    // face with those widths, or its plain sans-serif face.
    Fl::set_font(ControlFont(), " Helvetica");
    Fl::scheme("gtk+");
}

void SetControlLook(Fl_Widget* Widget) {
    Widget->labeltype(PlainLabel());
    Widget->labelfont(ControlFont());
    Widget->labelsize(ControlFontSize);
}

std::string ScreenLineBreaks(const std::string& Text) {
    std::string Result;
    Result.reserve(Text.size());
    for (std::size_t I = 0; I < Text.size(); ++I) {
        if (Text[I] == '\r') {
            Result += '\n';
            if (I + 1 < Text.size() && Text[I + 1] == '\n') ++I;
        } else {
            Result += Text[I];
        }
    }
    return Result;
}
