// Files that SDL reads (the sounds, the window's icon), opened as regular files only.
#pragma once
#include <SDL.h>

#include <string>

// FileName opened for SDL to read, when it is a regular file, waiting for nothing (a pipe, a
// device or a folder at the name is never opened); null, as for a missing file, otherwise.
// Closing the result closes the file.
SDL_RWops* OpenRegularFileRW(const std::string& FileName);
