// The three mixed service interfaces hand every member to the slot of its
// owner: an installed owner gets the call and its answer comes back; without
// one, the owner's default logs the member as absent under that owner's name
// and gives the do-nothing answer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "app/services/frame_message_services.h"
#include "app/services/owners/classroom_tool_services.h"
#include "app/services/owners/explorer_services.h"
#include "app/services/owners/guide_services.h"
#include "app/services/owners/logout_services.h"
#include "app/services/owners/phone_connection_services.h"
#include "app/services/owners/plug_in_services.h"
#include "app/services/owners/school_box_services.h"
#include "app/services/owners/show_tool_bar_services.h"
#include "app/services/owners/update_font_services.h"
#include "app/services/owners/upload_pack_services.h"
#include "app/services/ui_command_services.h"
#include "app/services/window_message_services.h"
#include "core/log/log.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

using ::testing::NiceMock;
using ::testing::Return;

// Of these members, the tests reach HideUploadSideWindows, ShowUploadLayout and SetOpenPurpose
// through kMembers, the first two by way of Frame() and the last by way of Windows(). Each
// MOCK_METHOD is marked override, so a signature that drifts from IExplorerServices stops the
// build instead of silently adding a new method.
struct MockExplorer : IExplorerServices {
  MOCK_METHOD(void, SetOpenPurpose, (int), (override));
  MOCK_METHOD(void, ShowItemExplorer, (), (override));
  MOCK_METHOD(void, HideItemExplorer, (), (override));
  MOCK_METHOD(void, ClearItemExplorer, (), (override));
  MOCK_METHOD(void, FillItemExplorer, (int, CByteStream&), (override));
  MOCK_METHOD(void, FillItemExplorerParts, (int, CByteStream&, void*), (override));
  MOCK_METHOD(void, SetItemExplorerTitle, (const std::wstring&), (override));
  MOCK_METHOD(void, ShowItemExplorerLoading, (bool), (override));
  MOCK_METHOD(void, SetItemExplorerCount, (int), (override));
  MOCK_METHOD(int, GroupExplorerKind, (), (override));
  MOCK_METHOD(void, OpenKobbinCategory, (int), (override));
  MOCK_METHOD(void, HideUploadSideWindows, (), (override));
  MOCK_METHOD(void, ShowUploadLayout, (), (override));
};

// This owner is reached from all three interfaces: ShowInsertMenu through Ui(), the pack and
// course-pack members through Frame(), and the upload windows through Windows(). PackOutputPath
// without a set action returns gmock's default, an empty string, which equals the answer expected
// with no owner installed, so the second test gives it a value of its own.
struct MockUploadPack : IUploadPackServices {
  MOCK_METHOD(void, ShowCoursePackTip, (HWND, const RECT&), (override));
  MOCK_METHOD(void, ShowCoursePackTipsDialog, (), (override));
  MOCK_METHOD(void, StartPack, (), (override));
  MOCK_METHOD(void, QueryPackageTitle, (const std::wstring&), (override));
  MOCK_METHOD(bool, OpenFolderAfterPack, (), (override));
  MOCK_METHOD(std::wstring, PackOutputPath, (), (override));
  MOCK_METHOD(void, ShowCheckUploadWindow, (const std::vector<std::wstring>&, const std::wstring&), (override));
  MOCK_METHOD(void, ShowUploadDetails, (int, const std::vector<std::wstring>&), (override));
  MOCK_METHOD(void, ShowUploadTips, (int), (override));
  MOCK_METHOD(void, ShowInsertMenu, (HWND, POINT, const SInsertCounts&), (override));
};

// Its members are split over the interfaces: ShowAboutMenu comes from Ui(), LoadFontList from
// Frame() and the update window's members from Windows(). An unset GetUpdateWindow returns a null
// handle, as the default owner does.
struct MockUpdateFont : IUpdateFontServices {
  MOCK_METHOD(void, ShowAboutMenu, (HWND, POINT, const SAboutMenuTexts&), (override));
  MOCK_METHOD(bool, HasUpdateWindow, (), (override));
  MOCK_METHOD(void, CreateUpdateWindow, (HWND), (override));
  MOCK_METHOD(void, SetUpdateTexts, (const SUpdateWindowTexts&), (override));
  MOCK_METHOD(void, StartUpdateCountdown, (), (override));
  MOCK_METHOD(void, SetUpdateState, (int), (override));
  MOCK_METHOD(void, ShowUpdateWindowAt, (const RECT&), (override));
  MOCK_METHOD(void, HideUpdateWindow, (), (override));
  MOCK_METHOD(bool, IsUpdateWindowVisible, (), (override));
  MOCK_METHOD(void, ShowUpdateProgress, (), (override));
  MOCK_METHOD(HWND, GetUpdateWindow, (), (override));
  MOCK_METHOD(void, LoadFontList, (const std::wstring&), (override));
};

// The page and rules members are called through Ui() and the four chapter-info members through
// Frame(), so one installed object must serve both interfaces.
struct MockGuide : IGuideServices {
  MOCK_METHOD(void, OnRulesMessage, (), (override));
  MOCK_METHOD(void, ShowLocalPrepareIndexPage, (), (override));
  MOCK_METHOD(void, ShowCoursePage, (const std::wstring&, int), (override));
  MOCK_METHOD(bool, HasChapterInfo, (), (override));
  MOCK_METHOD(void, CreateChapterInfo, (HWND), (override));
  MOCK_METHOD(void, FollowChapterInfo, (POINT), (override));
  MOCK_METHOD(void, HideChapterInfo, (), (override));
};

// The raising, timer and showing members arrive through Ui(), while the two desktop-instrument
// members arrive through Windows().
struct MockShowToolBar : IShowToolBarServices {
  MOCK_METHOD(void, RaiseShowToolBar, (), (override));
  MOCK_METHOD(void, StopShowToolBarTimer, (), (override));
  MOCK_METHOD(void, ShowShowToolBar, (), (override));
  MOCK_METHOD(void, ShowDesktopTool, (), (override));
  MOCK_METHOD(bool, HasDesktopInstrument, (), (override));
  MOCK_METHOD(void, SetDesktopInstrumentPlayMode, (), (override));
};

// All eight members are reached through Ui(). IsVRDistributing and VRDistributeCount are the pair
// whose answers are compared with and without an owner.
struct MockClassroomTool : IClassroomToolServices {
  MOCK_METHOD(void, MoveSelectedShape, (), (override));
  MOCK_METHOD(void, PostCommand23, (), (override));
  MOCK_METHOD(bool, IsVRDistributing, (), (override));
  MOCK_METHOD(int, VRDistributeCount, (), (override));
  MOCK_METHOD(void, ShowLive, (HWND), (override));
  MOCK_METHOD(bool, IsCubeshowVisible, (), (override));
  MOCK_METHOD(void, SendCubeshowAlert, (), (override));
  MOCK_METHOD(void, SendCubeshowEnd, (), (override));
};

// ShowPhoneConnection takes its rectangle by reference; kMembers passes an empty one, since what
// matters is which owner is reached and not the position.
struct MockPhoneConnection : IPhoneConnectionServices {
  MOCK_METHOD(void, ShowPhoneConnection, (const RECT&), (override));
};

// Reached through Ui(). LoadKyrSdk is the member of the three with an answer to carry back, so it
// is the one checked for false without an owner and true with one.
struct MockPlugIn : IPlugInServices {
  MOCK_METHOD(bool, LoadKyrSdk, (), (override));
  MOCK_METHOD(void, SetKyrLanguageCode, (), (override));
  MOCK_METHOD(void, StartKyrPlayer, (), (override));
};

// The second test sets an expectation with exact arguments on this member, so both the school text
// and the number must come through the forwarder unchanged.
struct MockSchoolBox : ISchoolBoxServices {
  MOCK_METHOD(void, ShowSchoolChoice, (const std::wstring&, int), (override));
};

// Reached through Frame(). With no return value and no arguments, its forwarding shows in the log
// alone: a line when no owner is installed, none when this mock is.
struct MockLogout : ILogoutServices {
  MOCK_METHOD(void, LogoutCurrentUser, (), (override));
};

// An owner installed in its slot for as long as it lives.
template <class Slot, class Mock>
struct TInstalled : NiceMock<Mock> {
  // Runs after the NiceMock base is built, so the slot is never given a half-made object. NiceMock
  // keeps gmock quiet about calls that have no expectation, which is the case for most of the rows
  // in kMembers.
  TInstalled() { Slot::Install(this); }
  // The destructor body runs before the mock base is destroyed, so the slot lets go of the pointer
  // while the object is still whole. It installs nullptr and not the owner that was there before;
  // two live objects for one slot would therefore leave it empty as soon as either of them ends.
  ~TInstalled() { Slot::Install(nullptr); }
  // A copy would not be the object the slot points at, yet its destructor would empty the slot
  // under the original, so copying is ruled out.
  TInstalled(const TInstalled&) = delete;
  TInstalled& operator=(const TInstalled&) = delete;
};

// The slot is asked on each call and no reference is kept, so a test sees whatever is in place at
// that moment. The tests install nothing in the three interface slots themselves; they change the
// owners' slots behind them.
IUICommandServices& Ui() { return UICommandServicesSlot::Get(); }
IFrameMessageServices& Frame() { return FrameMessageServicesSlot::Get(); }
IWindowMessageServices& Windows() { return WindowMessageServicesSlot::Get(); }

// One row ties a member, called through its mixed interface, to the owner expected to answer. A
// member sent to the wrong owner would log another name, and the row's text would not be found.
struct SMember {
  const char* absent;  // what the owner's default logs: "<owner>.<member>"
  // The lambdas capture nothing and drop any result, so a row checks where the call goes and not
  // what comes back; answers are compared separately in the two tests. The same table serves both
  // tests, with and without owners.
  std::function<void()> call;
};

// Every member of the three interfaces, with the owner that answers it.
const SMember kMembers[] = {
    {"UpdateFont.ShowAboutMenu", [] { Ui().ShowAboutMenu(nullptr, {}, {}); }},
    {"UploadPack.ShowInsertMenu", [] { Ui().ShowInsertMenu(nullptr, {}, {}); }},
    {"ClassroomTool.MoveSelectedShape", [] { Ui().MoveSelectedShape(); }},
    {"ClassroomTool.PostCommand23", [] { Ui().PostCommand23(); }},
    {"Guide.ShowLocalPrepareIndexPage", [] { Ui().ShowLocalPrepareIndexPage(); }},
    {"ClassroomTool.IsVRDistributing", [] { Ui().IsVRDistributing(); }},
    {"ClassroomTool.VRDistributeCount", [] { Ui().VRDistributeCount(); }},
    {"PhoneConnection.ShowPhoneConnection", [] { Ui().ShowPhoneConnection({}); }},
    {"Guide.OnRulesMessage", [] { Ui().OnRulesMessage(); }},
    {"ClassroomTool.ShowLive", [] { Ui().ShowLive(nullptr); }},
    {"Guide.ShowCoursePage", [] { Ui().ShowCoursePage(L"page", 1); }},
    {"ShowToolBar.RaiseShowToolBar", [] { Ui().RaiseShowToolBar(); }},
    {"ShowToolBar.StopShowToolBarTimer", [] { Ui().StopShowToolBarTimer(); }},
    {"ShowToolBar.ShowShowToolBar", [] { Ui().ShowShowToolBar(); }},
    {"ShowToolBar.ShowDesktopTool", [] { Ui().ShowDesktopTool(); }},
    {"ClassroomTool.IsCubeshowVisible", [] { Ui().IsCubeshowVisible(); }},
    {"ClassroomTool.SendCubeshowAlert", [] { Ui().SendCubeshowAlert(); }},
    {"ClassroomTool.SendCubeshowEnd", [] { Ui().SendCubeshowEnd(); }},
    {"PlugIn.LoadKyrSdk", [] { Ui().LoadKyrSdk(); }},
    {"PlugIn.SetKyrLanguageCode", [] { Ui().SetKyrLanguageCode(); }},
    {"PlugIn.StartKyrPlayer", [] { Ui().StartKyrPlayer(); }},
    {"Guide.HasChapterInfo", [] { Frame().HasChapterInfo(); }},
    {"Guide.CreateChapterInfo", [] { Frame().CreateChapterInfo(nullptr); }},
    {"Guide.FollowChapterInfo", [] { Frame().FollowChapterInfo({}); }},
    {"Guide.HideChapterInfo", [] { Frame().HideChapterInfo(); }},
    {"UploadPack.ShowCoursePackTip", [] { Frame().ShowCoursePackTip(nullptr, {}); }},
    {"UploadPack.ShowCoursePackTipsDialog", [] { Frame().ShowCoursePackTipsDialog(); }},
    {"UploadPack.StartPack", [] { Frame().StartPack(); }},
    {"UploadPack.QueryPackageTitle", [] { Frame().QueryPackageTitle(L"title"); }},
    {"UploadPack.OpenFolderAfterPack", [] { Frame().OpenFolderAfterPack(); }},
    {"UploadPack.PackOutputPath", [] { Frame().PackOutputPath(); }},
    {"UpdateFont.LoadFontList", [] { Frame().LoadFontList(L"fonts"); }},
    {"SchoolBox.ShowSchoolChoice", [] { Frame().ShowSchoolChoice(L"school", 1); }},
    {"Explorer.HideUploadSideWindows", [] { Frame().HideUploadSideWindows(); }},
    {"Explorer.ShowUploadLayout", [] { Frame().ShowUploadLayout(); }},
    {"Logout.LogoutCurrentUser", [] { Frame().LogoutCurrentUser(); }},
    {"UpdateFont.HasUpdateWindow", [] { Windows().HasUpdateWindow(); }},
    {"UpdateFont.CreateUpdateWindow", [] { Windows().CreateUpdateWindow(nullptr); }},
    {"UpdateFont.SetUpdateTexts", [] { Windows().SetUpdateTexts({}); }},
    {"UpdateFont.StartUpdateCountdown", [] { Windows().StartUpdateCountdown(); }},
    {"UpdateFont.SetUpdateState", [] { Windows().SetUpdateState(2); }},
    {"UpdateFont.ShowUpdateWindowAt", [] { Windows().ShowUpdateWindowAt({}); }},
    {"UpdateFont.HideUpdateWindow", [] { Windows().HideUpdateWindow(); }},
    {"UpdateFont.IsUpdateWindowVisible", [] { Windows().IsUpdateWindowVisible(); }},
    {"UpdateFont.ShowUpdateProgress", [] { Windows().ShowUpdateProgress(); }},
    {"UpdateFont.GetUpdateWindow", [] { Windows().GetUpdateWindow(); }},
    {"UploadPack.ShowCheckUploadWindow", [] { Windows().ShowCheckUploadWindow({L"a"}, L"text"); }},
    {"UploadPack.ShowUploadDetails", [] { Windows().ShowUploadDetails(1, {L"a"}); }},
    {"UploadPack.ShowUploadTips", [] { Windows().ShowUploadTips(1); }},
    {"ShowToolBar.HasDesktopInstrument", [] { Windows().HasDesktopInstrument(); }},
    {"ShowToolBar.SetDesktopInstrumentPlayMode", [] { Windows().SetDesktopInstrumentPlayMode(); }},
    {"Explorer.SetOpenPurpose", [] { Windows().SetOpenPurpose(3); }},
};

// Both tests judge forwarding by the text of the local log, so each runs in a program folder of
// its own and does not read lines left by the other.
class MixedForwardersTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    // Logging starts after the base set-up because LocalLog looks for the files under this test's
    // Home().
    InitLogs();
  }

  // Returns the content of each file in the local log folder joined into one string. The order of
  // the files is not fixed, so callers may search for text but must not rely on which line comes
  // first.
  std::string LocalLog() {
    // Lines still held in memory would be missing from the files, so the flush must come before
    // the folder is read.
    FlushLogs();
    std::string text;
    std::error_code none;
    // With the error code given, a folder that does not exist yields no entries instead of
    // throwing, and the result is then an empty string.
    for (const auto& entry : std::filesystem::directory_iterator(Home() / "log" / "local", none)) {
      std::ifstream file(entry.path());
      text += std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    return text;
  }
};

// Runs with no owner installed, so each call falls through to its owner's default.
TEST_F(MixedForwardersTest, WithoutOwnersEachMemberIsLoggedAbsentUnderItsOwnerAndAnswersNothing) {
  // The whole table is called first and the log read once afterwards, so a call that crashes ends
  // the test before any search is made.
  for (const SMember& member : kMembers) member.call();
  const std::string log = LocalLog();
  for (const SMember& member : kMembers) {
    // A row such as Logout.LogoutCurrentUser must appear as "Service absent:
    // Logout.LogoutCurrentUser". EXPECT lets the loop go on, so one run names each row that is
    // missing.
    EXPECT_NE(log.find(std::string("Service absent: ") + member.absent), std::string::npos) << member.absent;
  }
  // The do-nothing answers are checked by type: false, zero, an empty string and a null handle.
  // Callers can use them without first asking whether an owner exists.
  EXPECT_FALSE(Ui().IsVRDistributing());
  EXPECT_EQ(Ui().VRDistributeCount(), 0);
  EXPECT_FALSE(Ui().LoadKyrSdk());
  EXPECT_FALSE(Frame().HasChapterInfo());
  EXPECT_EQ(Frame().PackOutputPath(), L"");
  EXPECT_EQ(Windows().GetUpdateWindow(), nullptr);
}

// The inner block sets how long the owners live: they are installed at its start, and when it
// closes their slots are emptied and the mocks check their expectations.
TEST_F(MixedForwardersTest, InstalledOwnersTakeEveryMemberAndTheirAnswersComeBack) {
  {
    // One owner for each name that appears in kMembers. Leaving one out would send its rows to the
    // default, which logs them as absent and fails the check after the loop.
    TInstalled<ExplorerServicesSlot, MockExplorer> explorer;
    TInstalled<UploadPackServicesSlot, MockUploadPack> uploadPack;
    TInstalled<UpdateFontServicesSlot, MockUpdateFont> updateFont;
    TInstalled<GuideServicesSlot, MockGuide> guide;
    TInstalled<ShowToolBarServicesSlot, MockShowToolBar> showToolBar;
    TInstalled<ClassroomToolServicesSlot, MockClassroomTool> classroomTool;
    TInstalled<PhoneConnectionServicesSlot, MockPhoneConnection> phoneConnection;
    TInstalled<PlugInServicesSlot, MockPlugIn> plugIn;
    TInstalled<SchoolBoxServicesSlot, MockSchoolBox> schoolBox;
    TInstalled<LogoutServicesSlot, MockLogout> logout;

    // gmock expects these to be set before the calls are made. Without a Times clause each must be
    // met exactly once with these arguments, so a second row for the same member in kMembers, or a
    // changed literal in its lambda, fails here.
    EXPECT_CALL(schoolBox, ShowSchoolChoice(std::wstring(L"school"), 1));
    EXPECT_CALL(explorer, SetOpenPurpose(3));
    EXPECT_CALL(uploadPack, QueryPackageTitle(std::wstring(L"title")));
    for (const SMember& member : kMembers) member.call();
    // One search covers the whole table: any member that missed its installed owner would have
    // left an absent line. The log is printed on failure to show which one it was.
    EXPECT_EQ(LocalLog().find("Service absent"), std::string::npos) << LocalLog();

    // A made-up value that is compared but never used as a real window. It differs from null, so
    // it cannot be mistaken for the default answer.
    const HWND updateWindow = reinterpret_cast<HWND>(0x5005);
    // These answers are set after the table has run, when the mocks still gave gmock's own
    // defaults. Each differs from the do-nothing answer, such as 7 against 0 or true against
    // false, so a forwarder that calls the owner but drops its result is caught.
    ON_CALL(classroomTool, IsVRDistributing()).WillByDefault(Return(true));
    ON_CALL(classroomTool, VRDistributeCount()).WillByDefault(Return(7));
    ON_CALL(plugIn, LoadKyrSdk()).WillByDefault(Return(true));
    ON_CALL(guide, HasChapterInfo()).WillByDefault(Return(true));
    ON_CALL(uploadPack, PackOutputPath()).WillByDefault(Return(L"out.zip"));
    ON_CALL(updateFont, GetUpdateWindow()).WillByDefault(Return(updateWindow));
    EXPECT_TRUE(Ui().IsVRDistributing());
    EXPECT_EQ(Ui().VRDistributeCount(), 7);
    EXPECT_TRUE(Ui().LoadKyrSdk());
    EXPECT_TRUE(Frame().HasChapterInfo());
    EXPECT_EQ(Frame().PackOutputPath(), L"out.zip");
    EXPECT_EQ(Windows().GetUpdateWindow(), updateWindow);
  }
  EXPECT_FALSE(Ui().IsVRDistributing()) << "uninstalled, the default answers again";
}

}  // namespace
}  // namespace orva::test
