// The classroom tool windows a phone steers during a slide show, as the tool
// handlers see them: the show's tool bar (which takes the tool commands as
// posted messages, byte streams included, and owns what it is posted), the
// drawing panel, blackboard, pen view and capture pen it may show, the
// spotlight, the program's own laser window, and the image-control manager
// with its floating picture dialogs.
//
// The windows live on the UI thread. The handlers run on the processing
// thread, so they only post to the tool bar, ask the shown states, and hand
// every call on the spotlight, the laser window and the picture dialogs to
// the UI thread's queue (core/thread), never calling them themselves. The
// defaults answer as if no tool existed; the classroom installs the real ones
// and tests install doubles.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/win/win_types.h"
#include "remote/processor/phone_neighbours.h"

struct SPhonePicture;

class IPhoneToolWindows {
 public:
  virtual ~IPhoneToolWindows() = default;
  // The show's tool bar; null when it does not exist.
  virtual HWND ToolBar() { return nullptr; }
  virtual bool IsExternPanelShown() { return false; }
  virtual bool IsBlackBoardShown() { return false; }
  virtual bool IsPenViewShown() { return false; }
  // Shown, or its window still exists.
  virtual bool IsCapturePenOpen() { return false; }
  virtual int CapturePenMode() { return 0; }

  // UI thread only, from here on.
  virtual void MarkSpotlightChangedByPhone(bool /*changed*/) {}
  virtual void ShowSpotlight(bool /*show*/) {}
  // 0 circle, 1 rectangle.
  virtual void ToggleShape(int /*shape*/) {}
  virtual bool IsSpotlightCircle() { return true; }
  virtual void SetCircleRadius(int /*radius*/) {}
  virtual void SetRectSize(int /*halfWidth*/, int /*halfHeight*/) {}
  virtual POINT LightCentre() { return {}; }
  virtual void MoveLight(int /*dx*/, int /*dy*/) {}
  virtual void ToggleLight(bool /*on*/) {}
  // Centres the laser window on a screen point.
  virtual void MoveLaserTo(int /*x*/, int /*y*/) {}
  virtual void HideLaser() {}
};

// The manager of the floating picture dialogs, and the insertion of pictures
// into a slide of the presentation outside a show.
class IPhoneImageControl {
 public:
  virtual ~IPhoneImageControl() = default;
  // UI thread only: the dialogs and their manager's state.
  virtual void OpenImage(const std::wstring& /*path*/, float /*left*/, float /*top*/, float /*width*/,
                         float /*height*/) {}
  virtual void CloseAll() {}
  virtual void SetMode(int /*socket*/) {}
  virtual void SetParentWindow(HWND /*parent*/) {}
  virtual void SetBatchOpen(bool /*open*/) {}

  // Any thread: the phone-change flag and the posted image commands.
  virtual void SetPhoneChange(bool /*changed*/) {}
  virtual void PostImageCommand(int /*command*/, const std::wstring& /*id*/, const std::vector<float>& /*values*/) {}
  virtual void PostBrushCommand(int /*command*/, const std::wstring& /*id*/, const std::vector<float>& /*points*/) {}
  virtual void PostBrushMode(const std::wstring& /*id*/, const std::vector<uint8_t>& /*data*/) {}
  // Through the presentation controller's worker.
  virtual void InsertPictures(const std::vector<SPhonePicture>& pictures, int slide);
};

using PhoneToolWindows = TPhoneNeighbour<IPhoneToolWindows>;
using PhoneImageControl = TPhoneNeighbour<IPhoneImageControl>;

// Runs `call` on the UI thread's queue.
void RunOnUiThread(std::function<void()> call);
