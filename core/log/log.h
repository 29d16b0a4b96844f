// The program's diagnostics: five channels, each a per-day UTF-8 file under
// the program folder's log folder ("log\local\L2016-12-05.log").
//
// Mode 1 writes each line to its file before WriteLog returns; mode 2 gathers
// lines in a buffer of 524288 UTF-16 units and writes them when the buffer is
// full, when a line comes ten minutes after the last timed flush, and at exit.
// WriteLog may be called from any thread: formatting needs no lock, a channel's
// file lock keeps lines whole, and the buffer lock is always taken before the
// file lock. Channels are created by InitLogs and never destroyed, so code that
// runs during exit may still log.
#pragma once

#include <cstdarg>
#include <mutex>
#include <string>

#include "core/log/log_clock.h"

inline constexpr int kLogChannelCount = 5;
inline constexpr int kLogChannelServer = 0;
inline constexpr int kLogChannelLocal = 1;
inline constexpr int kLogChannelTemp = 2;
inline constexpr int kLogChannelDebug = 3;
inline constexpr int kLogChannelLua = 4;

inline constexpr int kLogModeDated = 1;
inline constexpr int kLogModeTimed = 2;

inline constexpr size_t kLogBufferUnits = 524288;
inline constexpr size_t kLogMessageLimit = 25999;
inline constexpr DWORD kLogFlushIntervalMs = 600000;

class CLog {
 public:
  // folder relative to the program folder in Windows form ("log\local"); the
  // folder tree is created here, failures ignored.
  CLog(const std::wstring& folder, const std::wstring& prefix, const ILogClock& clock = SystemLogClock());
  CLog(const CLog&) = delete;
  CLog& operator=(const CLog&) = delete;

  void WriteDated(const wchar_t* format, va_list arguments);
  void WriteTimed(const wchar_t* format, va_list arguments);
  // Writes what mode 2 has gathered and empties the buffer.
  void Flush();
  // Today's file: <program folder>/<folder>/<prefix>YYYY-MM-DD.log
  std::wstring GetFileName() const;

 private:
  void FlushLocked();
  void AppendToFile(const std::string& utf8);

  const ILogClock& m_clock;
  std::mutex m_bufferLock;
  std::mutex m_fileLock;
  std::u16string m_buffer;
  DWORD m_lastFlushTick;
  std::wstring m_programFolder;
  std::wstring m_prefix;
  std::wstring m_folder;
};

// The only logging entry. With a file path it appends to that file (channel and
// mode ignored); otherwise channel 0..4, mode 1 or 2; anything else, or a call
// before InitLogs, writes nothing. "%s" takes a wide string.
void WriteLog(const wchar_t* file, int channel, int mode, const wchar_t* format, ...);

// Creates the five channels under the current program folder. A second call
// makes fresh channels (the old ones are flushed and kept alive for writers
// still holding them).
void InitLogs();

// Writes every channel's gathered lines; also runs at process exit.
void FlushLogs();

// Appends "M/D HH:MM," + message + LF to a named file, as UTF-8.
bool WriteLogToFile(const wchar_t* file, const wchar_t* format, va_list arguments);
