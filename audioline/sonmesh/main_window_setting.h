// Where the program finds the main program's window: the integer "MainHwnd" of
// section [config] in the main program's Setting/Config.ini. The program folder
// is ORVASHOW_HOME when set, else the folder of this program's file.
// The file is read with the main program's own profile reader, so whatever
// form it writes the file in is understood here.
#pragma once

#include <filesystem>

#include "platform/win/win_types.h"

namespace ZVLineWin {

std::filesystem::path MainProgramConfigFile();
// 0 when the file, the section or the value is missing or not a number.
HWND ReadMainWindowHandle(const std::filesystem::path& configFile);

}  // namespace ZVLineWin
