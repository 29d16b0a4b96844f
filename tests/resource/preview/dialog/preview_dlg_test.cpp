// The preview dialog on real cards: a local picture group without the cards
// the panel hides, a cloud courseware's pages through the cache and the
// controller into the in-memory host and taken back one by one, a local
// presentation whose pictureless slides are skipped without shifting the
// page shown, a completion that outlives its dialog, and the size label.
#include <gtest/gtest.h>

#include "core/hash/file_md5.h"
#include "platform/dui/progress_ui.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/timer.h"
#include "resource/preview/dialog/preview_dialog_layout.h"
#include "resource/preview/dialog/preview_dialog_service.h"
#include "tests/resource/preview/dialog/preview_dialog_fixture.h"

namespace orva::test {
namespace {

// RECT has no equality operator, so two rectangles are compared as text, which also prints all
// four sides when they differ.
std::string Text(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

TEST_F(PreviewDialogTest, ALocalPictureGroupLeavesHiddenCardsOutAndItsInsertPutsThePictureInAndCloses) {
  Presentation(1);
  const std::wstring hidden = PictureFile("hidden.png", 64, 36);
  const std::wstring small = PictureFile("small.png", 300, 200);
  const std::wstring wide = PictureFile("wide.png", 1220, 488);
  std::vector<CLocalPhotoItemUI*> cards;
  // The cards enter the list in this order, so the one hidden below stands before the clicked one
  // and shifts its index.
  for (const auto& [path, name] : {std::pair{hidden, L"hidden"}, std::pair{small, L"small"}, std::pair{wide, L"wide"}}) {
    cards.push_back(m_window.AddLocal<CLocalPhotoItemUI>([] { return new CLocalPhotoItemUI; }, path, name));
  }
  cards[0]->SetVisible(false);
  CByteStream record(64);
  // The record holds the list's pointer and then the clicked card's index in the whole list. Index
  // 1 is the small picture, which becomes 0 once the hidden card is left out.
  record.WritePointer(m_window.List());
  record.WriteInt(1);
  Open(CPreviewDlgUI::kLocalPictures).ShowPhotoGroup(record);
  EXPECT_EQ(Dialog().StripCount(), 2);
  EXPECT_EQ(Dialog().CurrentIndex(), 0) << "the clicked card, counted without the hidden one";
  EXPECT_EQ(m_window.List()->GetCount(), 3) << "the panel keeps its cards";
  ASSERT_TRUE(Shows(small));
  EXPECT_EQ(TextOf(L"PreviewName"), L"small");
  EXPECT_EQ(TextOf(L"filesize"), preview_layout::FormatFileSize(static_cast<uint32_t>(GetFileSize64(small))));
  EXPECT_EQ(Named(L"PreviewBig")->GetFixedWidth(), 300);
  EXPECT_EQ(Named(L"PreviewBig")->GetFixedHeight(), 200);

  Click(L"pageRightBtn");
  // The click serves messages but paints nothing, so the test lays out and pumps until the
  // dialog's path is the next picture.
  ASSERT_TRUE(Shows(wide));
  EXPECT_TRUE(Marked(1));
  EXPECT_EQ(TextOf(L"PreviewName"), L"wide");
  // 1220 is twice the box's width, so both sides are halved: 610 x 244.
  EXPECT_EQ(Named(L"PreviewBig")->GetFixedWidth(), 610);
  EXPECT_EQ(Named(L"PreviewBig")->GetFixedHeight(), 244);
  Click(L"pageRightBtn");
  EXPECT_EQ(Dialog().CurrentIndex(), 1) << "the last card stays current";

  // Counted beforehand because the slide may already carry shapes; the insert is judged by the
  // difference.
  const int before = ActiveSlide(1).GetShapes().GetCount();
  Click(L"insertPageBtn");
  EXPECT_TRUE(Closes(Dialog())) << "a picture insert closes the dialog";
  // The window closes without waiting for the insert, so its completion has to be awaited
  // separately before the slide is looked at.
  ASSERT_TRUE(InsertsDone(1));
  EXPECT_EQ(InsertCodes(), std::vector<int>{1101});
  EXPECT_EQ(ActiveSlide(1).GetShapes().GetCount(), before + 1);
}

TEST_F(PreviewDialogTest, ACloudPictureGroupFetchesEachPictureAtFullSizeAndShowsItsFileSize) {
  std::vector<CPhotoItemUI*> cards;
  for (int picture = 1; picture <= 2; ++picture) {
    const std::string path = "/img/p" + std::to_string(picture) + ".png";
    // The two pictures differ in width, 400 and 800, so the fitted size tells which one the dialog
    // shows.
    m_store->Put(path, PngOf(400 * picture, 976));
    const std::wstring name = L"p" + std::to_wstring(picture);
    cards.push_back(m_window.Add<CPhotoItemUI>([] { return new CPhotoItemUI; },
                                               {L"id-" + name, name, L"${ref-path}" + Utf8ToWide(path), L"{}"}));
  }
  CByteStream record(64);
  record.WritePointer(m_window.List());
  record.WriteInt(1);
  Open(CPreviewDlgUI::kCloudPictures).ShowPhotoGroup(record);
  EXPECT_FALSE(Named(L"allApplyBtn")->IsVisible());
  EXPECT_FALSE(Named(L"fullScreenBtn")->IsEnabled()) << "nothing to show full screen yet";
  // The path stays empty until the fetch has delivered a file, and the dialog is laid out again on
  // each round of the wait.
  ASSERT_TRUE(PumpUntil([&] {
    LayOut();
    return !Dialog().CurrentImagePath().empty();
  })) << "the second picture was fetched";
  EXPECT_EQ(TextOf(L"PreviewName"), L"p2");
  EXPECT_EQ(TextOf(L"filesize"),
            preview_layout::FormatFileSize(static_cast<uint32_t>(GetFileSize64(Dialog().CurrentImagePath()))));
  // The height governs here: 976 / 488 = 2 against 800 / 610 = 1.3, so the width becomes 400.
  EXPECT_EQ(Named(L"PreviewBig")->GetFixedWidth(), 400) << "800 x 976 fitted into the box";
  EXPECT_EQ(Named(L"PreviewBig")->GetFixedHeight(), 488);
  EXPECT_TRUE(Named(L"fullScreenBtn")->IsEnabled());
  // Other downloads may ask for another size, so one request with 1200 among them is enough.
  bool fetchedAtFullSize = false;
  for (const auto& request : m_server.RequestsTo("/v0.1/download")) fetchedAtFullSize |= request.Query("size") == "1200";
  EXPECT_TRUE(fetchedAtFullSize);
}

TEST_F(PreviewDialogTest, APictureGroupWithNothingShownClosesOnInsertAndSaysSo) {
  const std::wstring small = PictureFile("small.png", 300, 200);
  m_window.AddLocal<CLocalPhotoItemUI>([] { return new CLocalPhotoItemUI; }, small, L"small");
  CByteStream record(64);
  record.WritePointer(m_window.List());
  record.WriteInt(0);
  // The dialog is opened as the cloud kind over a local card, and insert is clicked with no wait
  // for a picture. It must close with a toast and start no insert.
  Open(CPreviewDlgUI::kCloudPictures).ShowPhotoGroup(record);
  Click(L"insertPageBtn");
  EXPECT_TRUE(Closes(Dialog()));
  EXPECT_EQ(LastToast(), DuiLib::CLanguage::GetText(123003).GetData());
  EXPECT_TRUE(inserts.seen.empty());
}

TEST_F(PreviewDialogTest, ACloudCoursewaresPagesComeThroughTheCacheAndInsertedPagesAreTakenBackOneByOne) {
  // The helper leaves a new one-slide presentation active, so the pages go into a different
  // presentation from the one they are read from.
  const std::wstring presentation = PresentationFile(3);
  std::ifstream in(ToFsPath(presentation), std::ios::binary);
  const std::string lesson(std::istreambuf_iterator<char>(in), {});
  m_store->Put("/c/lesson.pptx", lesson);
  // The first number is the zero-based page to start on, the third the count of page pictures that
  // follow. The courseware's name, id and path come after them, in the order the dialog reads.
  CByteStream record(1024);
  record.WriteInt(1);
  record.WriteInt(0);
  record.WriteInt(3);
  for (int page = 1; page <= 3; ++page) {
    // Each page's picture has its own size. The second is 320 x 180, fits the box unscaled, and is
    // recognised below by its width of 320.
    m_store->Put("/c/page" + std::to_string(page) + ".png", PngOf(160 * page, 90 * page));
    record.WriteWString(L"${ref-path}/c/page" + std::to_wstring(page) + L".png");
  }
  for (const wchar_t* text : {L"lesson", L"id-lesson", L"${ref-path}/c/lesson.pptx"}) record.WriteWString(text);
  Open(CPreviewDlgUI::kCloudPages).ShowCourseSubItem(record);
  EXPECT_EQ(TextOf(L"filesize"), L"0.00 B");
  EXPECT_EQ(TextOf(L"insertPageBtn"), DuiLib::CLanguage::GetText(128001).GetData());
  EXPECT_EQ(Dialog().StripCount(), 3);
  EXPECT_TRUE(Marked(1));
  ASSERT_TRUE(PumpUntil([&] {
    LayOut();
    return !Dialog().CurrentImagePath().empty();
  })) << "the second page's picture was fetched";
  EXPECT_EQ(Named(L"PreviewBig")->GetFixedWidth(), 320);
  EXPECT_FALSE(Named(L"cancelInsertBtn")->IsEnabled());

  // The catcher must stand before the clicks, or the controller's event could pass unseen.
  CEventCatcher controls{event_id::kControlCommandFinished, CEventCatcher::EFirst::kOwnedStream};
  const int slides = ActiveSlideCount();
  // The courseware takes two seconds to come, a KiB at a time; the cache tells its progress once a second.
  const auto perKiB = std::chrono::milliseconds(2000 / (lesson.size() / 1024 + 1));
  // The rule matches the courseware's path alone, so other downloads are not slowed. The pause is
  // 2000 ms shared among the KiBs: a 30 KiB file gives 2000 / 31 = 64 ms each. The added 1 keeps a
  // file under 1 KiB from dividing by zero.
  m_server.ScriptWhen("GET", "/v0.1/download", [](const cloudsim::RecordedRequest& request) {
    return request.Query("path").find("lesson.pptx") != std::string::npos;
  }, cloudsim::Reply::Bytes(lesson).Slow(perKiB));
  Click(L"insertPageBtn");
  auto* progress = static_cast<DuiLib::CProgressUI*>(Named(L"progress"));
  // A value above zero is required too, since a bar that is merely visible would not prove that
  // progress reached it.
  ASSERT_TRUE(PumpUntil([&] { return progress->IsVisible() && progress->GetValue() > 0; }))
      << "the courseware's download shows on the bar";
  ASSERT_TRUE(PumpUntil([&] { return Dialog().InsertedSlides() == 1; })) << "the courseware was fetched and inserted";
  EXPECT_FALSE(progress->IsVisible()) << "the bar goes with the download";
  EXPECT_EQ(ActiveSlideCount(), slides + 1);
  // Slides are told apart by their number of shapes: two on the second page here, three on the
  // third slide in the local presentation's test.
  EXPECT_EQ(ActiveSlide(ActiveSlideCount()).GetShapes().GetCount(), 2) << "the second page went in";
  EXPECT_TRUE(Named(L"cancelInsertBtn")->IsEnabled());
  EXPECT_TRUE(Named(L"insertPageBtn")->IsEnabled());

  Click(L"cancelInsertBtn");
  // The dialog lowers its count within the click, while the controller's event may come later and
  // is waited for below.
  EXPECT_EQ(Dialog().InsertedSlides(), 0);
  EXPECT_FALSE(Named(L"cancelInsertBtn")->IsEnabled());
  ASSERT_TRUE(PumpUntil([&] { return !controls.seen.empty(); })) << "the controller was asked to take a step back";
  // The event carries the stream's address as a number. The position is set back to the start so
  // that the read gets the first value written.
  auto* undone = reinterpret_cast<CByteStream*>(controls.seen[0].first);
  undone->position = 0;
  EXPECT_EQ(undone->ReadInt(), 22);
  // The notification is sent straight to the dialog although the button is disabled, so the
  // handler itself must keep the count from falling to -1.
  Dialog().GetPaintManager().SendNotify(Named(L"cancelInsertBtn"), L"click");
  EXPECT_EQ(Dialog().InsertedSlides(), 0) << "nothing more is taken back than was inserted";
}

TEST_F(PreviewDialogTest, ALocalPresentationsSlidesWithoutAPictureAreSkippedAndTheMarkedCardIsTheSlideShown) {
  const std::wstring presentation = PresentationFile(4);
  std::vector<std::wstring> pictures;
  for (int slide = 1; slide <= 4; ++slide) {
    // The second slide gets an empty path. The cards left stand for slides 1, 3 and 4 at indexes
    // 0, 1 and 2.
    pictures.push_back(slide == 2 ? L"" : PictureFile("Slide_" + std::to_string(slide) + ".png", 64 * slide, 36));
  }
  CByteStream record(2048);
  // This index counts slides from zero, pictureless ones included: 2 is the third slide, which
  // ends up on card 1. The file's path, the slide count and a name and picture for each slide
  // follow.
  record.WriteInt(2);
  record.WriteWString(presentation);
  record.WriteInt(4);
  for (const std::wstring& picture : pictures) {
    record.WriteWString(L"slide");
    record.WriteWString(picture);
  }
  Open(CPreviewDlgUI::kLocalPages).ShowLocalCourseSubItem(record);
  EXPECT_EQ(Dialog().StripCount(), 3);
  EXPECT_EQ(Dialog().CurrentIndex(), 1);
  EXPECT_TRUE(Marked(1)) << "the card of the third slide";
  EXPECT_EQ(Dialog().CurrentImagePath(), pictures[2]);
  EXPECT_EQ(TextOf(L"PreviewName"), L"slides.pptx");

  const int slides = ActiveSlideCount();
  Click(L"insertPageBtn");
  // The range holds slide numbers counted from one in the presentation, not card positions. Card 1
  // plus one would give 2, the slide that was skipped.
  EXPECT_EQ(Dialog().FirstPage(), 3);
  EXPECT_EQ(Dialog().LastPage(), 3);
  ASSERT_TRUE(PumpUntil([&] { return Dialog().InsertedSlides() == 1; }));
  EXPECT_EQ(ActiveSlide(ActiveSlideCount()).GetShapes().GetCount(), 3) << "the third slide went in";

  Click(L"allApplyBtn");
  EXPECT_EQ(Dialog().FirstPage(), 1);
  // A last page of -1 stands for the end of the presentation, so the pictureless slide is inserted
  // as well.
  EXPECT_EQ(Dialog().LastPage(), -1);
  ASSERT_TRUE(PumpUntil([&] { return Dialog().InsertedSlides() == 2; })) << "one insert more to take back";
  // One slide from the first insert and four from the second make five, while the dialog's count
  // is 2 because it counts inserts, not slides.
  EXPECT_EQ(ActiveSlideCount(), slides + 5);
  // The command's finished event comes by a message of its own, after the dialog's completion.
  ASSERT_TRUE(InsertsDone(2));
  EXPECT_EQ(InsertCodes(), (std::vector<int>{1105, 1105}));
}

TEST_F(PreviewDialogTest, AnInsertCompletionArrivingAfterItsDialogWentReachesNoOtherDialog) {
  const std::wstring presentation = PresentationFile(2);
  CByteStream record(1024);
  record.WriteInt(0);
  record.WriteWString(presentation);
  record.WriteInt(1);
  record.WriteWString(L"slide");
  record.WriteWString(PictureFile("Slide_1.png", 64, 36));
  const int slides = ActiveSlideCount();
  Open(CPreviewDlgUI::kLocalPages).ShowLocalCourseSubItem(record);
  // Asked and gone before this thread serves the completion.
  Dialog().GetPaintManager().SendNotify(Named(L"allApplyBtn"), L"click");
  // Opening again destroys the first dialog while its insert is pending. The click above is sent
  // without serving messages, since serving them could deliver the completion while that dialog
  // still lives.
  Open(CPreviewDlgUI::kLocalPages).ShowLocalCourseSubItem(record);
  ASSERT_TRUE(PumpUntil([&] { return inserts.seen.size() == 1; }));
  // What is still queued is served before the checks, so a completion that wrongly reached the new
  // dialog would have changed its count by now.
  ServePendingMessages();
  // The insert itself is not cancelled with its dialog: both slides arrive in the host.
  EXPECT_EQ(ActiveSlideCount(), slides + 2);
  EXPECT_EQ(Dialog().InsertedSlides(), 0);
  EXPECT_FALSE(Named(L"cancelInsertBtn")->IsEnabled());
}

TEST_F(PreviewDialogTest, ARecordThatRunsOutReadsZeroAndAnUnchangedSizeLeavesTheLabel) {
  CByteStream record(64);
  // The record ends after one number. The page count then reads as zero, which leaves the strip
  // empty and hidden.
  record.WriteInt(0);
  Open(CPreviewDlgUI::kCloudPages).ShowCourseSubItem(record);
  EXPECT_EQ(Dialog().StripCount(), 0);
  EXPECT_FALSE(Named(L"previewScrollCtn")->IsVisible());
  EXPECT_EQ(TextOf(L"filesize"), L"0.00 B");
  // The fixture names 1 as the size last shown, so showing 1 again is no change. A marker text is
  // needed because 1 itself formats as 0.00 B, and a rewritten label would look the same.
  Named(L"filesize")->SetText(L"kept");
  Dialog().ShowFileSize(1);
  EXPECT_EQ(TextOf(L"filesize"), L"kept");
  Dialog().ShowFileSize(1048576);
  EXPECT_EQ(TextOf(L"filesize"), L"1.00 MB");
}

TEST_F(PreviewDialogTest, FullScreenCentresThePictureShowsTheErrorPictureForAnUnreadableOneAndPagesTheDialog) {
  const std::wstring small = PictureFile("small.png", 300, 200);
  const std::filesystem::path broken = Home() / "broken.png";
  // The file exists but cannot be decoded, so the dialog still takes its path as current while the
  // picture itself fails to load.
  std::ofstream(broken, std::ios::binary) << "not a picture";
  m_window.AddLocal<CLocalPhotoItemUI>([] { return new CLocalPhotoItemUI; }, small, L"small");
  m_window.AddLocal<CLocalPhotoItemUI>([] { return new CLocalPhotoItemUI; }, FromFsPath(broken), L"broken");
  CByteStream record(64);
  record.WritePointer(m_window.List());
  record.WriteInt(0);
  Open(CPreviewDlgUI::kLocalPictures).ShowPhotoGroup(record);
  ASSERT_TRUE(Shows(small));
  Click(L"fullScreenBtn");
  CPreviewFullUI* full = CPreviewFullUI::Existing();
  ASSERT_NE(full, nullptr);
  wchar_t className[64] = {};
  GetClassName(full->GetHWND(), className, 64);
  EXPECT_STREQ(className, L"AboutDialog");
  // A 300 x 200 picture is not enlarged, so it reaches 150 and 100 to either side of the centre.
  // On 1920 x 1080 that is 810, 440, 1110, 640.
  const RECT centred{full->ScreenWidth() / 2 - 150, full->ScreenHeight() / 2 - 100, full->ScreenWidth() / 2 + 150,
                     full->ScreenHeight() / 2 + 100};
  EXPECT_EQ(Text(full->PicturePlace()), Text(centred));

  // The key goes to the full screen window, yet the wait reads the dialog's path: paging in one
  // must move the other.
  SendMessage(full->GetHWND(), WM_KEYDOWN, VK_RIGHT, 0);
  ASSERT_TRUE(Shows(FromFsPath(broken)));
  EXPECT_TRUE(full->ShowsError());
  // The error picture takes 90 x 70, hence 45 and 35 around the centre.
  const RECT error{full->ScreenWidth() / 2 - 45, full->ScreenHeight() / 2 - 35, full->ScreenWidth() / 2 + 45,
                   full->ScreenHeight() / 2 + 35};
  EXPECT_EQ(Text(full->PicturePlace()), Text(error));
  EXPECT_TRUE(Named(L"PreviewBigError")->IsVisible()) << "the dialog too shows it has no picture";

  SendMessage(full->GetHWND(), WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_TRUE(PumpUntil([] { return CPreviewFullUI::Existing() == nullptr; })) << "Escape closes it";
}

TEST_F(PreviewDialogTest, FullScreenDrawsASlideAt800By560AndGoesWithItsDialog) {
  const std::wstring presentation = PresentationFile(1);
  CByteStream record(1024);
  record.WriteInt(0);
  record.WriteWString(presentation);
  record.WriteInt(1);
  record.WriteWString(L"slide");
  // The picture is 1600 x 900, a different shape from 800 x 560, so the place checked below must
  // come from the page rule and not from the picture's size.
  record.WriteWString(PictureFile("Slide_1.png", 1600, 900));
  Open(CPreviewDlgUI::kLocalPages).ShowLocalCourseSubItem(record);
  LayOut();
  Click(L"fullScreenBtn");
  CPreviewFullUI* full = CPreviewFullUI::Existing();
  ASSERT_NE(full, nullptr);
  // Half of 800 and half of 560 are taken from the centre. This holds on a screen at least 560
  // high, as on a lower one the page starts at top 0.
  const int left = full->ScreenWidth() / 2 - 400;
  const int top = full->ScreenHeight() / 2 - 280;
  EXPECT_EQ(Text(full->PicturePlace()), Text(RECT{left, top, left + 800, top + 560}));
  // The full screen window is still open here, and destroying the dialog has to take it along.
  m_dialog.reset();
  ServePendingMessages();
  EXPECT_EQ(CPreviewFullUI::Existing(), nullptr) << "the window went before its dialog";
}

}  // namespace
}  // namespace orva::test

namespace orva::test {
namespace {

// What the modal dialog showed, read from inside its loop by a timer of this thread.
struct SSeenInTheLoop {
  // The limit ends the wait if no picture comes. At the shortest timer period of 10 ms, 1000 ticks
  // are about ten seconds, after which the dialog is closed anyway and the checks fail instead of
  // the test hanging.
  static constexpr int kTicks = 1000;
  static inline int ticks = 0;
  static inline RECT placed{};
  static inline std::wstring picture;
  static inline std::wstring title;
  // It starts as true so that a callback that never reached the dialog fails the check for false.
  static inline bool insertAllShown = true;
  // A timer callback gets no pointer of the caller's, so what it sees goes into static members
  // that the test reads after the loop has ended.
  static void OnTick(HWND, UINT, UINT_PTR id, DWORD) {
    CPreviewDlgUI* dialog = CPreviewDlgUI::Current();
    const bool shown = dialog != nullptr && !dialog->CurrentImagePath().empty();
    if (!shown && ++ticks < kTicks) return;
    // The timer is stopped by the id the system passed in, before the close is sent, so no further
    // tick follows.
    KillTimer(nullptr, id);
    if (dialog == nullptr) return;
    ::GetWindowRect(dialog->GetHWND(), &placed);
    picture = dialog->CurrentImagePath();
    title = dialog->GetPaintManager().FindControl(L"PreviewName")->GetText().GetData();
    insertAllShown = dialog->GetPaintManager().FindControl(L"allApplyBtn")->IsVisible();
    // The close comes last: it ends the modal loop, and the place, path and title must have been
    // read while the dialog was there.
    dialog->GetPaintManager().SendNotify(dialog->GetPaintManager().FindControl(L"CloseBtn"), L"click");
  }
};

TEST_F(PreviewDialogTest, ALocalPictureCardsPreviewButtonRunsTheDialogOverTheMainWindowUntilItsCloseButton) {
  CPreviewDialogService service;
  PreviewDialogSlot::Install(&service);
  const std::wstring small = PictureFile("small.png", 300, 200);
  auto* card = m_window.AddLocal<CLocalPhotoItemUI>([] { return new CLocalPhotoItemUI; }, small, L"small");
  PaintWindow();
  DuiLib::CPaintManagerUI& panel = *m_window.List()->GetManager();
  ASSERT_TRUE(panel.FindSubControlByName(card, L"toolbar")->IsVisible()) << "the card shows its buttons";
  // The timer is set before the click because the click does not return while the dialog runs; the
  // dialog's own loop dispatches the ticks. Without a window the id given is ignored and the
  // system chooses one.
  SetTimer(nullptr, 0, USER_TIMER_MINIMUM, &SSeenInTheLoop::OnTick);
  panel.SendNotify(panel.FindSubControlByName(card, L"btn2"), L"click");
  // The slot was given the address of a local service, so it is emptied before that service goes
  // out of scope.
  PreviewDialogSlot::Install(nullptr);
  EXPECT_EQ(SSeenInTheLoop::picture, small);
  EXPECT_EQ(SSeenInTheLoop::title, L"small");
  EXPECT_FALSE(SSeenInTheLoop::insertAllShown) << "a picture has no pages to insert all of";
  RECT main{};
  ::GetWindowRect(m_main, &main);
  // The dialog lies 3 pixels inside the main window at the left, right and bottom but level with
  // its top. A main window from 100 to 1300 across gives 103 to 1297.
  EXPECT_EQ(SSeenInTheLoop::placed.left, main.left + 3);
  EXPECT_EQ(SSeenInTheLoop::placed.top, main.top);
  EXPECT_EQ(SSeenInTheLoop::placed.right, main.right - 3);
  EXPECT_EQ(SSeenInTheLoop::placed.bottom, main.bottom - 3);
  EXPECT_EQ(CPreviewDlgUI::Current(), nullptr) << "the close ended it";
}

}  // namespace
}  // namespace orva::test
