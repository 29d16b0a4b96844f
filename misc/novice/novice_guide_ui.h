// The novice guide's bubble: a small skinned pop-up with a step's tip beside
// the step's anchor, kept placed against the anchor and its owner window; its
// close button finishes the step, its "do not show again" ends the whole guide
// for good. The skin is the step's "guide_style" under Skins and must hold
// "lb_tip"; "btn_close", "btn_never_again", "arrow_left_padding" and
// "arrow_right_padding" are used when present. A bubble shows only while its
// owner window does: one made for a window not shown yet waits for it. The
// bubble deletes itself once its window is gone. UI thread only.
#pragma once

#include "misc/novice/novice_guide.h"
#include "platform/dui/window_impl_base.h"

// Where the bubble's top-left corner goes for a bubble of `bubble` size. For a
// window anchor the anchor is in screen coordinates, else relative to the owner.
POINT PositionGuideBubble(EGuideDirection direction, bool windowAnchor, const SGuideEdges& padding, const RECT& owner,
                          const RECT& anchor, SIZE bubble);

class CNoviceGuideUI : public DuiLib::WindowImplBase, public INoviceGuideBubble {
 public:
  // Makes the bubble's window over the step's owner and lays it out; nullptr
  // (nothing left behind) when the window or its skin cannot be made.
  static CNoviceGuideUI* Make(CGuideStep& step, DuiLib::CControlUI* anchor);

  void UpdatePosition(const RECT& anchor) override;
  void Show(bool show) override;
  void Close() override;

 protected:
  const wchar_t* GetWindowClassName() const override { return L"CNoviceGuideUI"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override;
  void InitWindow() override;
  void Notify(DuiLib::TNotifyUI& msg) override;
  LRESULT HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;
  void OnFinalMessage(HWND window) override;

 private:
  explicit CNoviceGuideUI(CGuideStep& step) : m_step(&step) {}
  bool AttachStep(DuiLib::CControlUI* anchor);
  void Place(const RECT& anchor);
  void ApplyArrowPadding();
  bool OwnerIsShown() const;

  CGuideStep* m_step;  // none once the step let go
  HWND m_owner = nullptr;
  DuiLib::CControlUI* m_layout = nullptr;
  DuiLib::CControlUI* m_tip = nullptr;
  DuiLib::CControlUI* m_close = nullptr;
};
