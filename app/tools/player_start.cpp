#include "app/tools/player_start.h"

#include <cwchar>

#include "core/process/command_line_builder.h"
#include "core/text/program_paths.h"

std::wstring ProgramBinFolder(const wchar_t* name) {
  return ProgramPath(std::wstring(L"bin\\") + name) + kPathSeparator;
}

SPlayerStart LabStart(const std::wstring& labPath, bool teacher) {
  const std::wstring folder = ProgramBinFolder(L"Beakron");
  const std::wstring text = L"##Beakron{'FullScreen':1,'LabPath':'" + EscapeLabText(labPath) + L"','TargetUser':'" +
                            (teacher ? L"teacher" : L"student") + L"'}";
  return {folder + L"Beakron.exe", {text}, folder};
}

std::wstring EscapeLabText(const std::wstring& text) {
  std::wstring escaped;
  for (wchar_t c : text) {
    if (c == L'\\' || c == L'\'' || c == L'"') {
      escaped += L'\\';
      escaped += c;
    } else if (c < 0x20) {
      wchar_t code[8];
      std::swprintf(code, 8, L"\\u%04x", static_cast<unsigned>(c));
      escaped += code;
    } else {
      escaped += c;
    }
  }
  return escaped;
}

unsigned StartPlayer(const SPlayerStart& start) {
  unsigned processId = 0;
  if (!StartProgram(start.program, start.arguments, &processId, nullptr, start.workingFolder)) return 0;
  return processId;
}
