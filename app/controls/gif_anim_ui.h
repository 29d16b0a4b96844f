// Plays an animated GIF ("GifAnim" in skins): the file is decoded once for
// every control showing it (CGifFrames), and each control's own timer of the
// window's paint manager steps through the frames, each shown
// for its own delay (a frame without one shows 100 ms). It plays when shown
// or told to ("autoplay" starts it at its first paint), and stops and rewinds
// when hidden. A file that cannot be read or decoded shows nothing and never plays.
#pragma once

#include <memory>

#include "platform/dui/control_ui.h"

class CGifFrames;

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
  bool IsLoaded() const { return m_frames != nullptr; }
  UINT GetFrameCount() const;
  UINT GetCurrentFrame() const { return m_currentFrame; }
  // How long a frame shows, in milliseconds.
  UINT FrameDelayMs(UINT frame) const;

 private:
  void Rewind();
  void ReleaseImage();

  DuiLib::CDuiString m_gifFile;
  // Shared with the other controls showing the same file; never drawn on.
  std::shared_ptr<const CGifFrames> m_frames;
  UINT m_currentFrame = 0;
  bool m_autoPlay = false;
  bool m_autoSize = false;
  bool m_playing = false;
};
