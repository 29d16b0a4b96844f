// Plays an animated GIF ("GifAnim" in skins): the file is decoded once, and
// a timer of the window's paint manager steps through its frames, each shown
// for its own delay (a frame without one shows 100 ms). It plays when shown
// or told to ("autoplay" starts it at its first paint), and stops and rewinds
// when hidden. A file that cannot be read or decoded shows nothing and never plays.
#pragma once

#include <memory>
#include <vector>

#include "platform/dui/control_ui.h"

namespace Gdiplus {
class Image;
}

class CGifAnimUI : public DuiLib::CControlUI {
 public:
  CGifAnimUI();
  ~CGifAnimUI() override;
  const wchar_t* GetClass() const override { return L"GifAnimUI"; }
  void* GetInterface(const wchar_t* name) override;
  void SetVisible(bool visible = true) override;
  void Init() override {}
  void DoEvent(DuiLib::TEventUI& event) override;
  void SetAttribute(const wchar_t* name, const wchar_t* value) override;
  void DoPaint(HDC hDC, const RECT& rcPaint) override;

  void SetBkImage(const wchar_t* file);
  bool PlayGif();
  void StopGif();
  void InitGifImage();

  bool IsPlaying() const { return m_playing; }
  bool IsLoaded() const { return m_image != nullptr; }
  UINT GetFrameCount() const { return m_gifFrameCount; }
  UINT GetCurrentFrame() const { return m_currentFrame; }
  // How long a frame shows, in milliseconds.
  UINT FrameDelayMs(UINT frame) const;

 private:
  void Rewind();
  void ReleaseImage();

  DuiLib::CDuiString m_gifFile;
  std::unique_ptr<Gdiplus::Image> m_image;
  UINT m_gifFrameCount = 0;
  UINT m_currentFrame = 0;
  // In hundredths of a second, as the file gives them; may hold fewer than the frames.
  std::vector<UINT> m_frameDelays;
  bool m_hasDelays = false;
  bool m_autoPlay = false;
  bool m_autoSize = false;
  bool m_playing = false;
};
