/*
 * Catches fatal signals, describes them as Windows exception records and passes them to one
 * process-wide filter, whose verdict decides how the process goes on. SetUnhandledExceptionFilter
 * installs the handlers once and publishes the filter through an atomic, which OnFatalSignal reads
 * when a fault arrives. A second atomic marks that a filter is running, so a fault meanwhile goes
 * to the default action. The dump functions are meant to be called from the filter, so they format
 * into stack buffers and write straight to a descriptor.
 */
#include "platform/win/crash_filter.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

#include "platform/win/last_error.h"
#include "platform/win/thread_identity.h"
#include "platform/win/utf8.h"

namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr size_t kSignalStackSize = 64 * 1024;
constexpr int kBacktraceDepth = 64;

std::atomic<LPTOP_LEVEL_EXCEPTION_FILTER> g_filter{nullptr};
std::atomic<bool> g_inFilter{false};

struct SignalInfo {
  int signal;
  DWORD code;
  const char* name;
};

// OnFatalSignal uses the lookup result without a null test, so a signal added to kFatalSignals
// needs a row here too.
constexpr SignalInfo kSignalInfo[] = {
    {SIGSEGV, EXCEPTION_ACCESS_VIOLATION, "SIGSEGV"}, {SIGBUS, EXCEPTION_IN_PAGE_ERROR, "SIGBUS"},
    {SIGFPE, EXCEPTION_INT_DIVIDE_BY_ZERO, "SIGFPE"}, {SIGILL, EXCEPTION_ILLEGAL_INSTRUCTION, "SIGILL"},
    {SIGABRT, STATUS_FATAL_APP_EXIT, "SIGABRT"},
};

const SignalInfo* InfoFor(int signal) {
  for (const auto& info : kSignalInfo) {
    if (info.signal == signal) {
      return &info;
    }
  }
  return nullptr;
}

// The way back from an exception code to its signal, for the dump; null for a code outside the
// table, which the dump shows as unknown.
const SignalInfo* InfoForCode(DWORD code) {
  for (const auto& info : kSignalInfo) {
    if (info.code == code) {
      return &info;
    }
  }
  return nullptr;
}

void* InstructionAddress(void* context) {
  auto* uc = static_cast<ucontext_t*>(context);
#if defined(__x86_64__)
  return reinterpret_cast<void*>(uc->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
  return reinterpret_cast<void*>(uc->uc_mcontext.pc);
#else
  (void)uc;
  return nullptr;
#endif
}

// Raising the signal again after restoring SIG_DFL lets the process end as if no handler had been
// there. The handlers are installed with SA_NODEFER, so the signal is not blocked and takes effect
// inside the handler.
void DefaultAction(int signal) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigaction(signal, &action, nullptr);
  raise(signal);
}

void OnFatalSignal(int signal, siginfo_t* info, void* context) {
  LPTOP_LEVEL_EXCEPTION_FILTER filter = g_filter.load();
  // The flag is set only when there is a filter. Because it is shared by the process, a fault on
  // another thread while the filter runs also takes the default action.
  if (!filter || g_inFilter.exchange(true)) {
    DefaultAction(signal);
    return;
  }
  EXCEPTION_RECORD record;
  record.ExceptionCode = InfoFor(signal)->code;
  record.ExceptionAddress = InstructionAddress(context);
  // Two parameters are declared so that the data address sits at index 1; index 0 keeps its
  // initial 0.
  record.NumberParameters = 2;
  record.ExceptionInformation[1] = reinterpret_cast<uintptr_t>(info->si_addr);
  EXCEPTION_POINTERS pointers{&record, static_cast<CONTEXT*>(context)};
  LONG verdict = filter(&pointers);
  if (verdict == EXCEPTION_EXECUTE_HANDLER) {
    // _exit runs no exit handlers or static destructors, which might trip over state the fault
    // left broken. SIGSEGV is 11 on Linux, so it gives 139.
    _exit(128 + signal);
  }
  // Cleared before the handler returns, so that after EXCEPTION_CONTINUE_EXECUTION a later fault
  // reaches the filter again.
  g_inFilter.store(false);
  if (verdict != EXCEPTION_CONTINUE_EXECUTION) {
    DefaultAction(signal);
  }
}

void InstallHandlers() {
  struct sigaction action {};
  action.sa_sigaction = OnFatalSignal;
  // SA_ONSTACK lets the handler run even when the fault was an overflow of the thread's own stack;
  // SA_SIGINFO supplies the fault address and the context.
  action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
  sigemptyset(&action.sa_mask);
  for (int signal : kFatalSignals) {
    sigaction(signal, &action, nullptr);
  }
}

// The alternate stack of one thread, given back when the thread ends.
class CSignalStack {
 public:
  CSignalStack() {
    m_memory = mmap(nullptr, kSignalStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m_memory == MAP_FAILED) {
      // The thread then simply has no alternate stack, and the null tells the destructor there is
      // nothing to undo.
      m_memory = nullptr;
      return;
    }
    stack_t stack{};
    stack.ss_sp = m_memory;
    stack.ss_size = kSignalStackSize;
    sigaltstack(&stack, nullptr);
  }
  ~CSignalStack() {
    if (!m_memory) {
      return;
    }
    // The stack is switched off before it is unmapped, or a signal in between would run on memory
    // that is gone.
    stack_t disable{};
    disable.ss_flags = SS_DISABLE;
    sigaltstack(&disable, nullptr);
    munmap(m_memory, kSignalStackSize);
  }

 private:
  void* m_memory = nullptr;
};

// Text output without allocation, for use inside a signal handler.
class CDumpWriter {
 public:
  explicit CDumpWriter(int fd) : m_fd(fd) {}
  CDumpWriter& Text(const char* text) {
    size_t length = 0;
    while (text[length]) {
      ++length;
    }
    Write(text, length);
    return *this;
  }
  CDumpWriter& Hex(uintptr_t value) {
    // Room for 0x and two digits per byte, 18 characters for an 8-byte value. Digits are filled in
    // from the end, and the loop runs at least once so that zero prints as 0x0.
    char digits[2 + 2 * sizeof(value)];
    size_t at = sizeof(digits);
    do {
      digits[--at] = "0123456789abcdef"[value & 15];
      value >>= 4;
    } while (value);
    digits[--at] = 'x';
    digits[--at] = '0';
    Write(digits + at, sizeof(digits) - at);
    return *this;
  }
  CDumpWriter& Decimal(uint64_t value) {
    // The largest 64-bit value, 18446744073709551615, has exactly 20 digits.
    char digits[20];
    size_t at = sizeof(digits);
    do {
      digits[--at] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value);
    Write(digits + at, sizeof(digits) - at);
    return *this;
  }

 private:
  // Carries on after a partial write. An error drops the rest of this piece without telling the
  // caller.
  void Write(const char* data, size_t length) {
    while (length > 0) {
      ssize_t written = write(m_fd, data, length);
      if (written <= 0) {
        return;
      }
      data += written;
      length -= static_cast<size_t>(written);
    }
  }
  int m_fd;
};

// Converts a wide path to UTF-8 in a fixed buffer, backslashes to slashes; false when too long.
bool NativePath(const wchar_t* path, char* out, size_t capacity) {
  size_t at = 0;
  for (; *path; ++path) {
    char bytes[4];
    size_t count = orva::win::EncodeUtf8(static_cast<char32_t>(*path == L'\\' ? L'/' : *path), bytes);
    // Equality is refused too, which keeps a byte for the terminator: a buffer of 4096 takes at
    // most 4095 bytes of text.
    if (at + count >= capacity) {
      return false;
    }
    for (size_t i = 0; i < count; ++i) {
      out[at++] = bytes[i];
    }
  }
  out[at] = '\0';
  return true;
}

}  // namespace

namespace orva::win {

// The object is built on a thread's first call and destroyed when that thread ends, so further
// calls on the same thread change nothing.
void PrepareCrashHandlingForThread() { thread_local CSignalStack stack; }

}  // namespace orva::win

LPTOP_LEVEL_EXCEPTION_FILTER SetUnhandledExceptionFilter(LPTOP_LEVEL_EXCEPTION_FILTER filter) {
  static std::atomic<bool> installed{false};
  // The handlers stay installed for good. Passing null later only empties g_filter, and
  // OnFatalSignal then falls back to the default action.
  if (filter && !installed.exchange(true)) {
    // backtrace() loads its unwinder on first use, which allocates: do it now, not in a crash.
    void* warmUp[1];
    backtrace(warmUp, 1);
    InstallHandlers();
  }
  orva::win::PrepareCrashHandlingForThread();
  return g_filter.exchange(filter);
}

namespace {

// createFlags settles what happens to an existing file: O_TRUNC empties it, while O_EXCL makes
// open fail with EEXIST. Mode 0600 keeps a new dump readable by its owner alone.
BOOL WriteDumpFile(const wchar_t* path, const EXCEPTION_POINTERS* pointers, int createFlags) {
  char nativePath[4096];
  if (!path || !pointers || !pointers->ExceptionRecord || !NativePath(path, nativePath, sizeof(nativePath))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  int fd = open(nativePath, O_WRONLY | O_CREAT | O_CLOEXEC | createFlags, 0600);
  if (fd < 0) {
    SetLastError(errno == EEXIST ? ERROR_FILE_EXISTS : ERROR_ACCESS_DENIED);
    return FALSE;
  }
  const EXCEPTION_RECORD& record = *pointers->ExceptionRecord;
  const SignalInfo* info = InfoForCode(record.ExceptionCode);
  CDumpWriter out(fd);
  out.Text("Orvashow crash dump\n");
  out.Text("signal ").Text(info ? info->name : "unknown").Text("\n");
  out.Text("code ").Hex(record.ExceptionCode).Text("\n");
  out.Text("address ").Hex(reinterpret_cast<uintptr_t>(record.ExceptionAddress)).Text("\n");
  out.Text("data address ").Hex(record.ExceptionInformation[1]).Text("\n");
  out.Text("process ").Decimal(GetCurrentProcessId()).Text("\n");
  out.Text("thread ").Decimal(GetCurrentThreadId()).Text("\n");
  out.Text("backtrace\n");
  void* frames[kBacktraceDepth];
  int depth = backtrace(frames, kBacktraceDepth);
  // This form writes to the descriptor itself; backtrace_symbols would allocate its result on the
  // heap, which the crash may have damaged.
  backtrace_symbols_fd(frames, depth, fd);
  close(fd);
  return TRUE;
}

}  // namespace

BOOL WriteCrashDump(const wchar_t* path, const EXCEPTION_POINTERS* pointers) {
  return WriteDumpFile(path, pointers, O_TRUNC);
}

BOOL WriteNewCrashDump(const wchar_t* path, const EXCEPTION_POINTERS* pointers) {
  return WriteDumpFile(path, pointers, O_EXCL);
}

size_t VirtualQuery(const void* address, MEMORY_BASIC_INFORMATION* info, size_t length) {
  if (!info || length < sizeof(MEMORY_BASIC_INFORMATION)) {
    return 0;
  }
  auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  *info = MEMORY_BASIC_INFORMATION{};
  // Clearing the low bits rounds down to the start of the page, which relies on the page size
  // being a power of two: with 4096-byte pages, 0x12345 becomes 0x12000.
  info->BaseAddress = reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(address) & ~(page - 1));
  info->AllocationBase = info->BaseAddress;
  info->RegionSize = page;
  info->State = MEM_COMMIT;
  return sizeof(MEMORY_BASIC_INFORMATION);
}
