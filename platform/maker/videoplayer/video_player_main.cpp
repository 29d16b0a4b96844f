// The video player a slide show's videos play in. It lists one hidden
// top-level window of class and title "RAZizAderar", through which the program
// sends its copy-data messages (code 5000, a JSON text): "create" puts a video
// of that id at the screen rectangle given and plays the file, "close" ends
// every video. The playing itself is the desktop's media framework
// (video_screen.h); the player only places its windows and reports a file
// that cannot play, in the teacher's language, where the video would be.
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>

#include "core/files/profile_file.h"
#include "platform/dui/language.h"
#include "platform/maker/sibling/program_window.h"
#include "platform/maker/videoplayer/video_screens.h"
#include "platform/win/copy_data.h"
#include "platform/win/timer.h"
#include "platform/win/utf8.h"

namespace {

namespace fs = std::filesystem;
using orva::videoplayer::CVideoScreens;

constexpr const wchar_t* kWindowName = L"RAZizAderar";
constexpr ULONG_PTR kCommandCode = 5000;
constexpr UINT_PTR kServeTimer = 1;
constexpr UINT kServePeriodMs = 40;
constexpr int kCannotPlayText = 245001;

// The player's one thread makes, serves and ends them.
CVideoScreens* g_screens = nullptr;

// The program's folder: where the program says it is, else two above this player (bin/RAZIZAderar).
fs::path ProgramFolder() {
  if (const char* home = std::getenv("ORVASHOW_HOME")) {
    return home;
  }
  char self[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) {
    return fs::current_path();
  }
  return fs::path(std::string(self, length)).parent_path().parent_path().parent_path();
}

std::string CannotPlayText() {
  const fs::path folder = ProgramFolder();
  const int language = CProfileFile((folder / "Setting" / "Config.ini").wstring()).GetInt(L"Option", L"languageItem", 0);
  const wchar_t* code = DuiLib::CLanguage::CodeOfIndex(language);
  DuiLib::CLanguage::Load((folder / "language").wstring().c_str(), code ? code : L"zh_CN");
  return orva::win::ToUtf8(DuiLib::CLanguage::GetText(kCannotPlayText).GetData());
}

LRESULT PlayerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COPYDATA: {
      const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
      if (data && data->dwData == kCommandCode && data->lpData) {
        if (auto command = orva::videoplayer::ReadVideoCommand(
                std::string(static_cast<const char*>(data->lpData), data->cbData))) {
          g_screens->Obey(*command);
        }
      }
      return TRUE;
    }
    case WM_TIMER:
      g_screens->Serve();
      return 0;
    default:
      return orva::maker::ProgramWindowProcedure(window, message, wParam, lParam);
  }
}

}  // namespace

int main() {
  CVideoScreens screens(CannotPlayText());
  if (!screens.Opened()) {
    return 2;
  }
  g_screens = &screens;
  HWND window = orva::maker::CreateProgramWindow(PlayerProcedure, kWindowName, kWindowName, {.style = WS_POPUP});
  if (!window) {
    return 2;
  }
  SetTimer(window, kServeTimer, kServePeriodMs, nullptr);
  orva::maker::RunProgramLoop();
  return 0;
}
