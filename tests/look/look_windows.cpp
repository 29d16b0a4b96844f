// Paints every window the run folder's skins describe, off-screen, as its
// skin file lays it out with the shipped images and texts, in each language
// and on each screen a teacher has (Chinese and English, 1920x1080 and
// 1366x768): one PNG each in a folder per look under the folder given on the
// command line ("zh_CN-1366x768/MessageBox_MessageBox.png"). A text that its
// control shows shortened, because it does not fit, is listed and makes the
// run fail once every window is painted. The program's own controls, the options'
// own buttons and the account panes (login, registration, password recovery
// and change) are made by the program's own factories, as their windows make them; a skin that names any
// other class of the program cannot be made from the skin alone and is listed
// instead. The contact sheet shows the caption from the main frame's own
// captures beside these.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "account/login/login_pane_factory.h"
#include "account/options/option_ui_ex.h"
#include "app/controls/control_factory.h"
#include "core/text/string_convert.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/language.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/window_impl_base.h"
#include "platform/win/display.h"
#include "platform/win/message_queue.h"
#include "platform/win/window_placement.h"

namespace {

class CSkinLook : public DuiLib::WindowImplBase {
 public:
  CSkinLook(std::wstring folder, std::wstring file) : m_folder(std::move(folder)), m_file(std::move(file)) {}

 protected:
  const wchar_t* GetWindowClassName() const override { return L"OrvaLookWindow"; }
  DuiLib::CDuiString GetSkinFolder() override { return m_folder.c_str(); }
  DuiLib::CDuiString GetSkinFile() override { return m_file.c_str(); }
  void Notify(DuiLib::TNotifyUI&) override {}
  DuiLib::CControlUI* CreateControl(const wchar_t* name) override {
    for (auto make : {&CreateLoginPane, &CreateOptionControl, &CreateProgramControl}) {
      if (DuiLib::CControlUI* control = make(name)) return control;
    }
    return nullptr;
  }

 private:
  std::wstring m_folder;
  std::wstring m_file;
};

// A skin file whose root element is a window, not a part that other skins
// include: its first element after the declaration and comments.
bool IsWindowSkin(const std::filesystem::path& file) {
  std::ifstream in(file);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
    if (text.compare(at, 2, "<?") == 0 || text.compare(at, 4, "<!--") == 0) continue;
    return text.compare(at, 7, "<Window") == 0;
  }
  return false;
}

void PumpPending() {
  MSG msg{};
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
}

}  // namespace

struct SLook {
  const wchar_t* language;
  SIZE screen;
};
constexpr SLook kLooks[] = {
    {L"zh_CN", {1920, 1080}}, {L"en_US", {1920, 1080}}, {L"zh_CN", {1366, 768}}, {L"en_US", {1366, 768}}};

std::string LookName(const SLook& look) {
  return WideToUtf8(look.language) + "-" + std::to_string(look.screen.cx) + "x" + std::to_string(look.screen.cy);
}

// Every visible label of the window that shows its text shortened, as "'name' (w x h): text".
std::vector<std::string> UnfitTexts(DuiLib::CControlUI& root) {
  std::vector<DuiLib::CLabelUI*> labels;
  root.FindControl(
      [](DuiLib::CControlUI* control, void* found) -> DuiLib::CControlUI* {
        if (auto* label = static_cast<DuiLib::CLabelUI*>(control->GetInterface(L"Label"))) {
          static_cast<std::vector<DuiLib::CLabelUI*>*>(found)->push_back(label);
        }
        return nullptr;
      },
      &labels, DuiLib::UIFIND_VISIBLE);
  std::vector<std::string> unfit;
  for (const DuiLib::CLabelUI* label : labels) {
    if (!label->IsTextShortened()) continue;
    unfit.push_back("'" + WideToUtf8(label->GetName().GetData()) + "' (" + std::to_string(label->GetWidth()) +
                    " x " + std::to_string(label->GetHeight()) + "): " + WideToUtf8(label->GetText().GetData()));
  }
  return unfit;
}

struct SLookCount {
  int painted = 0;
  int unfit = 0;
};

// Paints the window of one skin file into the folder; lists its texts that do not fit.
void PaintSkin(const std::filesystem::path& relative, const std::filesystem::path& folder, const std::string& look,
               SLookCount& count) {
  // As the program opens them: the folder "Skins", the file below it.
  CSkinLook window(L"Skins", relative.wstring());
  HWND handle = window.Create(nullptr, L"Look", DuiLib::UI_WNDSTYLE_DIALOG, 0, 0, 0, 0, 0);
  if (!handle) {
    std::fprintf(stderr, "%s: not made\n", relative.c_str());
    return;
  }
  PumpPending();
  RECT client{};
  GetClientRect(handle, &client);
  if (!window.GetPaintManager().GetRoot()) {
    // Its skin names controls of the program's own classes: only the window's code can make it.
    if (look == LookName(kLooks[0])) std::printf("%s: made by its code only\n", relative.c_str());
  } else if (client.right < 2 || client.bottom < 2) {
    // A row or a part without a size of its own: the list that holds it sizes it.
    if (look == LookName(kLooks[0])) std::printf("%s: sized by what holds it\n", relative.c_str());
  } else {
    std::string name = std::filesystem::path(relative).replace_extension().string();
    for (char& c : name) c = c == '/' ? '_' : c;
    window.GetPaintManager().Paint();
    if (window.GetPaintManager().CaptureToPng((folder / (name + ".png")).wstring().c_str())) {
      ++count.painted;
    } else {
      std::fprintf(stderr, "%s: not painted\n", relative.c_str());
    }
    for (const std::string& text : UnfitTexts(*window.GetPaintManager().GetRoot())) {
      std::fprintf(stderr, "%s %s: does not fit %s\n", look.c_str(), relative.c_str(), text.c_str());
      ++count.unfit;
    }
  }
  DestroyWindow(handle);
  PumpPending();
}

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: look-windows <output folder>\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  orva::win::ChooseDisplay(orva::win::DisplayChoice::OffScreen);
  const std::filesystem::path run = ORVA_RUN_FOLDER;
  DuiLib::CPaintManagerUI::SetResourcePath(run.wstring().c_str());
  std::vector<std::filesystem::path> skins;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(run / "Skins")) {
    if (entry.path().extension() == ".xml" && IsWindowSkin(entry.path())) {
      skins.push_back(std::filesystem::relative(entry.path(), run / "Skins"));
    }
  }
  std::sort(skins.begin(), skins.end());
  SLookCount count;
  for (const SLook& look : kLooks) {
    orva::win::SetOffScreenMonitorSize(look.screen);
    DuiLib::CLanguage::Load((run / "language").wstring().c_str(), look.language);
    const std::filesystem::path folder = out / LookName(look);
    std::filesystem::create_directories(folder);
    for (const std::filesystem::path& relative : skins) PaintSkin(relative, folder, LookName(look), count);
  }
  std::printf("%d windows painted into %s, %d texts that do not fit\n", count.painted, out.c_str(), count.unfit);
  return count.painted > 0 && count.unfit == 0 ? 0 : 1;
}
