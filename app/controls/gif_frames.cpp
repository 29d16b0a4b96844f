#include "app/controls/gif_frames.h"

#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>

#include "platform/gfx/gdiplus.h"

namespace {

std::optional<std::vector<BYTE>> ReadWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<BYTE> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) return std::nullopt;
  if (bytes.empty()) return std::nullopt;
  return bytes;
}

// The frames in use, by file. An entry outlives its frames only until the file
// is asked for again or another file is decoded.
struct SharedFrames {
  std::mutex lock;
  std::map<std::filesystem::path, std::weak_ptr<const CGifFrames>> byFile;
  size_t decodes = 0;
};

SharedFrames& Shared() {
  static SharedFrames shared;
  return shared;
}

}  // namespace

CGifFrames::~CGifFrames() = default;

// Decoding happens under the lock, so two threads asking for a file at once
// still decode it once; the spinners decoded this way are small.
std::shared_ptr<const CGifFrames> CGifFrames::Open(const std::filesystem::path& file) {
  SharedFrames& shared = Shared();
  std::lock_guard<std::mutex> hold(shared.lock);
  if (auto it = shared.byFile.find(file); it != shared.byFile.end()) {
    if (std::shared_ptr<const CGifFrames> frames = it->second.lock()) return frames;
  }
  std::shared_ptr<const CGifFrames> frames = Decode(file);
  ++shared.decodes;
  std::erase_if(shared.byFile, [](const auto& entry) { return entry.second.expired(); });
  if (frames) shared.byFile[file] = frames;
  return frames;
}

size_t CGifFrames::DecodeCount() {
  SharedFrames& shared = Shared();
  std::lock_guard<std::mutex> hold(shared.lock);
  return shared.decodes;
}

// Each frame is copied out of the decoded image into a picture of its own, so
// drawing one never selects a frame on something another control draws from.
std::shared_ptr<const CGifFrames> CGifFrames::Decode(const std::filesystem::path& file) {
  std::optional<std::vector<BYTE>> bytes = ReadWhole(file);
  if (!bytes) return nullptr;
  std::unique_ptr<Gdiplus::Image> image(Gdiplus::Image::FromStream(*bytes));
  if (!image || image->GetLastStatus() != Gdiplus::Ok) return nullptr;
  GUID dimension{};
  if (image->GetFrameDimensionsCount() == 0 || image->GetFrameDimensionsList(&dimension, 1) != Gdiplus::Ok) {
    return nullptr;
  }
  std::shared_ptr<CGifFrames> frames(new CGifFrames);
  frames->m_width = image->GetWidth();
  frames->m_height = image->GetHeight();
  const auto width = static_cast<INT>(frames->m_width);
  const auto height = static_cast<INT>(frames->m_height);
  const UINT count = image->GetFrameCount(&dimension);
  for (UINT index = 0; index < count; ++index) {
    image->SelectActiveFrame(&dimension, index);
    auto frame = std::make_unique<Gdiplus::Bitmap>(width, height);
    Gdiplus::Graphics(frame.get()).DrawImage(image.get(), 0, 0, width, height);
    frames->m_frames.push_back(std::move(frame));
  }
  const UINT size = image->GetPropertyItemSize(Gdiplus::PropertyTagFrameDelay);
  if (size > sizeof(Gdiplus::PropertyItem)) {
    std::vector<BYTE> buffer(size);
    auto* item = reinterpret_cast<Gdiplus::PropertyItem*>(buffer.data());
    if (image->GetPropertyItem(Gdiplus::PropertyTagFrameDelay, size, item) == Gdiplus::Ok) {
      const auto* delays = static_cast<const UINT*>(item->value);
      frames->m_delays.assign(delays, delays + item->length / sizeof(UINT));
      frames->m_hasDelays = true;
    }
  }
  return frames;
}

void CGifFrames::Draw(HDC hDC, const RECT& into, UINT frame) const {
  if (frame >= m_frames.size()) return;
  Gdiplus::Graphics graphics(hDC);
  graphics.DrawImage(m_frames[frame].get(),
                     Gdiplus::Rect(into.left, into.top, into.right - into.left, into.bottom - into.top));
}
