// What every window and widget of the form toolkit shares on screen (used inside the toolkit).
#pragma once
#include <string>

#include <FL/Enumerations.H>

class Fl_Widget;

// The size of the texts of controls and message boxes, and of the memo's text, in pixels.
constexpr int ControlFontSize = 11;
constexpr int MemoFontSize = 12;

// The typeface of all texts: one with Helvetica's widths where the desktop has one.
Fl_Font ControlFont();

// Sets up the look once: the scheme, the typeface and the plain label type. Needs no display.
void PrepareToolkit();

// A label type that draws texts exactly as they are: no "@" symbols, no "&" shortcut marks.
Fl_Labeltype PlainLabel();

// Gives a new widget the toolkit's label type, typeface and text size.
void SetControlLook(Fl_Widget* Widget);

// A text with its line breaks ("\r\n", "\r" or "\n") as the screen wants them ("\n").
std::string ScreenLineBreaks(const std::string& Text);
