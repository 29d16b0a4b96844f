// A course pack opened in the real program with the in-memory host, the three
// ways a teacher opens one: on the command line, by a double click that starts
// a second copy, and from the caption's open dialog. Each time the pack is
// unpacked into the cloud cache's folder named by its digest and its deck
// opens with its slides drawn in the frame. The deck's three slides each have
// a background colour nothing else on the screen has, so a capture of the main
// window tells which slides are drawn; the captures are kept in the tests'
// program-shots folder. Start-up also clears the hidden folder a zip helper
// killed mid-unpack left, but not one a running unpack holds.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>

#include "core/hash/file_md5.h"
#include "platform/pptcom/application.h"
#include "platform/pptcom/fill.h"
#include "platform/pptcom/presentation.h"
#include "platform/pptcom/presentation_host.h"
#include "platform/pptcom/shapes.h"
#include "platform/pptcom/slides.h"
#include "platform/win/utf8.h"
// Last: it brings the X headers, which define short macro names.
#include "tests/app/shell/orvashow_program_fixture.h"

namespace orva::test {
namespace {

namespace fs = std::filesystem;

// The slides' backgrounds as the screen shows them (0xRRGGBB).
constexpr uint32_t kSlideColours[] = {0xC8206A, 0x1FA347, 0x3446C9};
// A thumbnail of a slide is far larger than this; a stray pixel of the colour is not a slide.
constexpr size_t kPixelsOfADrawnSlide = 2000;
// The slide pane beside the thumbnails shows the first slide, whole, over twenty times a thumbnail's size;
// a pane still being painted shows a strip of it.
constexpr size_t kSlidePaneToThumbnail = 10;

enum class EOpenWay { CommandLine, SecondCopy, OpenDialog };

const char* Name(EOpenWay way) {
  switch (way) {
    case EOpenWay::CommandLine: return "CommandLine";
    case EOpenWay::SecondCopy: return "SecondCopy";
    case EOpenWay::OpenDialog: return "OpenDialog";
  }
  return "";
}

void PrintTo(EOpenWay way, std::ostream* out) { *out << Name(way); }

// GDI colours are 0x00BBGGRR.
int32_t AsGdiColour(uint32_t rgb) {
  return static_cast<int32_t>(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
}

// Three slides of their colours, saved by the in-memory host as the program's host reads them.
void WriteColouredDeck(const fs::path& file) {
  std::shared_ptr<PowerPoint::CPresentationHost> host = PowerPoint::CPresentationHost::Create();
  PowerPoint::_Presentation deck = host->Application().GetPresentations().Add(msoFalse);
  for (int index = 1; index <= 3; ++index) {
    PowerPoint::_Slide slide = deck.GetSlides().Add(index, PowerPoint::ppLayoutBlank);
    slide.PutFollowMasterBackground(msoFalse);
    PowerPoint::FillFormat fill = slide.GetBackground().GetFill();
    fill.Solid();
    fill.GetForeColor().PutRGB(AsGdiColour(kSlideColours[index - 1]));
  }
  deck.SaveAs(win::FromUtf8(file.string()));
  deck.Close();
}

class OrvashowPackTest : public OrvashowProgramTest, public testing::WithParamInterface<EOpenWay> {
 protected:
  void SetUp() override {
    OrvashowProgramTest::SetUp();
    if (HasFatalFailure()) return;
    // The zip helper and the library that looks into packs, from the build.
    fs::create_directories(Home() / "bin");
    for (const char* helper : {"Unpaxo", "libDirudodid.so"}) {
      fs::create_symlink(RunFolder() / "bin" / helper, Home() / "bin" / helper);
    }
    const char* path = std::getenv("PATH");
    m_path = path != nullptr ? path : "";
  }
  void TearDown() override {
    setenv("PATH", m_path.c_str(), 1);
    OrvashowProgramTest::TearDown();
  }

  // A pack of the coloured deck, made by the program's own zip helper.
  fs::path MakePack(const std::string& name) {
    const fs::path source = Root() / "lesson";
    fs::create_directories(source);
    WriteColouredDeck(source / "deck.pptx");
    const fs::path pack = Root() / "lessons" / name;
    fs::create_directories(pack.parent_path());
    const ChildResult packed =
        RunChild(RunFolder() / "bin" / "Unpaxo", {"pptzip", pack.string(), (source / "*").string()});
    EXPECT_EQ(packed.exitCode, 0) << packed.output;
    return pack;
  }
  fs::path WorkFolder() const { return Home() / "Cache" / "ZVCloud" / "PPTTemp"; }

  // Stands in for the desktop's file dialog: it answers the open dialog with the pack and cancels any other.
  void AnswerTheOpenDialogWith(const fs::path& pack) {
    const fs::path folder = Root() / "dialog";
    fs::create_directories(folder);
    std::ofstream(folder / "zenity") << "#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" << (Root() / "dialog-asked").string()
                                     << "'\ncase \"$*\" in *--save*) exit 1;; esac\nprintf '%s\\n' '" << pack.string()
                                     << "'\n";
    fs::permissions(folder / "zenity", fs::perms::owner_all);
    setenv("PATH", (folder.string() + ":" + m_path).c_str(), 1);
  }

  // How many pixels of each slide's colour the main window shows.
  std::vector<size_t> SlidePixels(const SCapture& capture) const {
    std::vector<size_t> counts;
    for (uint32_t colour : kSlideColours) {
      counts.push_back(static_cast<size_t>(
          std::count(capture.pixels.begin(), capture.pixels.end(), 0xFF000000u | colour)));
    }
    return counts;
  }
  // Each slide in its thumbnail, and the first in the slide pane too.
  static bool EverySlideDrawn(const std::vector<size_t>& counts) {
    return counts[0] >= kSlidePaneToThumbnail * counts[1] &&
           std::all_of(counts.begin(), counts.end(), [](size_t count) { return count >= kPixelsOfADrawnSlide; });
  }

  // The frame takes a request once it has made its first document; one that came earlier is lost, as a
  // double click too early is, and the teacher's next double click gets through.
  void OpenByASecondCopy(const fs::path& pack) {
    bool handed = false;
    for (int attempt = 0; attempt < 10 && !handed; ++attempt) {
      const ChildResult second = RunChild(program, {pack.string()});
      EXPECT_EQ(second.exitCode, 0) << second.output;
      handed = WaitFor([&] { return LogHas("OpenDoc: " + pack.string()); }, std::chrono::seconds(5));
    }
    EXPECT_TRUE(handed) << Log();
  }
  // The caption's open button (9), left of the new button.
  void OpenThroughTheDialog(Window window, const fs::path& pack) {
    const fs::path asked = Root() / "dialog-asked";
    bool answered = false;
    for (int attempt = 0; attempt < 10 && !answered; ++attempt) {
      ClickFromLeft(window, kOpenButtonAcross, kCaptionMiddle);
      answered = WaitFor([&] { return LogHas("OpenDoc: " + pack.string()); }, std::chrono::seconds(5));
    }
    std::ifstream calls(asked);
    EXPECT_TRUE(answered) << "the dialog was asked: "
                          << std::string(std::istreambuf_iterator<char>(calls), std::istreambuf_iterator<char>())
                          << Log();
  }

  static constexpr int kOpenButtonAcross = 95;
  static constexpr int kCaptionMiddle = 25;

 private:
  std::string m_path;
};

TEST_P(OrvashowPackTest, APackOpensWithItsSlidesDrawnAndIsUnpackedIntoItsDigestsFolder) {
  const fs::path pack = MakePack("第二课 water cycle.zvpx");
  ASSERT_TRUE(fs::exists(pack));
  const std::string digest = GetFileMd5(pack.string(), nullptr);
  if (GetParam() == EOpenWay::OpenDialog) AnswerTheOpenDialogWith(pack);

  CChildProcess* running = nullptr;
  const Window window = GetParam() == EOpenWay::CommandLine ? StartAndWaitForWindow(running, {pack.string()})
                                                            : StartAndWaitForWindow(running);
  ASSERT_NE(window, 0u);
  ASSERT_TRUE(WaitFor([&] { return LogHas("CMainFrame::AttachPPTWindow"); }, std::chrono::seconds(60))) << Log();
  if (GetParam() == EOpenWay::SecondCopy) OpenByASecondCopy(pack);
  if (GetParam() == EOpenWay::OpenDialog) OpenThroughTheDialog(window, pack);

  SCapture capture;
  std::vector<size_t> counts;
  const bool drawn = WaitFor(
      [&] {
        capture = Capture(window);
        counts = SlidePixels(capture);
        return EverySlideDrawn(counts);
      },
      std::chrono::seconds(90));
  const fs::path shots = ORVA_PROGRAM_SHOTS;
  fs::create_directories(shots);
  WritePng(capture, shots / (std::string("pack-") + Name(GetParam()) + ".png"));
  EXPECT_TRUE(drawn) << "pixels of the three slides' colours: " << testing::PrintToString(counts) << " (see "
                     << (shots / (std::string("pack-") + Name(GetParam()) + ".png")) << ")\n"
                     << Log();
  EXPECT_TRUE(fs::is_regular_file(WorkFolder() / digest / "deck.pptx"))
      << "the unpack goes to the folder the frame looks in for an earlier one";
  EXPECT_FALSE(fs::exists(Home() / "Cache" / "PPTTemp" / digest)) << "no second, empty folder";
  EXPECT_FALSE(running->Finished()) << running->Result().output;
}

INSTANTIATE_TEST_SUITE_P(EveryWay, OrvashowPackTest,
                         testing::Values(EOpenWay::CommandLine, EOpenWay::SecondCopy, EOpenWay::OpenDialog),
                         [](const testing::TestParamInfo<EOpenWay>& info) { return std::string(Name(info.param)); });

// The hidden folder of an unpack whose helper was killed goes when the program
// starts; one that a running unpack (here this test) holds stays, and so does a
// folder of the teacher's that only looks alike.
TEST_F(OrvashowProgramTest, StartUpRemovesAForgottenUnpackFolderButNotOneARunningUnpackHolds) {
  const fs::path work = Home() / "Cache" / "ZVCloud" / "PPTTemp";
  const fs::path forgotten = work / ".0cc175b9c0f1b6a831c399e269772661.unpaxo-Ab12Cd";
  const fs::path live = work / ".92eb5ffee6ae2fec3ad71c777531578f.unpaxo-Zz99Yy";
  const fs::path alike = work / ".notes.unpaxo-mine";
  for (const fs::path& folder : {forgotten, live, alike}) {
    fs::create_directories(folder);
    std::ofstream(folder / "clip.mp4") << "half written";
  }
  const int held = ::open(live.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  CChildProcess* running = nullptr;
  ASSERT_NE(StartAndWaitForWindow(running), 0u);
  EXPECT_TRUE(WaitFor([&] { return !fs::exists(forgotten); }, std::chrono::seconds(60))) << Log();
  EXPECT_TRUE(fs::exists(live / "clip.mp4"));
  EXPECT_TRUE(fs::exists(alike / "clip.mp4"));
  ::close(held);
}

}  // namespace
}  // namespace orva::test
