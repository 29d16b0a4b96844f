// Old-family cloud cards built from the explorer's card skin in a real
// window: the selection frame, the document stamp of an insert download, and
// the delete and rename answers while nobody is logged in.
#include <gtest/gtest.h>

#include <vector>

#include "app/services/document_stamp.h"
#include "net/download_result.h"
#include "platform/dui/window_impl_base.h"
#include "resource/card/skin/cloud_item_ui.h"
#include "tests/app/controls/controls_fixture.h"
#include "tests/support/event_bus_frame.h"

namespace orva::test {
namespace {

class CTestCloudCard : public CCloudItemUI {
 public:
  using CCloudItemUI::OnDownloadCompleted;
  void OnDownloaded(int mode, const std::wstring& path) override { downloaded.push_back({mode, path}); }
  std::vector<std::pair<int, std::wstring>> downloaded;
};

class CCardListWindow : public DuiLib::WindowImplBase {
 public:
  HWND Open() { return Create(nullptr, L"CardList", DuiLib::UI_WNDSTYLE_DIALOG, 0, 0, 0, 400, 600); }
  DuiLib::CContainerUI* List() { return static_cast<DuiLib::CContainerUI*>(m_PaintManager.FindControl(L"list")); }
  CTestCloudCard* AddCard(const std::wstring& name) {
    DuiLib::CDialogBuilder builder;
    auto* card = dynamic_cast<CTestCloudCard*>(builder.Create(L"RightBar\\Item\\ResourceItem.xml", nullptr, this,
                                                              &m_PaintManager));
    EXPECT_NE(card, nullptr);
    CByteStream record(1024);
    for (const std::wstring& text : {L"id-" + name, name, L"/files/" + name, L"${ref-path}/" + name}) {
      record.WriteWString(text);
    }
    record.position = 0;
    card->SetData(record);
    List()->Add(card);
    return card;
  }

 protected:
  const wchar_t* GetWindowClassName() const override { return L"OrvaCardListWindow"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"<Window size=\"400,600\"><VerticalLayout name=\"list\"/></Window>"; }
  DuiLib::CControlUI* CreateControl(const wchar_t* name) override {
    return std::wstring_view(name) == L"ResourceItem" ? new CTestCloudCard : nullptr;
  }
};

class CloudItemTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    ASSERT_NE(m_window.Open(), nullptr);
    CEventBus::GetInstance()->Subscribe(1015, MakeEventDelegate(this, &CloudItemTest::OnEvent));
    CEventBus::GetInstance()->Subscribe(1017, MakeEventDelegate(this, &CloudItemTest::OnEvent));
  }
  void TearDown() override {
    CEventBus::GetInstance()->Unsubscribe(1015, MakeEventDelegate(this, &CloudItemTest::OnEvent));
    CEventBus::GetInstance()->Unsubscribe(1017, MakeEventDelegate(this, &CloudItemTest::OnEvent));
    DestroyWindow(m_window.GetHWND());
    ControlsTest::TearDown();
  }
  bool OnEvent(SEventRecord* record) {
    auto* stream = reinterpret_cast<CByteStream*>(record->second);
    stream->position = 0;
    SEvent event{record->id, static_cast<int>(record->first), {}, {}, {}, -1};
    if (record->id == 1015) {
      event.listKind = stream->ReadInt();
      event.path = stream->ReadWString();
      event.name = stream->ReadWString();
      event.error = stream->ReadWString();
    } else {
      event.path = stream->ReadWString();
    }
    events.push_back(event);
    return true;
  }
  void Click(DuiLib::CControlUI* card) {
    m_window.GetPaintManager().SendNotify(m_window.GetPaintManager().FindSubControlByName(card, L"item"), L"click");
  }
  std::wstring Inset(CResourceItemUI* card) {
    RECT inset = static_cast<DuiLib::CContainerUI*>(card->Toolbar())->GetInset();
    return std::to_wstring(inset.left) + L"," + std::to_wstring(inset.top) + L"," + std::to_wstring(inset.right) +
           L"," + std::to_wstring(inset.bottom);
  }

  struct SEvent {
    int id;
    int status;
    std::wstring path;
    std::wstring name;
    std::wstring error;
    int listKind;
  };
  std::vector<SEvent> events;
  CEventBusFrame m_bus;
  CCardListWindow m_window;
};

TEST_F(CloudItemTest, TwoClicksLeaveOneFramedToolbarAndAGoneCardLeavesNoneInTheList) {
  CTestCloudCard* first = m_window.AddCard(L"a");
  CTestCloudCard* second = m_window.AddCard(L"b");
  Click(first);
  Click(second);
  EXPECT_EQ(Inset(first), L"0,0,0,0");
  EXPECT_EQ(Inset(second), L"2,0,2,2");
  EXPECT_EQ(m_window.List()->GetTag(), reinterpret_cast<UINT_PTR>(second->Toolbar()));
  m_window.List()->Remove(second);
  EXPECT_EQ(m_window.List()->GetTag(), 0u) << "the list forgets the toolbar of the card that went";
  Click(first);
  EXPECT_EQ(Inset(first), L"2,0,2,2");
}

TEST_F(CloudItemTest, AnInsertDownloadEndingAfterTheDocumentChangedIsDropped) {
  CTestCloudCard* card = m_window.AddCard(L"a");
  CDownloadResult done;
  done.path = L"/cache/a.mp4";
  card->SaveDocumentStamp();
  RenewDocumentStamp();
  card->OnDownloadCompleted(&done);
  EXPECT_TRUE(card->downloaded.empty());
  card->SaveDocumentStamp();
  card->OnDownloadCompleted(&done);
  ASSERT_EQ(card->downloaded.size(), 1u);
  EXPECT_EQ(card->downloaded[0].second, L"/cache/a.mp4");
  CDownloadResult noFile;
  card->OnDownloadCompleted(&noFile);
  EXPECT_EQ(card->downloaded.size(), 1u) << "a download without a file is only told";
}

TEST_F(CloudItemTest, DeleteAndRenameWhileLoggedOut) {
  CTestCloudCard* card = m_window.AddCard(L"a");
  card->Delete(107);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].id, 1015);
  EXPECT_EQ(events[0].status, 1);
  EXPECT_EQ(events[0].listKind, 107);
  EXPECT_EQ(events[0].path, L"/files/a");
  EXPECT_EQ(events[0].name, L"a");
  EXPECT_EQ(events[0].error, L"");
  card->Rename(L"b");
  EXPECT_EQ(events.size(), 1u) << "nobody logged in: no rename is asked";
}

}  // namespace
}  // namespace orva::test
