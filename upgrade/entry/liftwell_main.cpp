#include "upgrade/entry/liftwell_main.h"

#include <filesystem>

#include "platform/dui/paint_manager_ui.h"
#include "platform/maker/kyrinternational/kyr_international.h"
#include "platform/maker/utilan/utilan.h"
#include "platform/win/last_error.h"
#include "platform/win/message_queue.h"
#include "platform/win/mutex.h"
#include "platform/win/window.h"
#include "upgrade/package/upgrade_package_info.h"
#include "upgrade/package/version_name.h"
#include "upgrade/window/upgrade_dlg.h"

namespace {

constexpr DWORD kAlreadyExists = 183;

// The skins ship beside the executable, whatever the program folder is.
std::wstring ExecutableFolder() {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return Charset::UTF8ToUnicode(self.parent_path().string()) + L"/";
}

}  // namespace

int LiftwellWinMain(HINSTANCE instance, HINSTANCE, char*, int) {
  HANDLE instanceMutex = CreateMutex(nullptr, FALSE, L"UpgradeInstance");
  if (instanceMutex == nullptr || GetLastError() == kAlreadyExists) {
    if (HWND running = FindWindow(L"Orvashow_UPDATE", nullptr)) {
      SendMessage(running, WM_SHOWWINDOW, 1, 0);
    }
    return 0;
  }
  UpgradePackageInfo* package = nullptr;
  std::wstring found = FindUpgradePackage();
  if (!found.empty()) {
    package = new UpgradePackageInfo(CommonUtils::getUpgradePath() + found);  // lives until the process ends
    SelectedVersionName = Charset::UnicodeToUTF8(found.substr(0, found.size() - 4));
  }
  DuiLib::CPaintManagerUI::SetInstance(instance);
  DuiLib::CPaintManagerUI::SetResourcePath(ExecutableFolder().c_str());
  auto* window = new CUpgradeDlg(package);
  window->Create(nullptr, InternationalGetString("STRINGID_SYNC_ASSIST").c_str(), WS_POPUP | WS_VISIBLE, WS_EX_TOPMOST);
  window->CenterWindow();
  window->ShowModal();
  delete window;
  return 0;
}
