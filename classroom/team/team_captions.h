// The marked-up texts of the random team picker: the drawing dialog's caption
// while drawing and when done, the left bar's team entries in their three looks,
// and the praise message for a team. Words come from the language tables.
#pragma once

#include <string>
#include <vector>

namespace team_captions {

std::wstring FinishedCaption();
// Two teams: "<count> teams, <members> each"; other shapes with the progress first.
std::wstring DrawingCaption(int teamCount, int membersPerTeam, int progress);

enum class EntryLook { Waiting, Drawing, Fixed, Result };
std::wstring LeftBarEntry(int team, EntryLook look);

// The praise for a team: its first five names, "..." for more, and the size.
std::wstring PraiseMessage(const std::vector<std::wstring>& names, int membersPerTeam);

}  // namespace team_captions
