// What inserting a picture that was inserted before costs: a hit of the
// resized-copy cache on a 20 MB picture against hashing that file alone,
// which is the least a content-keyed cache can do. The picture is made once
// (noise, so it stays 20 MB as a PNG) and its copy cached by an untimed first
// call; then both sides run in turns and the best round of each gives the
// times and their ratio (cache hit / hash, 1.0 meaning no cost beyond the hash).
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>

#include "core/hash/crc32.h"
#include "core/image/image_helpers.h"
#include "platform/gfx/bitmap.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 2600;
constexpr int kHeight = 2000;
constexpr int kRounds = 15;

std::wstring MakeNoisePicture(const std::filesystem::path& folder) {
  Gdiplus::Bitmap bitmap(kWidth, kHeight, Gdiplus::PixelFormat32bppARGB);
  std::mt19937 random(7);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      bitmap.SetPixel(x, y, Gdiplus::Color(static_cast<Gdiplus::ARGB>(random())));
    }
  }
  CLSID png;
  GetEncoderClsid(L"image/png", &png);
  std::wstring path = (folder / "noise.png").wstring();
  bitmap.Save(path.c_str(), &png);
  return path;
}

template <typename Work>
double Milliseconds(Work work) {
  auto start = Clock::now();
  work();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main() {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / ("orva-bench-image-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  setenv("ORVASHOW_HOME", folder.c_str(), 1);
  std::wstring picture = MakeNoisePicture(folder);
  std::printf("picture: %.1f MB\n", static_cast<double>(std::filesystem::file_size(picture)) / 1e6);
  int heightLimit = 300;
  int widthLimit = 200;
  std::wstring cached = MakeResizedImageCache(picture, &heightLimit, &widthLimit);
  if (cached == picture) {
    std::fprintf(stderr, "the copy could not be made\n");
    return 1;
  }
  double bestHit = 1e30;
  double bestHash = 1e30;
  volatile uint32_t sink = 0;
  for (int round = 0; round < kRounds; ++round) {
    double hit = Milliseconds([&] {
      if (MakeResizedImageCache(picture, &heightLimit, &widthLimit) != cached) {
        std::fprintf(stderr, "missed the cache\n");
      }
    });
    double hash = Milliseconds([&] { sink = GetFileCrc32(picture); });
    std::printf("round %2d: cache hit %.2f ms, hash %.2f ms\n", round, hit, hash);
    bestHit = std::min(bestHit, hit);
    bestHash = std::min(bestHash, hash);
  }
  std::printf("best: cache hit %.2f ms, hash %.2f ms, ratio %.3f\n", bestHit, bestHash, bestHit / bestHash);
  std::error_code ignored;
  std::filesystem::remove(cached, ignored);
  std::filesystem::remove_all(folder, ignored);
  return 0;
}
