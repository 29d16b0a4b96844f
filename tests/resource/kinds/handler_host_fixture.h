// The world of a kind handler's test: factory cards of cloudsim's catalogue
// list in an off-screen window, handlers from the program's factory, the
// picture or file through the cache and the real engine, and the controller
// manager inserting into the in-memory host, its 1100 answers reaching the
// test thread through a main window as they reach the program's frame.
#pragma once

#include <algorithm>
#include <filesystem>
#include <cwchar>
#include <string>
#include <vector>

#include "app/services/document_stamp.h"
#include "app/services/resource_neighbours.h"
#include "cloud/cache/cache_location.h"
#include "cloud/cloud_request.h"
#include "resource/card/card_factory.h"
#include "resource/download/resource_downloader_manager.h"
#include "resource/explorer/cloud_queries.h"
#include "resource/explorer/list_entry_kinds.h"
#include "resource/handler/item_handler_maker.h"
#include "tests/resource/card/skin/host_card_fixture.h"
#include "tests/support/cloudsim/resource_lists_module.h"

namespace orva::test {

// The frame's side of the controller manager: a completion holder fires on this thread.
class CCompletionWindow {
 public:
  CCompletionWindow() {
    WNDCLASSEX windowClass{};
    windowClass.lpfnWndProc = &Procedure;
    windowClass.lpszClassName = L"OrvaHandlerCompletions";
    RegisterClassEx(&windowClass);
    m_window = CreateWindowEx(0, L"OrvaHandlerCompletions", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  }
  ~CCompletionWindow() { DestroyWindow(m_window); }
  HWND Window() const { return m_window; }

 private:
  static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kCompletionMessage) {
      reinterpret_cast<CEventDelegateList*>(wParam)->Fire(reinterpret_cast<void*>(lParam));
      return 1;
    }
    return DefWindowProc(window, message, wParam, lParam);
  }
  HWND m_window = nullptr;
};

struct SPlayerModules : IPlayerModules {
  bool CheckPanovueModule() override { return present; }
  bool CheckPanolessoModule() override { return present; }
  bool present = true;
};

// The last list answer the catalogue gave ("!" when it failed).
inline std::string& ListAnswer() {
  static std::string answer;
  return answer;
}
inline bool OnList(void* record) {
  const auto* result = static_cast<const CDownloadResult*>(record);
  ListAnswer() = result->code == 0 && result->data != nullptr ? std::string(result->data, result->length) : "!";
  return true;
}

// The records of the first page of the kind's list in cloudsim's catalogue, as the side panel asks for it.
inline CByteStream FetchCatalogueList(int kind, const char* chapter = cloudsim::ResourceListsModule::kSectionOne) {
  const SCloudQuery* query = CloudQueryOf(kind);
  EXPECT_NE(query, nullptr);
  ListAnswer().clear();
  const std::wstring path = query->url(Utf8ToWide(chapter), L"", 0, 20, 0, 0);
  EXPECT_NE(ZVCloudDownload(path, CHttpDelegateStatic(&OnList), nullptr, true), 0u);
  EXPECT_TRUE(PumpUntil([] { return !ListAnswer().empty(); }));
  CByteStream list(256 * 1024);
  EXPECT_TRUE(query->decode(ListAnswer().data(), &list, static_cast<int>(ListAnswer().size()))) << ListAnswer();
  list.position = 0;
  return list;
}

// The cards of the list, made by the card factory of the kind the entry's head
// gives (a courseware's format) and added to `into`; `cardKind` makes them
// cards of another kind of the same record (the drive's).
inline std::vector<CResourceItemExUI*> AddCatalogueCards(DuiLib::CContainerUI* into, int kind,
                                                         const char* chapter = cloudsim::ResourceListsModule::kSectionOne,
                                                         int cardKind = 0) {
  CByteStream list = FetchCatalogueList(kind, chapter);
  const int count = list.ReadInt();
  CListEntryReader heads(EListReading::kCloudPage, kind);
  std::vector<CResourceItemExUI*> cards;
  for (int i = 0; i < count; ++i) {
    const SListEntryHead head = heads.Next(list);
    auto* card = dynamic_cast<CResourceItemExUI*>(CreateResourceItem(-1, cardKind != 0 ? cardKind : head.kind, 0, true));
    EXPECT_NE(card, nullptr);
    if (card == nullptr) break;
    card->GetHandler()->ReadFrom(list);
    into->Add(card);
    cards.push_back(card);
  }
  return cards;
}

// A click of a card's button through the window's input, where the teacher's pointer would press it.
inline void ClickThroughInput(HWND window, DuiLib::CControlUI* button) {
  ASSERT_NE(button, nullptr);
  const RECT at = button->GetPos();
  const LPARAM point = MAKELPARAM((at.left + at.right) / 2, (at.top + at.bottom) / 2);
  SendMessage(window, WM_MOUSEMOVE, 0, point);
  SendMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, point);
  SendMessage(window, WM_LBUTTONUP, 0, point);
}

// A picture card's thumbnail came from the picture's own address: with that
// file gone from the cache (the card keeps showing a copy of it, put in
// `copies`), the picture is fetched anew.
inline void ForgetCachedPicture(CResourceItemExUI* card, const std::filesystem::path& copies) {
  const std::filesystem::path cached(FullCachePath(L"ZVCloud/Image/" + card->GetHandler()->GetIdentifier() + L".png"));
  const std::filesystem::path shown = copies / ("shown-" + cached.filename().string());
  std::filesystem::copy_file(cached, shown, std::filesystem::copy_options::overwrite_existing);
  FindCardControl(card, L"image")->SetBkImage(shown.wstring().c_str());
  std::filesystem::remove(cached);
}

class HandlerHostTest : public HostCardTest {
 protected:
  void SetUp() override {
    HostCardTest::SetUp();
    if (HasFatalFailure()) return;
    CPPTControllerManager::GetInstance()->SetNotifyWindow(m_completions.Window());
    ItemHandlerFactorySlot::Install(&m_handlers);
    PlayerModulesSlot::Install(&m_modules);
    m_registeredBefore = CResourceDownloaderManager::GetInstance()->GetCount();
  }
  void TearDown() override {
    PlayerModulesSlot::Install(nullptr);
    ItemHandlerFactorySlot::Install(nullptr);
    HostCardTest::TearDown();
  }

  CByteStream FetchList(int kind, const char* chapter = cloudsim::ResourceListsModule::kSectionOne) {
    return FetchCatalogueList(kind, chapter);
  }
  std::vector<CResourceItemExUI*> ShowCards(int kind, const char* chapter = cloudsim::ResourceListsModule::kSectionOne,
                                            int cardKind = 0) {
    std::vector<CResourceItemExUI*> cards = AddCatalogueCards(m_window.List(), kind, chapter, cardKind);
    PaintWindow();
    return cards;
  }
  void PaintWindow() {
    m_window.GetPaintManager().NeedUpdate();
    m_window.GetPaintManager().Paint();  // the first paint asks for the thumbnails
    ServePendingMessages();
  }
  static void ServePendingMessages() {
    PumpUntil([] { return false; }, std::chrono::seconds(0));
  }
  void ClickThroughInput(DuiLib::CControlUI* button) { orva::test::ClickThroughInput(m_window.GetHWND(), button); }
  std::vector<int> InsertCodes() {
    std::vector<int> codes;
    for (size_t i = 0; i < inserts.seen.size(); ++i) codes.push_back(InsertResult(i).first);
    return codes;
  }
  bool InsertsDone(size_t count) { return PumpUntil([&] { return inserts.seen.size() >= count; }); }
  // The zip helper in the program folder, where package unpacks find it.
  void PlaceZipHelper() {
    std::filesystem::create_directories(Home() / "bin");
    std::filesystem::create_symlink(RunFolder() / "bin" / "Unpaxo", Home() / "bin" / "Unpaxo");
  }
  // Clicks the card's insert and waits for the command after the placeholder (or its removal).
  std::vector<int> Insert(DuiLib::CControlUI* card) {
    inserts.seen.clear();
    ClickThroughInput(FindCardControl(card, L"btn1"));
    EXPECT_TRUE(InsertsDone(2));
    ServePendingMessages();
    return InsertCodes();
  }
  // The text after the marker of the first shape whose alternative text starts with it. Some kinds go in on the
  // controller manager's worker after their insert is reported, so the shape may come a moment later.
  std::wstring MarkedText(const wchar_t* marker) {
    std::wstring text;
    PumpUntil([&] {
      text = MarkedTextNow(marker);
      return !text.empty();
    });
    return text;
  }
  std::wstring MarkedTextNow(const wchar_t* marker) {
    PowerPoint::_Presentation presentation = app.GetActivePresentation();
    for (int s = 1; s <= presentation.GetSlides().GetCount(); ++s) {
      PowerPoint::Shapes shapes = presentation.GetSlides().Item(VARIANT::I4(s)).GetShapes();
      for (int i = 1; i <= shapes.GetCount(); ++i) {
        const std::wstring text = shapes.Item(VARIANT::I4(i)).GetAlternativeText();
        if (text.rfind(marker, 0) == 0) return text.substr(std::wcslen(marker));
      }
    }
    return {};
  }
  PowerPoint::Shape LastShape(int slide) {
    PowerPoint::Shapes shapes = ActiveSlide(slide).GetShapes();
    return shapes.Item(VARIANT::I4(shapes.GetCount()));
  }
  int Registered() const { return CResourceDownloaderManager::GetInstance()->GetCount() - m_registeredBefore; }

  cloudsim::ResourceListsModule& m_lists = m_server.AddModule<cloudsim::ResourceListsModule>();
  CCompletionWindow m_completions;
  CItemHandlerMaker m_handlers;
  SPlayerModules m_modules;
  int m_registeredBefore = 0;
};

}  // namespace orva::test
