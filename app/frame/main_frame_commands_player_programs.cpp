#include "app/frame/main_frame_commands_player_programs.h"

#include <algorithm>
#include <filesystem>

#include "app/settings/app_settings.h"
#include "core/process/command_line_builder.h"
#include "core/text/lab_start_text.h"
#include "core/text/program_paths.h"

namespace fs = std::filesystem;

namespace {

std::wstring BinFolder(const wchar_t* name) { return ProgramPath(std::wstring(L"bin\\") + name) + kPathSeparator; }

}  // namespace

SPlayerStart VrCourseStart(const std::wstring& payload) {
  const std::wstring folder = BinFolder(L"Panolesso");
  return {folder + L"Panolesso.exe", {L"-p", payload}, folder};
}

SPlayerStart LabStart(const std::wstring& labPath, bool teacher) {
  const std::wstring folder = BinFolder(L"Beakron");
  const std::wstring text = LabStartText(labPath, teacher);
  return {folder + L"Beakron.exe", {text}, folder};
}

SPlayerStart VrMediaStart(const std::wstring& program, const std::wstring& media) { return {program, {media}, {}}; }

SPlayerStart CubeshowStart(const std::wstring& slideFolder) {
  std::wstring folder = BinFolder(L"Cubeshow");
  std::wstring program = folder + L"Cubeshow.exe";
  if (const SModuleRecord* module = GetAppSettings()->FindModule(L"Cubeshow")) {
    folder = JoinPath(GetAppDirectory(), module->appDirectory);
    if (!folder.empty() && folder.back() != kPathSeparator) folder += kPathSeparator;
    program = folder + module->appName;
  }
  return {program, {L"-single-instance", L"-silent-crashes", L"-d" + slideFolder}, folder};
}

SPlayerStart DeckoutStart(const std::wstring& presentationCopy, const std::wstring& slideFolder) {
  return {ProgramPath(L"Deckedit\\Deckout.exe"), {presentationCopy, slideFolder}, {}};
}

std::wstring ProgramInsideProgramFolder(const std::wstring& path) {
  if (path.empty()) return std::wstring();
  std::error_code error;
  const fs::path home = fs::weakly_canonical(ToFsPath(GetAppDirectory()), error);
  if (error) return std::wstring();
  const fs::path file = ToFsPath(JoinPath(GetAppDirectory(), path)).lexically_normal();
  if (file.filename().empty()) return std::wstring();
  // The file itself may be a link to where the program keeps its binaries; its folder decides.
  const fs::path folder = fs::weakly_canonical(file.parent_path(), error);
  if (error || std::mismatch(home.begin(), home.end(), folder.begin(), folder.end()).first != home.end()) {
    return std::wstring();
  }
  return FromFsPath(folder / file.filename());
}

unsigned StartPlayer(const SPlayerStart& start) {
  unsigned processId = 0;
  if (!StartProgram(start.program, start.arguments, &processId, nullptr, start.workingFolder)) return 0;
  return processId;
}
