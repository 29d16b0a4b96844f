#include "remote/processor/tools/tool_posts.h"

#include <cmath>

#include "core/text/string_convert.h"
#include "platform/dui/language.h"
#include "platform/win/message_queue.h"
#include "platform/win/version_info.h"
#include "ppt/controller/controller_base_services.h"
#include "ppt/controller/ppt_controller.h"
#include "remote/packet/packet_reader.h"
#include "remote/packet/phone_packet.h"
#include "remote/processor/phone_answers.h"
#include "remote/processor/tools/phone_tool_windows.h"

bool PostToToolBar(UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND bar = PhoneToolWindows::Get()->ToolBar();
  return bar != nullptr && PostMessage(bar, message, wParam, lParam);
}

bool PostStreamToToolBar(UINT message, std::unique_ptr<CByteStream> stream) {
  if (!PostToToolBar(message, reinterpret_cast<WPARAM>(stream.get()), 0)) return false;
  stream.release();
  return true;
}

bool PostPointToToolBar(UINT message, WPARAM wParam, POINT point) {
  auto copy = std::make_unique<POINT>(point);
  if (!PostToToolBar(message, wParam, reinterpret_cast<LPARAM>(copy.get()))) return false;
  copy.release();
  return true;
}

std::unique_ptr<CByteStream> CountedStream(CPacketReader& reader, int count, size_t bytes) {
  auto stream = std::make_unique<CByteStream>(kToolStreamBytes);
  stream->WriteInt(count);
  stream->WriteBytes(int(bytes), reader.Current());
  reader.Skip(bytes);
  return stream;
}

void AnswerRefusal(uint32_t uid, int command, int textId) {
  if (uid == 0) return;  // uid 0 would address every phone
  const std::wstring text = DuiLib::CLanguage::GetText(textId).GetData();
  SendPacketToPhone(uid, BuildPhonePacket(2, 8, kNoSubType, {int32_t(command), int32_t(0), WideToUtf8(text)}));
}

std::optional<POINT> SlideFractionToMonitor(float x, float y) {
  CPPTController* controller = PhonePresentationHost::Get()->Controller();
  int width = 0;
  int height = 0;
  if (controller == nullptr || !controller->GetSlideSize(width, height) ||
      !TransPercentToPoint(&x, &y, width, height)) {
    return std::nullopt;
  }
  return POINT{LONG(x), LONG(y)};
}

bool IsWindowsXP() {
  OSVERSIONINFOW version;
  return GetVersionEx(&version) && version.dwMajorVersion == 5 && version.dwMinorVersion >= 1;
}
