// The frame that the toolkit's dialogs ask of the desktop's window manager (used inside the
// toolkit).
#pragma once

class Fl_Window;

// Asks for a dialog's frame on the shown Window: a border, a title and the window menu, with
// moving and closing as the only things offered (no minimising, maximising or resizing), and
// marks the window a dialog. Call it right after the window is shown: FLTK has then only
// queued the mapping, so the hints reach the server in the same batch, right behind it. Call it
// again whenever FLTK rewrites the window's hints (it does so with the size hints).
void AskForDialogFrame(Fl_Window* Window);
