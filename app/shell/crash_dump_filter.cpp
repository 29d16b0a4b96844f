#include "app/shell/crash_dump_filter.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <cwchar>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "account/client/zv_cloud_user.h"
#include "app/settings/app_settings.h"
#include "app/shell/pavlet_app.h"
#include "core/system/system_information.h"
#include "core/text/program_paths.h"
#include "core/text/string_util.h"
#include "core/text/wide_format.h"
#include "ppt/controller/ppt_shared_state.h"
#include "platform/win/command_line.h"
#include "platform/win/handle_table.h"
#include "platform/win/file.h"
#include "platform/win/last_error.h"
#include "platform/win/pipe.h"
#include "platform/win/process.h"
#include "platform/win/utf8.h"

extern char** environ;

namespace orva {
namespace {

constexpr size_t kPathCapacity = 4096;
constexpr size_t kNameCapacity = 256;
constexpr int kMaxDumpCounter = 999;
// The report copy only reads and writes settings and starts one program; a
// copy that has not ended by then is left to end on its own.
constexpr int kReportWaitMilliseconds = 10000;
constexpr wchar_t kNobodyLoggedIn[] = L"用户未登陆";
// The user's name is read by the report copy and by the collector from their
// standard input, never from a command line that every local user can read in
// /proc; this stands in its place on the line.
constexpr wchar_t kUserOnStandardInput[] = L"-";
constexpr size_t kUserNameCapacity = 1024;

// Everything the filter reads, made at installation so the filter itself
// never allocates.
struct SCrashBuffers {
  char executable[kPathCapacity] = {};
  char dumpFolder[kPathCapacity] = {};        // native form, for mkdir
  wchar_t dumpFolderWide[kPathCapacity] = {};  // with a closing separator
  char compactLabel[kNameCapacity] = {};
  int64_t utcOffsetSeconds = 0;
  const CZVCloudUser* session = nullptr;
};

SCrashBuffers g_buffers;

// Appends without allocating; `at` stops short of the end when the text does not fit.
class CFixedText {
 public:
  CFixedText(char* out, size_t capacity) : m_out(out), m_capacity(capacity) { m_out[0] = '\0'; }
  CFixedText& Text(const char* text) {
    while (*text) Char(*text++);
    return *this;
  }
  CFixedText& Decimal(int64_t value) {
    if (value < 0) {
      Char('-');
      value = -value;
    }
    char digits[20];
    int count = 0;
    do {
      digits[count++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value);
    while (count) Char(digits[--count]);
    return *this;
  }
  CFixedText& Hex(uint32_t value) {
    char digits[8];
    int count = 0;
    do {
      digits[count++] = "0123456789abcdef"[value & 15];
      value >>= 4;
    } while (value);
    while (count) Char(digits[--count]);
    return *this;
  }
  CFixedText& Wide(const wchar_t* text) {
    for (; *text; ++text) {
      char bytes[4];
      size_t count = win::EncodeUtf8(static_cast<char32_t>(*text), bytes);
      if (m_length + count >= m_capacity) {
        m_overflow = true;
        return *this;
      }
      for (size_t i = 0; i < count; ++i) Char(bytes[i]);
    }
    return *this;
  }
  bool Fits() const { return !m_overflow; }
  size_t Length() const { return m_length; }

 private:
  void Char(char c) {
    if (m_length + 1 >= m_capacity) {
      m_overflow = true;
      return;
    }
    m_out[m_length++] = c;
    m_out[m_length] = '\0';
  }
  char* m_out;
  size_t m_capacity;
  size_t m_length = 0;
  bool m_overflow = false;
};

void CopyText(const std::string& text, char* out, size_t capacity) {
  CFixedText(out, capacity).Text(text.c_str());
}

int64_t LocalUtcOffsetSeconds() {
  time_t now = time(nullptr);
  struct tm local {};
  localtime_r(&now, &local);
  return local.tm_gmtoff;
}

// Writes the dump under the first free name; false when none could be written.
bool WriteDumpUnderFreeName(const EXCEPTION_POINTERS* pointers, char* name, size_t nameCapacity) {
  const SLogTime time = CrashTimeOf(::time(nullptr), g_buffers.utcOffsetSeconds);
  wchar_t path[kPathCapacity];
  const size_t folderLength = wcslen(g_buffers.dumpFolderWide);
  for (int counter = 1; counter <= kMaxDumpCounter; ++counter) {
    size_t length = FormatDumpFileName(time, g_buffers.compactLabel, counter, name, nameCapacity);
    if (length == 0 || folderLength + length >= kPathCapacity) {
      return false;
    }
    wmemcpy(path, g_buffers.dumpFolderWide, folderLength);
    for (size_t i = 0; i <= length; ++i) {
      path[folderLength + i] = static_cast<unsigned char>(name[i]);
    }
    if (WriteNewCrashDump(path, pointers)) {
      return true;
    }
    if (GetLastError() != ERROR_FILE_EXISTS) {
      return false;
    }
  }
  return false;
}

// Waits for the report copy with calls that are safe in a signal handler.
void WaitForReport(pid_t child) {
  const struct timespec slice = {0, 10 * 1000 * 1000};
  for (int waited = 0; waited < kReportWaitMilliseconds; waited += 10) {
    pid_t done = waitpid(child, nullptr, WNOHANG);
    if (done == child || (done < 0 && errno != EINTR)) {
      return;
    }
    nanosleep(&slice, nullptr);
  }
}

// The user's name goes to the report copy on a pipe that is its standard
// input; it fits in the pipe's buffer, so it is written before the start.
void StartReport(const char* dumpName, uint32_t signature) {
  char signatureText[16];
  CFixedText(signatureText, sizeof(signatureText)).Hex(signature);
  char officeText[24];
  CFixedText(officeText, sizeof(officeText)).Decimal(GetOfficeVersionType());
  char userText[kUserNameCapacity];
  CFixedText user(userText, sizeof(userText));
  if (g_buffers.session) {
    user.Wide(g_buffers.session->userName.c_str());
  }
  int userPipe[2];
  if (pipe2(userPipe, O_CLOEXEC) != 0) {
    return;
  }
  [[maybe_unused]] ssize_t written = write(userPipe[1], userText, user.Length());
  close(userPipe[1]);
  char argument[] = "--crash-report";
  static_assert(sizeof(argument) == sizeof(kCrashReportArgument));
  char* argv[] = {g_buffers.executable, argument, const_cast<char*>(dumpName), signatureText, officeText, nullptr};
  pid_t child = _Fork();
  if (child == 0) {
    if (dup2(userPipe[0], STDIN_FILENO) < 0) _exit(127);
    execve(g_buffers.executable, argv, environ);
    _exit(127);
  }
  close(userPipe[0]);
  if (child > 0) {
    WaitForReport(child);
  }
}

// What the crashed copy wrote on the pipe, at most kUserNameCapacity bytes.
std::string ReadUserName() {
  std::string name;
  char buffer[256];
  ssize_t count = 0;
  while (name.size() < kUserNameCapacity && (count = read(STDIN_FILENO, buffer, sizeof(buffer))) > 0) {
    name.append(buffer, static_cast<size_t>(count));
  }
  name.resize(std::min(name.size(), kUserNameCapacity));
  return name;
}

// Hands the collector its standard input with the user's name on it.
bool StartCollector(const std::wstring& collector, std::wstring commandLine, const std::wstring& folder,
                    const std::wstring& userName) {
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, nullptr, 0)) {
    return false;
  }
  const std::string name = win::ToUtf8(userName.empty() ? std::wstring(kNobodyLoggedIn) : userName);
  DWORD written = 0;
  const bool sent = WriteFile(writeEnd, name.data(), static_cast<DWORD>(name.size()), &written, nullptr) &&
                    written == name.size();
  CloseHandle(writeEnd);
  STARTUPINFO startup{};
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = readEnd;
  PROCESS_INFORMATION process{};
  const bool started = sent && CreateProcess(collector.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0,
                                             nullptr, folder.c_str(), &startup, &process);
  CloseHandle(readEnd);
  if (started) {
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  return started;
}

std::wstring SignatureText(uint32_t signature) { return FormatWide(L"%x", signature); }

}  // namespace

void InstallCrashDumpFilter() {
  std::error_code error;
  CopyText(std::filesystem::read_symlink("/proc/self/exe", error).string(), g_buffers.executable,
           kPathCapacity);
  const std::wstring dumpFolder = ProgramPath(L"Dump");
  CopyText(win::ToUtf8(dumpFolder), g_buffers.dumpFolder, kPathCapacity);
  const std::wstring withSeparator = dumpFolder + kPathSeparator;
  wcsncpy(g_buffers.dumpFolderWide, withSeparator.c_str(), kPathCapacity - 1);
  CopyText(win::ToUtf8(CompactBuildLabel(kBuildLabel)), g_buffers.compactLabel, kNameCapacity);
  g_buffers.utcOffsetSeconds = LocalUtcOffsetSeconds();
  SetUnhandledExceptionFilter(CrashDumpFilter);
}

void NameCrashReportUser(const CZVCloudUser* session) { g_buffers.session = session; }

LONG CrashDumpFilter(EXCEPTION_POINTERS* pointers) {
  if (!pointers || !pointers->ExceptionRecord || !g_buffers.executable[0]) {
    return EXCEPTION_EXECUTE_HANDLER;
  }
  mkdir(g_buffers.dumpFolder, 0700);
  char name[kNameCapacity];
  if (!WriteDumpUnderFreeName(pointers, name, sizeof(name))) {
    return EXCEPTION_EXECUTE_HANDLER;
  }
  StartReport(name, ComputeCrashSignature(*pointers->ExceptionRecord));
  return EXCEPTION_EXECUTE_HANDLER;
}

std::wstring CompactBuildLabel(const std::wstring& buildLabel) {
  std::wstring label = buildLabel;
  ReplaceAll(label, L"Build.", L"b");
  ReplaceAll(label, L".", L"");
  return label;
}

size_t FormatDumpFileName(const SLogTime& time, const char* compactLabel, int counter, char* out,
                          size_t capacity) {
  CFixedText name(out, capacity);
  name.Decimal(time.year).Text("-").Decimal(time.month).Decimal(time.day).Text("-");
  name.Decimal(time.hour).Decimal(time.minute).Text("-").Decimal(time.second).Text("-").Text(compactLabel);
  if (counter > 1) {
    name.Text("_").Decimal(counter);
  }
  name.Text(".dmp");
  if (!name.Fits()) {
    out[0] = '\0';
    return 0;
  }
  return name.Length();
}

SLogTime CrashTimeOf(int64_t epochSeconds, int64_t utcOffsetSeconds) {
  int64_t local = epochSeconds + utcOffsetSeconds;
  int64_t days = local / 86400;
  int64_t secondOfDay = local % 86400;
  if (secondOfDay < 0) {
    secondOfDay += 86400;
    --days;
  }
  // Days since 1970-01-01 to a civil date, in 400-year eras from 0000-03-01.
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t dayOfEra = days - era * 146097;
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
  SLogTime time;
  time.day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  time.month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  time.year = static_cast<int>(yearOfEra + era * 400 + (time.month <= 2 ? 1 : 0));
  time.hour = static_cast<int>(secondOfDay / 3600);
  time.minute = static_cast<int>(secondOfDay / 60 % 60);
  time.second = static_cast<int>(secondOfDay % 60);
  return time;
}

uint32_t ComputeCrashSignature(const EXCEPTION_RECORD& record) {
  MEMORY_BASIC_INFORMATION page;
  uintptr_t base = 0;
  if (VirtualQuery(record.ExceptionAddress, &page, sizeof(page)) == sizeof(page)) {
    base = reinterpret_cast<uintptr_t>(page.BaseAddress);
  }
  const auto offset = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(record.ExceptionAddress) - base);
  return offset + record.ExceptionCode + record.ExceptionFlags + record.NumberParameters;
}

std::wstring BuildCrashCollectorCommandLine(const SCrashReport& report) {
  const std::wstring parts[] = {
      report.dumpFileName,
      report.version + L"_" + report.buildLabel,
      SignatureText(report.signature),
      kUserOnStandardInput,
      report.osName,
      std::to_wstring(report.officeVersionType),
  };
  std::wstring line;
  for (const std::wstring& part : parts) {
    line += win::QuoteArgument(part) + L" ";
  }
  return line;
}

int ReportCrash(const std::wstring& dumpFileName, uint32_t signature, const std::wstring& userName,
                int officeVersionType) {
  CAppSettings* settings = GetAppSettings();
  settings->WriteString(setting::kDumpExitStatus, L"2");
  const std::wstring signatureText = SignatureText(signature);
  if (wcscasecmp(settings->ReadString(setting::kDumpAddress).c_str(), signatureText.c_str()) == 0) {
    return 0;
  }
  settings->WriteString(setting::kDumpAddress, signatureText);
  SCrashReport report{dumpFileName, settings->GetVersionString(), kBuildLabel, signature,
                      userName, GetOsName(), officeVersionType};
  StartCollector(ProgramPath(L"bin\\Faultbin.exe"), BuildCrashCollectorCommandLine(report), GetAppDirectory(),
                 userName);
  return 0;
}

std::optional<int> RunCrashReportIfAsked(int argc, char** argv) {
  if (argc < 2 || std::string(argv[1]) != kCrashReportArgument) {
    return std::nullopt;
  }
  if (argc != 5) {
    return 2;
  }
  char* end = nullptr;
  errno = 0;
  const unsigned long signature = std::strtoul(argv[3], &end, 16);
  if (errno != 0 || end == argv[3] || *end != '\0') {
    return 2;
  }
  return ReportCrash(win::FromUtf8(argv[2]), static_cast<uint32_t>(signature), win::FromUtf8(ReadUserName()),
                     std::atoi(argv[4]));
}

}  // namespace orva
