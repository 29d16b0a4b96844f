// What the dock pane asks of each of its inner dialogs: its place (0 at the
// pane's right edge, larger further left), its width, and the DuiLib window
// it hosts. The operations keep this order.
#pragma once

namespace DuiLib {
class CWindowWnd;
}

class IInnerable {
 public:
  virtual ~IInnerable() = default;
  virtual int GetOrder() = 0;
  virtual int GetWidth() = 0;
  virtual void SetWidth(int width) = 0;
  virtual DuiLib::CWindowWnd* GetInnerWindow() = 0;
};
