// 2/3 and 2/6: the phone pen on the slide show and the blackboard with its
// brush, both as messages to the show's tool bar.
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"
#include "ppt/controller/host_windows.h"
#include "remote/packet/packet_reader.h"
#include "remote/processor/phone_log.h"
#include "remote/processor/tools/phone_tool_windows.h"
#include "remote/processor/tools/phone_tools.h"
#include "remote/processor/tools/tool_posts.h"
#include "remote/users/mobile_contrl_oper.h"

namespace {

constexpr int kTextPenHeld = 125011;

enum EPenMessage : UINT {
  kPenStart = 4074,
  kPenEnd = 4075,
  kPenPoints = 4076,
  kPenOperation3 = 4077,
  kPenOperation4 = 4078,
  kPenErase = 4079,
  kPenColour = 4080,
  kPenWidth = 4081,
};

enum EBoardMessage : UINT {
  kBoardOpen = 1625,
  kBoardClose = 1626,
  kBoardAppendPage = 1627,
  kBoardRemovePage = 1628,
  kBoardNextPage = 1629,
  kBoardPreviousPage = 1630,
  kBoardClear = 1631,
  kBoardPageInfoMode = 1632,
  kBoardColour = 1633,
  kBoardWidth = 1634,
  kBoardPoints = 1635,
  kBoardData = 1636,
};

// The bytes after the sub-command.
size_t BodyBytes(const CPacketReader& reader) { return reader.Length() < 16 ? 0 : reader.Length() - 16; }

// Pairs of floats, or whole ints, filling the body exactly; logged otherwise.
void PostCounted(CPacketReader& reader, UINT message, size_t valueBytes, const wchar_t* error) {
  const size_t bytes = BodyBytes(reader);
  if (bytes % valueBytes != 0) {
    PhoneLog(error);
    return;
  }
  PostStreamToToolBar(message, CountedStream(reader, int(bytes / valueBytes), bytes));
}

// The host asks at the end of a show whether to keep the ink; the phone answers it.
void ClickInkQuestion(const wchar_t* button) {
  const HWND box = FindWindow(L"#32770", L"Microsoft PowerPoint");
  const HWND target = box != nullptr ? FindWindowEx(box, nullptr, L"Button", button) : nullptr;
  if (target != nullptr) PostMessage(target, BM_CLICK, 0, 0);
}

struct SBoardPost {
  UINT message;
  const wchar_t* missingToolBar;
};

}  // namespace

void CPhoneTools::PenControl(SPhonePacket& packet) {
  if (!IsSlideShowWindowValid()) return;
  CPacketReader reader(packet.data, packet.size);
  const int command = reader.ReadInt();
  if (!AcquireToolControl(kControlPhonePen, packet.sender)) {
    PhoneLog(L"CPacketProcessor::MagnifierControl, RecvOpQerData from other uid:%u", packet.sender);
    AnswerRefusal(packet.sender, command, kTextPenHeld);
    return;
  }
  IPhoneToolWindows& windows = *PhoneToolWindows::Get();
  CMobileContrlOper* slots = CMobileContrlOper::GetInstance();
  switch (command) {
    case 1:
      m_penColour = SwapRedBlue(uint32_t(reader.ReadInt()));
      PostToToolBar(kPenColour, m_penColour, 0);
      break;
    case 3:
      m_penWidth = reader.ReadInt();
      PostToToolBar(kPenWidth, WPARAM(m_penWidth), 0);
      break;
    case 4:
      if (windows.IsExternPanelShown()) {
        PostCounted(reader, kPenPoints, 8, L"CPacketProcessor::BrushControl, MOVE Data error!");
      }
      break;
    case 6:
      if (m_penActive) {
        PostToToolBar(kPenOperation3, 0, 0);
      } else {
        slots->ReleaseControl(kControlPhonePen);
      }
      break;
    case 7:
      m_penActive = true;
      slots->SetControlClient(kControlPhonePen, packet.sender);
      PostToToolBar(kPenStart, 0, 0);
      return;
    case 8:
      PostToToolBar(kPenEnd, 0, 0);
      m_penActive = false;
      break;
    case 9:
      ClickInkQuestion(L"保留(&K)");
      break;
    case 10:
      ClickInkQuestion(L"放弃(&D)");
      break;
    case 12:
      if (windows.IsExternPanelShown()) {
        if (BodyBytes(reader) % 4 != 0) {
          PhoneLog(L"CPacketProcessor::BrushControl, MOVE_ID Data error!");
        } else {
          PostToToolBar(kPenOperation4, WPARAM(reader.ReadInt()), 0);
        }
      }
      break;
    case 13:
      if (windows.IsExternPanelShown()) {
        PostCounted(reader, kPenErase, 4, L"CPacketProcessor::BrushControl, ERASE_ID Data error!");
      }
      break;
    default:
      break;
  }
  if (!windows.IsPenViewShown()) slots->ReleaseControl(kControlPhonePen);
}

void CPhoneTools::BrushControl(SPhonePacket& packet) {
  if (!IsSlideShowWindowValid()) return;
  CPacketReader reader(packet.data, packet.size);
  const int command = reader.ReadInt();
  const uint32_t sender = packet.sender;
  static const std::map<int, SBoardPost> simple = {
      {1, {kBoardOpen, L"BlackBoardControl Open BlackBoard, MainInstrument Instance is null"}},
      {2, {kBoardClose, L"BlackBoardControl Close BlackBoard, MainInstrument Instance is null"}},
      {3, {kBoardAppendPage, L"BlackBoardControl Append Page Failed, MainInstrument Instance is null"}},
      {4, {kBoardNextPage, L"BlackBoardControl Next Page Failed, MainInstrument Instance is null"}},
      {5, {kBoardPreviousPage, L"BlackBoardControl Previous Page Failed, MainInstrument Instance is null"}},
      {6, {kBoardColour, L"BlackBoardControl color, MainInstrument Instance is null"}},
      {7, {kBoardWidth, L"BlackBoardControl width, MainInstrument Instance is null"}},
      {9, {kBoardClear, L"BlackBoardControl Clear Failed, MainInstrument Instance is null"}},
      {12, {kBoardRemovePage, L"BlackBoardControl Remove Page Failed, MainInstrument Instance is null"}},
      {13, {kBoardPageInfoMode, L"BlackBoardControl Page Info Mode Failed, MainInstrument Instance is null"}},
  };
  if (auto row = simple.find(command); row != simple.end()) {
    WPARAM wParam = sender;
    LPARAM lParam = 0;
    switch (command) {
      case 3:
      case 12:
        lParam = reader.ReadInt();
        break;
      case 4:
      case 5:
        wParam = 0;
        break;
      case 6:
        m_penColour = SwapRedBlue(uint32_t(reader.ReadInt()));
        wParam = m_penColour;
        break;
      case 7:
        m_penWidth = reader.ReadInt();
        wParam = WPARAM(m_penWidth);
        break;
      case 13:
        wParam = WPARAM(reader.ReadInt());
        lParam = reader.ReadInt();
        break;
      default:
        break;
    }
    if (!PostToToolBar(row->second.message, wParam, lParam)) PhoneLog(row->second.missingToolBar);
    return;
  }
  if (!PhoneToolWindows::Get()->IsBlackBoardShown()) return;
  if (command == 8) {
    PostCounted(reader, kBoardPoints, 8, L"CPacketProcessor::BrushControl, MOVE Data error!");
  } else if (command == 14 && reader.Remaining() > 0) {
    const int bytes = int(reader.Remaining());
    auto stream = std::make_unique<CByteStream>(bytes + 50);
    stream->WriteBytes(bytes, reader.Current());
    PostStreamToToolBar(kBoardData, std::move(stream));
  }
}
