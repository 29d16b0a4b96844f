// Where the program finds the main program's window: the integer "MainHwnd" of
// section [config] in the main program's Setting/Config.ini. The program folder
// is ORVASHOW_HOME when set, else the folder of this program's file.
//
// Only this one value is read here, by a small reader of its own; the main
// program's settings reader can take its place.
#pragma once

#include <filesystem>

#include "platform/win/win_types.h"

namespace ZVLineWin {

std::filesystem::path MainProgramConfigFile();
// 0 when the file, the section or the value is missing or not a number.
HWND ReadMainWindowHandle(const std::filesystem::path& configFile);

}  // namespace ZVLineWin
