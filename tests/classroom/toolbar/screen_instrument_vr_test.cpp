// The bar's VR buttons on a bar from the shipped skins: they show for a
// scanned slide that carries a VR resource, play starts the player of the
// resource's type with an existing media file and hands the plug-in the
// request with the panorama's play command, stop ends what plays; the
// live-classroom button follows events 1041 and 1042; and a show with the
// plug-in runs free without a class, or waits for a class's lists.
#include <gtest/gtest.h>
#include <json/json.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/services/frame_services.h"
#include "app/services/kyr_player.h"
#include "app/services/routing_services.h"
#include "app/services/show_services.h"
#include "app/settings/app_settings.h"
#include "app/tools/panovue_play_command.h"
#include "account/client/zv_cloud_user.h"
#include "classroom/toolbar/instrument_companions.h"
#include "classroom/toolbar/screen_instrument_ui.h"
#include "classroom/toolbar/screen_tool_services.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/stream/byte_stream.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "tests/classroom/blackboard/shipped_resources.h"
#include "tests/support/program_folder.h"
#include "tests/support/window_pump.h"

namespace {

// Gives the same text for whatever slide number is asked, so a test decides what the next scan
// finds by setting it beforehand.
struct SVRSlide : show_services::SNoScreenPaggerUI {
  std::wstring GetVRText(int) override { return text; }
  std::wstring text;
};

// Starts no process. Each launch or close becomes one line in the shared log, and the answer is
// true, so the bar goes on as if the player had started.
struct SPlayers : show_services::SNoShowStepPlayers {
  bool LaunchPanolesso(const std::wstring& program) override {
    calls.push_back("Panolesso " + WideToUtf8(program));
    return true;
  }
  bool LaunchPanomira(const std::wstring& program, const std::wstring& media) override {
    calls.push_back("Panomira " + WideToUtf8(program) + " " + WideToUtf8(media));
    return true;
  }
  bool ClosePanomira() override {
    calls.push_back("ClosePanomira");
    return true;
  }
  // A reference to the fixture's log, which SPanovue writes to as well. One comparison therefore
  // shows both which player was used and that the other was left alone.
  std::vector<std::string>& calls;
  explicit SPlayers(std::vector<std::string>& log) : calls(log) {}
};

// The number that ends a "Play" line is the kind the bar passed: the tests expect 1 for a panorama
// image and 2 for a panorama video.
struct SPanovue : frame_services::SNoPanovueClient {
  bool Play(const std::wstring& path, int kind) override {
    calls.push_back("Play " + WideToUtf8(path) + " " + std::to_string(kind));
    return true;
  }
  bool ShowEmbedded() override {
    calls.push_back("ShowEmbedded");
    return true;
  }
  std::vector<std::string>& calls;
  explicit SPanovue(std::vector<std::string>& log) : calls(log) {}
};

// Keeps commands and app launches apart, because play is checked by what was sent and stop by what
// was launched. The byte stream that comes with a launch is not recorded.
struct SPlugIn : kyr_player::SNoKyrPlayer {
  void SendCmd(const std::string& category, const std::string& json) override {
    sent.emplace_back(category, json);
  }
  void LaunchAndroidApp(const std::string& kind, const std::string& operation, const CByteStream&) override {
    launched.push_back(kind + " " + operation);
  }
  std::vector<std::pair<std::string, std::string>> sent;
  std::vector<std::string> launched;
};

// The 3D presentation player running the show in its own window.
struct SCubeshowShow : routing_services::SNoCubeshowMessenger {
  // Without a window the player does not count as running the show, so a test turns this on just
  // by setting the window.
  bool IsPlayerTheShow() override { return window != nullptr; }
  HWND PlayerWindow() override { return window; }
  HWND window = nullptr;
};

struct SWaitWindow : instrument_companions::SNone {
  void ShowPlugInWait(HWND owner) override { owners.push_back(owner); }
  std::vector<HWND> owners;
};

class ScreenInstrumentVRTest : public orva::test::ProgramFolderTest {
 protected:
  // The fakes go into their slots before the tools are installed and the bar is shown, so whatever
  // the bar asks for while opening already meets them. The bar can be fetched only after
  // ShowInstrument.
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ASSERT_TRUE(orva::test::UseShippedResources());
    ScreenPaggerUISlot::Install(&slide);
    ShowStepPlayersSlot::Install(&players);
    PanovueClientSlot::Install(&panovue);
    KyrPlayerSlot::Install(&plugIn);
    InstallScreenTools();
    ScreenInstrumentUISlot::Get().ShowInstrument(3);
    bar = CScreenInstrumentUI::Current();
    ASSERT_NE(bar, nullptr);
    media = (Home() / "lake.mp4").string();
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before a slide names it.
    std::ofstream(media) << "media";
  }
  // The bar closes and its pending messages run while the fixture's fakes are still installed.
  // Their slots are emptied before those members are destroyed.
  void TearDown() override {
    ScreenInstrumentUISlot::Get().CloseInstrument();
    orva::test::PumpWindowMessages();
    UninstallScreenTools();
    InstrumentCompanionsSlot::Install(nullptr);
    KyrPlayerSlot::Install(nullptr);
    PanovueClientSlot::Install(nullptr);
    ShowStepPlayersSlot::Install(nullptr);
    ScreenPaggerUISlot::Install(nullptr);
    ProgramFolderTest::TearDown();
  }
  DuiLib::CControlUI* Find(const wchar_t* name) { return bar->GetPaintManager().FindControl(name); }
  // Notifies the paint manager directly, with no pointer input, so a button's handler can be tried
  // whether or not the button is showing.
  void Click(const wchar_t* name) { bar->GetPaintManager().SendNotify(Find(name), L"click"); }
  // The text must be set before the bar is told of the scan, since the bar reads it from the
  // pager.
  void ScanSlide(const std::string& text) {
    slide.text = Utf8ToWide(text);
    bar->OnPageScanned();
  }
  // The request is JSON within JSON: "content" is a string that has to be parsed again. A missing
  // field reads as an empty string, so the marker text keeps "sent without a play command" apart
  // from "nothing sent".
  std::string SentExtendParam() {
    if (plugIn.sent.empty()) return "<nothing sent>";
    Json::Value outer, inner;
    Json::Reader().parse(plugIn.sent.back().second, outer);
    Json::Reader().parse(outer["content"].asString(), inner);
    return inner["extend_param"].asString();
  }

  // Declared ahead of the two fakes that refer to it, so it is built before them and destroyed
  // after them.
  std::vector<std::string> calls;
  SVRSlide slide;
  SPlayers players{calls};
  SPanovue panovue{calls};
  SPlugIn plugIn;
  CScreenInstrumentUI* bar = nullptr;
  std::string media;
};

TEST_F(ScreenInstrumentVRTest, TheButtonsShowForAScannedSlideWithAVRResourceAndGoWithThe3DPlayersSlideChange) {
  EXPECT_FALSE(Find(L"vr_tool_lay")->IsVisible());
  // Five fields divided by bars: the media path comes first and the resource type fifth.
  ScanSlide(media + "|pkg|act|x|VRTYPE_VIDEO");
  EXPECT_TRUE(Find(L"vr_tool_lay")->IsVisible());
  EXPECT_TRUE(Find(L"vr_play")->IsVisible());
  EXPECT_FALSE(Find(L"vr_stop")->IsVisible());
  ScanSlide("");
  EXPECT_FALSE(Find(L"vr_tool_lay")->IsVisible());

  // A slide change hides them only while the 3D player, not the host, runs the show.
  ScanSlide(media + "|pkg|act|x|VRTYPE_VIDEO");
  bar->OnPageChanging();
  EXPECT_TRUE(Find(L"vr_tool_lay")->IsVisible());
  SCubeshowShow cubeshow;
  cubeshow.window = bar->GetHWND();  // any window stands for the player's
  // The messenger is a local of this test, so the slot is emptied again before it goes out of
  // scope.
  CubeshowMessengerSlot::Install(&cubeshow);
  bar->OnPageChanging();
  CubeshowMessengerSlot::Install(nullptr);
  EXPECT_FALSE(Find(L"vr_tool_lay")->IsVisible());
}

TEST_F(ScreenInstrumentVRTest, PlayStartsThePlayerOfTheTypeAndStopEndsIt) {
  const std::string courseFolderPlayer = WideToUtf8(JoinPath(GetLessoriaDirectory(), L"Panomira.exe"));
  const struct {
    const char* type;
    // The exact log after play and after stop. For VRTYPE_PANORAMA_VIDEO, play logs "Play <media>
    // 2" and stop logs "ShowEmbedded"; an empty list means no local player was called.
    std::vector<std::string> played, stopped;
    int panorama;     // the media type of the play command the plug-in gets, 0 for none
    bool stopToPlugIn;  // the course player's stop ends at its window, which no player showed here
  } cases[] = {
      {"VRTYPE_EXE", {"Panolesso " + media}, {}, 0, false},
      {"VRTYPE_VIDEO", {"Panomira " + courseFolderPlayer + " " + media}, {"ClosePanomira"}, 0, true},
      {"VRTYPE_PANORAMA_IMAGE", {"Play " + media + " 1"}, {"ShowEmbedded"}, kPanoramaImageMedia, true},
      {"VRTYPE_PANORAMA_VIDEO", {"Play " + media + " 2"}, {"ShowEmbedded"}, kPanoramaVideoMedia, true},
      {"VRTYPE_UNKNOWN", {}, {}, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // One bar and one set of fakes serve every row, so entries left from the row before would
    // break the exact comparisons.
    calls.clear();
    plugIn.sent.clear();
    plugIn.launched.clear();
    ScanSlide(media + "|pkg|act|x|" + c.type);
    Click(L"vr_play");
    EXPECT_EQ(calls, c.played);
    // Must hold before the first entry is read. Even the unknown type, which starts no player,
    // sends one request.
    ASSERT_EQ(plugIn.sent.size(), 1u);
    EXPECT_EQ(plugIn.sent[0].first, "VR");
    // Rows with 0 expect an empty parameter; the panorama rows expect the very command that the
    // builder makes for the same type and file.
    EXPECT_EQ(SentExtendParam(), c.panorama ? BuildPanovuePlayCommand(c.panorama, Utf8ToWide(media)) : "");
    // The buttons swap for each type, the unknown one included, so they do not depend on a player
    // having started.
    EXPECT_TRUE(Find(L"vr_stop")->IsVisible());
    EXPECT_FALSE(Find(L"vr_play")->IsVisible());

    calls.clear();
    Click(L"vr_stop");
    EXPECT_EQ(calls, c.stopped);
    EXPECT_EQ(plugIn.launched, c.stopToPlugIn ? std::vector<std::string>{"VR stop"} : std::vector<std::string>{});
    EXPECT_TRUE(Find(L"vr_play")->IsVisible());
  }
}

TEST_F(ScreenInstrumentVRTest, AMediaFileThatIsNotThereStartsNothingHereAndAShortTextNothingAtAll) {
  // The text is well formed and only the file is missing, which separates the check on the file
  // from the check on the fields.
  ScanSlide((Home() / "gone.mp4").string() + "|pkg|act|x|VRTYPE_VIDEO");
  Click(L"vr_play");
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(plugIn.sent.size(), 1u) << "the phones still get the request";

  plugIn.sent.clear();
  // Only four fields, with the type in fourth place. The media file exists here, so it is the
  // short text alone that keeps both buttons from doing anything.
  ScanSlide(media + "|pkg|act|VRTYPE_VIDEO");
  Click(L"vr_play");
  Click(L"vr_stop");
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(plugIn.sent.empty());
  EXPECT_TRUE(plugIn.launched.empty());
}

TEST_F(ScreenInstrumentVRTest, TheLiveButtonGoesWithTheLiveClassAndComesBackAfterTheCourseIsSynchronised) {
  DuiLib::CControlUI* live = Find(L"lay_live");
  EXPECT_FALSE(live->IsVisible()) << "no live classroom runs";
  // The button is checked straight after each dispatch, with no messages pumped in between, so the
  // bar has to react within the call.
  CEventBus::GetInstance()->Dispatch(event_id::kCourseSyncFinished, 0, 0, 0);
  EXPECT_TRUE(live->IsVisible());
  CEventBus::GetInstance()->Dispatch(event_id::kLiveWindow, 0, 0, 0);
  EXPECT_FALSE(live->IsVisible());
}

TEST_F(ScreenInstrumentVRTest, WithThePlugInAShowWithoutAClassRunsFreeAndAClassStillArrivingIsWaitedFor) {
  SWaitWindow wait;
  InstrumentCompanionsSlot::Install(&wait);
  CZVCloudUser* user = GetCloudUserService();
  user->SetClassId(L"class-1");
  // Starts at 0, so that the 1 expected at the end can only come from a show without a class.
  user->freeMode = 0;
  bar->ShowInstrument(3);
  EXPECT_TRUE(wait.owners.empty()) << "the plug-in's module is hidden";

  std::filesystem::create_directories(Home() / "Setting");
  std::ofstream(Home() / "Setting" / "ModuleVisible.xml")
      << "<Config><ModuleLists><Module_ZV_KYRPlay><Visible>true</Visible></Module_ZV_KYRPlay></ModuleLists></Config>";
  // The setting is read again explicitly: the show above ran with the module hidden, and the next
  // one needs it visible.
  ASSERT_TRUE(GetAppSettings()->LoadModuleVisibleXml());
  // The waiting case depends on this: were the class's lists already there, the next show would
  // have nothing to wait for.
  ASSERT_FALSE(user->IsClassInfoReady());
  bar->ShowInstrument(3);
  EXPECT_EQ(wait.owners, std::vector<HWND>{bar->GetHWND()}) << "the class's lists are still coming";
  EXPECT_EQ(user->freeMode, 0);

  user->SetClassId(L"");
  bar->ShowInstrument(3);
  EXPECT_EQ(user->freeMode, 1);
  EXPECT_TRUE(user->IsClassInfoReady()) << "free mode awaits nothing";
  // Still the one entry from the show before, so the free show opened no wait window.
  EXPECT_EQ(wait.owners.size(), 1u);
}

}  // namespace
