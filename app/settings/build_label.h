// The build label: in the crash dumps' names, the crash collector's command
// line, the logo's tooltip and the about window.
#pragma once

inline constexpr wchar_t kBuildLabel[] = L"Final.2016.1230.1005";
