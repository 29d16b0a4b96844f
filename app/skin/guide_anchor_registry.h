// Anchors for the novice guides' bubbles where the target is no control of
// the toolkit: one per caption button of the frame, under the button's
// command id, and one per window a guide step points at, under the step's
// anchor id. The frame fires an anchor's size event when it laid the button
// out or moved, and a synthetic click when the button's command ran; guide
// steps listen to both. The registry owns its anchors; it is made on first
// use and kept until exit. UI thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/skin/control_adpter_ui.h"

class CDUIButton;

class CGuideAnchorRegistry {
 public:
  static CGuideAnchorRegistry* GetInstance();

  // An anchor already under the id is replaced but kept: a step may still listen to it.
  void CreateAnchor(int id, const CDUIButton* button);
  // Under the decimal value of the id text (0 when it is no number).
  CControlAdpterUI* CreateWindowAnchor(HWND window, const std::wstring& idText);
  void RemoveAnchor(int id);
  CControlAdpterUI* FindAnchor(int id) const;
  CControlAdpterUI* FindAnchor(const std::wstring& idText) const;
  void ClickAnchor(int id);
  void FireAnchorEvent(int id);
  // In ascending id order.
  void FireAllAnchorEvents();

 private:
  CControlAdpterUI* Store(int id, std::unique_ptr<CControlAdpterUI> anchor);

  std::map<int, std::unique_ptr<CControlAdpterUI>> m_anchors;
  std::vector<std::unique_ptr<CControlAdpterUI>> m_replaced;
};
