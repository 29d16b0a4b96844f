// The group explorer in its column of the side panel: the cards it makes by
// class, the result lists it fills from list streams, its layouts and its
// notification table.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "account/login/login_window_ui.h"
#include "account/login/register_window_ui.h"
#include "app/services/frame_message_services.h"
#include "platform/win/virtual_keys.h"
#include "app/controls/more_button_layouts.h"
#include "app/controls/slider_tab_layout.h"
#include "resource/card/skin/course_item_ui.h"
#include "resource/card/skin/local_course_item_ui.h"
#include "resource/card/skin/local_exe_item_ui.h"
#include "resource/card/skin/local_media_items.h"
#include "resource/card/skin/local_question_item_ui.h"
#include "resource/card/skin/media_item_ui.h"
#include "resource/card/skin/question_item_ui.h"
#include "resource/card/skin/resource_3d_item_ui.h"
#include "resource/card/skin/zvp_course_item_ui.h"
#include "resource/explorer/tab_page_callback.h"
#include "resource/card/variant_cards.h"
#include "tests/resource/explorer/explorer_fixture.h"

namespace orva::test {
namespace {

// A list stream of `count` entries whose records are all short: each card's handler reads zeros.
CByteStream ListOf(int32_t count, const std::vector<int32_t>& heads = {}) {
  // The count goes in first, then the optional head values, and the position is rewound to 0
  // because a reader starts at the count. Reading moves the position, so a test that shows the
  // same stream again has to rewind it itself. The longest list below writes 1 + 60 integers, 244
  // bytes at four bytes each, which fits in the 256 given here.
  CByteStream stream(256);
  stream.WriteInt(count);
  for (int32_t value : heads) stream.WriteInt(value);
  stream.position = 0;
  return stream;
}

class GroupExplorerTest : public ExplorerTest {
 protected:
  // Goes through the builder callback interface, the way a skin builder asks for a control. The
  // result has no parent yet, so the caller has to delete it; the card test holds it in a
  // unique_ptr.
  DuiLib::CControlUI* Create(const wchar_t* name) {
    return static_cast<DuiLib::IDialogBuilderCallback&>(Group()).CreateControl(name);
  }
  CGrowVerticalLayoutUI& Content() { return *Group().Content(); }
  int Page() { return Group().CurrentPage(); }
  // A name that is not found counts as not visible, so a pane that has not been built can be asked
  // about without a null check.
  bool Visible(const wchar_t* name) { return InGroup(name) && InGroup(name)->IsVisible(); }
  // A click of a button of that name from a pane that is not the panel's own skin.
  void ClickOutsideButton(const wchar_t* name) {
    // The button lives on the stack and never joins the panel's control tree. Notify is called
    // directly, so the click is handled before the button is destroyed; a handler may use pSender
    // during the call but must not keep it.
    DuiLib::CButtonUI button;
    button.SetName(name);
    DuiLib::TNotifyUI click;
    click.sType = L"click";
    click.pSender = &button;
    static_cast<DuiLib::INotifyUI&>(Group()).Notify(click);
  }
};

// The header names the page whole beside a count of four digits, at the width the panel takes for that page: the
// English names of the list bar's rows are the longest it shows.
TEST_F(GroupExplorerTest, TheHeaderNamesEveryRowsPageWholeAtItsPagesWidth) {
  const struct {
    const wchar_t* name;
    int width;  // the courseware lists' narrow page, the other cards' page, the subject tools' page
  } pages[] = {{L"Courseware", 186}, {L"Templates", 186}, {L"Multimedia", 226}, {L"Questions", 226},
               {L"Interactive", 226}, {L"New words", 226}, {L"Experiments", 226}, {L"Subject tools", 300}};
  // Set once before the loop: the four digits stay beside each title, so the title has to fit in
  // what the count leaves of the width.
  Group().SetCountText(1234);
  for (const auto& page : pages) {
    // Just the size changes; the flags keep position, stacking order and activation as they are,
    // so the test does not take the focus.
    SetWindowPos(Group().GetHWND(), nullptr, 0, 0, page.width, 700, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Group().SetTitle(page.name);
    RECT client{};
    ::GetClientRect(Group().GetHWND(), &client);
    // The root is laid out to the new client rectangle and painted before the label is asked, so
    // the answer belongs to this width and this title and not to the row before.
    Group().GetPaintManager().GetRoot()->SetPos(client);
    Group().GetPaintManager().Paint();
    auto* title = dynamic_cast<DuiLib::CLabelUI*>(InGroup(L"type_name"));
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(title->IsTextShortened()) << "\"" << title->GetText().Str() << "\" is shortened in "
                                           << title->GetPos().right - title->GetPos().left << " px";
  }
}

// ResourceItem is decided by the category and LocalItem by the file type, so the ResourceItem rows
// hold the type at 50000 and the LocalItem rows hold the category at 1. The other names stand for
// their class directly and compare with case: "growverticallayout" makes nothing.
TEST_F(GroupExplorerTest, CardsAreMadeByClassNameAndTheCategoryOrFileTypeShown) {
  struct SCase {
    const wchar_t* name;
    int category;
    int itemType;
    const std::type_info* made;  // null: no control of this panel's
  };
  const SCase cases[] = {
      {L"ResourceItem", 1, 50000, &typeid(CCourseItemUI)},   {L"ResourceItem", 102, 50000, &typeid(CCourseItemUI)},
      {L"ResourceItem", 3, 50000, &typeid(CPhotoItemUI)},    {L"ResourceItem", 105, 50000, &typeid(CFlashItemUI)},
      {L"ResourceItem", 10, 50000, &typeid(C3DResourceItemUI)}, {L"ResourceItem", 13, 50000, nullptr},
      {L"ResourceItem", 6, 50000, &typeid(CQuestionItemUI)}, {L"ResourceItem", 107, 50000, &typeid(CQuestionItemUI)},
      {L"ResourceItem", 7, 50000, &typeid(CCoursewareObjectsItemUI)},
      {L"ResourceItem", 108, 50000, &typeid(CCoursewareObjectsItemUI)},
      {L"ResourceItem", 9, 50000, &typeid(CZvpCourseItemUI)}, {L"ResourceItem", 11, 50000, &typeid(CZvpxCourseItemUI)},
      {L"ResourceItem", 110, 50000, nullptr},
      {L"LocalItem", 1, 50003, &typeid(CLocalPhotoItemUI)},  {L"LocalItem", 1, 50005, &typeid(CLocalMusicItemUI)},
      {L"LocalItem", 1, 50001, &typeid(CLocalCourseItemUI)}, {L"LocalItem", 1, 50009, &typeid(CLocalCourseItemUI)},
      {L"LocalItem", 1, 50006, &typeid(CLocalQuestionItemUI)},
      {L"LocalItem", 1, 50007, &typeid(CLocalInteractiveQuestionItemUI)},
      {L"LocalItem", 1, 50008, &typeid(CLocalExeItemUI)},
      {L"LocalItem", 1, 50010, nullptr},                     {L"LocalItem", 1, 50000, nullptr},
      {L"GrowVerticalLayout", 1, 50000, &typeid(CGrowVerticalLayoutUI)},
      {L"LoginWindowUI", 1, 50000, &typeid(CLoginWindowUI)}, {L"growverticallayout", 1, 50000, nullptr},
      {L"NoSuchClass", 1, 50000, nullptr},
  };
  for (const SCase& c : cases) {
    // A new stream for each row, since filling reads it from the front.
    CByteStream empty = ListOf(0);
    // Clears the category left by the previous row, so rows that repeat one, such as the run of
    // LocalItem rows with category 1, start alike.
    Group().ResetCategory();
    // The list is empty because it serves just to set the category that CreateControl looks at.
    Group().FillCards(c.category, &empty, nullptr, 1);
    Group().SetItemType(c.itemType);
    std::unique_ptr<DuiLib::CControlUI> control(Create(c.name));
    if (c.made) {
      ASSERT_NE(control, nullptr) << c.category;
      // typeid of the dereferenced pointer gives the exact dynamic class, so a card of a derived
      // class would fail where a dynamic_cast would let it pass.
      EXPECT_EQ(typeid(*control), *c.made) << c.category;
    } else {
      EXPECT_EQ(control, nullptr) << c.category << " " << c.itemType;
    }
  }
}

// The callback needs no panel or window, hence a plain TEST. Its kinds differ from the panel's
// categories: ResourceItem with 11 or 6 makes nothing here, while the panel makes a card for both.
// For LocalItem the kinds start at 0, and 6 is already past the end.
TEST(TabPageCallbackTest, SearchPagesMakeTheOldFamilyCardOfTheirKindIndex) {
  struct SCase {
    const wchar_t* name;
    int32_t kind;
    const std::type_info* made;
  } const cases[] = {
      {L"ResourceItem", 1, &typeid(CCourseItemUI)},     {L"ResourceItem", 9, &typeid(CZvpCourseItemUI)},
      {L"ResourceItem", 11, nullptr},                   {L"ResourceItem", 6, nullptr},
      {L"LocalItem", 0, &typeid(CLocalCourseItemUI)},   {L"LocalItem", 5, &typeid(CLocalQuestionItemUI)},
      {L"LocalItem", 6, nullptr},
  };
  // One callback serves all the rows, so each SetKind has to replace the kind before it.
  CTabPageCallback callback;
  for (const SCase& c : cases) {
    callback.SetKind(c.kind);
    std::unique_ptr<DuiLib::CControlUI> control(callback.CreateControl(c.name));
    if (c.made) {
      ASSERT_NE(control, nullptr) << c.kind;
      EXPECT_EQ(typeid(*control), *c.made) << c.kind;
    } else {
      EXPECT_EQ(control, nullptr) << c.kind;
    }
  }
}

TEST_F(GroupExplorerTest, ACategoryListBecomesCardsAndItsCountAndThePanelShows) {
  CByteStream list = ListOf(3);
  // No ShowWindow call follows: filling the list is itself what brings the panel up, sets its
  // width and selects the result page.
  Group().FillCards(3, &list, nullptr, 1);
  EXPECT_EQ(Content().GetItemCount(), 3);
  EXPECT_EQ(InGroup(L"type_count")->GetText(), L"3");
  EXPECT_TRUE(Group().IsShown());
  EXPECT_EQ(m_group.GetWidth(), 226);
  EXPECT_EQ(Page(), kResultListPage);
  EXPECT_FALSE(Visible(L"resless"));
  // Courseware (one course card per format) takes the narrow width.
  CByteStream courses = ListOf(2, {0, 3});
  Group().FillCards(1, &courses, nullptr, 1);
  EXPECT_EQ(m_group.GetWidth(), 186);
  EXPECT_EQ(Content().GetItemCount(), 2);  // the second entry reads zeros past the stream's end: format 0
}

// A card that notes its downloads into the local list instead of making them.
template <typename Card>
struct TNotedDownloads : Card {
  // The counter stays the test's own and must outlive the card. Cards of different classes may
  // share one, as the two interactive courseware classes do below.
  explicit TNotedDownloads(int* downloads) : m_downloads(downloads) {}
  void DownloadToLocal() override { ++*m_downloads; }
  int* m_downloads;
};

// A first argument of 1 asks for the whole list; with 0 the second argument is the index of a
// single card. The cards sit at 0 photo, 1 and 2 interactive courseware, 3 photo: the whole list
// adds 2 to the pictures and nothing to the coursewares, then index 3 brings the pictures to 3.
TEST_F(GroupExplorerTest, DownloadingAWholeListLeavesTheInteractiveCoursewaresOutAndOneCardGoesByItsIndex) {
  int pictures = 0;
  int coursewares = 0;
  Content().Add(new TNotedDownloads<CPhotoItemUI>(&pictures));
  Content().Add(new TNotedDownloads<CZvpCourseItemUI>(&coursewares));
  Content().Add(new TNotedDownloads<CZvpxCourseItemUI>(&coursewares));
  Content().Add(new TNotedDownloads<CPhotoItemUI>(&pictures));
  BroadcastEvent(kDownloadCardsEvent, 1, 0);
  EXPECT_EQ(pictures, 2);
  EXPECT_EQ(coursewares, 0);
  BroadcastEvent(kDownloadCardsEvent, 0, 3);
  EXPECT_EQ(pictures, 3);
  // The cards point at the two counters on this test's stack, so they leave the fixture's list
  // before the counters go out of scope.
  Content().RemoveAll();
}

TEST_F(GroupExplorerTest, AnEmptyListShowsTheNoResourcesLayoutOfItsKind) {
  struct SCase {
    int category;
    const wchar_t* icon;
    // The width is that of the icon, but the height below is that of the layout around it,
    // resless_vlay.
    int width;
    int height;
  };
  const SCase cases[] = {{3, L"RightBar\\Explorer\\resless_icon_photo.png", 284, 166},
                         {106, L"RightBar\\Explorer\\resless_icon_volume.png", 284, 166},
                         {6, L"RightBar\\Explorer\\resless_icon_question.png", 185, 170},
                         {1, L"RightBar\\Explorer\\resless_icon_course.png", 150, 130}};
  for (const SCase& c : cases) {
    CByteStream empty = ListOf(0);
    Group().FillCards(c.category, &empty, nullptr, 1);
    ASSERT_TRUE(Visible(L"resless")) << c.category;
    EXPECT_EQ(InGroup(L"resless_icon")->GetBkImage(), c.icon);
    EXPECT_EQ(InGroup(L"resless_icon")->GetFixedWidth(), c.width);
    EXPECT_EQ(InGroup(L"resless_vlay")->GetFixedHeight(), c.height);
    // Looks just for the colour tag in the text, so the wording may change without breaking the
    // test.
    EXPECT_NE(InGroup(L"resless_txt")->GetText().Str().find(L"{c #6B8F2F}"), std::wstring::npos);
  }
}

TEST_F(GroupExplorerTest, APagedListOfThirtyGrowsOneOfThirtyOneDoesNotAndVRNever) {
  struct SCase {
    int category;
    int32_t count;
    bool grows;
  };
  // A grow row needs a full last page: 30 and 60 divide evenly by thirty, 31 leaves one over, and
  // 0 has no page at all. Category 12 gets none even with exactly 30.
  const SCase cases[] = {{103, 30, true}, {103, 31, false}, {3, 60, true}, {12, 30, false}, {3, 0, false}};
  for (const SCase& c : cases) {
    std::vector<int32_t> heads;
    // Entries of category 12 are written out as two zeros each, 60 values for 30 entries; the
    // other categories rely on zeros being read beyond the count.
    if (c.category == 12) heads.assign(2 * c.count, 0);
    CByteStream list = ListOf(c.count, heads);
    Group().ShowCloudList(c.category, nullptr, &list, false, true);
    EXPECT_EQ(Content().GrowRow() != nullptr, c.grows) << c.category << " " << c.count;
    // The grow row is not counted as an item: 30 entries give 30 with the row present. The exact
    // count also shows that a new list replaces the cards of the row before instead of adding to
    // them.
    EXPECT_EQ(Content().GetItemCount(), c.count) << c.category;
  }
}

TEST_F(GroupExplorerTest, TheSameListShownTwiceKeepsItsCardsAndAForcedOneRebuildsThem) {
  CByteStream list = ListOf(4);
  Group().ShowCloudList(3, nullptr, &list, false, false);
  DuiLib::CControlUI* first = Content().GetItemAt(0);
  // A mark on the card itself, because a rebuilt card may be allocated at the old address and
  // comparing pointers could not tell it from the first one.
  first->SetUserData(L"first build");
  // The first showing left the position behind the entries; without the rewind the second would
  // not read the same list.
  list.position = 0;
  Group().ShowCloudList(3, nullptr, &list, false, false);
  EXPECT_EQ(Content().GetItemAt(0), first);
  EXPECT_EQ(Content().GetItemCount(), 4);
  // Makes the panel forget which list it shows, so the identical stream that was skipped above is
  // built anew.
  BroadcastEvent(kForgetCloudListEvent, 0, 0);
  list.position = 0;
  Group().ShowCloudList(3, nullptr, &list, false, false);
  EXPECT_EQ(Content().GetItemCount(), 4);
  EXPECT_NE(Content().GetItemAt(0)->GetUserData(), L"first build");
}

TEST_F(GroupExplorerTest, ACloudDriveListShowsTheSortBarAndTheNewestFirst) {
  CByteStream list = ListOf(2);
  Group().ShowCloudList(103, nullptr, &list, false, true);
  EXPECT_TRUE(Visible(L"lay_sort"));
  // The two sort buttons take each other's place: clicking the ascending one hides it and shows
  // the descending one.
  Click(L"btn_sort_asc");
  EXPECT_TRUE(Visible(L"btn_sort_desc"));
  EXPECT_FALSE(Visible(L"btn_sort_asc"));
  CByteStream pictures = ListOf(2);
  // Same panel, other category: the sort bar has to go away again, not merely stay hidden from the
  // start.
  Group().ShowCloudList(3, nullptr, &pictures, false, true);
  EXPECT_FALSE(Visible(L"lay_sort"));
}

TEST_F(GroupExplorerTest, EachLayoutSelectsItsPageWidthTitleAndCategoryAndBuildsItsPaneOnce) {
  struct SCase {
    EExplorerLayout layout;
    int page;
    int width;
    // A null title means that the title is not compared for that row.
    const wchar_t* title;
    int category;
    const wchar_t* pane;  // null: its skin is later work, the page stays empty
  };
  const SCase cases[] = {
      {EExplorerLayout::kLogin, 0, 400, L"Log in", 170, L"loginLayout"},
      {EExplorerLayout::kRegister, 9, 400, L"Register", 171, L"registerLayout"},
      {EExplorerLayout::kSelectSchool, 12, 430, L"Choose your school", 173, L"selectSchoolLayout"},
      {EExplorerLayout::kChangePassword, 2, 400, nullptr, -1, L"changePasswordLayout"},
      {EExplorerLayout::kGetBackPwd, 3, 400, L"Recover password", -1, L"getBackPwdLayout"},
      {EExplorerLayout::kUpload, 7, 430, L"Upload", 101, nullptr},
      {EExplorerLayout::kCloudVR, 15, 226, nullptr, 12, nullptr},
  };
  // The rows run in order on one panel, so each also checks that the state of the previous one is
  // replaced: the category falls from 173 to -1 at the password layout, and file drops turned on
  // for the upload are off again for the next row.
  for (const SCase& c : cases) {
    DuiLib::CControlUI* pane = Group().ShowLayout(c.layout);
    EXPECT_EQ(Page(), c.page);
    EXPECT_EQ(m_group.GetWidth(), c.width) << c.page;
    if (c.title) {
      EXPECT_EQ(Group().GetTitleText(), c.title);
    }
    EXPECT_EQ(Group().CurrentCategory(), c.category);
    // DragAcceptFiles sets and clears this extended style bit, so reading it tells whether the
    // window takes dropped files.
    const bool accepts = (GetWindowLong(Group().GetHWND(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES) != 0;
    EXPECT_EQ(accepts, c.layout == EExplorerLayout::kUpload) << c.page;
    if (!c.pane) {
      EXPECT_EQ(pane, nullptr);
      continue;
    }
    ASSERT_NE(pane, nullptr) << c.page;
    EXPECT_EQ(pane->GetName(), c.pane);
    // A second call returns the same pointer, so what the user typed into a pane is not lost to a
    // rebuild.
    EXPECT_EQ(Group().ShowLayout(c.layout), pane) << "built once";
  }
}

TEST_F(GroupExplorerTest, TheLoginLayoutKeepingTheViewLeavesPageWidthAndTitle) {
  CByteStream list = ListOf(1);
  Group().FillCards(3, &list, nullptr, 1);
  // With the argument 1 the login pane is built but not switched to: the page stays the result
  // list instead of 0, and the width stays 226 instead of the 400 of the login layout.
  Group().ShowLoginLayout(1);
  EXPECT_EQ(Page(), kResultListPage);
  EXPECT_EQ(m_group.GetWidth(), 226);
  EXPECT_NE(InGroup(L"loginLayout"), nullptr);
}

TEST_F(GroupExplorerTest, NotificationRowsRunTheirHandlers) {
  // "backlogin" and "forgetPassword" switch layouts; names compare without case.
  Group().ShowLayout(EExplorerLayout::kRegister);
  Group().GetPaintManager().SendNotify(InGroup(L"type_name"), L"click");  // no row: nothing changes
  EXPECT_EQ(Page(), 9);
  ClickOutsideButton(L"BackLogin");
  EXPECT_EQ(Page(), 0);
  ClickOutsideButton(L"forgetPassword");
  EXPECT_EQ(Page(), 3);
  // "close" hides the panel and fires the close listeners.
  int closes = 0;
  Group().closeListeners += DuiLib::CDelegate(this, [&closes](void*) { return ++closes > 0; });
  // Shown first, so that the hidden state checked below is the click's doing.
  Group().ShowWindow(true, true);
  Click(L"close");
  EXPECT_FALSE(Group().IsShown());
  EXPECT_EQ(closes, 1);
}

// What the list bar beside the panel hears of it, in order.
struct SRecordingListBar : IListBarAccess {
  void Refresh() override { heard.push_back("refresh"); }
  void ResetSearchButtons() override { heard.push_back("search buttons"); }
  void MarkCurrentItem(bool marked) override { heard.push_back(marked ? "mark" : "unmark"); }
  // Answers from the field and records nothing, so a question about the current row does not show
  // up among the calls heard.
  int CurrentKind() const override { return kind; }
  void OpenKobbinCategory(int drive) override { heard.push_back("drive " + std::to_string(drive)); }
  std::vector<std::string> heard;
  int kind = -1;
};

TEST_F(GroupExplorerTest, ThePanelsClosesAccountChangesAndDriveOpeningsReachTheListBar) {
  SRecordingListBar bar;
  Group().SetListBar(&bar);
  Group().ShowWindow(true, true);
  Click(L"close");
  ClickOutsideButton(L"SearchWndClose");
  // Called through the host interface that the account panes see, not through the panel's own
  // class.
  static_cast<IAccountPanelHost&>(Group()).RefreshListBar();
  Group().ResetListBar();
  ExplorerServicesSlot::Get().OpenKobbinCategory(106);
  // The whole vector is compared, so an extra, missing or swapped call fails. The drive number is
  // part of its entry, which checks the argument as well as the call.
  EXPECT_EQ(bar.heard, (std::vector<std::string>{"unmark", "search buttons", "refresh", "refresh", "refresh",
                                                 "search buttons", "mark", "drive 106"}));

  // Only the list bar's row of kind 25 keeps the item explorer beside a category that would close it.
  for (const auto& [kind, kept] : {std::pair{25, true}, std::pair{3, false}}) {
    CByteStream empty = ListOf(0);
    Group().ResetCategory();
    Group().FillCards(1, &empty, nullptr, 1);
    Items().ShowWindow(true, false);
    bar.kind = kind;
    Group().HideItemExplorerForCategory();
    EXPECT_EQ(Items().IsShown(), kept) << kind;
    // Closing the item explorer also drops the category to -1; when it is kept, the 1 set by
    // FillCards stays.
    EXPECT_EQ(Group().CurrentCategory(), kept ? 1 : -1) << kind;
  }
  // The panel holds a plain pointer to a bar on this test's stack, so it has to be detached before
  // the bar goes out of scope.
  Group().SetListBar(nullptr);
  Click(L"close");  // without a list bar nothing is asked of it
  ExplorerServicesSlot::Get().OpenKobbinCategory(106);
  // Still the eight entries compared above: neither the two rounds of the loop nor the calls after
  // detaching added one.
  EXPECT_EQ(bar.heard.size(), 8u);
}

TEST_F(GroupExplorerTest, ShowingRaisesTheShownEventFirstAndHidingHidesTheItemExplorer) {
  struct SHeard {
    std::vector<intptr_t> shown;
    // Starts as true so that the check for false passes only if the handler really ran while the
    // window was still hidden.
    bool visibleWhenHeard = true;
    bool OnShown(SEventRecord* record) {
      // The record's first value is 1 for showing and 0 for hiding, which gives the sequence {1,
      // 0} below.
      shown.push_back(record->first);
      visibleWhenHeard = IsWindowVisible(CGroupExplorerUI::GetInstance()->GetHWND());
      return true;
    }
  } heard;
  CEventBus::GetInstance()->Subscribe(kGroupExplorerShownEvent, MakeEventDelegate(&heard, &SHeard::OnShown));
  Group().ShowWindow(true, true);
  // Checked before the panel is hidden, because the second event overwrites the flag.
  EXPECT_FALSE(heard.visibleWhenHeard);
  Items().ShowWindow(true, true);
  Group().ShowWindow(false, true);
  EXPECT_EQ(heard.shown, (std::vector<intptr_t>{1, 0}));
  EXPECT_FALSE(Items().IsShown());
  // The bus is a singleton that outlives this test, while the delegate points at a local.
  // Unsubscribing takes a delegate built from the same object and method as the one subscribed.
  CEventBus::GetInstance()->Unsubscribe(kGroupExplorerShownEvent, MakeEventDelegate(&heard, &SHeard::OnShown));
}

TEST_F(GroupExplorerTest, NetlessTurnsDropsOffAndLeavesCategoryZero) {
  CByteStream list = ListOf(0);
  Group().FillCards(53, &list, nullptr, 1);
  // Category 53 turns file drops on even with an empty list, which gives the next step something
  // to turn off.
  EXPECT_NE(GetWindowLong(Group().GetHWND(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
  Group().SetNetlessVisible(true);
  EXPECT_EQ(GetWindowLong(Group().GetHWND(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
  // Zero is a state of its own here, neither the 53 it replaces nor the -1 of a panel without a
  // category.
  EXPECT_EQ(Group().CurrentCategory(), 0);
  EXPECT_TRUE(Visible(L"netless"));
  // The label is blank rather than "0", although an empty list was filled just before.
  EXPECT_EQ(InGroup(L"type_count")->GetText(), L"") << "nothing was counted";
}

TEST_F(GroupExplorerTest, EnterAndTabMoveThroughTheAccountEditsAsTheirTablesSay) {
  struct SCase {
    EExplorerLayout layout;
    const wchar_t* focused;
    WPARAM key;
    const wchar_t* next;
  };
  // Enter leads forward through a pane. Tab runs in a ring of two in the recovery pane: account to
  // check code and back to account, without reaching the password edits, which have a step of
  // their own.
  const SCase cases[] = {
      {EExplorerLayout::kLogin, L"username", VK_RETURN, L"password"},
      {EExplorerLayout::kChangePassword, L"oldpassword", VK_RETURN, L"newpassword"},
      {EExplorerLayout::kGetBackPwd, L"getbackpwdaccount", VK_RETURN, L"getbackpwdcheckcode"},
      {EExplorerLayout::kGetBackPwd, L"getbackpwdaccount", VK_TAB, L"getbackpwdcheckcode"},
      {EExplorerLayout::kGetBackPwd, L"getbackpwdcheckcode", VK_TAB, L"getbackpwdaccount"},
      {EExplorerLayout::kGetBackPwd, L"getbackpwdpassword", VK_TAB, L"getbackpwdconfirmpassword"},
  };
  for (const SCase& c : cases) {
    Group().ShowLayout(c.layout);
    ASSERT_NE(InGroup(c.focused), nullptr) << "the pane's skin names it";
    // The focus is set on the control directly and the key is sent, not posted, so the handler has
    // finished by the time the focus is read back.
    Group().GetPaintManager().SetFocus(InGroup(c.focused));
    ::SendMessage(Group().GetHWND(), WM_KEYDOWN, c.key, 0);
    ASSERT_NE(Group().GetPaintManager().GetFocus(), nullptr);
    EXPECT_EQ(Group().GetPaintManager().GetFocus()->GetName(), c.next) << c.focused;
  }
}

TEST_F(GroupExplorerTest, TheFramesUploadAsksReachTheUploadLayoutThroughTheMixedServices) {
  // Nothing shows the panel beforehand: the service call has to show it as well as select the
  // upload page.
  FrameMessageServicesSlot::Get().ShowUploadLayout();
  EXPECT_TRUE(Group().IsShown());
  EXPECT_EQ(Page(), 7);
  EXPECT_EQ(Group().CurrentCategory(), 101);
  // Opened so that the hiding call can be seen to close both side windows, not the group explorer
  // alone.
  Items().ShowWindow(true, true);
  FrameMessageServicesSlot::Get().HideUploadSideWindows();
  EXPECT_FALSE(Group().IsShown());
  EXPECT_FALSE(Items().IsShown());
  // A result list is no upload window: it stays.
  CByteStream list = ListOf(1);
  Group().FillCards(3, &list, nullptr, 1);
  FrameMessageServicesSlot::Get().HideUploadSideWindows();
  EXPECT_TRUE(Group().IsShown());
}

}  // namespace
}  // namespace orva::test
