// The decoded frames of one animated picture, shared by every CGifAnimUI that
// shows the same file: a grid of thousands of cards, each with its own loading
// spinner, decodes the spinner once instead of once per card.
//
// A file is decoded when the first control asks for it and its frames never
// change afterwards, so any number of controls, on any window thread, draw
// them at the same time; what differs between controls (the frame shown, the
// timer) stays in each control. The frames are freed when the last control
// holding them lets go, and the next one to ask decodes the file again. The
// pictures shown this way ship with the program's skins and do not change
// while it runs, so a file is not watched for changes.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/gfx/gdi_types.h"

namespace Gdiplus {
class Bitmap;
}

class CGifFrames {
 public:
  // The frames of an existing file, decoded on the first ask while no control
  // holds them; null when the file cannot be read whole or is not a picture.
  static std::shared_ptr<const CGifFrames> Open(const std::filesystem::path& file);
  // How many files this process has decoded so far: each decoding counts.
  static size_t DecodeCount();

  ~CGifFrames();
  CGifFrames(const CGifFrames&) = delete;
  CGifFrames& operator=(const CGifFrames&) = delete;

  UINT Width() const { return m_width; }
  UINT Height() const { return m_height; }
  UINT FrameCount() const { return static_cast<UINT>(m_frames.size()); }
  // False for a picture without frame delays: it is drawn but never animated.
  bool HasDelays() const { return m_hasDelays; }
  // The frame's delay in hundredths of a second as the file gives it; a file
  // may list fewer delays than frames, and the missing ones are 0.
  UINT DelayHundredths(UINT frame) const { return frame < m_delays.size() ? m_delays[frame] : 0; }
  // Draws the frame scaled into the rectangle; nothing for a frame it lacks.
  void Draw(HDC hDC, const RECT& into, UINT frame) const;

 private:
  CGifFrames() = default;
  static std::shared_ptr<const CGifFrames> Decode(const std::filesystem::path& file);

  std::vector<std::unique_ptr<Gdiplus::Bitmap>> m_frames;
  std::vector<UINT> m_delays;
  bool m_hasDelays = false;
  UINT m_width = 0;
  UINT m_height = 0;
};
