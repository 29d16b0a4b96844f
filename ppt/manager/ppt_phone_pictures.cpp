// Pictures the phone remote sends land on one slide per batch, placed at the
// fractions of the slide the phone gives, and each is recorded for undoing.
#include <string>

#include "core/log/log.h"
#include "platform/pptcom/com_error.h"
#include "ppt/controller/slide_action_store.h"
#include "ppt/manager/ppt_controller_manager.h"

namespace {

constexpr int kPhoneCommandSize = 256;
constexpr int kPhonePicturesCode = 47;

std::wstring PictureKey(const std::wstring& path) {
  const size_t slash = path.rfind(L'\\');
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

bool HasMore(const CByteStream& command) { return command.position < command.size; }

}  // namespace

int CPPTControllerManager::InsertPicturesFromMobileByThread(const std::vector<SPhonePicture>& pictures,
                                                            int slideIndex) {
  auto* command = new CByteStream(kPhoneCommandSize);
  command->WriteInt(kPhonePicturesCode);
  command->WriteInt(slideIndex);
  command->WriteInt(static_cast<int>(pictures.size()));
  for (const SPhonePicture& picture : pictures) {
    command->WriteWString(picture.path);
    for (float value : {picture.x, picture.y, picture.width, picture.aspect}) command->WriteFloat(value);
  }
  return PostControlCommand(command, false);
}

void CPPTControllerManager::InsertPicturesFromMobile(CPPTController& controller, CByteStream& command) {
  try {
    const int slideIndex = command.ReadInt();
    const int count = command.ReadInt();
    CSlideActionStore* store = GetSlideActionStore();
    if (store->PhoneSlideId() == -1) {
      PowerPoint::_Slide slide = controller.GetSlide(slideIndex);
      if (!slide) {
        WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CPPTControllerManager::InsertPictureFromMobile, SlideIndex:%d",
                 slideIndex);
        return;
      }
      store->SetPhoneSlideId(slide.GetSlideID());
    }
    const int slideId = store->PhoneSlideId();
    int slideWidth = 0, slideHeight = 0;
    controller.GetSlideSize(slideWidth, slideHeight);
    const float width = static_cast<float>(slideWidth), height = static_cast<float>(slideHeight);
    // The count comes from the phone: the entries the stream holds bound it.
    for (int i = 0; i < count && HasMore(command); ++i) {
      const std::wstring path = command.ReadWString();
      const float x = command.ReadFloat(), y = command.ReadFloat();
      const float fraction = command.ReadFloat(), aspect = command.ReadFloat();
      const float left = width * x, top = height * y, w = width * fraction, h = aspect * w;
      int shapeId = -1;
      controller.InsertPictureAt(path.c_str(), &shapeId, left, top, w, h, slideId);
      store->AddPictureRect(shapeId, PictureKey(path), left, top, w, h);
    }
  } catch (const _com_error&) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CPPTControllerManager::InsertPicturesFromMobile catch exception");
  }
}
