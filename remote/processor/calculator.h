// The desktop calculator a phone opens and closes (presentation commands 14
// and 19). The calculator is the program "calc" in the system folder, a
// setting that defaults to the program's own bin folder; its window has the
// class "CalcFrame" or the title "计算器". Only the calculator this program
// started is ever ended or closed: a calculator the teacher started is only
// brought to the middle of the screen, never ended. Processing thread.
#pragma once

#include "app/settings/setting_keys.h"
#include "platform/win/win_types.h"

namespace setting {
inline constexpr SSettingKey kSystemFolder{L"Phone", L"SystemFolder", L"bin"};
}

// Shows a usable calculator window in the middle of the primary screen,
// starting the calculator when there is none; false when it cannot be started.
bool ExecCalculatorWithWin8Check();
// Asks the calculator this program started to close; false when it has no window.
bool KillCalculator();
