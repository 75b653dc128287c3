// Opening a web address with the desktop's opener.
#pragma once
#include <string>

// Starts Opener with Url as its one argument (no shell sees it) and returns at once; the
// opener runs in the background, without input or output, and is reaped when it ends. A
// failure, such as no opener on the path, is silent. Opener is "xdg-open" except in tests.
void OpenURL(const std::string& Url, const std::string& Opener = "xdg-open");
