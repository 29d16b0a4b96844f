#include "resource/handler/item_handler_maker.h"

#include <string_view>

#include "resource/card/record_only_handler.h"
#include "resource/kinds/cloud_3d_resource_handler.h"
#include "resource/kinds/cloud_course_page_handlers.h"
#include "resource/kinds/cloud_cr_handler.h"
#include "resource/kinds/cloud_ebook_handlers.h"
#include "resource/kinds/cloud_new_word_handler.h"
#include "resource/kinds/cloud_photo_handler.h"
#include "resource/kinds/cloud_ppt_background_handler.h"
#include "resource/kinds/cloud_question_handler.h"
#include "resource/kinds/cloud_subject_tool_handlers.h"
#include "resource/kinds/cloud_vexa_vr_handler.h"
#include "resource/kinds/cloud_vr_handlers.h"
#include "resource/kinds/cloud_video_handler.h"
#include "resource/kinds/cloud_web_tool_handler.h"
#include "resource/kinds/cloud_zvp_handlers.h"

namespace {

struct SMade {
  const wchar_t* className;
  IItemHandler* (*make)();
};

template <typename Handler>
IItemHandler* Make() {
  return new Handler();
}

constexpr SMade kMade[] = {
    {L"CCloudPhotoHandler", &Make<CCloudPhotoHandler>},
    {L"CCloudThumbnailHandler", &Make<CCloudThumbnailHandler>},
    {L"CCloudVideoHandler", &Make<CCloudVideoHandler>},
    {L"CCloudFlashHandler", &Make<CCloudFlashHandler>},
    {L"CCloudPPTBackgroundHandler", &Make<CCloudPPTBackgroundHandler>},
    {L"CCloudVexaVRHandler", &Make<CCloudVexaVRHandler>},
    {L"CCloud3DResourceHandler", &Make<CCloud3DResourceHandler>},
    {L"CCloudVRCourseHandler", &Make<CCloudVRCourseHandler>},
    {L"CCloudVRPanoramaImageHandler", &Make<CCloudVRPanoramaImageHandler>},
    {L"CCloudVRPanoramaVideoHandler", &Make<CCloudVRPanoramaVideoHandler>},
    {L"CCloudVRResourceHandler", &Make<CCloudVRResourceHandler>},
    {L"CCloudSubjectToolHandler", &Make<CCloudSubjectToolHandler>},
    {L"CCloudExperimentObjectEntryHandler", &Make<CCloudExperimentObjectEntryHandler>},
    {L"CCloudNewWordEntryHandler", &Make<CCloudNewWordEntryHandler>},
    {L"CCloudNewWordHandler", &Make<CCloudNewWordHandler>},
    {L"CCloudExperimentObjectHandler", &Make<CCloudExperimentObjectHandler>},
    {L"CCloudCustomWebToolHandler", &Make<CCloudCustomWebToolHandler>},
    {L"CCloudCourseHandler", &Make<CCloudCourseHandler>},
    {L"CCloudCourseSubHandler", &Make<CCloudCourseSubHandler>},
    {L"CCloudCourseThumbnailHandler", &Make<CCloudCourseThumbnailHandler>},
    {L"CCloudVRThumbnailHandler", &Make<CCloudVRThumbnailHandler>},
    {L"CCloudCRHandler", &Make<CCloudCRHandler>},
    {L"CCloudQuestionHandler", &Make<CCloudQuestionHandler>},
    {L"CCloudInteractQuestionHandler", &Make<CCloudInteractQuestionHandler>},
    {L"CCloudZvpHandler", &Make<CCloudZvpHandler>},
    {L"CCloudZvpXHandler", &Make<CCloudZvpXHandler>},
    {L"CCloudEBookHandler", &Make<CCloudEBookHandler>},
    {L"CCloudEBookSubHandler", &Make<CCloudEBookSubHandler>},
};

}  // namespace

IItemHandler* CItemHandlerMaker::CreateHandler(const wchar_t* className) {
  if (className == nullptr || *className == L'\0') return nullptr;
  for (const SMade& made : kMade) {
    if (std::wstring_view(made.className) == className) return made.make();
  }
  return CRecordOnlyHandlerFactory().CreateHandler(className);
}
