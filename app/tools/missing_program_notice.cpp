#include "app/tools/missing_program_notice.h"

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <iterator>

#include "app/controls/shell_providers.h"
#include "app/controls/toast.h"
#include "core/log/log.h"
#include "core/text/program_paths.h"
#include "platform/dui/language.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"

namespace {

constexpr int kNeedsProgramText = 123120;
constexpr int kEndedAtOnceText = 123126;
constexpr DWORD kNoticeMs = 5000;

struct SFamilyProgram {
  const wchar_t* name;
  int roleText;  // the role with the program's name in it
};

constexpr SFamilyProgram kFamily[] = {
    {L"Lessoria", 123121}, {L"Cubeshow", 123122}, {L"Deckout", 123122},
    {L"Beakron", 123123},  {L"Panolesso", 123124}, {L"Panomira", 123125},
};

std::wstring ProgramName(const std::wstring& program) {
  std::filesystem::path file = ToFsPath(NativeRelativePath(program)).filename();
  std::wstring extension = FromFsPath(file.extension());
  std::transform(extension.begin(), extension.end(), extension.begin(), [](wchar_t c) { return std::towlower(c); });
  return FromFsPath(extension == L".exe" ? file.stem() : file);
}

std::wstring Named(const std::wstring& name) {
  const auto family = std::find_if(std::begin(kFamily), std::end(kFamily),
                                   [&](const SFamilyProgram& known) { return name == known.name; });
  if (family == std::end(kFamily)) return name;
  return DuiLib::CLanguage::GetText(family->roleText).GetData();
}

// The text with the program named in its slot.
std::wstring NoticeNaming(int textId, const std::wstring& program) {
  std::wstring text = DuiLib::CLanguage::GetText(textId).GetData();
  const size_t slot = text.find(L"%s");
  const std::wstring named = Named(ProgramName(program));
  return slot == std::wstring::npos ? text + L" " + named : text.replace(slot, 2, named);
}

void ShowNotice(const std::wstring& notice) {
  HWND bar = ::FindWindow(L"CScreenInstrumentUI", nullptr);
  if (bar != nullptr && ::IsWindowVisible(bar)) {
    // Owned by the show itself, over whose middle the bar lies: the window manager keeps a window the bar owns in
    // no layer of the show's, and her next click into the slide brought the show up over the notice.
    const HWND show = SlideShow().SlideShowWindow();
    ShowScreenToast(notice.c_str(), true, kNoticeMs, show != nullptr && ::IsWindow(show) ? show : bar);
    return;
  }
  ShowToast(notice.c_str(), true, kNoticeMs);
}

}  // namespace

std::wstring MissingProgramNotice(const std::wstring& program) { return NoticeNaming(kNeedsProgramText, program); }

void TellProgramMissing(const std::wstring& program) {
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"Not installed, nothing started: %s", program.c_str());
  ShowNotice(MissingProgramNotice(program));
}

std::wstring EndedAtOnceNotice(const std::wstring& program) { return NoticeNaming(kEndedAtOnceText, program); }

void TellProgramEndedAtOnce(const std::wstring& program) {
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"Ended before it showed anything: %s", program.c_str());
  ShowNotice(EndedAtOnceNotice(program));
}
