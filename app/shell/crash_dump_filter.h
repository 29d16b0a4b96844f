// The program's crash filter and the report that follows a crash.
//
// A crash is handled in two processes. Inside the crashed process the filter
// (run by platform/win on the faulting thread, on its signal stack) does only
// what is safe there whatever the crash broke: with system calls and buffers
// prepared at installation it writes the dump under Dump\ in a file that did
// not exist (a name already taken gets a counter), then starts a fresh copy of
// the program with the internal argument kCrashReportArgument, waits for it
// and lets the process end. That fresh copy, which owns a sound heap and no
// lock of the crashed one, does the rest: [dump] ExitStatus, the comparison
// with the last reported signature in [dump] addr, and the start of the crash
// collector bin\Faultbin with its command line. The program's main must call
// RunCrashReportIfAsked before anything else.
//
// What the report needs from the crashed process (the dump's name, the crash
// signature and the host's office version) travels on the fresh copy's command
// line; the logged-in user's name, which every local user could read on a
// command line, travels on a pipe that is the copy's standard input, and again
// on the collector's; the program folder travels in the environment.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/log/log_clock.h"
#include "platform/win/crash_filter.h"

class CZVCloudUser;

namespace orva {

inline constexpr char kCrashReportArgument[] = "--crash-report";

// Makes the filter's buffers (program and dump folders, this executable, the
// compact build label, the local time offset) and sets CrashDumpFilter as the
// process's unhandled-exception filter. Call on the UI thread at start-up.
void InstallCrashDumpFilter();
// The session whose user a report names (none: nobody is named); made before
// a crash, so that the filter reads the user's record without making it.
void NameCrashReportUser(const CZVCloudUser* session);

// The unhandled-exception filter: always EXCEPTION_EXECUTE_HANDLER.
LONG CrashDumpFilter(EXCEPTION_POINTERS* pointers);

// "Build." becomes "b", then every "." goes.
std::wstring CompactBuildLabel(const std::wstring& buildLabel);

// The dump's file name "%d-%d%d-%d%d-%d-%s.dmp", with "_<counter>" before the
// extension for a counter above 1. Writes it with its terminator and returns
// its length, or 0 when it does not fit. Safe inside the filter.
size_t FormatDumpFileName(const SLogTime& time, const char* compactLabel, int counter, char* out,
                          size_t capacity);

// The local time of a moment given in seconds since the epoch, with the
// offset from UTC in seconds. Safe inside the filter.
SLogTime CrashTimeOf(int64_t epochSeconds, int64_t utcOffsetSeconds);

// The exception address's offset in its memory page, plus the exception
// code, flags and parameter count, with 32-bit wrap-around.
uint32_t ComputeCrashSignature(const EXCEPTION_RECORD& record);

// What the crash collector is told.
struct SCrashReport {
  std::wstring dumpFileName;  // without its folder
  std::wstring version;       // the program version
  std::wstring buildLabel;    // uncompacted
  uint32_t signature = 0;
  std::wstring userName;      // empty: nobody logged in
  std::wstring osName;
  int officeVersionType = -1;
};

// The collector's command line, parts separated by one blank and a blank
// after the last; a part holding a blank or a quote is quoted so that it
// stays one argument. The user's part is "-": the collector reads the name
// (or "用户未登陆" when nobody is logged in) from its standard input.
std::wstring BuildCrashCollectorCommandLine(const SCrashReport& report);

// The report's work in the fresh copy: writes [dump] ExitStatus, and unless
// the signature equals [dump] addr (letter case aside), stores it there and
// starts the collector. Returns the exit code for the fresh copy.
int ReportCrash(const std::wstring& dumpFileName, uint32_t signature, const std::wstring& userName,
                int officeVersionType);

// When the command line is the crash report's, runs it and gives the exit
// code the process ends with; otherwise nothing.
std::optional<int> RunCrashReportIfAsked(int argc, char** argv);

}  // namespace orva
