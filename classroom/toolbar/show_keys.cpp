#include "classroom/toolbar/show_keys.h"

#include <algorithm>
#include <iterator>

#include "classroom/toolbar/pager_spotlight_joins.h"
#include "platform/win/message_queue.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "ppt/controller/ppt_shared_state.h"

namespace {

enum class EShowKeyAction { kPreviousStep, kNextStep, kShowsOwn };

struct SShowKey {
  WPARAM key;
  EShowKeyAction action;
};

constexpr SShowKey kShowKeys[] = {
    {VK_LEFT, EShowKeyAction::kPreviousStep},  {VK_UP, EShowKeyAction::kPreviousStep},
    {VK_PRIOR, EShowKeyAction::kPreviousStep}, {VK_RIGHT, EShowKeyAction::kNextStep},
    {VK_DOWN, EShowKeyAction::kNextStep},      {VK_SPACE, EShowKeyAction::kNextStep},
    {VK_NEXT, EShowKeyAction::kNextStep},      {VK_HOME, EShowKeyAction::kShowsOwn},
    {VK_END, EShowKeyAction::kShowsOwn},
};

// The office's show hears a key only as a key pressed in it, which is what posting one to its window does.
bool HandToTheShow(WPARAM key) {
  const HWND show = g_hSlideShowWnd.load();
  if (show == nullptr || !IsWindow(show)) return false;
  return PostMessage(show, WM_KEYDOWN, key, 0) && PostMessage(show, WM_KEYUP, key, 0);
}

}  // namespace

bool PassShowKey(WPARAM key) {
  const SShowKey* found = std::ranges::find(kShowKeys, key, &SShowKey::key);
  if (found == std::end(kShowKeys)) return false;
  switch (found->action) {
    case EShowKeyAction::kPreviousStep:
      pager_spotlight_joins::PagerPreviousSlide();
      return true;
    case EShowKeyAction::kNextStep:
      pager_spotlight_joins::PagerNextSlide();
      return true;
    case EShowKeyAction::kShowsOwn:
      return HandToTheShow(key);
  }
  return false;
}
