/*
 * Loads a picture by passing a whole file or a block of memory to DecodeImage, then answers
 * questions about size, frames and delays from the decoded result. The loading paths end in Adopt,
 * which sets the status, except when the file cannot be read and there is nothing to decode. The
 * active frame index is shared state: selecting a frame changes what the size queries report and
 * which frame Save writes.
 */
#include "platform/gfx/image.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/gfx/image_encoders.h"
#include "platform/gfx/wide_text.h"

namespace Gdiplus {
namespace {

// 256 MiB, or 268,435,456 bytes; a file of exactly this size is still read.
constexpr std::uintmax_t kMaxFileBytes = 256u << 20;

// An empty file yields an empty vector, not nullopt, so it goes on to the decoder and ends as
// UnknownImageFormat instead of FileNotFound.
std::optional<std::vector<uint8_t>> ReadWholeFile(const WCHAR* filename) {
  if (filename == nullptr) {
    return std::nullopt;
  }
  std::filesystem::path path = orva::gfx::PathFromWide(filename);
  std::error_code error;
  auto size = std::filesystem::file_size(path, error);
  if (error || size > kMaxFileBytes) {
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return std::nullopt;
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A file that shrank after its size was taken gives a short read, which fails here so that a
  // truncated picture is not decoded.
  if (static_cast<size_t>(in.gcount()) != bytes.size()) {
    return std::nullopt;
  }
  return bytes;
}

// Written beside the target and renamed over it, so a failed save leaves the old file.
Status WriteWholeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::path temporary = path;
  temporary += ".part";
  {
    // The inner block closes the stream before the rename, which some systems refuse for a file
    // that is still open.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) {
      return AccessDenied;
    }
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushing pushes out buffered bytes, so a full disk shows up here, before the old file is
    // replaced.
    if (!out.flush()) {
      out.close();
      std::filesystem::remove(temporary);
      return Win32Error;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) {
    std::filesystem::remove(temporary, error);
    return Win32Error;
  }
  return Ok;
}

// Goes by format and not by frame count: a GIF with a single frame still answers to the time
// dimension.
bool IsAnimation(const orva::gfx::DecodedImage& image) { return image.format == orva::gfx::ImageFormat::Gif; }

}  // namespace

// A constructor cannot return null, so failure is left in the status. Every failed read reports
// FileNotFound, including a file over the size limit.
Image::Image(const WCHAR* filename, BOOL /*useEmbeddedColorManagement*/) {
  auto bytes = ReadWholeFile(filename);
  if (!bytes) {
    m_status = FileNotFound;
    return;
  }
  Adopt(orva::gfx::DecodeImage(*bytes));
}

Image* Image::FromFile(const WCHAR* filename, BOOL useEmbeddedColorManagement) {
  return KeepIfLoaded(new Image(filename, useEmbeddedColorManagement));
}

Image* Image::FromStream(std::span<const BYTE> bytes, BOOL /*useEmbeddedColorManagement*/) {
  auto* image = new Image();
  image->Adopt(orva::gfx::DecodeImage(bytes));
  return KeepIfLoaded(image);
}

// The index goes back to 0 because the old one could lie past the end of the new picture's frames.
void Image::Adopt(orva::gfx::DecodedImage decoded) {
  m_image = std::move(decoded);
  m_activeFrame = 0;
  m_status = m_image.frames.empty() ? UnknownImageFormat : Ok;
}

// The static empty pointer gives the returned reference something to bind to when there are no
// frames. The index needs no check here, since Adopt and SelectActiveFrame keep it below the frame
// count.
const orva::gfx::SurfacePtr& Image::ActiveSurface() const {
  static const orva::gfx::SurfacePtr none;
  return m_image.frames.empty() ? none : m_image.frames[m_activeFrame];
}

UINT Image::GetWidth() const {
  const auto& surface = ActiveSurface();
  return surface ? static_cast<UINT>(surface->Width()) : 0;
}

UINT Image::GetHeight() const {
  const auto& surface = ActiveSurface();
  return surface ? static_cast<UINT>(surface->Height()) : 0;
}

UINT Image::GetFrameDimensionsCount() const { return m_image.frames.empty() ? 0 : 1; }

Status Image::GetFrameDimensionsList(GUID* dimensionIDs, UINT count) const {
  if (dimensionIDs == nullptr || count != GetFrameDimensionsCount()) {
    return InvalidParameter;
  }
  dimensionIDs[0] = IsAnimation(m_image) ? FrameDimensionTime : FrameDimensionPage;
  return Ok;
}

// Asking with the other dimension gives 0: a GIF of 12 frames reports 12 for time and 0 for page.
UINT Image::GetFrameCount(const GUID* dimensionID) const {
  if (dimensionID == nullptr || m_image.frames.empty()) {
    return 0;
  }
  const GUID& own = IsAnimation(m_image) ? FrameDimensionTime : FrameDimensionPage;
  return *dimensionID == own ? static_cast<UINT>(m_image.frames.size()) : 0;
}

Status Image::SelectActiveFrame(const GUID* dimensionID, UINT frameIndex) {
  // A null or foreign dimension and an image without frames all count 0 frames, so this one test
  // rejects them for any index.
  if (frameIndex >= GetFrameCount(dimensionID)) {
    return InvalidParameter;
  }
  m_activeFrame = frameIndex;
  return Ok;
}

UINT Image::GetPropertyItemSize(PROPID propId) const {
  if (propId != PropertyTagFrameDelay || m_image.delays.empty()) {
    return 0;
  }
  // The header and the delays share one block: 12 delays need sizeof(PropertyItem) + 48 bytes.
  return static_cast<UINT>(sizeof(PropertyItem) + m_image.delays.size() * sizeof(int32_t));
}

Status Image::GetPropertyItem(PROPID propId, UINT propSize, PropertyItem* buffer) const {
  UINT needed = GetPropertyItemSize(propId);
  if (needed == 0) {
    return PropertyNotFound;
  }
  if (buffer == nullptr || propSize < needed) {
    return InvalidParameter;
  }
  auto* values = reinterpret_cast<BYTE*>(buffer) + sizeof(PropertyItem);
  buffer->id = propId;
  buffer->length = static_cast<ULONG>(m_image.delays.size() * sizeof(int32_t));
  buffer->type = PropertyTagTypeLong;
  // The value pointer leads into the caller's own buffer, just past the header, so it is valid
  // only while that buffer stays where it is.
  buffer->value = values;
  std::memcpy(values, m_image.delays.data(), buffer->length);
  return Ok;
}

// Writes the active frame alone, even for an animation. Failures are returned and do not change
// the image's stored status.
Status Image::Save(const WCHAR* filename, const CLSID* clsidEncoder, const EncoderParameters* /*params*/) {
  if (filename == nullptr || clsidEncoder == nullptr) {
    return InvalidParameter;
  }
  const auto& surface = ActiveSurface();
  if (!surface) {
    return WrongState;
  }
  orva::gfx::ImageFormat format = orva::gfx::FormatOfEncoder(*clsidEncoder);
  if (format == orva::gfx::ImageFormat::Unknown) {
    return InvalidParameter;
  }
  std::vector<uint8_t> bytes = orva::gfx::EncodeImage(*surface, format);
  if (bytes.empty()) {
    return GenericError;
  }
  return WriteWholeFile(orva::gfx::PathFromWide(filename), bytes);
}

// There is no per-session state to set up, so the token is a fixed non-zero value that
// GdiplusShutdown ignores.
Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* /*output*/) {
  if (token == nullptr || input == nullptr) {
    return InvalidParameter;
  }
  if (input->GdiplusVersion != 1) {
    return UnsupportedGdiplusVersion;
  }
  *token = 1;
  return Ok;
}

void GdiplusShutdown(ULONG_PTR /*token*/) {}

}  // namespace Gdiplus
