// Animated pictures: every frame is composed onto the logical screen the way a
// player shows it (each frame's disposal applied before the next is drawn), so
// selecting a frame gives the picture as seen at that moment.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/gfx/decoded_image.h"

namespace orva::gfx {
namespace {

constexpr int kMaxSide = 1 << 14;

struct MemoryReader {
  std::span<const uint8_t> bytes;
  size_t position = 0;
};

int ReadFromMemory(GifFileType* gif, GifByteType* out, int wanted) {
  auto* reader = static_cast<MemoryReader*>(gif->UserData);
  size_t available = reader->bytes.size() - reader->position;
  size_t count = std::min(available, static_cast<size_t>(std::max(wanted, 0)));
  std::memcpy(out, reader->bytes.data() + reader->position, count);
  reader->position += count;
  return static_cast<int>(count);
}

struct GifCloser {
  void operator()(GifFileType* gif) const {
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};

// Straight ARGB canvas the frames are drawn on, transparent at the start.
class CGifCanvas {
 public:
  CGifCanvas(int width, int height) : m_width(width), m_height(height), m_pixels(size_t(width) * height, 0) {}

  void Draw(const SavedImage& frame, const ColorMapObject* colours, int transparent) {
    const GifImageDesc& desc = frame.ImageDesc;
    for (int row = 0; row < desc.Height; ++row) {
      int y = desc.Top + row;
      for (int col = 0; col < desc.Width; ++col) {
        int x = desc.Left + col;
        int index = frame.RasterBits[static_cast<size_t>(row) * desc.Width + col];
        if (index == transparent || x >= m_width || y >= m_height || index >= colours->ColorCount) {
          continue;
        }
        const GifColorType& c = colours->Colors[index];
        At(x, y) = 0xFF000000u | (uint32_t{c.Red} << 16) | (uint32_t{c.Green} << 8) | c.Blue;
      }
    }
  }

  void Clear(const GifImageDesc& desc) {
    for (int y = desc.Top; y < std::min(m_height, desc.Top + desc.Height); ++y) {
      for (int x = desc.Left; x < std::min(m_width, desc.Left + desc.Width); ++x) {
        At(x, y) = 0;
      }
    }
  }

  SurfacePtr Snapshot() const {
    auto surface = CSurface::Create(m_width, m_height);
    if (surface) {
      surface->WriteStraight(0, 0, m_width, m_height, reinterpret_cast<const uint8_t*>(m_pixels.data()),
                             m_width * 4);
    }
    return surface;
  }

  std::vector<uint32_t> Save() const { return m_pixels; }
  void Restore(std::vector<uint32_t> pixels) { m_pixels = std::move(pixels); }

 private:
  uint32_t& At(int x, int y) { return m_pixels[static_cast<size_t>(y) * m_width + x]; }

  int m_width;
  int m_height;
  std::vector<uint32_t> m_pixels;
};

}  // namespace

DecodedImage DecodeGif(std::span<const uint8_t> bytes) {
  DecodedImage image;
  MemoryReader reader{bytes};
  int error = 0;
  std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&reader, ReadFromMemory, &error));
  if (!gif || DGifSlurp(gif.get()) != GIF_OK || gif->ImageCount <= 0 || gif->SWidth <= 0 || gif->SHeight <= 0 ||
      gif->SWidth > kMaxSide || gif->SHeight > kMaxSide) {
    return image;
  }

  CGifCanvas canvas(gif->SWidth, gif->SHeight);
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& frame = gif->SavedImages[i];
    GraphicsControlBlock control{};
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    DGifSavedExtensionToGCB(gif.get(), i, &control);
    const ColorMapObject* colours = frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : gif->SColorMap;
    if (colours == nullptr || frame.RasterBits == nullptr) {
      return DecodedImage{};
    }

    auto before = control.DisposalMode == DISPOSE_PREVIOUS ? canvas.Save() : std::vector<uint32_t>{};
    canvas.Draw(frame, colours, control.TransparentColor);
    auto snapshot = canvas.Snapshot();
    if (!snapshot) {
      return DecodedImage{};
    }
    image.frames.push_back(std::move(snapshot));
    image.delays.push_back(control.DelayTime);

    if (control.DisposalMode == DISPOSE_BACKGROUND) {
      canvas.Clear(frame.ImageDesc);
    } else if (control.DisposalMode == DISPOSE_PREVIOUS) {
      canvas.Restore(std::move(before));
    }
  }
  image.format = ImageFormat::Gif;
  return image;
}

}  // namespace orva::gfx
