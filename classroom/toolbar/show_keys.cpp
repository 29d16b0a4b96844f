#include "classroom/toolbar/show_keys.h"

#include <algorithm>
#include <iterator>

#include "classroom/toolbar/pager_spotlight_joins.h"
#include "platform/win/virtual_keys.h"

namespace {

enum class EShowKeyAction { kPreviousStep, kNextStep, kFirstSlide, kLastSlide };

struct SShowKey {
  WPARAM key;
  EShowKeyAction action;
};

constexpr SShowKey kShowKeys[] = {
    {VK_LEFT, EShowKeyAction::kPreviousStep},  {VK_UP, EShowKeyAction::kPreviousStep},
    {VK_PRIOR, EShowKeyAction::kPreviousStep}, {VK_RIGHT, EShowKeyAction::kNextStep},
    {VK_DOWN, EShowKeyAction::kNextStep},      {VK_SPACE, EShowKeyAction::kNextStep},
    {VK_NEXT, EShowKeyAction::kNextStep},      {VK_HOME, EShowKeyAction::kFirstSlide},
    {VK_END, EShowKeyAction::kLastSlide},
};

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
    case EShowKeyAction::kFirstSlide:
      return pager_spotlight_joins::PagerFirstSlide();
    case EShowKeyAction::kLastSlide:
      return pager_spotlight_joins::PagerLastSlide();
  }
  return false;
}
