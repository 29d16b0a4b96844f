// The packets CPPTInfoSender sends about the presentation and the show.
#include <cstring>

#include "core/text/string_convert.h"
#include "platform/win/window.h"
#include "ppt/controller/controller_base_services.h"
#include "ppt/controller/host_windows.h"
#include "ppt/controller/ppt_controller.h"
#include "ppt/controller/ppt_shared_state.h"
#include "remote/processor/phone_log.h"
#include "remote/info/ppt_info_sender.h"
#include "remote/packet/phone_packet.h"
#include "remote/packet/remote_packet.h"
#include "remote/packet/split_packet.h"
#include "remote/processor/phone_answers.h"
#include "remote/processor/phone_neighbours.h"
#include "remote/users/mobile_user_registry.h"

namespace {

constexpr size_t kNotesPacketLimit = 8192;
constexpr size_t kNotesTextLimit = 8173;
constexpr size_t kNotesOverhead = 17;

std::vector<uint8_t> WithFloats(uint32_t minor, int value, const std::vector<float>& floats) {
  std::vector<uint8_t> packet = BuildPhonePacket(3, minor, kNoSubType, {int32_t(value)});
  for (float number : floats) {
    uint32_t bits = 0;
    std::memcpy(&bits, &number, sizeof bits);
    for (int i = 0; i < 4; ++i) packet.push_back(uint8_t(bits >> (8 * i)));
  }
  const uint32_t size = uint32_t(packet.size());
  for (int i = 0; i < 4; ++i) packet[size_t(i)] = uint8_t(size >> (8 * i));
  return packet;
}

}  // namespace

std::string TrimIncompleteUtf8Tail(std::string text) {
  const size_t size = text.size();
  for (size_t back = 1; back <= 4 && back <= size; ++back) {
    const auto byte = static_cast<unsigned char>(text[size - back]);
    size_t needed = 0;
    if ((byte & 0xF8) == 0xF0) needed = 4;
    else if ((byte & 0xF0) == 0xE0) needed = 3;
    else if ((byte & 0xE0) == 0xC0) needed = 2;
    else if ((byte & 0xC0) == 0x80) continue;
    if (needed > back) text.resize(size - back);
    break;
  }
  return text;
}

bool CPPTInfoSender::HasConnectedPhone() {
  CMobileUserRegistry* registry = CMobileUserRegistry::GetInstance();
  for (const auto& [uid, user] : registry->TakeSnapshot()) {
    if (registry->IsConnected(uid)) return true;
  }
  return false;
}

void CPPTInfoSender::SendToAllUsers(const std::vector<uint8_t>& packet) {
  CMobileUserRegistry* registry = CMobileUserRegistry::GetInstance();
  for (const auto& [uid, user] : registry->TakeSnapshot()) {
    if (registry->IsConnected(uid)) SendPacketToPhone(uid, packet);
  }
}

bool CPPTInfoSender::SendBasicInfo(uint32_t uid) {
  CPPTController* controller = PhonePresentationHost::Get()->Controller();
  const std::wstring name = CurrentName(controller);
  if (name.empty()) return false;
  const int pages = controller->GetSlideCount();
  PhoneLog(L"SendBasicInfo, uid:%u, pptfile:%s, pages:%d", uid, name.c_str(), pages);
  return SendPacketToPhone(uid, BuildPhonePacket(3, 1, kNoSubType, {int32_t(pages), WideToUtf8(name)}));
}

bool CPPTInfoSender::SendBasicInfoToAllUsers() {
  CPPTController* controller = PhonePresentationHost::Get()->Controller();
  const std::wstring name = CurrentName(controller);
  if (name.empty()) return false;
  const int pages = controller->GetSlideCount();
  PhoneLog(L"SendBasicInfoToAllUsers, pptfile:%s, pages:%d", name.c_str(), pages);
  return SendPacketToAll(BuildPhonePacket(3, 1, kNoSubType, {int32_t(pages), WideToUtf8(name)}));
}

bool CPPTInfoSender::SendPlayBegin(uint32_t uid) {
  if (inShow) {
    PhoneLog(L"----SendPlayBegin to uid:%d", int(uid));
    return SendPacketToPhone(uid, BuildPhonePacket(3, 4, kNoSubType));
  }
  PhoneLog(L"----SendPlayState-0 to uid:%d", int(uid));
  return SendPacketToPhone(uid, BuildPhonePacket(3, 26, 0));
}

void CPPTInfoSender::SendPlayBeginToAllUsers() {
  CMobileUserRegistry* registry = CMobileUserRegistry::GetInstance();
  bool asked = false;
  bool modified = false;
  for (const auto& [uid, user] : registry->TakeSnapshot()) {
    if (!registry->IsConnected(uid)) continue;
    SendPlayBegin(uid);
    if (!asked) {
      asked = true;
      CPPTController* controller = PhonePresentationHost::Get()->Controller();
      modified = controller && controller->IsPresentationModified(false, 1) != 0;
    }
    PhoneLog(L"CPPTInfoSender::SendPlayBeginToAllUsers, FileChanged=%d", int(modified));
    if (modified) SendFileChangedNotice(uid);
  }
}

bool CPPTInfoSender::SendPlayState(uint32_t uid) {
  const HWND show = g_hSlideShowWnd.load();
  CPPTController* controller = PhonePresentationHost::Get()->Controller();
  if (!show || !IsWindow(show) || controller == nullptr) return true;
  const int position = controller->GetCurrentShowPosition();
  if (position <= 0) return true;
  return SendPacketToPhone(uid, BuildPhonePacket(3, 5, kNoSubType, {int32_t(position)}));
}

bool CPPTInfoSender::SendPlayStateToAllUsers(int slide) {
  if (slide == -1) {
    CPPTController* controller = PhonePresentationHost::Get()->Controller();
    if (!IsSlideShowWindowValid() || !IsSlideShowWindowUncovered() || controller == nullptr) return false;
    slide = controller->GetCurrentShowPosition();
    if (slide <= 0) return false;
  }
  return SendPacketToAll(BuildPhonePacket(3, 5, kNoSubType, {int32_t(slide)}));
}

void CPPTInfoSender::SendPlayExitToAllUsers() { SendToAllUsers(BuildPhonePacket(3, 6, kNoSubType)); }

void CPPTInfoSender::SendFileChangedNotice(uint32_t uid) {
  noticeAnswered = 0;
  SendPacketToPhone(uid, BuildPhonePacket(5, 2, kNoSubType));
}

bool CPPTInfoSender::SendSelectedSlide(uint32_t uid, int slide) {
  if (inShow) return false;
  return SendPacketToPhone(uid, BuildPhonePacket(3, 10, kNoSubType, {int32_t(slide)}));
}

void CPPTInfoSender::SendSelectedSlideToAllUsers(int slide) {
  if (!inShow) SendToAllUsers(BuildPhonePacket(3, 10, kNoSubType, {int32_t(slide)}));
}

bool CPPTInfoSender::SendShowImageSize(PhoneSocket connection) {
  const int width = g_nPlaySlideWidth.load();
  const int height = g_nPlaySlideHeight.load();
  if (width <= 0 || height <= 0) return false;
  const RECT monitor = GetSlideShowMonitorRect();
  const int monitorWidth = monitor.right - monitor.left;
  const int monitorHeight = monitor.bottom - monitor.top;
  const float rx = float(monitorWidth) / float(width);
  const float ry = float(monitorHeight) / float(height);
  int mode = 0, imageWidth = monitorWidth, imageHeight = monitorHeight;
  if (ry > rx) {
    mode = 2;
    imageHeight = int(rx * float(height));
  } else if (ry < rx) {
    mode = 1;
    imageWidth = int(ry * float(width));
  }
  const std::vector<uint8_t> packet =
      BuildPhonePacket(3, 22, kNoSubType, {int32_t(imageWidth), int32_t(imageHeight), int32_t(mode)});
  CRemotePacket target;
  if (connection != kNoPhoneSocket) {
    target.filter = ERemoteFilter::kOnlySocket;
    target.targetConnection = connection;
  }
  return SendPacketToUsers(target, packet.data(), packet.size());
}

bool CPPTInfoSender::SendVideoRectsToAllUsers(int value, const std::vector<float>& rects) {
  if (rects.empty()) return false;
  SendToAllUsers(WithFloats(8, value, rects));
  return true;
}

bool CPPTInfoSender::SendHyperlinkRectsToAllUsers(int value, const std::vector<float>& rects) {
  return SendPacketToAll(WithFloats(19, value, rects));
}

bool CPPTInfoSender::SendSlideNotesToAllUsers(int slide, const std::wstring& text) {
  if (text.empty()) return false;
  std::string notes = WideToUtf8(text);
  SendStringBySplitPacketByProto({3, 14, uint32_t(slide)}, notes);
  if (notes.size() + kNotesOverhead > kNotesPacketLimit) {
    notes = TrimIncompleteUtf8Tail(notes.substr(0, kNotesTextLimit));
  }
  // Protobuf phones took the notes in parts above; a second copy in another layout would only confuse them.
  CRemotePacket binary;
  binary.protocol = kProtocolBinary;
  const std::vector<uint8_t> packet = BuildPhonePacket(3, 14, kNoSubType, {int32_t(slide), notes});
  CMobileUserRegistry* registry = CMobileUserRegistry::GetInstance();
  for (const auto& [uid, user] : registry->TakeSnapshot()) {
    if (!registry->IsConnected(uid)) continue;
    binary.SetTargetUid(uid);
    SendPacketToUsers(binary, packet.data(), packet.size());
  }
  return true;
}
