// What the caption pays for its images: every caption image loaded through a
// fresh skin image cache and drawn once into a caption-sized picture, against
// only decoding the same PNG files with stb, the least any loader does. Both
// sides read the files from disk each round; the rounds run in turns and the
// best round of each gives the times and their ratio (cache / stb; the goal
// is at most 1.2).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/skin/skin_image_cache.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/graphics.h"

#include <stb_image.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRounds = 30;

template <typename Work>
double Milliseconds(Work work) {
  auto start = Clock::now();
  work();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::vector<std::filesystem::path> CaptionImages() {
  std::vector<std::filesystem::path> images;
  for (const auto& entry : std::filesystem::directory_iterator(ORVA_CAPTION_IMAGES)) {
    if (entry.path().extension() == ".png") images.push_back(entry.path());
  }
  std::sort(images.begin(), images.end());
  return images;
}

// Loads every image through a fresh cache and draws it at its own size; the number drawn.
int LoadAndDrawThroughTheCache(const std::vector<std::filesystem::path>& images) {
  SkinImageCache::DestroyInstance();
  SkinImageCache* cache = SkinImageCache::GetInstance();
  cache->SetFolder(L"" ORVA_CAPTION_IMAGES);
  Gdiplus::Bitmap caption(1600, 50, Gdiplus::PixelFormat32bppARGB);
  Gdiplus::Graphics graphics(&caption);
  int drawn = 0;
  for (const auto& image : images) {
    ImageSlot slot = cache->GetImage(image.filename().wstring());
    if (!slot || !*slot) continue;
    Gdiplus::Bitmap* bitmap = *slot;
    graphics.DrawImage(bitmap, Gdiplus::RectF(0, 0, static_cast<Gdiplus::REAL>(bitmap->GetWidth()),
                                              static_cast<Gdiplus::REAL>(bitmap->GetHeight())),
                       0, 0, static_cast<Gdiplus::REAL>(bitmap->GetWidth()),
                       static_cast<Gdiplus::REAL>(bitmap->GetHeight()), Gdiplus::UnitPixel);
    ++drawn;
  }
  return drawn;
}

// Reads and decodes every file with stb into RGBA; the number decoded.
int DecodeWithStb(const std::vector<std::filesystem::path>& images) {
  int decoded = 0;
  for (const auto& image : images) {
    std::ifstream file(image, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    decoded += pixels != nullptr;
    stbi_image_free(pixels);
  }
  return decoded;
}

}  // namespace

int main() {
  const std::vector<std::filesystem::path> images = CaptionImages();
  std::printf("caption images: %zu\n", images.size());
  if (images.empty()) return 1;
  double bestCache = 1e30;
  double bestStb = 1e30;
  for (int round = 0; round < kRounds; ++round) {
    int drawn = 0;
    int decoded = 0;
    double cache = Milliseconds([&] { drawn = LoadAndDrawThroughTheCache(images); });
    double stb = Milliseconds([&] { decoded = DecodeWithStb(images); });
    if (drawn != static_cast<int>(images.size()) || decoded != drawn) {
      std::fprintf(stderr, "round %d: %d drawn, %d decoded of %zu\n", round, drawn, decoded, images.size());
      return 1;
    }
    std::printf("round %2d: cache %.3f ms, stb %.3f ms\n", round, cache, stb);
    bestCache = std::min(bestCache, cache);
    bestStb = std::min(bestStb, stb);
  }
  SkinImageCache::DestroyInstance();
  std::printf("best: cache %.3f ms, stb %.3f ms, ratio %.3f (goal <= 1.2)\n", bestCache, bestStb, bestCache / bestStb);
  return 0;
}
