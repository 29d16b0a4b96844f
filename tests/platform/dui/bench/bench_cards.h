// The resource card the list benchmarks lay out and paint: a picture box, a
// title, a line of detail and a button, 72 pixels high.
#pragma once

#include <string>

#include "platform/dui/button_ui.h"
#include "platform/dui/horizontal_layout_ui.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/vertical_layout_ui.h"

namespace orva::bench {

inline DuiLib::CControlUI* MakeCard(int index) {
  auto* card = new DuiLib::CHorizontalLayoutUI;
  card->SetFixedHeight(72);
  card->SetBkColor(0xFFFFFFFF);
  card->SetChildPadding(8);
  card->SetInset({8, 8, 8, 8});
  auto* picture = new DuiLib::CControlUI;
  picture->SetFixedWidth(56);
  picture->SetBkColor(0xFF4080C0);
  card->Add(picture);
  auto* text = new DuiLib::CVerticalLayoutUI;
  auto* title = new DuiLib::CLabelUI;
  title->SetText((L"Resource " + std::to_wstring(index)).c_str());
  auto* detail = new DuiLib::CLabelUI;
  detail->SetText(L"Courseware · 12 pages");
  text->Add(title);
  text->Add(detail);
  card->Add(text);
  auto* open = new DuiLib::CButtonUI;
  open->SetFixedWidth(64);
  open->SetText(L"Open");
  open->SetBkColor(0xFF3070C0);
  card->Add(open);
  return card;
}

}  // namespace orva::bench
