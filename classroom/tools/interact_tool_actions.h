// What the interactive tiles start: the program's own classroom tools by id
// (100 magic pen, 101 spotlight, 102 blackboard, 103 desktop tool bar, 104
// homework comments, 105 timer, 106-108 animation player, 109 phone
// connection, 112 team picker), and the statistics event of each, own or of
// the classroom plug-in. UI thread only.
#pragma once

#include <optional>
#include <string>

#include "platform/win/win_types.h"

class CInstrumentView;

// The homework comment page of the teacher's current book, chapter and class: the values percent-encoded
// onto the host; none when the address would be longer than the page accepts (it is refused, not cut).
inline constexpr size_t kMaxHomeworkAddress = 779;
struct SHomeworkQuery {
  std::wstring host, token, macKey, bookGuid, chapterGuid, classId;
};
std::optional<std::wstring> BuildHomeworkCommentAddress(const SHomeworkQuery& query);

// The event a start of that tool reports; 0 for none.
int PlugInToolStatisticsEvent(int toolId);

// Runs one of the program's own tools; the window holding the tile owns what it opens.
// Returns the statistics event to report, 0 for none (an unknown id does nothing).
int RunOwnClassroomTool(int toolId, HWND holder, CInstrumentView* view);
