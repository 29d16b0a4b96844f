// Why a presentation file cannot be opened, found before the host is asked.
// Opening replaces the presentation that is open, so a file the host would
// refuse must be turned away while the open one is still there; and the
// hosts give no reason of their own that a teacher could act on. The answer
// is the language id of the reason (0 when nothing is wrong that can be seen
// from outside), judged for the host that will open it: the office suite
// reads zip and compound presentation files, the in-memory host only its own,
// whole.
// Any thread.
#pragma once

#include <string>

namespace open_problem {
inline constexpr int kNone = 0;
inline constexpr int kMissing = 123901;
inline constexpr int kEmpty = 123902;
inline constexpr int kUnreadable = 123903;
inline constexpr int kLockedByOther = 123904;
inline constexpr int kNotAPresentation = 123905;
inline constexpr int kDamaged = 123906;
inline constexpr int kNeedsOfficeSuite = 123907;
// The host refused a file that looked sound.
inline constexpr int kHostRefused = 123908;
}  // namespace open_problem

int FindOpenProblem(const std::wstring& path, int hostMode);
