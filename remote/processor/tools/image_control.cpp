#include "remote/processor/tools/image_control.h"

#include <algorithm>
#include <vector>

#include "core/files/file_helpers.h"
#include "core/text/string_convert.h"
#include "platform/win/clock.h"
#include "platform/win/debug_output.h"
#include "platform/win/window.h"
#include "ppt/controller/host_windows.h"
#include "ppt/controller/ppt_controller.h"
#include "ppt/controller/ppt_shared_state.h"
#include "ppt/controller/slide_action_store.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "ppt/sink/ppt_event_handler.h"
#include "remote/files/recv_file_path.h"
#include "remote/packet/packet_reader.h"
#include "remote/processor/phone_log.h"
#include "remote/processor/tools/phone_tool_windows.h"

namespace {

enum EImageBatchCommand : int {
  kOpenPicture = 1,
  kCloseAll = 5,
  kBatchStart = 6,
  kBatchFinish = 7,
  kBatchCancel = 8,
};

constexpr int kBrushCommandBase = 300;
constexpr int kBrushPoints = 3;
constexpr int kBrushData = 5;
// The id's zero byte, the sub-command and the header.
constexpr size_t kBrushPointsOverhead = 17;

struct SPlace {
  float left = -1, top = -1, width = -1, height = -1;
};

SPlace ReadPlace(CPacketReader& reader) {
  SPlace place;
  place.left = reader.ReadFloat();
  place.top = reader.ReadFloat();
  place.width = reader.ReadFloat();
  place.height = reader.ReadFloat();
  return place;
}

// The picture opens on the UI thread, over `parent` when one is given.
void OpenOnUi(const std::wstring& path, SPlace place, std::optional<HWND> parent, bool batchOpen) {
  RunOnUiThread([=] {
    IPhoneImageControl& images = *PhoneImageControl::Get();
    if (parent) images.SetParentWindow(*parent);
    if (batchOpen) images.SetBatchOpen(true);
    images.OpenImage(path, place.left, place.top, place.width, place.height);
  });
}

SPhonePicture PictureOf(const SPendingImage& image) {
  return {image.path, image.left, image.top, image.width, image.height};
}

bool ShowWindowIsWindow() { return IsWindow(g_hSlideShowWnd.load()); }

}  // namespace

CPhoneImageControl::CPhoneImageControl() : m_clock([] { return GetTickCount(); }) {}

void CPhoneImageControl::AddHandlers(std::map<uint32_t, Handler>& table) {
  table[5] = [this](SPhonePacket& packet) { ImageControlNew(packet); };
  table[13] = [this](SPhonePacket& packet) { ImageControlModify(packet); };
  table[14] = [this](SPhonePacket& packet) { ImageControlBrushOper(packet); };
}

std::list<SPendingImage> CPhoneImageControl::PendingImages() const {
  std::lock_guard lock(m_pendingLock);
  return m_pending;
}

void CPhoneImageControl::ImageControlNew(SPhonePacket& packet) {
  CPacketReader reader(packet.data, packet.size);
  switch (reader.ReadInt()) {
    case kOpenPicture:
      OutputDebugStringW(L"IMGCTL_OPEN\n");
      if (!m_batchCancelled) OpenPicture(reader);
      break;
    case kCloseAll:
      RunOnUiThread([] { PhoneImageControl::Get()->CloseAll(); });
      break;
    case kBatchStart: {
      m_batchCancelled = false;
      m_batchActive = true;
      m_batchFinished = false;
      const int number = reader.ReadInt();
      const int slide = reader.ReadInt();
      const int startCount = reader.ReadInt();
      m_batchSlide = slide == 0 ? 1 : slide;
      wchar_t trace[64];
      swprintf(trace, 64, L"IMGCTL_BATCH_START, page=%d", m_batchSlide);
      OutputDebugStringW(trace);
      GetSlideActionStore()->Reset();
      GetSlideActionStore()->SetPhoneSlideIndex(m_batchSlide);
      PhoneLog(L"Batch Start, batchnum:%d, nSlideIndex:%d, staPicCnt:%d", number, m_batchSlide, startCount);
      RunOnUiThread([socket = int(packet.socket)] { PhoneImageControl::Get()->SetMode(socket); });
      break;
    }
    case kBatchFinish:
      OutputDebugStringW(L"IMGCTL_BATCH_FINISH\n");
      m_batchActive = false;
      m_batchFinished = true;
      m_finishTick = m_clock();
      FinishBatch();
      break;
    case kBatchCancel:
      OutputDebugStringW(L"IMGCTL_BATCH_CANCEL\n");
      m_batchCancelled = true;
      m_batchActive = false;
      GetSlideActionStore()->Reset();
      break;
    default:
      break;
  }
}

void CPhoneImageControl::OpenPicture(CPacketReader& reader) {
  const std::wstring name = reader.ReadText();
  const std::wstring path = GetRecvFilePath(name, L"ImageControlNew");
  if (path.empty()) return;
  if (m_batchActive) {
    const SPlace place = ReadPlace(reader);
    PhoneLog(L"ImageControlNew-1, ltwh(%f, %f, %f, %f), file:%s", place.left, place.top, place.width, place.height,
             path.c_str());
    std::lock_guard lock(m_pendingLock);
    m_pending.push_back({path, place.left, place.top, place.width, place.height, m_batchSlide, 0});
    return;
  }
  if (m_batchFinished && m_clock() - m_finishTick <= kImageBatchGraceMs) {
    const SPlace place = ReadPlace(reader);
    PhoneLog(L"ImageControlNew-2, ltwh(%f, %f, %f, %f), file:%s", place.left, place.top, place.width, place.height,
             path.c_str());
    OpenOnUi(path, place, std::nullopt, false);
    return;
  }
  if (m_batchFinished) {
    PhoneLog(L"ImageControlNew From Old Version-1, file:%s", path.c_str());
    OpenOnUi(path, {}, g_hSlideShowWnd.load(), false);
    return;
  }
  PhoneLog(L"ImageControlNew From Old Version-2, file:%s", path.c_str());
  OpenOnUi(path, {}, IsSlideShowWindowValid() ? g_hSlideShowWnd.load() : nullptr, false);
}

void CPhoneImageControl::FinishBatch() {
  const bool inShow = IsSlideShowWindowValid();
  std::lock_guard lock(m_pendingLock);
  for (auto image = m_pending.begin(); image != m_pending.end();) {
    if (!FileExists(image->path)) {
      image->mode = inShow ? kPendingInShow : kPendingOutsideShow;
      ++image;
      continue;
    }
    if (inShow) {
      OpenOnUi(image->path, {image->left, image->top, image->width, image->height}, g_hSlideShowWnd.load(), true);
    } else {
      PhoneImageControl::Get()->InsertPictures({PictureOf(*image)}, m_batchSlide);
    }
    image = m_pending.erase(image);
  }
}

void CPhoneImageControl::OpenImageCtrlDlg(const std::wstring& name) {
  const std::wstring path = GetRecvFilePath(name, L"OpenImageCtrlDlg");
  const int selected = g_nLastSelectedSlideIndex.load();
  if (path.empty()) return;
  if (selected <= 0) {
    PhoneLog(L"OpenImageCtrlDlg, slide=%d", selected);
    return;
  }
  std::lock_guard lock(m_pendingLock);
  auto image = std::find_if(m_pending.begin(), m_pending.end(), [&](const SPendingImage& p) { return p.path == path; });
  if (image == m_pending.end()) return;
  if (image->mode == kPendingOutsideShow && !ShowWindowIsWindow() && selected == image->slide) {
    PhoneImageControl::Get()->InsertPictures({PictureOf(*image)}, image->slide);
  } else if (image->mode == kPendingInShow && ShowWindowIsWindow()) {
    CPPTController* controller = PhonePresentationHost::Get()->Controller();
    const int position = controller != nullptr ? controller->GetCurrentShowPosition() : -1;
    if (position == image->slide) {
      wchar_t trace[64];
      swprintf(trace, 64, L"OpenImageCtrlDlg, page=%d, index=%d", image->slide, position);
      OutputDebugStringW(trace);
      OpenOnUi(image->path, {image->left, image->top, image->width, image->height}, g_hSlideShowWnd.load(), true);
    }
  }
  m_pending.erase(image);
}

void CPhoneImageControl::ImageControlModify(SPhonePacket& packet) {
  CPacketReader reader(packet.data, packet.size);
  const int command = reader.ReadInt();
  static const std::map<int, int> floatsOf = {{1, 2}, {2, 3}, {3, 4}, {4, 0}, {5, 0}, {6, 4}};
  const auto row = floatsOf.find(command);
  if (row == floatsOf.end()) {
    PhoneLog(L"ImageControlModify, cmd:%d", command);
    return;
  }
  if (!IsSlideShowWindowValid()) return;
  const std::wstring id = reader.ReadText();
  std::vector<float> values;
  for (int index = 0; index < row->second; ++index) values.push_back(reader.ReadFloat());
  IPhoneImageControl& images = *PhoneImageControl::Get();
  images.SetPhoneChange(true);
  images.PostImageCommand(command, id, values);
  images.SetPhoneChange(false);
}

void CPhoneImageControl::ImageControlBrushOper(SPhonePacket& packet) {
  CPacketReader reader(packet.data, packet.size);
  const int command = reader.ReadInt();
  const std::string idBytes = reader.ReadRawText();
  const std::wstring id = Utf8ToWide(idBytes);
  IPhoneImageControl& images = *PhoneImageControl::Get();
  switch (command) {
    case 1:
    case 2:
    case 4:
      images.PostBrushCommand(kBrushCommandBase + command, id, {});
      break;
    case kBrushPoints: {
      const size_t overhead = idBytes.size() + kBrushPointsOverhead;
      const size_t bytes = std::min(reader.Length() > overhead ? reader.Length() - overhead : 0, reader.Remaining());
      if (bytes % 8 != 0) PhoneLog(L"CPacketProcessor::ImageControlBrushOper, PointLength(%d) Error", int(bytes));
      std::vector<float> points;
      for (size_t index = 0; index < bytes / 8; ++index) {
        const float x = reader.ReadFloat();
        const float y = reader.ReadFloat();
        PhoneLog(L"===========ImageControlBrushOper, POINT(%.3f, %.3f)", double(x), double(y));
        points.push_back(x);
        points.push_back(y);
      }
      if (!points.empty()) images.PostBrushCommand(kBrushCommandBase + kBrushPoints, id, points);
      break;
    }
    case kBrushData:
      if (IsSlideShowWindowValid() && reader.Remaining() > 0) {
        images.PostBrushMode(id, std::vector<uint8_t>(reader.Current(), reader.Current() + reader.Remaining()));
      }
      break;
    default:
      break;
  }
}
