// A picture that plays the frames of an animated GIF ("bkimage"), each for
// its own delay, on a control timer; "autoplay" (on by default) starts it
// when the control is set up. A still picture simply shows.
#pragma once

#include <vector>

#include "platform/dui/control_ui.h"

namespace Gdiplus {
class Image;
}

namespace DuiLib {

class CGifAnimUI : public CControlUI {
 public:
  ~CGifAnimUI() override;
  const wchar_t* GetClass() const override { return L"GifAnimUI"; }
  void* GetInterface(const wchar_t* name) override;
  void SetBkImage(const wchar_t* description);
  void PlayGif();
  void PauseGif();
  // Stops and goes back to the first frame.
  void StopGif();
  bool IsPlaying() const { return m_bPlaying; }
  UINT GetFrameCount() const { return m_frameCount; }
  UINT GetCurrentFrame() const { return m_frame; }
  void SetAttribute(const wchar_t* name, const wchar_t* value) override;
  void DoInit() override;
  void DoEvent(TEventUI& event) override;
  void PaintBkImage(HDC hDC) override;

 private:
  bool LoadFrames();
  UINT DelayOf(UINT frame) const;
  void ScheduleNext();

  Gdiplus::Image* m_image = nullptr;
  std::vector<UINT> m_delaysMs;
  UINT m_frameCount = 0;
  UINT m_frame = 0;
  bool m_bPlaying = false;
  bool m_bAutoPlay = true;
};

}  // namespace DuiLib
