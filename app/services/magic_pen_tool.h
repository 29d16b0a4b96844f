// The magic pen as the slide-show tool bar and the phone commands reach it:
// show it, close it, take a phone's selection step (op 0 begins, 1 moves, any
// other ends; points in pixels of the show's monitor), and the states the
// tool bar reads and writes around them. UI thread only.
//
// The classroom tools install the magic pen at start-up; until then the
// default shows nothing.
#pragma once

#include "app/services/service_slot.h"
#include "platform/win/win_types.h"

// Who drives the magic pen: a phone, a mouse drag, or nobody.
enum EMagicPenControl : int {
  kMagicPenByPhone = 0,
  kMagicPenByMouse = 1,
  kMagicPenIdle = 2,
};

class IMagicPenTool {
 public:
  virtual ~IMagicPenTool() = default;
  virtual void ShowMagicPen() = 0;
  virtual void CloseMagicPen() = 0;
  virtual void HandlePhoneOp(int op, int x, int y) = 0;
  // From showing to closing.
  virtual bool IsOpen() = 0;
  // The backdrop behind the zoom view, null when none shows.
  virtual HWND BackdropWindow() = 0;
  // The selection window, null before the first show.
  virtual HWND SelectionWindow() = 0;
  virtual int ControlState() = 0;
  virtual void SetControlState(int state) = 0;
};

namespace magic_pen_tool {

struct SNone : IMagicPenTool {
  void ShowMagicPen() override {}
  void CloseMagicPen() override {}
  void HandlePhoneOp(int, int, int) override {}
  bool IsOpen() override { return false; }
  HWND BackdropWindow() override { return nullptr; }
  HWND SelectionWindow() override { return nullptr; }
  int ControlState() override { return kMagicPenIdle; }
  void SetControlState(int) override {}
};

}  // namespace magic_pen_tool

using MagicPenToolSlot = TServiceSlot<IMagicPenTool, magic_pen_tool::SNone>;
