/*
 * Drives a row's loading animation and count label through free functions that keep no state of
 * their own. The animation is made once and hidden; starting it hides the label, and stopping it
 * does not bring the label back, which only showing a count does.
 */
#include "resource/listbar/count_badge.h"

#include <algorithm>
#include <string>

#include "app/controls/gif_anim_ui.h"
#include "platform/dui/paint_manager_ui.h"
#include "resource/listbar/measure_text.h"

namespace {

constexpr int kMeasureBoxWidth = 50;

}  // namespace

CGifAnimUI* AddLoadingAnimation(DuiLib::CContainerUI* counts, int position) {
  if (counts == nullptr) return nullptr;
  auto* animation = new CGifAnimUI;
  animation->SetBkImage(L"RightBar\\loading.gif");
  animation->SetFixedWidth(12);
  animation->SetFixedHeight(12);
  animation->SetPadding(RECT{0, 6, 0, 0});
  animation->SetVisible(false);
  // The position is clamped to the child count, so position 3 among two children appends at 2.
  // When AddAt refuses, the container has not taken the animation over, so it is deleted here.
  if (!counts->AddAt(animation, std::min(position, counts->GetCount()))) {
    delete animation;
    return nullptr;
  }
  return animation;
}

void StartLoadingBadge(CGifAnimUI* animation, DuiLib::CControlUI* label) {
  // The label is hidden even when there is no animation to take its place.
  if (label != nullptr) label->SetVisible(false);
  if (animation == nullptr) return;
  animation->SetVisible(true);
  animation->PlayGif();
}

void StopLoadingBadge(CGifAnimUI* animation) {
  if (animation == nullptr) return;
  animation->StopGif();
  animation->SetVisible(false);
}

void ShowCountText(DuiLib::CLabelUI* label, int count) {
  if (label == nullptr) return;
  const std::wstring text = std::to_wstring(count);
  // Without a manager there is no paint DC to measure with; the label then keeps its former width
  // but still gets the text.
  if (DuiLib::CPaintManagerUI* manager = label->GetManager()) {
    RECT box{0, 0, kMeasureBoxWidth, 0};
    MeasureText(label, manager->GetPaintDC(), label->GetFont(), box, text.c_str());
    label->SetFixedWidth(box.right - box.left);
  }
  label->SetVisible(true);
  label->SetText(text.c_str());
}
