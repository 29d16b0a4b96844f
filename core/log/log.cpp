#include "core/log/log.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "core/text/wide_format.h"

namespace {

std::array<std::atomic<CLog*>, kLogChannelCount> g_channels{};

struct SChannelDefinition {
  const wchar_t* folder;
  const wchar_t* prefix;
};

constexpr std::array<SChannelDefinition, kLogChannelCount> kChannels = {{
    {L"log\\server", L"S"},
    {L"log\\local", L"L"},
    {L"log\\temp", L"T"},
    {L"log\\debug", L"T"},
    {L"log\\lua", L"T"},
}};

std::wstring FormatMessage(const wchar_t* format, va_list arguments, size_t limit) {
  std::wstring message = FormatWideV(format, arguments);
  if (message.size() > limit) {
    message.resize(limit);
  }
  return message;
}

bool AppendBytes(const std::wstring& path, const std::string& bytes) {
  FILE* file = std::fopen(WideToUtf8(path).c_str(), "ab");
  if (file == nullptr) {
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

}  // namespace

CLog::CLog(const std::wstring& folder, const std::wstring& prefix, const ILogClock& clock)
    : m_clock(clock),
      m_lastFlushTick(clock.Tick()),
      m_programFolder(GetAppDirectory()),
      m_prefix(prefix),
      m_folder(folder) {
  m_buffer.reserve(kLogBufferUnits);
  std::error_code ignored;
  std::filesystem::create_directories(ToFsPath(JoinPath(m_programFolder, m_folder)), ignored);
}

std::wstring CLog::GetFileName() const {
  const SLogTime now = m_clock.LocalNow();
  const std::wstring name = FormatWide(L"%s%d-%.2d-%.2d.log", m_prefix.c_str(), now.year, now.month, now.day);
  return JoinPath(JoinPath(m_programFolder, m_folder), name);
}

void CLog::AppendToFile(const std::string& utf8) {
  const std::wstring path = GetFileName();
  std::lock_guard<std::mutex> lock(m_fileLock);
  AppendBytes(path, utf8);  // a file that cannot be opened loses the text, as a log may
}

void CLog::WriteDated(const wchar_t* format, va_list arguments) {
  const SLogTime now = m_clock.LocalNow();
  const std::wstring line = FormatWide(L"%02d/%02d %02d:%02d:%02d::%02d ", now.month, now.day, now.hour,
                                       now.minute, now.second, now.millisecond) +
                            FormatMessage(format, arguments, kLogMessageLimit) + L"\r\n";
  AppendToFile(WideToUtf8(line));
}

void CLog::WriteTimed(const wchar_t* format, va_list arguments) {
  const SLogTime now = m_clock.LocalNow();
  const std::wstring line = FormatWide(L"%02d:%02d:%02d ", now.hour, now.minute, now.second) +
                            FormatMessage(format, arguments, kLogMessageLimit) + L"\r\n";
  const std::u16string units = WideToUtf16(line);
  std::lock_guard<std::mutex> lock(m_bufferLock);
  if (m_buffer.size() + units.size() > kLogBufferUnits) {
    FlushLocked();
  } else {
    const DWORD tick = m_clock.Tick();
    if (static_cast<DWORD>(tick - m_lastFlushTick) >= kLogFlushIntervalMs) {
      m_lastFlushTick = tick;
      FlushLocked();
    }
  }
  m_buffer += units;
}

void CLog::Flush() {
  std::lock_guard<std::mutex> lock(m_bufferLock);
  FlushLocked();
}

void CLog::FlushLocked() {
  if (!m_buffer.empty()) {
    AppendToFile(WideToUtf8(Utf16ToWide(m_buffer)));
  }
  m_buffer.clear();
}

void WriteLog(const wchar_t* file, int channel, int mode, const wchar_t* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  if (file != nullptr) {
    WriteLogToFile(file, format, arguments);
  } else if (channel >= 0 && channel < kLogChannelCount) {
    CLog* log = g_channels[static_cast<size_t>(channel)].load(std::memory_order_acquire);
    if (log != nullptr && mode == kLogModeDated) {
      log->WriteDated(format, arguments);
    } else if (log != nullptr && mode == kLogModeTimed) {
      log->WriteTimed(format, arguments);
    }
  }
  va_end(arguments);
}

void InitLogs() {
  static std::once_flag exitFlush;
  std::call_once(exitFlush, [] { std::atexit(FlushLogs); });
  for (size_t i = 0; i < kChannels.size(); ++i) {
    CLog* previous = g_channels[i].exchange(new CLog(kChannels[i].folder, kChannels[i].prefix));
    if (previous != nullptr) {
      previous->Flush();  // not deleted: another thread may still be writing through it
    }
  }
}

void FlushLogs() {
  for (auto& channel : g_channels) {
    if (CLog* log = channel.load(std::memory_order_acquire)) {
      log->Flush();
    }
  }
}

bool WriteLogToFile(const wchar_t* file, const wchar_t* format, va_list arguments) {
  const SLogTime now = SystemLogClock().LocalNow();
  const std::wstring line = FormatWide(L"%d/%d %02d:%02d,", now.month, now.day, now.hour, now.minute) +
                            FormatMessage(format, arguments, 26049) + L"\n";
  return AppendBytes(NativeRelativePath(file), WideToUtf8(line));
}
