#include "resource/explorer/tab_page_callback.h"

#include <algorithm>
#include <cwchar>
#include <iterator>

#include "app/controls/gif_anim_ui.h"
#include "resource/card/skin/course_item_ui.h"
#include "resource/card/skin/local_course_item_ui.h"
#include "resource/card/skin/local_item_ui.h"
#include "resource/card/skin/local_media_items.h"
#include "resource/card/skin/local_question_item_ui.h"
#include "resource/card/skin/media_item_ui.h"
#include "resource/card/skin/zvp_course_item_ui.h"

namespace {

template <typename T>
DuiLib::CControlUI* Make() {
  return new T;
}

struct SCardOfKind {
  const wchar_t* element;
  int32_t kinds[2];
  DuiLib::CControlUI* (*make)();
};

const SCardOfKind kCards[] = {
    {L"ResourceItem", {1, 1}, Make<CCourseItemUI>},       {L"ResourceItem", {2, 2}, Make<CVideoItemUI>},
    {L"ResourceItem", {3, 3}, Make<CPhotoItemUI>},        {L"ResourceItem", {4, 4}, Make<CFlashItemUI>},
    {L"ResourceItem", {5, 5}, Make<CMusicItemUI>},        {L"ResourceItem", {9, 9}, Make<CZvpCourseItemUI>},
    {L"ResourceItem", {50, 51}, Make<CLocalItemUI>},      {L"LocalItem", {0, 0}, Make<CLocalCourseItemUI>},
    {L"LocalItem", {1, 1}, Make<CLocalVideoItemUI>},      {L"LocalItem", {2, 2}, Make<CLocalPhotoItemUI>},
    {L"LocalItem", {3, 3}, Make<CLocalFlashItemUI>},      {L"LocalItem", {4, 4}, Make<CLocalMusicItemUI>},
    {L"LocalItem", {5, 5}, Make<CLocalQuestionItemUI>},
};

}  // namespace

DuiLib::CControlUI* CTabPageCallback::CreateControl(const wchar_t* className) {
  if (std::wcscmp(className, L"GifAnim") == 0) return new CGifAnimUI;
  const int32_t kind = m_kind;
  const auto* found = std::find_if(std::begin(kCards), std::end(kCards), [&](const SCardOfKind& card) {
    return std::wcscmp(card.element, className) == 0 && (card.kinds[0] == kind || card.kinds[1] == kind);
  });
  return found == std::end(kCards) ? nullptr : found->make();
}
