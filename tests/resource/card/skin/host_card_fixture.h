// The world of an old-family card test against the loopback cloud: the
// program's cache on a real transfer engine, a window whose list builds the
// card class the test names from the explorer's card skin, the controller
// manager inserting into the in-memory presentation host, and recording
// stand-ins for the explorers, the preview window and the shell's opener.
#pragma once

#include <stb/stb_image_write.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/controls/toast.h"
#include "app/services/owners/explorer_services.h"
#include "cloud/cache/zv_cloud_file_manager.h"
#include "core/events/event_ids.h"
#include "core/text/program_paths.h"
#include "platform/dui/language.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/window_impl_base.h"
#include "platform/mfc/win_app.h"
#include "platform/pptcom/presentation_host.h"
#include "platform/win/pointer_input.h"
#include "ppt/com/ppt_com_controller.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "resource/card/skin/media_item_ui.h"
#include "tests/cloud/cloud_engine_test.h"
#include "tests/ppt/shared_host_state.h"
#include "tests/support/cloudsim/content_module.h"
#include "tests/support/event_bus_frame.h"
#include "tests/support/event_catcher.h"
#include "tests/support/recording_card_services.h"

namespace orva::test {

// A grey PNG of that size.
inline std::string PngOf(int width, int height) {
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 3, 0x80);
  std::string png;
  stbi_write_png_to_func(
      [](void* context, void* data, int size) { static_cast<std::string*>(context)->append(static_cast<char*>(data), size); },
      &png, width, height, 3, pixels.data(), width * 3);
  return png;
}

struct SRecordedItemExplorer : explorer_services::SAbsent {
  void ShowItemExplorer() override { calls.push_back("show"); }
  void HideItemExplorer() override { calls.push_back("hide"); }
  void ClearItemExplorer() override { calls.push_back("clear"); }
  void SetItemExplorerCount(int count) override { calls.push_back("count " + std::to_string(count)); }
  int GroupExplorerKind() override { return groupKind; }
  void OpenKobbinCategory(int kind) override { calls.push_back("kobbin " + std::to_string(kind)); }
  void ShowItemExplorerLoading(bool loading) override { calls.push_back(loading ? "loading" : "loaded"); }
  void FillItemExplorer(int kind, CByteStream& list) override {
    calls.push_back("fill " + std::to_string(kind));
    fills.emplace_back(list.data, list.data + list.size);
  }
  void FillItemExplorerParts(int mode, CByteStream& list, void* parentCard) override {
    calls.push_back("parts " + std::to_string(mode));
    fills.emplace_back(list.data, list.data + list.size);
    partsParent = parentCard;
  }
  void SetItemExplorerTitle(const std::wstring& text) override { title = text; }
  std::vector<std::string> calls;
  std::vector<std::vector<uint8_t>> fills;
  void* partsParent = nullptr;
  std::wstring title;
  int groupKind = 0;
};

class CSkinCardWindow : public DuiLib::WindowImplBase {
 public:
  using Maker = std::function<DuiLib::CControlUI*()>;
  // What the window last heard of the pointer, so that a test driving the real pointer knows its
  // move or release has been handled (messages are handled before the next one is fetched).
  struct SPointerSeen {
    POINT lastMove{-1, -1};
    int releases = 0;
  };
  HWND Open() { return Create(nullptr, L"SkinCards", DuiLib::UI_WNDSTYLE_DIALOG, 0, 0, 0, 400, 600); }
  DuiLib::CContainerUI* List() { return static_cast<DuiLib::CContainerUI*>(m_PaintManager.FindControl(L"list")); }
  // A card of the class `make` gives, read from the texts as a list answer's record.
  template <typename Card>
  Card* Add(Maker make, const std::vector<std::wstring>& record) {
    CByteStream stream(1024);
    for (const std::wstring& text : record) stream.WriteWString(text);
    return AddFrom<Card>(std::move(make), stream);
  }
  // A local card as the group explorer makes it: from the local card skin, with path, name and chapter.
  template <typename Card>
  Card* AddLocal(Maker make, const std::wstring& path, const std::wstring& name, const std::wstring& chapter = L"") {
    Card* card = MakeLocal<Card>(std::move(make), path, name, chapter);
    if (card != nullptr) List()->Add(card);
    return card;
  }
  // As AddLocal, for a card the caller places (the side panel's pages).
  template <typename Card>
  Card* MakeLocal(Maker make, const std::wstring& path, const std::wstring& name, const std::wstring& chapter = L"") {
    m_make = std::move(make);
    DuiLib::CDialogBuilder builder;
    auto* card = dynamic_cast<Card*>(builder.Create(L"RightBar\\Item\\LocalItem.xml", nullptr, this, &m_PaintManager));
    EXPECT_NE(card, nullptr);
    if (card == nullptr) return nullptr;
    card->SetPath(path);
    card->SetCardName(name);
    card->SetGroup(L"local");
    card->SetChapter(chapter);
    return card;
  }
  // As the explorers make cards: built from the skin, told their place, given their record, then listed.
  template <typename Card>
  Card* AddFrom(Maker make, CByteStream& record, const std::function<void(Card&)>& place = {}) {
    m_make = std::move(make);
    DuiLib::CDialogBuilder builder;
    auto* card = dynamic_cast<Card*>(builder.Create(L"RightBar\\Item\\ResourceItem.xml", nullptr, this, &m_PaintManager));
    EXPECT_NE(card, nullptr);
    if (card == nullptr) return nullptr;
    record.position = 0;
    if (place) place(*card);
    card->SetData(record);
    List()->Add(card);
    return card;
  }

 protected:
  const wchar_t* GetWindowClassName() const override { return L"OrvaSkinCardWindow"; }
  LRESULT MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override {
    if (message == WM_MOUSEMOVE) pointer.lastMove = orva::win::UnpackScreenPoint(lParam);
    if (message == WM_LBUTTONUP) ++pointer.releases;
    return DuiLib::WindowImplBase::MessageHandler(message, wParam, lParam, handled);
  }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"<Window size=\"400,600\"><VerticalLayout name=\"list\"/></Window>"; }
  DuiLib::CControlUI* CreateControl(const wchar_t* name) override {
    const std::wstring_view kind(name);
    return (kind == L"ResourceItem" || kind == L"LocalItem") && m_make ? m_make() : nullptr;
  }

 private:
  Maker m_make;

 public:
  SPointerSeen pointer;
};

// The program's own controllers, on the in-memory host.
class CInMemoryHostControllers : public IPPTControllerFactory {
 public:
  std::unique_ptr<CPPTController> CreateController(int) override { return std::make_unique<CPPTComController>(); }
};

// The program's side of a card world on the loopback cloud at `server`: the
// platform's hosts on it, the cache on the engine, answering through
// `replies`, the skins and the English texts, the toast, and the frame's main
// window, made here (the caller destroys it) and given to the application.
// Null when the texts could not be read.
inline HWND EnterCardWorld(const std::wstring& server, CHttpTaskManager* engine, HWND replies, CWinApp& app) {
  PlatformHosts().cdnCsHost = PlatformHosts().csHost = PlatformHosts().searchHost = server;
  PlatformHosts().lcHost = server;
  CZVCloudFileManager::GetInstance()->Initialize(engine);
  CZVCloudFileManager::GetInstance()->SetNotifyWindow(replies);
  DuiLib::CPaintManagerUI::SetResourcePath(L"" ORVA_RESOURCES_DIR);
  if (!DuiLib::CLanguage::Load(L"" ORVA_RESOURCES_DIR L"language", L"en_US")) return nullptr;
  WNDCLASSEX windowClass{};
  windowClass.lpfnWndProc = DefWindowProc;
  windowClass.lpszClassName = L"OrvaHostCardMain";
  RegisterClassEx(&windowClass);
  HWND main = CreateWindowEx(0, L"OrvaHostCardMain", L"", WS_POPUP | WS_VISIBLE, 100, 100, 800, 600, nullptr, nullptr,
                             nullptr, nullptr);
  app.m_pMainWnd = CWnd::FromHandle(main);
  if (CToast::Existing() == nullptr) CToast::GetInstance()->CreateToastWindow();
  return main;
}

class HostCardTest : public CloudEngineTest {
 protected:
  void SetUp() override {
    CloudEngineTest::SetUp();
    setenv("XDG_DATA_HOME", (Root() / "data").c_str(), 1);
    m_main = EnterCardWorld(ServerHost(), m_engine.get(), ReplyWindow(), m_app);
    ASSERT_NE(m_main, nullptr);
    CToast::GetInstance()->HideToast();
    ASSERT_NE(m_window.Open(), nullptr);
    ExplorerServicesSlot::Install(&explorer);
    ResetSharedHostState();
    PowerPoint::CPresentationHost::Install();
    app = PowerPoint::CPresentationHost::Running()->Application();
    g_bPPTEmbedded = true;  // the frame has the host in place
    CPPTControllerManager::SetDefaultFactory(std::make_shared<CInMemoryHostControllers>());
    ASSERT_NE(CPPTControllerManager::GetInstance(), nullptr);
  }
  void TearDown() override {
    CPPTControllerManager::Shutdown();
    g_bPPTEmbedded = false;
    ExplorerServicesSlot::Install(nullptr);
    DestroyWindow(m_window.GetHWND());
    Cache()->CancelAllDownloads();
    PowerPoint::CPresentationHost::Uninstall();
    m_app.m_pMainWnd = nullptr;
    DestroyWindow(m_main);
    CloudEngineTest::TearDown();
  }
  static CZVCloudFileManager* Cache() { return CZVCloudFileManager::GetInstance(); }

  // A presentation of blank slides, active in the host; slide i holds i rectangles.
  PowerPoint::_Presentation Presentation(int slides) {
    PowerPoint::_Presentation presentation = app.GetPresentations().Add();
    for (int index = 1; index <= slides; ++index) {
      PowerPoint::_Slide slide = presentation.GetSlides().Add(index, PowerPoint::ppLayoutBlank);
      for (int shape = 0; shape < index; ++shape) slide.GetShapes().AddShape(1, 10, 10, 20, 20);
    }
    return presentation;
  }
  PowerPoint::_Slide ActiveSlide(int index) {
    return app.GetActivePresentation().GetSlides().Item(VARIANT::I4(index));
  }
  int ActiveSlideCount() { return app.GetActivePresentation().GetSlides().GetCount(); }
  // The command code and result of the insert that finished n-th (from 0).
  std::pair<int32_t, int32_t> InsertResult(size_t index) {
    auto* result = reinterpret_cast<CByteStream*>(inserts.seen.at(index).first);
    result->position = 0;
    const int32_t code = result->ReadInt();
    return {code, result->ReadInt()};
  }
  bool InsertsFinished(size_t count) {
    return PumpUntil([&] { return inserts.seen.size() >= count; });
  }
  static std::wstring LastToast() {
    CToast* toast = CToast::Existing();
    if (toast == nullptr) return {};
    const auto queued = toast->QueuedItems();
    return queued.empty() ? toast->ShownText() : queued.back().text;
  }

  std::shared_ptr<cloudsim::ContentStore> m_store = std::make_shared<cloudsim::ContentStore>();
  cloudsim::ContentModule& m_content = m_server.AddModule<cloudsim::ContentModule>(m_store);
  CEventBusFrame m_bus;
  CEventCatcher inserts{event_id::kInsertCommandFinished, CEventCatcher::EFirst::kOwnedStream};
  CWinApp m_app;
  HWND m_main = nullptr;
  CSkinCardWindow m_window;
  SRecordedItemExplorer explorer;
  CRecordingCardServices services;
  PowerPoint::_Application app;
};

}  // namespace orva::test
