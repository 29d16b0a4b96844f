#include "remote/processor/tools/laser_program.h"

#include <algorithm>

#include "core/text/program_paths.h"
#include "platform/win/file.h"
#include "platform/win/handle_table.h"
#include "platform/win/input_idle.h"
#include "platform/win/last_error.h"
#include "platform/win/messages.h"
#include "platform/win/pipe.h"
#include "platform/win/thread_identity.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "remote/processor/phone_log.h"

namespace {

enum ELaserMessage : uint8_t {
  kLaserMove = 1,
  kLaserHide = 2,
  kLaserExit = 3,
  kLaserColour = 4,
  kLaserWidth = 5,
};

constexpr DWORD kLaserIdleWaitMs = 10000;

void PutWord(std::vector<uint8_t>& bytes, uint32_t value, int size) {
  for (int index = 0; index < size; ++index) bytes.push_back(uint8_t(value >> (8 * index)));
}

// Screens left of or above the primary one have negative coordinates: they are
// held at the edge of what the message can say instead of wrapping across it.
uint16_t Coordinate(int value) { return uint16_t(std::clamp(value, 0, 0xFFFF)); }

std::vector<uint8_t> WordMessage(uint8_t type, uint32_t value) {
  std::vector<uint8_t> message{type};
  PutWord(message, value, 4);
  return message;
}

struct SWindowSearch {
  DWORD processId = 0;
  HWND window = nullptr;
};

BOOL TakeWindowOfProcess(HWND window, LPARAM lParam) {
  auto* search = reinterpret_cast<SWindowSearch*>(lParam);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != search->processId) return TRUE;
  search->window = window;
  return FALSE;
}

void CloseIfOpen(HANDLE& handle) {
  if (handle != nullptr) CloseHandle(handle);
  handle = nullptr;
}

}  // namespace

CLaserProgram::~CLaserProgram() {
  if (PipeValid()) NotifyLaserExit();
  CloseLaserPipe();
}

bool CLaserProgram::CreateLaserProcess() {
  SECURITY_ATTRIBUTES inheritable{};
  inheritable.bInheritHandle = TRUE;
  if (!CreatePipe(&m_readEnd, &m_writeEnd, &inheritable, 0)) {
    PhoneLog(L"Create Laser Pipe Failed");
    m_readEnd = m_writeEnd = nullptr;
    return false;
  }
  STARTUPINFO startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = m_readEnd;
  startup.hStdOutput = m_writeEnd;
  const std::wstring program = ProgramPath(L"bin", L"Glintor");
  if (!CreateProcess(program.c_str(), nullptr, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &m_process)) {
    PhoneLog(L"Create LaserProcess Failed, err=%u", unsigned(GetLastError()));
    // With nobody to read it, the pipe would fill and the next write would
    // hold the processing thread for good.
    CloseLaserPipe();
    return false;
  }
  // Only the program reads the pipe, so its end makes writes fail instead of filling the pipe.
  CloseIfOpen(m_readEnd);
  return true;
}

bool CLaserProgram::FindLaserWindow() {
  if (m_process.hProcess == nullptr) return false;
  WaitForInputIdle(m_process.hProcess, kLaserIdleWaitMs);
  SWindowSearch search{m_process.dwProcessId};
  EnumWindows(TakeWindowOfProcess, reinterpret_cast<LPARAM>(&search));
  if (search.window == nullptr) return false;
  m_window = search.window;
  const DWORD own = GetCurrentThreadId();
  const DWORD laser = GetWindowThreadProcessId(m_window, nullptr);
  AttachThreadInput(own, laser, TRUE);
  const BOOL fore = SetForegroundWindow(m_window);
  const BOOL topMost = SetWindowPos(m_window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  AttachThreadInput(own, laser, FALSE);
  PhoneLog(L"FindLaserWindow, move to top, fore=%d, SetTopMost=%d", int(fore), int(topMost));
  return true;
}

void CLaserProgram::CloseLaserPipe() {
  m_window = nullptr;
  CloseIfOpen(m_readEnd);
  CloseIfOpen(m_writeEnd);
  CloseIfOpen(m_process.hProcess);
  CloseIfOpen(m_process.hThread);
  m_process = {};
}

bool CLaserProgram::Write(const std::vector<uint8_t>& message, DWORD& written) {
  written = 0;
  return WriteFile(m_writeEnd, message.data(), DWORD(message.size()), &written, nullptr) && written == message.size();
}

bool CLaserProgram::WriteLogged(const std::vector<uint8_t>& message, const wchar_t* invalidPipeText) {
  if (!PipeValid()) {
    PhoneLog(invalidPipeText);
    return false;
  }
  DWORD written = 0;
  if (!Write(message, written)) {
    PhoneLog(L"Wite LaserPipe Failed");
    return false;
  }
  return true;
}

bool CLaserProgram::MoveLaserPoint(const std::vector<SLaserPoint>& points) {
  for (size_t first = 0; first < points.size(); first += kLaserPointsPerMessage) {
    const size_t count = std::min(kLaserPointsPerMessage, points.size() - first);
    std::vector<uint8_t> message{kLaserMove, uint8_t(count)};
    for (size_t index = first; index < first + count; ++index) {
      PutWord(message, Coordinate(points[index].x), 2);
      PutWord(message, Coordinate(points[index].y), 2);
      PutWord(message, points[index].time, 2);
    }
    if (!WriteLogged(message, L"MoveLaserPoint Failed, Pipe Handle is invalid")) return false;
  }
  return true;
}

bool CLaserProgram::HideLaserPen() { return WriteLogged({kLaserHide}, L"HideLaserPen Failed, Pipe Handle is invalid"); }

// A colour or width message, logged as the laser's other settings are.
struct SLaserSetting {
  uint8_t type;
  const wchar_t* invalidPipe;
  const wchar_t* before;
  const wchar_t* after;
  const wchar_t* failed;
};

bool CLaserProgram::WriteSetting(const SLaserSetting& setting, uint32_t value) {
  if (!PipeValid()) {
    PhoneLog(setting.invalidPipe);
    return false;
  }
  PhoneLog(setting.before, value);
  DWORD written = 0;
  const bool done = Write(WordMessage(setting.type, value), written);
  PhoneLog(setting.after, int(done), unsigned(written), value);
  if (!done) PhoneLog(setting.failed);
  return done;
}

bool CLaserProgram::ChangeLaserColor(uint32_t colour) {
  static constexpr SLaserSetting kColour{kLaserColour, L"ChangeLaserColor Failed, Pipe Handle is invalid",
                                         L"ChangeLaserColor, color=%08X", L"ChangeLaserColor, ret=%d, writtern=%u, color=%x",
                                         L"Wite LaserPipe color Failed"};
  return WriteSetting(kColour, colour);
}

bool CLaserProgram::ChangeLaserWidth(int width) {
  static constexpr SLaserSetting kWidth{kLaserWidth, L"ChangeLaserWidth Failed, Pipe Handle is invalid",
                                        L"ChangeLaserWidth, width=%d", L"ChangeLaserWidth, ret=%d, writtern=%u, width=%d",
                                        L"Wite LaserPipe width Failed"};
  return WriteSetting(kWidth, uint32_t(width));
}

bool CLaserProgram::NotifyLaserExit() {
  if (!PipeValid()) {
    PhoneLog(L"NotifyLaserExit Failed, Pipe Handle is invalid");
    CloseLaserPipe();
    return false;
  }
  DWORD written = 0;
  if (!Write({kLaserExit}, written)) {
    PhoneLog(L"Wite LaserPipe Failed");
    return false;
  }
  CloseLaserPipe();
  return true;
}
