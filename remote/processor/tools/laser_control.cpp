// 2/2 and 2/15: the phone's laser dot, drawn by the program's own laser window
// or by the laser program.
#include <ctime>

#include "platform/win/clock.h"
#include "platform/win/debug_output.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "ppt/controller/ppt_shared_state.h"
#include "remote/packet/packet_reader.h"
#include "remote/processor/phone_log.h"
#include "remote/processor/tools/phone_tool_windows.h"
#include "remote/processor/tools/phone_tools.h"
#include "remote/processor/tools/tool_posts.h"

namespace {

enum ELaserCommand : int {
  kLaserPoints = 1,
  kLaserHide = 2,
  kLaserColour = 3,
  kLaserWidth = 4,
};

constexpr int kTextNoLaser = 125032;
constexpr DWORD kLaserWindowStepMs = 7;
// The window laser waits after each point so the dot is seen to travel; past
// this many points a packet's trail is cut to its end, so a long packet cannot
// hold the processing thread (64 KB would be a minute of waiting).
constexpr size_t kLaserWindowPacedPoints = 40;
constexpr size_t kLaserV2PointBytes = 10;

// A slide fraction as a point of the screen, over the show window.
std::optional<POINT> OnShowWindow(float x, float y) {
  std::optional<POINT> point = SlideFractionToMonitor(x, y);
  RECT show{};
  const HWND window = g_hSlideShowWnd.load();
  if (!point || window == nullptr || !GetWindowRect(window, &show)) return point;
  point->x += show.left;
  point->y += show.top;
  return point;
}

void Trace(const wchar_t* format, double x, double y) {
  wchar_t line[160];
  swprintf(line, 160, format, x, y, long(clock()));
  OutputDebugStringW(line);
}

// Sub-commands 1, 3 and 4 cannot run on the oldest system: answered, not run.
bool RefusedOnWindowsXP(int command, uint32_t sender) {
  if (!IsWindowsXP() || (command != kLaserPoints && command != kLaserColour && command != kLaserWidth)) return false;
  AnswerRefusal(sender, 1, kTextNoLaser);
  return true;
}

}  // namespace

void CPhoneTools::LaserControl(SPhonePacket& packet) {
  if (PhonePresentationHost::Get()->Controller() == nullptr) {
    PhoneLog(L"CPacketProcessor::LaserControl, GetPPTController fail!");
    return;
  }
  CPacketReader reader(packet.data, packet.size);
  const int command = reader.ReadInt();
  if (RefusedOnWindowsXP(command, packet.sender)) return;
  if (command == kLaserHide) {
    RunOnUiThread([] { PhoneToolWindows::Get()->HideLaser(); });
    return;
  }
  if (command != kLaserPoints) return;
  if (reader.Length() < 20) {
    PhoneLog(L"CPacketProcessor::LaserControl, invalid message!");
    return;
  }
  const size_t count = (reader.Length() - 12) / 8;
  for (size_t index = 0; index < count; ++index) {
    const float x = reader.ReadFloat();
    const float y = reader.ReadFloat();
    const bool last = index + 1 == count;
    if (index >= kLaserWindowPacedPoints - 1 && !last) continue;
    Trace(L"CPacketProcessor::LaserControl---trans point,posX:%f, posY:%f----clock:%ld", x, y);
    const std::optional<POINT> point = OnShowWindow(x, y);
    if (!point) continue;
    RunOnUiThread([point = *point] { PhoneToolWindows::Get()->MoveLaserTo(point.x, point.y); });
    Trace(L"CPacketProcessor::LaserControl--------------show done, posX:%.0f, posY:%.0f----clock:%ld", point->x,
          point->y);
    Sleep(kLaserWindowStepMs);
  }
}

void CPhoneTools::StartLaserIfGone() {
  if (m_laserStarted || IsWindow(m_laser.Window())) return;
  // A copy whose window never showed would keep running with nothing to
  // steer it: it is told to end before the next one starts.
  if (m_laser.PipeValid()) m_laser.NotifyLaserExit();
  m_laser.CloseLaserPipe();
  m_laser.CreateLaserProcess();
  m_laserStarted = m_laser.FindLaserWindow();
  PhoneLog(L"LaserControl_V2, StartLaserEnve, hLaser=%x, bShow=%d", unsigned(reinterpret_cast<uintptr_t>(m_laser.Window())),
           int(m_laserStarted));
}

void CPhoneTools::LaserControlV2(SPhonePacket& packet) {
  if (PhonePresentationHost::Get()->Controller() == nullptr) {
    PhoneLog(L"CPacketProcessor::LaserControl, GetPPTController fail!");
    return;
  }
  if (g_hSlideShowWnd.load() == nullptr) {
    PhoneLog(L"CPacketProcessor::LaserControl_V2, editmode recv laserV2!");
    return;
  }
  CPacketReader reader(packet.data, packet.size);
  const int command = reader.ReadInt();
  if (RefusedOnWindowsXP(command, packet.sender)) return;
  std::lock_guard laser(m_laserLock);
  switch (command) {
    case kLaserPoints: {
      StartLaserIfGone();
      if (m_laserColourPending) {
        m_laser.ChangeLaserColor(m_pendingLaserColour);
        m_laserColourPending = false;
      }
      if (m_pendingLaserWidth > 0) {
        m_laser.ChangeLaserWidth(m_pendingLaserWidth);
        m_pendingLaserWidth = -1;
      }
      const size_t bytes = reader.Length() < 16 ? 0 : reader.Length() - 16;
      if (bytes % kLaserV2PointBytes != 0) {
        PhoneLog(L"CPacketProcessor::LaserControl, invalid message!, PacketLen=%u", unsigned(reader.Length()));
        return;
      }
      const size_t count = bytes / kLaserV2PointBytes;
      if (count == 0) {
        PhoneLog(L"CPacketProcessor::LaserControl, invalid message!, PointCnt=%d", int(count));
        return;
      }
      std::vector<SLaserPoint> points;
      for (size_t index = 0; index < count; ++index) {
        const float x = reader.ReadFloat();
        const float y = reader.ReadFloat();
        uint16_t time = 0;
        if (reader.Remaining() >= 2) time = uint16_t(reader.Current()[0] | reader.Current()[1] << 8);
        reader.Skip(2);
        const POINT point = OnShowWindow(x, y).value_or(POINT{});
        points.push_back({int(point.x), int(point.y), time});
      }
      m_laser.MoveLaserPoint(points);
      break;
    }
    case kLaserHide:
      m_laser.HideLaserPen();
      m_laserStarted = false;
      break;
    case kLaserColour:
      m_laserColourPending = true;
      m_pendingLaserColour = uint32_t(reader.ReadInt()) | 0xFF000000u;
      if (m_laser.ChangeLaserColor(m_pendingLaserColour)) m_laserColourPending = false;
      break;
    case kLaserWidth: {
      const int width = reader.ReadInt();
      if (width <= 0) {
        PhoneLog(L"LASER_WIDTH error, width=%d", width);
        break;
      }
      m_pendingLaserWidth = width;
      if (m_laser.ChangeLaserWidth(width)) m_pendingLaserWidth = -1;
      break;
    }
    default:
      break;
  }
}
