/*
 * Lets stb_image read a picture's header through three stream callbacks, so the size is known
 * without loading the whole file.
 */
#include "resource/card/skin/picture_size.h"

#include <stb/stb_image.h>

#include <fstream>

#include "core/text/program_paths.h"

namespace {

// The decoder reads only as far as the size, straight from the file.
int Read(void* file, char* data, int size) {
  auto& in = *static_cast<std::ifstream*>(file);
  in.read(data, size);
  // The bytes really read, which near the end of the file are fewer than asked for.
  return static_cast<int>(in.gcount());
}
// Moves relative to the current position, so a negative count, which stb_image may pass, steps
// back.
void Skip(void* file, int count) { static_cast<std::ifstream*>(file)->seekg(count, std::ios::cur); }
int AtEnd(void* file) {
  auto& in = *static_cast<std::ifstream*>(file);
  return in.peek() == std::ifstream::traits_type::eof() ? 1 : 0;
}

}  // namespace

// Every failure gives the same 0 x 0: an empty path, a file that does not open, an unknown format
// or a size that is not positive. Callers thus never see one side without the other.
std::pair<int, int> ReadPictureSize(const std::wstring& path) {
  std::ifstream file(ToFsPath(path), std::ios::binary);
  if (path.empty() || !file) return {0, 0};
  const stbi_io_callbacks callbacks{&Read, &Skip, &AtEnd};
  int width = 0;
  int height = 0;
  int channels = 0;
  if (stbi_info_from_callbacks(&callbacks, &file, &width, &height, &channels) == 0 || width <= 0 || height <= 0) {
    return {0, 0};
  }
  return {width, height};
}
