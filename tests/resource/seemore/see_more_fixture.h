// The world of a see-more window's test: the explorers' loopback cloud with
// its catalogue (and as many generated items as a test asks for), the
// program's course path read from that cloud, teacher in the first section,
// and the see-more window made over the test's main window the way the
// explorer's modal run makes it, but served by the test's own pump.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "account/client/reply_tickets.h"
#include "app/controls/toast.h"
#include "cloud/cloud_request.h"
#include "cloud/current/current_chapter.h"
#include "cloud/tree/category_tree.h"
#include "cloud/tree/chapter_tree.h"
#include "cloud/url/resource_query_urls.h"
#include "core/text/string_convert.h"
#include "net/download_result.h"
#include "platform/dui/combo_ui.h"
#include "platform/dui/container_ui.h"
#include "platform/dui/language.h"
#include "platform/win/messages.h"
#include "resource/seemore/see_more_frame.h"
#include "tests/core/ui_pump.h"
#include "tests/resource/explorer/cloud_explorer_fixture.h"
#include "tests/support/cloudsim/resource_lists_module.h"

namespace orva::test {

using Lists = cloudsim::ResourceListsModule;

class SeeMoreTest : public CloudExplorerTest {
 protected:
  void SetUp() override {
    CloudExplorerTest::SetUp();
    if (CToast::Existing() == nullptr) CToast::GetInstance()->CreateToastWindow();
    CToast::GetInstance()->HideToast();
  }
  void TearDown() override {
    CloseWindow();
    WithdrawReplyTickets(&m_fetched);
    CloudExplorerTest::TearDown();
  }

  // Starts the cloud with `generated` items of `kind` in the first section, and reads its course path.
  void Serve(const std::string& kind = "", int generated = 0) {
    auto lists = std::make_unique<Lists>();
    std::vector<std::string> titles;
    for (int i = 0; i < generated; ++i) titles.push_back("generated " + kind + " " + std::to_string(i));
    if (generated > 0) lists->AddGenerated(kind, titles);
    m_server.Add(std::move(lists));
    PointAtTheCloud();
    CCategoryTree* tree = CCategoryTree::GetInstance();
    ASSERT_TRUE(tree->ParseRelations(Fetch(BuildCategoryRelationsUrl(L"", L"")), false));
    tree->SetPhaseCode(Utf8ToWide(Lists::kPhase));
    tree->SetGradeCode(Utf8ToWide(Lists::kGrade));
    tree->SetSubjectCode(Utf8ToWide(Lists::kSubject));
    tree->SetEditionCode(Utf8ToWide(Lists::kEdition));
    tree->SetSubEditionCode(Utf8ToWide(Lists::kSubEdition));
    auto chapters = std::make_unique<CChapterTree>();
    ASSERT_EQ(chapters->ParseChapters(Fetch(BuildChapterSubitemsUrl(Utf8ToWide(Lists::kBook)))), 1);
    AdoptChapterTree(std::move(chapters));
    SetCurrentChapter(Utf8ToWide(Lists::kSectionOne), L"section", 1);
    m_server.ClearRequests();
  }

  // The answer text of a path on the cloud, fetched as the program fetches.
  std::string Fetch(const std::wstring& path) {
    std::string body;
    bool arrived = false;
    void* ticket = IssueReplyTicket(&m_fetched, [&](const CDownloadResult* reply) {
      if (reply && reply->code == 0 && reply->data) body.assign(reply->data, reply->length);
      arrived = true;
      return true;
    });
    EXPECT_NE(ZVCloudDownload(path, TicketedCompletion(), ticket, true), 0u);
    EXPECT_TRUE(PumpUntil([&] { return arrived; }));
    return body;
  }

  // Makes the window over the main window, as the explorer's modal run does, and waits for its first page.
  template <typename Window, typename... Args>
  Window& Open(Args... args) {
    auto* window = new Window(args...);
    m_window.reset(window);
    window->Create(m_main, L"SeeMore", WS_POPUP | WS_VISIBLE, 0);
    EXPECT_TRUE(Settled());
    return *window;
  }

  // Every count and page request of the window has been answered.
  bool Settled() {
    return PumpUntil([&] { return m_window && !m_window->ListLoading() && !m_window->Filters().Loading(); });
  }

  // Destroys the window as the explorer's modal run does, and then the object.
  void CloseWindow() {
    if (m_window && m_window->GetHWND() && IsWindow(m_window->GetHWND())) DestroyWindow(m_window->GetHWND());
    m_window.reset();
  }

  DuiLib::CControlUI* In(const wchar_t* name) { return m_window->GetPaintManager().FindControl(name); }
  DuiLib::CComboUI* Combo(const wchar_t* name) { return static_cast<DuiLib::CComboUI*>(In(name)); }
  void Click(const wchar_t* name) { m_window->GetPaintManager().SendNotify(In(name), L"click"); }
  // Chooses the combo's row with that title (the "itemselect" the drop-down sends) and waits for the cascade.
  void Choose(const wchar_t* combo, const std::wstring& title) {
    DuiLib::CComboUI* box = Combo(combo);
    for (int i = 0; i < box->GetCount(); ++i) {
      if (box->GetItemAt(i)->GetText().Str() == title) {
        box->SelectItem(i);
        ASSERT_TRUE(Settled());
        return;
      }
    }
    ADD_FAILURE() << "no row " << WideToUtf8(title);
  }
  std::vector<std::wstring> Rows(const wchar_t* combo) {
    std::vector<std::wstring> rows;
    for (int i = 0; i < Combo(combo)->GetCount(); ++i) rows.push_back(Combo(combo)->GetItemAt(i)->GetText().Str());
    return rows;
  }
  int Cards() { return m_window->List() ? m_window->List()->GetCount() : -1; }
  // The limit window and relation of the latest request to a path.
  std::vector<cloudsim::RecordedRequest> RequestsTo(const std::string& path) { return m_server.RequestsTo(path); }
  static std::wstring LastToast() {
    CToast* toast = CToast::Existing();
    if (toast == nullptr) return {};
    const auto queued = toast->QueuedItems();
    return queued.empty() ? toast->ShownText() : queued.back().text;
  }
  static std::wstring Text(int id) { return DuiLib::CLanguage::GetText(id).GetData(); }

  std::unique_ptr<CSeeMoreFrame> m_window;
  int m_fetched = 0;
};

}  // namespace orva::test
