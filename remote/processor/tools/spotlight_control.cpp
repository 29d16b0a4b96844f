// 2/9 and 2/10: the capture pen, by messages to the tool bar, and the
// spotlight, by calls queued for the UI thread that owns its window.
#include <cmath>
#include <exception>

#include "platform/win/clock.h"
#include "platform/win/debug_output.h"
#include "ppt/controller/controller_base_services.h"
#include "ppt/controller/host_windows.h"
#include "ppt/controller/ppt_controller.h"
#include "remote/packet/packet_reader.h"
#include "remote/processor/phone_log.h"
#include "remote/processor/tools/phone_tool_windows.h"
#include "remote/processor/tools/phone_tools.h"
#include "remote/processor/tools/tool_posts.h"
#include "remote/users/mobile_contrl_oper.h"

namespace {

constexpr int kTextCapturePenHeld = 125010;
constexpr int kTextSpotlightHeld = 125012;
constexpr UINT kCapturePenOpen = 4025;
constexpr UINT kCapturePenClose = 4026;
constexpr UINT kCapturePenStroke = 4027;
constexpr DWORD kSpotlightMoveMs = 3;

enum EStroke : WPARAM { kStrokeStart = 0, kStrokeMove = 1, kStrokeEnd = 2 };

template <typename... Values>
void Debug(const wchar_t* format, Values... values) {
  wchar_t line[200];
  swprintf(line, 200, format, values...);
  OutputDebugStringW(line);
}

// The spotlight is told a phone changes it for the length of each call.
void OnSpotlight(std::function<void(IPhoneToolWindows&)> call) {
  RunOnUiThread([call = std::move(call)] {
    IPhoneToolWindows& windows = *PhoneToolWindows::Get();
    windows.MarkSpotlightChangedByPhone(true);
    call(windows);
    windows.MarkSpotlightChangedByPhone(false);
  });
}

}  // namespace

int CPhoneTools::SpotlightPercentToPoint(float fraction, int axis) {
  CPPTController* controller = PhonePresentationHost::Get()->Controller();
  int width = 0;
  int height = 0;
  if (controller == nullptr || !controller->GetSlideSize(width, height) || width <= 0 || height <= 0) return 0;
  const RECT monitor = GetSlideShowMonitorRect();
  const double monitorWidth = monitor.right - monitor.left;
  const double monitorHeight = monitor.bottom - monitor.top;
  const double sx = monitorWidth / width;
  const double sy = monitorHeight / height;
  const double shownWidth = sy > sx ? monitorWidth : width * sy;
  const double shownHeight = sy > sx ? height * sx : monitorHeight;
  return int(std::fabs(fraction) * (axis == 0 ? shownWidth : shownHeight) + 0.5);
}

void CPhoneTools::MagnifierControl(SPhonePacket& packet) {
  if (!IsSlideShowWindowValid()) return;
  CPacketReader reader(packet.data, packet.size);
  const int command = reader.ReadInt();
  if (!AcquireToolControl(kControlCapturePen, packet.sender)) {
    PhoneLog(L"CPacketProcessor::MagnifierControl, RecvOperData from other uid:%u", packet.sender);
    AnswerRefusal(packet.sender, command, kTextCapturePenHeld);
    return;
  }
  try {
    switch (command) {
      case 1:
        PhoneLog(L"MAGNIFIER_OPEN");
        if (!PhoneToolWindows::Get()->IsCapturePenOpen() && !PostToToolBar(kCapturePenOpen, 0, 0)) {
          PhoneLog(L"Maginifier Open, GetScreenInstrument Failed");
        }
        break;
      case 2:
        RunMagnifierMove(reader);
        break;
      case 3:
        PhoneLog(L"MAGNIFIER_TOGGLE");
        if (!PostToToolBar(kCapturePenClose, 0, 0)) PhoneLog(L"Maginifier Close, GetScreenInstrument Failed");
        break;
      default:
        break;
    }
  } catch (const std::exception&) {
    PhoneLog(L"Catch Exception At MagnifierControl, Command=%d", command);
  }
}

void CPhoneTools::RunMagnifierMove(CPacketReader& reader) {
  if (PhoneToolWindows::Get()->CapturePenMode() == 1) return;
  const size_t bytes = reader.Length() < 16 ? 0 : reader.Length() - 16;
  if (bytes % 8 != 0) {
    PhoneLog(L"CPacketProcessor::MagnifierControl, MOVE Data error!");
    return;
  }
  bool starting = false;
  for (size_t index = 0; index < bytes / 8; ++index) {
    const float x = reader.ReadFloat();
    const float y = reader.ReadFloat();
    if (x == -1.0f || y == -1.0f) {
      PhoneLog(L"1 mobile send[%d]:%f,%f", int(index), double(x), double(y));
      starting = true;
      continue;
    }
    if (x == -2.0f || y == -2.0f) {
      PhoneLog(L"2 mobile send[%d]:%f,%f", int(index), double(x), double(y));
      if (!PostPointToToolBar(kCapturePenStroke, kStrokeEnd, m_lastCapturePoint)) {
        PhoneLog(L"Maginifier Move Finish, GetScreenInstrument Failed");
      }
      return;
    }
    m_lastCapturePoint = SlideFractionToMonitor(x, y).value_or(POINT{});
    const WPARAM stroke = starting ? kStrokeStart : kStrokeMove;
    if (!PostPointToToolBar(kCapturePenStroke, stroke, m_lastCapturePoint)) {
      PhoneLog(starting ? L"Maginifier Move Start, GetScreenInstrument Failed"
                        : L"Maginifier Moving, GetScreenInstrument Failed");
    }
    starting = false;
  }
}

void CPhoneTools::SpotlightControl(SPhonePacket& packet) {
  if (!IsSlideShowWindowValid()) return;
  CPacketReader reader(packet.data, packet.size);
  const int command = reader.ReadInt();
  if (!AcquireToolControl(kControlSpotlight, packet.sender)) {
    PhoneLog(L"CPacketProcessor::SpotlightControl, RecvOperData from other uid:%u", packet.sender);
    AnswerRefusal(packet.sender, command, kTextSpotlightHeld);
    return;
  }
  if (PhoneToolWindows::Get()->ToolBar() == nullptr) return;
  RunSpotlightCommand(command, reader);
}

void CPhoneTools::RunSpotlightCommand(int command, CPacketReader& reader) {
  switch (command) {
    case 1:
      OutputDebugStringW(L"SPOTLIGHT_OPEN\n");
      OnSpotlight([](IPhoneToolWindows& windows) { windows.ShowSpotlight(true); });
      break;
    case 2: {
      OutputDebugStringW(L"SPOTLIGHT_SWITCH\n");
      const int shape = reader.ReadInt();
      if (shape == 1 || shape == 2) {
        OnSpotlight([shape](IPhoneToolWindows& windows) { windows.ToggleShape(shape - 1); });
      }
      break;
    }
    case 3: {
      // The window's shape decides whether one float or two were sent; both are read here.
      const float first = reader.ReadFloat();
      const float second = reader.ReadFloat();
      const int across = SpotlightPercentToPoint(first, 0);
      const int down = SpotlightPercentToPoint(second, 1);
      OnSpotlight([=](IPhoneToolWindows& windows) {
        if (windows.IsSpotlightCircle()) {
          Debug(L"SPOTLIGHT_CHANGE-CIRCLE, radius=%d, fRadius=%f\n", across, double(first));
          windows.SetCircleRadius(across);
        } else {
          Debug(L"SPOTLIGHT_CHANGE-RECTANGLE, width=%d, height=%d, fWidth=%f, fHeight=%f\n", across, down,
                double(first), double(second));
          windows.SetRectSize(across / 2, down / 2);
        }
      });
      break;
    }
    case 4: {
      const float fx = reader.ReadFloat();
      const float fy = reader.ReadFloat();
      const POINT point = SlideFractionToMonitor(fx, fy).value_or(POINT{});
      Debug(L"SPOTLIGHT_MOVE, x=%d, y=%d, fx=%f, fy=%f\n", int(point.x), int(point.y), double(fx), double(fy));
      OnSpotlight([point](IPhoneToolWindows& windows) {
        const POINT centre = windows.LightCentre();
        windows.MoveLight(int(point.x - centre.x), int(point.y - centre.y));
      });
      Sleep(kSpotlightMoveMs);
      break;
    }
    case 5:
    case 6:
      OutputDebugStringW(command == 5 ? L"SPOTLIGHT_OPEN_LIGHT\n" : L"SPOTLIGHT_CLOSE_LIGHT\n");
      OnSpotlight([on = command == 5](IPhoneToolWindows& windows) { windows.ToggleLight(on); });
      break;
    case 7:
      OutputDebugStringW(L"SPOTLIGHT_TOGGLE\n");
      OnSpotlight([](IPhoneToolWindows& windows) { windows.ShowSpotlight(false); });
      break;
    default:
      break;
  }
}
