// Paints every window the run folder's skins describe, off-screen, as its
// skin file lays it out with the shipped images and texts, one PNG each in
// the folder given on the command line, named after the skin file
// ("MessageBox_MessageBox.png"). The program's own controls, the options'
// own buttons and the account panes (login, registration, password recovery
// and change) are made by the program's own factories, as their windows make them; a skin that names any
// other class of the program cannot be made from the skin alone and is listed
// instead. The contact sheet shows the caption from the main frame's own
// captures beside these.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "account/login/login_pane_factory.h"
#include "account/options/option_ui_ex.h"
#include "app/controls/control_factory.h"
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

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: look-windows <output folder>\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  orva::win::ChooseDisplay(orva::win::DisplayChoice::OffScreen);
  const std::filesystem::path run = ORVA_RUN_FOLDER;
  DuiLib::CPaintManagerUI::SetResourcePath(run.wstring().c_str());
  DuiLib::CLanguage::Load((run / "language").wstring().c_str(), L"en_US");
  int painted = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(run / "Skins")) {
    if (entry.path().extension() != ".xml" || !IsWindowSkin(entry.path())) continue;
    // As the program opens them: the folder "Skins", the file below it.
    const std::filesystem::path relative = std::filesystem::relative(entry.path(), run / "Skins");
    CSkinLook window(L"Skins", relative.wstring());
    HWND handle = window.Create(nullptr, L"Look", DuiLib::UI_WNDSTYLE_DIALOG, 0, 0, 0, 0, 0);
    if (!handle) {
      std::fprintf(stderr, "%s: not made\n", relative.c_str());
      continue;
    }
    PumpPending();
    if (!window.GetPaintManager().GetRoot()) {
      // Its skin names controls of the program's own classes: only the window's code can make it.
      std::printf("%s: made by its code only\n", relative.c_str());
      DestroyWindow(handle);
      PumpPending();
      continue;
    }
    RECT client{};
    GetClientRect(handle, &client);
    if (client.right < 2 || client.bottom < 2) {
      // A row or a part without a size of its own: the list that holds it sizes it.
      std::printf("%s: sized by what holds it\n", relative.c_str());
      DestroyWindow(handle);
      PumpPending();
      continue;
    }
    std::string name = std::filesystem::path(relative).replace_extension().string();
    for (char& c : name) c = c == '/' ? '_' : c;
    const std::filesystem::path png = out / (name + ".png");
    window.GetPaintManager().Paint();
    if (window.GetPaintManager().CaptureToPng(png.wstring().c_str())) {
      ++painted;
    } else {
      std::fprintf(stderr, "%s: not painted\n", relative.c_str());
    }
    DestroyWindow(handle);
    PumpPending();
  }
  std::printf("%d windows painted into %s\n", painted, out.c_str());
  return painted > 0 ? 0 : 1;
}
