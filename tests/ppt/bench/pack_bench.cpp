// Packing a 4-slide presentation that holds 200 MB of resources (a video on
// every slide) through the controller against Debian's zip -r of the same
// files, in one run. The controller's pauses before each slide of its two
// passes are fixed; they are timed apart so that the ratio shows the pack's
// own work.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/text/program_paths.h"
#include "platform/pptcom/presentation_host.h"
#include "ppt/com/control_dispatch.h"
#include "ppt/com/ppt_com_controller.h"
#include "ppt/pack/pack_job.h"
#include "ppt/pack/presentation_packer.h"
#include "tests/support/incompressible_file.h"

namespace {

namespace fs = std::filesystem;
using namespace PowerPoint;
using Clock = std::chrono::steady_clock;

constexpr int kSlides = 4;
// 50 x 2^20 is 52,428,800 bytes, so the four clips hold 209,715,200.
constexpr size_t kVideoBytes = 50u << 20;

void WriteVideo(const fs::path& path, unsigned seed) { orva::test::WriteIncompressibleFile(path, kVideoBytes, seed); }

double Seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

}  // namespace

int main() {
  const fs::path root = fs::temp_directory_path() / ("orva-pack-bench-" + std::to_string(getpid()));
  const fs::path lesson = root / "lesson";
  fs::create_directories(lesson / "videos");
  fs::create_directories(root / "home" / "bin");
  // Found from the executable's own place: /b/bench/pack_bench leads to /b/run, so the program has
  // to sit in a folder beside run.
  const fs::path run = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "run";
  fs::create_symlink(run / "bin" / "Unpaxo", root / "home" / "bin" / "Unpaxo");
  // Set before the host is installed and the controller made, so that what either reads from these
  // variables is already this run's own folder.
  setenv("ORVASHOW_HOME", (root / "home").c_str(), 1);
  setenv("APPDATA", (root / "appdata").c_str(), 1);
  setenv("ORVASHOW_REGISTRY", (root / "registry").c_str(), 1);  // the host registers itself here

  CPresentationHost::Install();
  CPPTComController controller;
  _Presentation deck = CPresentationHost::Running()->Application().GetPresentations().Add();
  for (int slide = 1; slide <= kSlides; ++slide) {
    const fs::path video = lesson / "videos" / ("clip" + std::to_string(slide) + ".mp4");
    // The clip is on disk before the control is given its path.
    WriteVideo(video, static_cast<unsigned>(slide));
    Shape player = deck.GetSlides().Add(slide, ppLayoutBlank).GetShapes().AddOLEObject(0, 0, 320, 240, L"QZPlayer.1");
    PutControlProperty(player.GetOLEFormat().GetObject(), 26, VARIANT::Bstr(FromFsPath(video)));
  }
  deck.SaveAs(FromFsPath(lesson / "deck.pptx"));

  PackJob job;
  // Both archives go to root, outside lesson, so zip -r on that folder takes in neither of them.
  job.m_strTargetPath = FromFsPath(root / "deck.zvpx");
  const auto packStart = Clock::now();
  const int result = controller.PackAllResource(nullptr, &job, FromFsPath(lesson / "deck.pptx").c_str());
  const double pack = Seconds(Clock::now() - packStart);
  // Two passes over four slides: a pause of 500 ms, for example, would give 2.0 x 4 x 500 / 1000 =
  // 4 s.
  const double pauses = 2.0 * kSlides * kPackSlidePauseMs / 1000.0;

  const auto zipStart = Clock::now();
  const std::string command = "cd '" + lesson.string() + "' && zip -q -r '" + (root / "plain.zip").string() + "' .";
  // system returns a wait status, not the exit code: on Linux an exit of 1 is 256 here.
  // WEXITSTATUS takes the code out for printing, while the plain comparison with 0 at the end
  // holds just for a normal exit with 0.
  const int zipped = std::system(command.c_str());
  const double zip = Seconds(Clock::now() - zipStart);

  std::printf("PackAllResource: result %d, %.2f s (of which %.2f s are the per-slide pauses)\n", result, pack, pauses);
  std::printf("zip -r:          exit %d, %.2f s\n", WEXITSTATUS(zipped), zip);
  // With 6 s for the pack, 4 s of pauses and 2 s for zip this prints 1.00 and 3.00.
  std::printf("ratio without the pauses: %.2f (with them: %.2f)\n", (pack - pauses) / zip, pack / zip);
  CPresentationHost::Uninstall();
  // The registry folder lies under root, so the tree goes after the host is uninstalled.
  fs::remove_all(root);
  return result == kPackWritten && zipped == 0 ? 0 : 1;
}
