// The loading layer an old-family card lays over its picture while the
// picture is fetched: the root of "RightBar\Item\ResourceMaskStyle.xml", with
// its "loading" animation. The markup is parsed once for every card.
#pragma once

#include "platform/dui/container_ui.h"

class CGifAnimUI;

class CCardMask {
 public:
  // Builds the layer into the card's content area; a missing skin leaves no layer.
  void Build(DuiLib::CControlUI& card, DuiLib::CContainerUI* content);
  void Show();
  // Hides the layer and stops the animation when it plays.
  void Stop();
  bool IsShown() const;

 private:
  DuiLib::CControlUI* m_layer = nullptr;
  CGifAnimUI* m_loading = nullptr;
};
