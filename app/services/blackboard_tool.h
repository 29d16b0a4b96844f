// The blackboard as the slide-show tool bar, its tool items and the phone
// commands reach it: open and close it, step through and change its pages,
// set its pen, and run a phone's command so that its pushes skip that phone.
// Pen colours are the tools' (GDI order, "0xRRGGBB"). UI thread only.
//
// The classroom tools install the blackboard at start-up; until then the
// default opens nothing.
#pragma once

#include <cstdint>

#include "app/services/service_slot.h"
#include "platform/win/win_types.h"

class IBlackBoardTool {
 public:
  virtual ~IBlackBoardTool() = default;
  virtual void OpenBlackBoard() = 0;
  // Saves the pages; the tool bar hears of it (event 1033 with 1).
  virtual void CloseBlackBoard() = 0;
  // Saves the pages and takes the window down without telling anyone.
  virtual void DestroyBlackBoard() = 0;
  virtual bool IsOpened() = 0;
  // Null while no board window exists.
  virtual HWND BoardWindow() = 0;
  // Between these the board runs a phone's command: nothing is pushed back to that phone.
  virtual void BeginPhoneCommand(uint32_t uid) = 0;
  virtual void EndPhoneCommand() = 0;
  virtual void AppendPage() = 0;
  virtual void RemovePage() = 0;
  virtual void NextPage() = 0;
  virtual void PreviousPage() = 0;
  virtual void ClearPanel() = 0;
  virtual void SetPenColor(uint32_t toolColor) = 0;
  virtual void SetPenWidth(int width) = 0;
  // 1 pointer, 2 pen, 3 eraser, on every page.
  virtual void SetDrawMode(int mode) = 0;
  virtual void SelectTemplateByNetId(int netId) = 0;
  // The page state and the current page's strokes, to the phones.
  virtual void PushPageState() = 0;
};

namespace blackboard_tool {

struct SNone : IBlackBoardTool {
  void OpenBlackBoard() override {}
  void CloseBlackBoard() override {}
  void DestroyBlackBoard() override {}
  bool IsOpened() override { return false; }
  HWND BoardWindow() override { return nullptr; }
  void BeginPhoneCommand(uint32_t) override {}
  void EndPhoneCommand() override {}
  void AppendPage() override {}
  void RemovePage() override {}
  void NextPage() override {}
  void PreviousPage() override {}
  void ClearPanel() override {}
  void SetPenColor(uint32_t) override {}
  void SetPenWidth(int) override {}
  void SetDrawMode(int) override {}
  void SelectTemplateByNetId(int) override {}
  void PushPageState() override {}
};

}  // namespace blackboard_tool

using BlackBoardToolSlot = TServiceSlot<IBlackBoardTool, blackboard_tool::SNone>;
