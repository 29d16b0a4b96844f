// The show: started from the caption, stepped by clicks, keys and a phone, ended, and heard by the
// classroom plug-in.
#include "tests/road/teacher_road.h"

namespace orva::test::road {
namespace {

TEST_F(TeacherRoad, Step03_StartsTheShowFromTheCaption) {
  ClickInFrame(kPlayButtonX, kCaptionMiddle);
  ASSERT_TRUE(WaitForShowSlide(1)) << WhereTheShowIs();
  // The road listens to the show from its first answer on, which on a busy machine may come once the first slide
  // has entered already: then no word of that entrance comes, and its bound passes.
  Desk().WaitUntil([] { return Road().office.ShowSlidesEntered() > 0; }, kFirstEntrance);
}

// A click, like a key, steps the show only once the slide has entered: during its entrance it only ends it.
TEST_F(TeacherRoad, Step04_AClickStepsTheShow) {
  // On a loaded machine the office reports its first slide well before its show window is mapped on the
  // projector, and a click before it would land on the bare screen.
  ASSERT_NE(Desk().WaitForWindowCovering(kProjector, kOfficeAnswer), None) << "no show window on the projector";
  const int entered = Road().office.ShowSlidesEntered();
  Desk().ClickAt(kProjectorMiddleX, kProjectorMiddleY);
  EXPECT_TRUE(WaitForShowSlideEntered(2, entered)) << "a click: " << WhereTheShowIs() << "; the click was in "
                                                   << Desk().DescribeWindowsAt(kProjectorMiddleX, kProjectorMiddleY);
}

// A slide enters (its transition and the effects that start by themselves) before the show takes a step: the office
// takes a key pressed while the slide still enters as the end of that entrance, so that a Left pressed at once after
// Right was lost. The teacher's next key comes once the office's show says the slide entered.
TEST_F(TeacherRoad, Step04_RightLeftAndSpaceStepTheShow) {
  // The window manager gives the new show window the keyboard.
  const Window show = Desk().WaitForWindowCovering(kProjector, kOfficeAnswer);
  ASSERT_NE(show, None) << "no show window on the projector";
  ASSERT_TRUE(Desk().WaitUntil([&] { return Desk().HasKeyboard(show); }, kStep)) << "the show has no keyboard";
  // From the first or the second of the three slides, whichever the click left. Under load the office may tell
  // the click's step a moment late, which would pass for the first key's: she starts once the show stands still.
  int shown = Road().office.ShowSlide();
  int entered = Road().office.ShowSlidesEntered();
  auto stillSince = std::chrono::steady_clock::now();
  Desk().WaitUntil([&] {
    const int nowShown = Road().office.ShowSlide();
    const int nowEntered = Road().office.ShowSlidesEntered();
    if (nowShown != shown || nowEntered != entered) {
      shown = nowShown;
      entered = nowEntered;
      stillSince = std::chrono::steady_clock::now();
      return false;
    }
    return std::chrono::steady_clock::now() - stillSince >= kCardLook;
  }, kStep);
  ASSERT_TRUE(shown == 1 || shown == 2) << "the office shows slide " << shown;
  ASSERT_TRUE(PressUntilTheShowEnters(XK_Right, shown + 1)) << "Right: " << WhereTheShowIs();
  ASSERT_TRUE(PressUntilTheShowEnters(XK_Left, shown)) << "Left: " << WhereTheShowIs();
  EXPECT_TRUE(PressUntilTheShowEnters(XK_space, shown + 1)) << "Space: " << WhereTheShowIs();
}

// The teacher shows the connection code; a phone reads it off the screen,
// logs on with the code it carries, and steps the show from then on.
TEST_F(TeacherRoad, Step05_APhoneLogsOnWithTheShownQrCodeAndStepsTheShow) {
  ClickInFrame(kPhoneButtonX, kCaptionMiddle);
  const Window qr = Desk().WaitForWindow("QRCodeDialog", kWindow);
  ASSERT_NE(qr, None) << "no connection QR window came";
  const SWindowBox qrBox = Desk().BoxOf(qr);
  // The window is mapped before it is painted: the phone reads the screen until it shows a code.
  std::string address;
  Desk().WaitUntil([&] { return !(address = ReadQrAddress(Desk().Screenshot("phone-qr"))).empty(); }, kStep);
  const std::string code = phone::CodeFromAddress(address);
  ASSERT_FALSE(code.empty()) << "the screen shows no code a phone reads: '" << address << "'";

  phone::CPhoneUser phone({7, "Ann"});
  ASSERT_TRUE(phone.Connect(Road().phonePort)) << "the program's phone server takes no connection";
  ASSERT_TRUE(phone.Logon(code)) << "the phone could not send its logon";
  ASSERT_TRUE(phone.WaitForPacket(1, 1)) << "the program did not take the phone's logon";
  EXPECT_TRUE(Desk().WaitForGone(qr, kStep)) << "the QR window stayed after the logon";
  // The office's view under it draws nothing while its show runs, and this display
  // keeps no copy of what a window covered: the next step looks once the show is over.
  Road().qrBox = qrBox;

  // The phone goes to another slide by its number, a slide step: the office's show takes those here,
  // while the effect step of the phone's Next leaves it where it is on this display. The next slide,
  // or the one before when the keys of the step before left the show on its last.
  const int shown = Road().office.ShowSlide();
  const int target = shown < Road().office.SlideCount() ? shown + 1 : shown - 1;
  ASSERT_TRUE(phone.Send(phone::Packet(2, 1, {5u, uint32_t(target)})));
  phone::SReceived answer;
  ASSERT_TRUE(phone.WaitForPacket(2, 8, &answer)) << "the phone's command got no answer";
  EXPECT_TRUE(WaitForShowSlide(target)) << "the phone's step to slide " << target << ": the office shows slide "
                                        << Road().office.ShowSlide() << ", the phone was answered " << answer.Word(3)
                                        << "/" << answer.Word(4);
}

// During the show a phone sends the teacher a picture: it opens over the show, the phone is told when the
// teacher's Esc puts it away, and the show stays on.
TEST_F(TeacherRoad, Step05_APhonesPictureOpensOverTheShowAndEscapePutsItAway) {
  ClickInFrame(kPhoneButtonX, kCaptionMiddle);
  const Window qr = Desk().WaitForWindow("QRCodeDialog", kWindow);
  ASSERT_NE(qr, None) << "no connection QR window came";
  std::string address;
  Desk().WaitUntil([&] { return !(address = ReadQrAddress(Desk().Screenshot("picture-qr"))).empty(); }, kStep);
  const std::string code = phone::CodeFromAddress(address);
  ASSERT_FALSE(code.empty()) << "the screen shows no code a phone reads: '" << address << "'";
  phone::CPhoneUser phone({8, "Ben"});
  ASSERT_TRUE(phone.Connect(Road().phonePort)) << "the program's phone server takes no connection";
  ASSERT_TRUE(phone.Logon(code)) << "the phone could not send its logon";
  ASSERT_TRUE(phone.WaitForPacket(1, 1)) << "the program did not take the phone's logon";
  EXPECT_TRUE(Desk().WaitForGone(qr, kStep)) << "the QR window stayed after the logon";

  // The picture's file arrived in the received files before the phone names it.
  const fs::path received = Home() / "Cache" / "RecvFiles";
  fs::create_directories(received);
  WriteOneColourPicture(received / "road.png", kSentPicture);
  ASSERT_TRUE(fs::exists(received / "road.png"));
  ASSERT_TRUE(phone.Send(phone::Packet(2, 5, {1u, std::string("road.png")})));

  const Window dialog = Desk().WaitForWindow("ImageControlDialogUI", kWindow);
  ASSERT_NE(dialog, None) << "no picture window came";
  const SWindowBox shown = Desk().BoxOf(dialog);
  EXPECT_EQ(shown.x, kProjector.x) << "the picture opened on the teacher's monitor, not over the show";
  EXPECT_TRUE(Desk().WaitUntil([&] { return Desk().LongestRunOf(kSentPicture, shown).width >= shown.width / 2; }, kStep))
      << "the picture does not show over the show; in its middle: "
      << Desk().DescribeWindowsAt(shown.x + shown.width / 2, shown.y + shown.height / 2) << "; the picture window at "
      << shown.x << "," << shown.y << " " << shown.width << "x" << shown.height;
  Desk().Screenshot("picture-over-the-show");
  ASSERT_TRUE(Desk().WaitUntil([&] { return Desk().HasKeyboard(dialog); }, kStep))
      << "the picture window has no keyboard; it is in " << Desk().DescribeFocus();
  Desk().PressKey(XK_Escape);
  EXPECT_TRUE(Desk().WaitForGone(dialog, kStep)) << "Esc left the picture on the screen";
  phone::SReceived closed;
  EXPECT_TRUE(phone.WaitForPacket(3, 18, &closed)) << "the phone was not told the picture went";
  EXPECT_EQ(closed.Word(3), 5u) << "the phone heard another change than the close";
  EXPECT_NE(Road().office.ShowSlide(), 0) << "the picture's Esc ended the show";
}

TEST_F(TeacherRoad, Step06_EscapeEndsTheShow) {
  // The keyboard is back with the show once the connection window has gone.
  const Window show = Desk().WaitForWindowCovering(kProjector, kStep);
  ASSERT_NE(show, None) << "no show window on the projector";
  ASSERT_TRUE(Desk().WaitUntil([&] { return Desk().HasKeyboard(show); }, kStep))
      << "the show has no keyboard; it is in " << Desk().DescribeFocus();
  Desk().PressKey(XK_Escape);
  EXPECT_TRUE(WaitForShowSlide(0)) << "the office still shows slide " << Road().office.ShowSlide();
  // The show's own settings are no change of the deck the teacher only showed. The program
  // puts the first page back once it hears of the show's end, and the office counts the deck
  // changed for the moment between that setting and the program's undoing of it.
  EXPECT_TRUE(Desk().WaitUntil([&] { return !Road().office.Modified(); }, kStep))
      << "the office counts the shown deck as changed";
  // What lay under the connection QR is drawn again: the screen no longer shows the code.
  if (const std::optional<SWindowBox> qrBox = Road().qrBox) {
    EXPECT_TRUE(Desk().WaitUntil([&] { return ReadQrAddress(Desk().Screenshot("show-ended")).empty(); }, kStep))
        << "the code still shows where the QR window was, in "
        << Desk().DescribeWindowsAt(qrBox->x + qrBox->width / 2, qrBox->y + qrBox->height / 2);
  }
}

// The show minimised the frame; when the frame is back, so is the add-slide bar over its slide area.
TEST_F(TeacherRoad, Step06b_TheAddSlideBarIsBackOverTheSlideWhenTheShowHasEnded) {
  const Window bar = Desk().WaitForWindow("AddSlide", kWindow);
  ASSERT_NE(bar, None) << "no add-slide bar";
  EXPECT_TRUE(Desk().WaitUntil([&] { return Desk().Viewable(bar); }, kStep)) << "the bar stayed hidden after the show";
  Desk().Screenshot("show-ended-add-slide-bar");
}

// The classroom platform found at the start has the program load its plug-in from the program folder, with the
// host's callbacks and its language; the plug-in hears of every slide the show turned to, the last one the slide
// the show ended on, and the show's end stops its lesson.
TEST_F(TeacherRoad, Step06k_TheClassroomPlugInFoundAtTheStartHearsTheShowsSlidesAndItsEnd) {
  const fs::path records = Road().world / "records";
  const auto called = [](const auto& calls, const std::string& name) {
    return std::any_of(calls.begin(), calls.end(), [&](const auto& call) { return call.first == name; });
  };
  ASSERT_TRUE(Desk().WaitUntil([&] { return called(PlugInCalls(records), "KyrStop"); }, kStep))
      << "the show's end did not stop the plug-in's lesson";
  const auto calls = PlugInCalls(records);
  std::vector<std::string> loading;
  for (const auto& [name, arguments] : calls) {
    if (name == "KyrInit" || name == "KyrSetCallback" || name == "KyrSetInvokePavletMethodCallback") loading.push_back(name);
  }
  EXPECT_EQ(loading, (std::vector<std::string>{"KyrInit", "KyrSetCallback", "KyrSetInvokePavletMethodCallback"}))
      << "the plug-in was not loaded once with its callbacks";
  const auto language = std::find_if(calls.begin(), calls.end(), [](const auto& call) {
    return call.first == "KyrInvokeKyrMethod" && call.second[0].asString() == "set_language_code";
  });
  EXPECT_NE(language, calls.end()) << "the plug-in was not told the program's language";
  std::vector<int> slides;
  for (const auto& [name, arguments] : calls) {
    if (name != "KyrOnPageIndexChange") continue;
    EXPECT_EQ(arguments[1].asInt(), arguments[0].asInt() - 1) << "the slide and the one before it";
    slides.push_back(arguments[0].asInt());
  }
  // The show went through the second and third slides and back.
  EXPECT_NE(std::find(slides.begin(), slides.end(), 2), slides.end()) << slides.size() << " slide changes heard";
  EXPECT_NE(std::find(slides.begin(), slides.end(), 3), slides.end()) << slides.size() << " slide changes heard";
  EXPECT_FALSE(called(calls, "KyrUnInit")) << "the plug-in was ended while the program runs";
}

// The teacher goes to slide 1 in the office's slide pane (its thumbnail, the first of the deck's title colour at
// the frame's left), adds a word to its title in the office's view, and the office holds the new title: the
// clicks into the office's view give it the keyboard. All three titles have the same fill, so the office's
// own answer tells which slide its view shows.

}  // namespace
}  // namespace orva::test::road
