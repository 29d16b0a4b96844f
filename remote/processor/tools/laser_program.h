// The laser pointer program, a separate process that draws the phone's laser
// dot over the show. It is started from bin/ with its standard input on an
// anonymous pipe and steered by short messages written to that pipe: a move
// with up to 42 points (x, y and a time, 16 bits each), hide, exit, colour and
// width. Moves of more points go as several messages, and coordinates outside
// 0..65535 are clamped rather than wrapped.
//
// Owned by the phone tool handlers and used only on the processing thread. A
// failed write leaves the pipe as it is: the caller keeps what must be sent
// again, and the program is started anew only after an exit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/win/process.h"
#include "platform/win/win_types.h"

struct SLaserSetting;

struct SLaserPoint {
  int x = 0;
  int y = 0;
  uint16_t time = 0;
};

inline constexpr size_t kLaserPointsPerMessage = 42;
inline constexpr size_t kLaserMessageLimit = 256;

class CLaserProgram {
 public:
  CLaserProgram() = default;
  ~CLaserProgram();
  CLaserProgram(const CLaserProgram&) = delete;
  CLaserProgram& operator=(const CLaserProgram&) = delete;

  bool CreateLaserProcess();
  // Waits for the program's window and brings it to the front, top-most.
  bool FindLaserWindow();
  void CloseLaserPipe();
  bool MoveLaserPoint(const std::vector<SLaserPoint>& points);
  bool HideLaserPen();
  bool ChangeLaserColor(uint32_t colour);
  bool ChangeLaserWidth(int width);
  // Asks the program to end; true when the exit was written and the pipe closed.
  bool NotifyLaserExit();

  HWND Window() const { return m_window; }
  bool PipeValid() const { return m_writeEnd != nullptr; }

 private:
  bool Write(const std::vector<uint8_t>& message, DWORD& written);
  bool WriteLogged(const std::vector<uint8_t>& message, const wchar_t* invalidPipeText);
  bool WriteSetting(const SLaserSetting& setting, uint32_t value);

  HWND m_window = nullptr;
  HANDLE m_readEnd = nullptr;
  HANDLE m_writeEnd = nullptr;
  PROCESS_INFORMATION m_process{};
};
