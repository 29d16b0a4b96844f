// Unpacking a 200 MB pack (a deck and four videos) with the zip helper
// program against Debian's unzip -q of the same pack, in one run; the ratio
// is the helper's time over unzip's, so below 1 is faster.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/incompressible_file.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kVideos = 4;
constexpr size_t kVideoBytes = 50u << 20;

void WriteVideo(const fs::path& path, unsigned seed) { orva::test::WriteIncompressibleFile(path, kVideoBytes, seed); }

// The command's exit code and its time in seconds.
std::pair<int, double> Timed(const std::string& command) {
  const auto start = Clock::now();
  const int status = std::system(command.c_str());
  return {WEXITSTATUS(status), std::chrono::duration<double>(Clock::now() - start).count()};
}

}  // namespace

int main() {
  const fs::path root = fs::temp_directory_path() / ("orva-unpack-bench-" + std::to_string(getpid()));
  const fs::path lesson = root / "lesson";
  for (int video = 1; video <= kVideos; ++video) {
    const fs::path folder = lesson / "Video" / ("Slider" + std::to_string(video));
    fs::create_directories(folder);
    WriteVideo(folder / "clip.mp4", static_cast<unsigned>(video));
  }
  std::ofstream(lesson / "deck.pptx") << std::string(1 << 20, 'd');
  const fs::path unpaxo = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "run" / "bin" / "Unpaxo";
  const fs::path pack = root / "lesson.zvpx";
  const std::string quoted = "'" + unpaxo.string() + "'";
  const auto [packed, packSeconds] = Timed(quoted + " pptzip '" + pack.string() + "' '" + lesson.string() + "/*'");

  const auto [ours, oursSeconds] =
      Timed(quoted + " pptunzip '" + pack.string() + "' '" + (root / "ours").string() + "'");
  const auto [theirs, theirsSeconds] =
      Timed("unzip -q '" + pack.string() + "' -d '" + (root / "theirs").string() + "'");
  std::printf("pack:           exit %d, %.2f s, %.0f MB\n", packed, packSeconds,
              static_cast<double>(fs::file_size(pack)) / (1 << 20));
  std::printf("Unpaxo unpack:  exit %d, %.2f s\n", ours, oursSeconds);
  std::printf("unzip -q:       exit %d, %.2f s\n", theirs, theirsSeconds);
  std::printf("ratio: %.2f\n", oursSeconds / theirsSeconds);
  fs::remove_all(root);
  return packed == 0 && ours == 0 && theirs == 0 ? 0 : 1;
}
