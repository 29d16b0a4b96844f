/*
 * Walks AMR files frame by frame, taking each frame's length from its header byte. ReadAmrMagic
 * comes first and leaves the position at the first frame; CountAmrFrames returns there too, so
 * ReadAmrFrame can follow either.
 */
#include "audioline/sonmesh/amr_file.h"

#include <cstring>

namespace ZVLineWin {

namespace {

constexpr uint8_t kSpeechBytes[16] = {12, 13, 15, 17, 19, 20, 26, 31, 5, 6, 5, 5, 0, 0, 0, 0};

long FileSize(std::FILE* file) {
  long here = std::ftell(file);
  std::fseek(file, 0, SEEK_END);
  long size = std::ftell(file);
  // The caller's position is restored, so asking for the size does not disturb reading.
  std::fseek(file, here, SEEK_SET);
  return size;
}

}  // namespace

// Header 0x3C shifted by 3 gives 7, and entry 7 is 31 bytes. The mask keeps the index within 0 to
// 15, so no header byte can read past the table.
size_t AmrSpeechBytes(uint8_t header) { return kSpeechBytes[(header >> 3) & 0x0F]; }

bool ReadAmrMagic(std::FILE* file) {
  char magic[6];
  return std::fread(magic, 1, sizeof magic, file) == sizeof magic &&
         std::memcmp(magic, kAmrMagic.data(), kAmrMagic.size()) == 0;
}

int CountAmrFrames(std::FILE* file) {
  long size = FileSize(file);
  long at = static_cast<long>(kAmrMagic.size());
  // Starting at -1 makes the result the index of the last complete frame: three frames give 2, and
  // a file with only the magic gives -1.
  int count = -1;
  std::fseek(file, at, SEEK_SET);
  int header;
  while ((header = std::fgetc(file)) != EOF) {
    // A first frame with header 0x3C starts at 6 and ends at 6 + 1 + 31 = 38; in a file of 37
    // bytes it is not counted.
    long next = at + 1 + static_cast<long>(AmrSpeechBytes(static_cast<uint8_t>(header)));
    if (next > size) {
      break;  // a frame cut short is not a frame
    }
    ++count;
    at = next;
    std::fseek(file, at, SEEK_SET);
  }
  std::fseek(file, static_cast<long>(kAmrMagic.size()), SEEK_SET);
  return count;
}

AmrRead ReadAmrFrame(std::FILE* file, bool skip, uint8_t (&frame)[kAmrMaxFrameBytes]) {
  int header = std::fgetc(file);
  if (header == EOF) {
    return AmrRead::Finished;
  }
  frame[0] = static_cast<uint8_t>(header);
  size_t speech = AmrSpeechBytes(frame[0]);
  // The longest speech, 31 bytes, plus the header fills the 32-byte buffer exactly.
  if (std::fread(frame + 1, 1, speech, file) != speech) {
    return AmrRead::Finished;
  }
  // A skipped frame has still been read in full, so the position moves on and frame is overwritten
  // just the same.
  return skip ? AmrRead::Skipped : AmrRead::Frame;
}

}  // namespace ZVLineWin
