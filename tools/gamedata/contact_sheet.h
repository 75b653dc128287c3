// The contact sheet: every bank as read back from the program folder, and the screens they make.
#pragma once

#include <string>

namespace gamedata {

void MakeContactSheet(const std::string& ProgramDir, const std::string& SheetPath);

}  // namespace gamedata
