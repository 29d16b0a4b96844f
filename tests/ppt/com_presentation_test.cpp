// Whole presentations, the slide show and the program's marks, driven through
// the application controller against the in-memory host and real files.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "platform/dui/language.h"
#include "ppt/com/host_program.h"
#include "ppt/com/ppt_com_controller.h"
#include "ppt/controller/ppt_shared_state.h"
#include "tests/ppt/recording_neighbours.h"
#include "tests/support/program_folder.h"
#include "tests/ppt/shared_host_state.h"

namespace orva::test {
namespace {

using namespace PowerPoint;

// Runs the application controller against a host that a test starts itself with StartHost, so that
// the install folder and the version can differ from test to test. Opening, saving and closing are
// checked on real files and on the host's list of presentations, the show on its window and
// settings, the marks on tags and alternative text. Shared state outside the fixture, such as the
// slide show window, the neighbours and the installed host, is reset around each test. Contents
// compares a file byte for byte and WaitFor covers a started program that reports late.
std::string Contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A started program records itself soon, but on a busy machine not at once.
bool WaitFor(const std::function<bool()>& done) {
  // The steady clock does not jump when the system time is changed, so the 30 seconds hold.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// The controller, host and app stay empty until StartHost has run; a test that leaves it out may
// use none of them.
class ComPresentationTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    // The empty wide literal in front turns the whole joined path into wide text. The language has
    // to be loaded because a notice is compared with its translated text.
    ASSERT_TRUE(DuiLib::CLanguage::Load(L"" ORVA_RESOURCES_DIR "language", L"en_US"));
    SetPPTNeighbours(neighbours);
    ResetSharedHostState();
  }
  void TearDown() override {
    // The controller goes before the host it works on is uninstalled. A test that started no host
    // passes through here as well.
    controller.reset();
    CPresentationHost::Uninstall();
    SetPPTNeighbours(nullptr);
    // A test sets this global by hand; left behind, its window handle would look like a running
    // show to the next test.
    g_hSlideShowWnd = nullptr;
    ProgramFolderTest::TearDown();
  }
  static CHostOptions InstalledIn(const std::wstring& folder) {
    CHostOptions options;
    options.installFolder = folder;
    return options;
  }
  void StartHost(CHostOptions options = {}) {
    // The host is installed before the controller is made, so the controller finds it with the
    // options of this test.
    CPresentationHost::Install(options);
    host = CPresentationHost::Running();
    controller = std::make_unique<CPPTComController>();
    app = host->Application();
  }
  std::wstring PathIn(const std::string& name) const { return FromFsPath(Root() / name); }
  // A presentation file of the host's own, written and closed again.
  std::wstring SavedFile(const std::string& name, int slides = 2) {
    _Presentation made = app.GetPresentations().Add();
    for (int i = 1; i <= slides; ++i) made.GetSlides().Add(i, ppLayoutBlank);
    made.SaveAs(PathIn(name));
    // Closed again so that a later Open starts without this presentation among the open ones.
    made.Close();
    return PathIn(name);
  }
  Shape AddPicture(_Slide slide, const std::wstring& alternativeText) {
    // The content is plain text; the tests need the shape and its alternative text, not the image.
    std::ofstream(Root() / "picture.png") << "picture";
    Shape picture = slide.GetShapes().AddPicture(PathIn("picture.png"), msoFalse, msoTrue, 0, 0);
    picture.PutAlternativeText(alternativeText);
    return picture;
  }

  std::shared_ptr<CRecordingNeighbours> neighbours = std::make_shared<CRecordingNeighbours>();
  std::shared_ptr<CPresentationHost> host;
  std::unique_ptr<CPPTComController> controller;
  _Application app;
};

TEST_F(ComPresentationTest, OpeningTakesAFileOnceAndHandsARefusedOneToTheHostProgram) {
  std::filesystem::create_directories(Root() / "office");
  // A recording program takes the place of the host's executable in the install folder and writes
  // down the arguments it was started with.
  CopyProgram(ToolsFolder() / "orva_recorder", Root() / "office" / "POWERPNT");
  StartHost(InstalledIn(PathIn("office")));
  const std::wstring file = SavedFile("lesson one.pptx");
  // A missing file is refused outright and not handed on to the host program.
  EXPECT_EQ(controller->Open(PathIn("missing.pptx").c_str(), 0, 0), 0);
  EXPECT_EQ(controller->Open(file.c_str(), 0, 0), 1);
  EXPECT_EQ(app.GetPresentations().GetCount(), 1);
  // A second open reports success without opening a second copy, and a notice tells the user.
  EXPECT_EQ(controller->Open(file.c_str(), 0, 0), 1) << "already open";
  EXPECT_EQ(app.GetPresentations().GetCount(), 1);
  EXPECT_EQ(neighbours->Calls().back(), "Toast(" + WideToUtf8(DuiLib::CLanguage::GetText(141004).GetData()) +
                                           ",back,2000)");
  // The action under way is back to none once the call returns, or later calls would find an open
  // still running.
  EXPECT_EQ(g_nPPTAction.load(), PPTActionNone);

  const std::wstring refused = SavedFile("refused one.pptx");
  // With the host refusing the file, the controller starts the host's program with it, and that
  // counts as 1.
  host->InjectFault(L"Presentations.Open", HOST_E_FAIL, L"cannot", 1);
  EXPECT_EQ(controller->Open(refused.c_str(), 0, 0), 1);
  std::vector<Json::Value> records;
  // The condition fills the records as it tests them, so they are ready for use when the wait
  // ends.
  ASSERT_TRUE(WaitFor([&] { return !(records = RecordsOf("POWERPNT")).empty(); }));
  // The program and one path: the space in the file's name must not split it into two arguments.
  ASSERT_EQ(records[0]["argv"].size(), 2u);
  EXPECT_EQ(records[0]["argv"][1].asString(), WideToUtf8(refused)) << "the path as one argument, unquoted";
}

TEST_F(ComPresentationTest, ARefusedOpenWithoutAHostProgramFails) {
  StartHost(InstalledIn(PathIn("no host here")));
  const std::wstring file = SavedFile("lesson.pptx");
  host->InjectFault(L"Presentations.Open", HOST_E_FAIL, L"cannot", 1);
  EXPECT_EQ(controller->Open(file.c_str(), 0, 0), 0);
  // With no program to fall back on the result is 0, and the host's own message is kept for the
  // caller.
  EXPECT_NE(controller->GetLastErrorText().find(L"cannot"), std::wstring::npos);
}

TEST_F(ComPresentationTest, PathsAreQuotedForHostsThatWantIt) {
  // The same path with a space is quoted for kind 3 and left alone for kind 2.
  EXPECT_EQ(QuotePathForHost(L"/w/a b.pptx", 3), L"\"/w/a b.pptx\"");
  EXPECT_EQ(QuotePathForHost(L"/w/a b.pptx", 2), L"/w/a b.pptx");
}

TEST_F(ComPresentationTest, SavingUnderANameKeepsTheHostsEndingsAndAddsTheDefaultOtherwise) {
  StartHost();
  app.GetPresentations().Add().GetSlides().Add(1, ppLayoutBlank);
  const struct {
    const char* given;
    const char* saved;
  } cases[] = {{"plain", "plain.pptx"}, {"show.PPSX", "show.PPSX"}, {"notes.pdf", "notes.pdf.pptx"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    EXPECT_EQ(controller->SaveAs(PathIn(c.given).c_str(), false, 0), 1);
    EXPECT_EQ(app.GetActivePresentation().GetFullName(), PathIn(c.saved));
    EXPECT_TRUE(std::filesystem::exists(Root() / c.saved));
  }
  EXPECT_EQ(controller->SaveAndClose(PathIn("last").c_str(), true, false), 1);
  EXPECT_EQ(app.GetPresentations().GetCount(), 0);
  // The call before closed the last presentation, so there is no active one.
  EXPECT_EQ(controller->Save(false), 0) << "nothing left to save";
}

TEST_F(ComPresentationTest, ClosingOthersLeavesTheProgramsOwnAndModifiedFollowsTheHost) {
  StartHost();
  _Presentation own = app.GetPresentations().Add();
  own.GetTags().Add(L"GUID", L"PPT1_1");
  // The tag on the presentation and this value must agree for it to count as the program's own.
  SetCurrentPresentationGuid(L"PPT1_1");
  own.GetSlides().Add(1, ppLayoutBlank);
  // Asked to close the others, the controller finds none and answers 0; the call with false at the
  // end closes this one.
  EXPECT_EQ(controller->Close(true), 0);
  EXPECT_EQ(app.GetPresentations().GetCount(), 1);
  own.PutSaved(msoFalse);
  EXPECT_EQ(controller->IsPresentationModified(false, 1), 1);
  own.PutSaved(msoTrue);
  EXPECT_EQ(controller->IsPresentationModified(false, 1), 0);
  EXPECT_EQ(controller->IsPresentationReadOnly(false, 1), 0);
  EXPECT_EQ(controller->Close(false), 1);
}

TEST_F(ComPresentationTest, ANeverSavedPresentationOnALegacyHostIsModifiedOnceItHoldsSomething) {
  CHostOptions legacy;
  legacy.version = L"12.0";
  StartHost(legacy);
  _Presentation fresh = app.GetPresentations().Add();
  fresh.GetSlides().Add(1, ppLayoutBlank);
  // On this version the answer for a file without a saved copy follows its content: a single empty
  // slide gives 0, one shape on it gives 1.
  EXPECT_EQ(controller->IsPresentationModified(false, 1), 0) << "one empty slide is nothing to lose";
  fresh.GetSlides().Item(1).GetShapes().AddShape(1, 10, 10, 100, 100);
  EXPECT_EQ(controller->IsPresentationModified(false, 1), 1);
}

TEST_F(ComPresentationTest, TheIdentificationTagGoesEvenFromAFinalPresentationWhichStaysFinal) {
  StartHost();
  _Presentation presentation = app.GetPresentations().Add();
  presentation.GetTags().Add(L"GUID", L"PPT3_9");
  // Set after the tag, since a final presentation is closed to edits. Removing the tag has to get
  // past that and leave the flag on.
  presentation.PutFinal(VARIANT_TRUE);
  controller->RemoveGuidTag(presentation);
  EXPECT_EQ(presentation.GetTags().Item(L"GUID"), L"");
  EXPECT_EQ(presentation.GetFinal(), VARIANT_TRUE);
}

TEST_F(ComPresentationTest, PlayStartsASpeakerShowWithoutMarkingThePresentationChanged) {
  StartHost();
  _Presentation presentation = app.GetPresentations().Add();
  presentation.GetSlides().Add(1, ppLayoutBlank);
  // A show type other than the speaker's, so that the change made by Play can be seen.
  presentation.GetSlideShowSettings().PutShowType(2);
  // Set after the edits above, so that a changed flag afterwards could come only from Play and its
  // settings.
  presentation.PutSaved(msoTrue);
  EXPECT_EQ(controller->GetSlideShowState(), -1) << "no show yet";
  EXPECT_EQ(controller->Play(0), 1);
  SlideShowWindow show = presentation.GetSlideShowWindow();
  EXPECT_EQ(presentation.GetSlideShowSettings().GetShowType(), ppShowTypeSpeaker);
  EXPECT_EQ(presentation.GetSaved(), msoTrue);

  g_hSlideShowWnd = show.GetHWND();  // as the event sink records it
  EXPECT_EQ(controller->GetSlideShowState(), 1);
  EXPECT_EQ(controller->SetPointerType(2), 1);
  EXPECT_EQ(controller->GetPointerType(), 2);
  // The presentation has one slide; the refusal comes back as 0 and the show goes on until Stop.
  EXPECT_EQ(controller->Goto(7), 0) << "the host refuses a slide it does not have";
  EXPECT_EQ(controller->Stop(), 1);
  EXPECT_EQ(controller->Next(), 0) << "no show to move";

  // The new presentation becomes the active one, so Play works on it and not on the one shown
  // before.
  _Presentation empty = app.GetPresentations().Add();
  EXPECT_EQ(controller->Play(0), 1);
  EXPECT_EQ(empty.GetSlides().GetCount(), 1) << "an empty presentation got a slide to show";
}

TEST_F(ComPresentationTest, GoingToASlideInTheEditorSelectsOnlyAnExistingOtherSlide) {
  StartHost();
  _Presentation presentation = app.GetPresentations().Add();
  for (int i = 1; i <= 3; ++i) presentation.GetSlides().Add(i, ppLayoutBlank);
  presentation.GetSlides().Item(1).Select();
  // Slides count from 1 to 3, so these are the indexes just outside both ends.
  for (int index : {0, 4}) EXPECT_EQ(controller->PresentationGoto(index), 0) << index;
  EXPECT_EQ(controller->PresentationGoto(3), 1);
  EXPECT_EQ(controller->GetCurrentSlideIndex(), 3);
}

TEST_F(ComPresentationTest, CompleteKindTagsAnswerWithoutAScanAndTheGettersKeepTheirValues) {
  StartHost();
  _Presentation presentation = app.GetPresentations().Add();
  Tags tags = presentation.GetTags();
  for (const wchar_t* tag : {L"[3DCW]", L"[VR]", L"[WORDCARD]"}) tags.Add(tag, tag);
  tags.Add(L"[VIDEO]", L"something else");
  // Marks of version 10 count as current. The presentation has no slides, so the kinds reported
  // below cannot come from a scan.
  tags.Add(L"[PLUGINVER]", L"10");
  // 136 is 128 + 8, the bits for the [3DCW] and [VR] tags, and 32 is the one for [WORDCARD].
  EXPECT_EQ(controller->GetResourceKindFlags(0, 1), 136 | 32);
  // The getters answer with values of their own, which are not the bits of the flags: [WORDCARD]
  // is 32 there and 8 here.
  EXPECT_EQ(controller->Has3DCWTag(), 4);
  EXPECT_EQ(controller->HasWordCardTag(), 8);
  EXPECT_EQ(controller->HasVRTag(), 8);
  EXPECT_EQ(controller->HasVideoTag(), 0) << "a tag counts only with its own name as value";
}

TEST_F(ComPresentationTest, OutdatedMarksAreRescannedAndWrittenWithoutSavingTheFile) {
  StartHost();
  _Presentation presentation = app.GetPresentations().Add();
  for (int i = 1; i <= 3; ++i) presentation.GetSlides().Add(i, ppLayoutBlank);
  _Slide second = presentation.GetSlides().Item(2);
  AddPicture(second, L"[3DCW]/models/heart.zip|0");
  AddPicture(presentation.GetSlides().Item(3), L"[VR]/vr/room.mp4|");
  second.GetShapes().AddOLEObject(0, 0, 100, 100, L"WMPlayer.OCX.7");
  presentation.SaveAs(PathIn("marks.pptx"));
  // Taken right after saving, to show later that the rescan leaves the file alone.
  const std::string onDisk = Contents(Root() / "marks.pptx");
  const struct {
    const char* what;
    const wchar_t* version;
  } outdated[] = {{"older marks", L"9"}, {"a version that is no number", L"ten"}};
  for (const auto& c : outdated) {
    SCOPED_TRACE(c.what);
    // The round before brought the version up to 10, so it has to be made outdated again.
    presentation.GetTags().Add(L"[PLUGINVER]", c.version);
    presentation.PutSaved(msoFalse);
    // 128 and 8 come from the alternative texts of the two pictures, 1 from the media player
    // control on slide 2.
    EXPECT_EQ(controller->GetResourceKindFlags(1, 1), 128 | 8 | 1);
    EXPECT_EQ(presentation.GetTags().Item(L"[PLUGINVER]"), L"10");
    EXPECT_EQ(presentation.GetTags().Item(L"[3DCW]"), L"[3DCW]");
    EXPECT_EQ(second.GetTags().Item(L"[PLUGIN]"), L"[PLUGIN]");
    // A slide without resources gets no mark.
    EXPECT_EQ(presentation.GetSlides().Item(1).GetTags().Item(L"[PLUGIN]"), L"");
    EXPECT_EQ(presentation.GetSaved(), msoFalse) << "still the teacher's decision to save";
    EXPECT_EQ(Contents(Root() / "marks.pptx"), onDisk);
  }
}

TEST_F(ComPresentationTest, TheCurrentSlidesResourceIsItsTopmostVRPictureOrToolPage) {
  StartHost();
  _Presentation presentation = app.GetPresentations().Add();
  _Slide slide = presentation.GetSlides().Add(1, ppLayoutBlank);
  slide.Select();
  AddPicture(slide, L"[VR]/vr/room.mp4|1");
  // Added after the picture, so the control lies on top and decides the answer until it is
  // deleted.
  Shape control = slide.GetShapes().AddOLEObject(0, 0, 100, 100, L"QZCEF.qzcefCtrl.1");
  // The pointer shares the host's control, so a new address set through it is what the controller
  // reads next.
  auto page = std::static_pointer_cast<COleControlObject>(control.GetOLEFormat().GetObject());
  const struct {
    const char* what;
    const wchar_t* address;
    int kind;
    const wchar_t* path;
    // The path comes from the main parameter, without its first slash and with backslashes:
    // /q/7/main.xml gives q\7\main.xml. A tool that cannot be edited answers 0 with its whole
    // address. A path that climbs out with .. or is still rooted after the first slash is dropped
    // gives 0 and an empty text.
    bool isTool;
  } cases[] = {
      {"an editable tool page", L"index.html?main=/q/123/main.xml&sys=pc&isTools=true&isEditable=true", 1,
       L"q\\123\\main.xml", true},
      {"a question page", L"index.html?main=/q/7/main.xml&sys=pc", 1, L"q\\7\\main.xml", false},
      {"a tool that cannot be edited", L"index.html?main=/q/1/main.xml&sys=pc&isTools=true", 0,
       L"index.html?main=/q/1/main.xml&sys=pc&isTools=true", true},
      {"a page outside its package", L"index.html?main=/q/../../etc/main.xml&sys=pc", 0, L"", false},
      {"a rooted page", L"index.html?main=//etc/main.xml&sys=pc", 0, L"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    page->SetProperty(1, VARIANT::Bstr(c.address));
    // New variables for each case, so a value left from the one before cannot pass the checks.
    std::wstring path;
    int index = 0;
    bool isTool = false;
    EXPECT_EQ(controller->GetCurrentSlideResource(&path, &index, &isTool), c.kind);
    EXPECT_EQ(path, c.path);
    EXPECT_EQ(isTool, c.isTool);
    EXPECT_EQ(index, 1);
  }
  control.Delete();
  std::wstring path;
  int index = 0;
  bool isTool = false;
  EXPECT_EQ(controller->GetCurrentSlideResource(&path, &index, &isTool), 4);
  // With the control gone the picture is the topmost resource, and its path is the alternative
  // text after the [VR] mark.
  EXPECT_EQ(path, L"/vr/room.mp4|1");
}

}  // namespace
}  // namespace orva::test
