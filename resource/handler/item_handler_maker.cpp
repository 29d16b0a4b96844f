#include "resource/handler/item_handler_maker.h"

#include <array>
#include <string_view>

#include "resource/card/record_only_handler.h"
#include "resource/kinds/cloud_course_page_handlers.h"
#include "resource/kinds/cloud_cr_handler.h"
#include "resource/kinds/cloud_photo_handler.h"
#include "resource/kinds/cloud_ppt_background_handler.h"
#include "resource/kinds/cloud_question_handler.h"
#include "resource/kinds/cloud_video_handler.h"

namespace {

struct SMade {
  const wchar_t* className;
  IItemHandler* (*make)();
};

template <typename Handler>
IItemHandler* Make() {
  return new Handler();
}

constexpr std::array<SMade, 12> kMade{{
    {L"CCloudPhotoHandler", &Make<CCloudPhotoHandler>},
    {L"CCloudThumbnailHandler", &Make<CCloudThumbnailHandler>},
    {L"CCloudVideoHandler", &Make<CCloudVideoHandler>},
    {L"CCloudFlashHandler", &Make<CCloudFlashHandler>},
    {L"CCloudPPTBackgroundHandler", &Make<CCloudPPTBackgroundHandler>},
    {L"CCloudCourseHandler", &Make<CCloudCourseHandler>},
    {L"CCloudCourseSubHandler", &Make<CCloudCourseSubHandler>},
    {L"CCloudCourseThumbnailHandler", &Make<CCloudCourseThumbnailHandler>},
    {L"CCloudVRThumbnailHandler", &Make<CCloudVRThumbnailHandler>},
    {L"CCloudCRHandler", &Make<CCloudCRHandler>},
    {L"CCloudQuestionHandler", &Make<CCloudQuestionHandler>},
    {L"CCloudInteractQuestionHandler", &Make<CCloudInteractQuestionHandler>},
}};

}  // namespace

IItemHandler* CItemHandlerMaker::CreateHandler(const wchar_t* className) {
  if (className == nullptr || *className == L'\0') return nullptr;
  for (const SMade& made : kMade) {
    if (std::wstring_view(made.className) == className) return made.make();
  }
  return CRecordOnlyHandlerFactory().CreateHandler(className);
}
