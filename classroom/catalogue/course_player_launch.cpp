/*
 * Builds the course player's arguments, refuses them when the command line would be too long, and
 * starts the program with the slide show's handle.
 */
#include "classroom/catalogue/course_player_launch.h"

#include <cstdint>

#include "app/tools/missing_program_notice.h"
#include "core/process/command_line_builder.h"
#include "core/text/program_paths.h"
#include "platform/win/last_error.h"
#include "platform/win/window.h"
#include "ppt/controller/ppt_shared_state.h"

std::optional<std::vector<std::wstring>> CoursePlayerArguments(const std::wstring& toolUrl, HWND slideShow) {
  const std::wstring page = GetPlayerConfigDirectory() + toolUrl + L"?sys=pavlet";
  const std::wstring handle = std::to_wstring(reinterpret_cast<uintptr_t>(slideShow));
  // Adds 6 characters for the blanks, OSR and opening quote, and 2 for the closing quote and
  // blank. A path of 40, a page of 460 and a handle of 6 give 514, which passes; 520 is refused.
  const size_t length = GetLessoriaExePath().size() + std::wstring(L" OSR \"").size() + page.size() + 2 + handle.size();
  if (length > kCoursePlayerCommandLimit) return std::nullopt;
  return std::vector<std::wstring>{L"OSR", page, handle};
}

bool StartCoursePlayer(const std::wstring& toolUrl, HWND slideShow, HANDLE* process) {
  const auto arguments = CoursePlayerArguments(toolUrl, slideShow);
  if (!arguments) return false;
  if (StartProgram(GetLessoriaExePath(), *arguments, nullptr, process, GetAppDirectory())) return true;
  // The error is read straight after the failed start, before another call can replace it.
  if (GetLastError() == ERROR_FILE_NOT_FOUND) TellProgramMissing(GetLessoriaExePath());
  return false;
}

HWND RunningSlideShowWindow() {
  HWND show = g_hSlideShowWnd.load();
  return show && IsWindow(show) ? show : nullptr;
}
