// The image preview's opening of a 20 MB picture held in the cache, the way
// CImagePreview::ShowPicture does it (the file's size and CRC-32, the scaled
// copy for the preview's box, the fitted size, the picture decoded once), then the first off-screen
// paint of the preview's box, against stb decoding the same file alone.
// "First" writes the copy each time; "Second" finds the copy already made.
// Run it by hand; it is not a test.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <stb_image.h>
#include <stb_image_write.h>

#include "core/image/image_helpers.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/gfx/image.h"
#include "resource/preview/control/preview_pictures.h"

namespace {

constexpr int kBoxWidth = 900;
constexpr int kBoxHeight = 560;
std::filesystem::path g_picture;

// A PNG of noisy pixels, which barely compresses: 2600 x 2600 RGB is about 20 MB.
void WritePicture(const std::filesystem::path& path) {
  constexpr int kSide = 2600;
  std::vector<unsigned char> pixels(static_cast<size_t>(kSide) * kSide * 3);
  std::mt19937 random(7);
  for (unsigned char& value : pixels) value = static_cast<unsigned char>(random());
  std::ofstream out(path, std::ios::binary);
  stbi_write_png_to_func(
      [](void* stream, void* data, int size) {
        static_cast<std::ofstream*>(stream)->write(static_cast<const char*>(data), size);
      },
      &out, kSide, kSide, 3, pixels.data(), kSide * 3);
}

// What the preview does with the fetched file; returns the copy it showed.
std::wstring OpenInPreview(const std::wstring& path) {
  benchmark::DoNotOptimize(IsGifFile(path));
  std::unique_ptr<Gdiplus::Image> decoded(Gdiplus::Image::FromFile(path.c_str()));
  const SIZE picture{static_cast<LONG>(decoded->GetWidth()), static_cast<LONG>(decoded->GetHeight())};
  std::wstring shown = MakeScreenImage(path, *decoded, kBoxWidth, kBoxHeight, nullptr);
  const auto fitted = FitImageSize(picture, kBoxWidth, kBoxHeight);
  DuiLib::CPaintManagerUI manager;
  manager.SetInitSize(kBoxWidth, kBoxHeight);
  auto* control = new DuiLib::CControlUI;
  control->SetFloat(true);
  control->SetFloatPos({0, 0, fitted.first, fitted.second});
  control->SetBkImage(shown.c_str());
  manager.AttachDialog(control);
  manager.Paint();
  return shown;
}

void FirstOpening(benchmark::State& state) {
  for (auto _ : state) {
    const std::wstring copy = OpenInPreview(g_picture.wstring());
    state.PauseTiming();
    if (copy.empty()) state.SkipWithError("no copy made");
    std::filesystem::remove(std::filesystem::path(copy));
    state.ResumeTiming();
  }
}

void SecondOpening(benchmark::State& state) {
  const std::wstring made = OpenInPreview(g_picture.wstring());
  for (auto _ : state) benchmark::DoNotOptimize(OpenInPreview(g_picture.wstring()));
  std::filesystem::remove(std::filesystem::path(made));
}

void StbDecodeAlone(benchmark::State& state) {
  for (auto _ : state) {
    std::ifstream in(g_picture, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    benchmark::DoNotOptimize(pixels);
    stbi_image_free(pixels);
  }
}

BENCHMARK(StbDecodeAlone)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(FirstOpening)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(SecondOpening)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "bench-resource-preview";
  std::filesystem::create_directories(folder);
  g_picture = folder / "large.png";
  WritePicture(g_picture);
  std::printf("picture: %ju bytes\n", static_cast<uintmax_t>(std::filesystem::file_size(g_picture)));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(folder);
  return 0;
}
