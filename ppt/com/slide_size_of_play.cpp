#include "ppt/com/slide_size_of_play.h"

#include "core/log/log.h"
#include "platform/pptcom/com_error.h"
#include "ppt/controller/controller_base_services.h"

int UpdateSlideSizeOfPlay(PowerPoint::_Presentation presentation) {
  try {
    PowerPoint::PageSetup page = presentation.GetPageSetup();
    const int width = static_cast<int>(page.GetSlideWidth());
    const int height = static_cast<int>(page.GetSlideHeight());
    g_nPlaySlideWidth = width;
    g_nPlaySlideHeight = height;
    return 1;
  } catch (const _com_error&) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CPPTController::UpdateSlideSizeOfPlay catch exception");
    return 0;
  }
}
