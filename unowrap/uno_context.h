// The process-wide holder of the office's component context and of the library
// lock. Made by Initialize (replacing any earlier holder), freed by Shutdown.
// The context is bootstrapped on first use and kept; while it is empty every use
// tries again. The library lock is re-entrant: the documents collection takes it
// around its operations and a document while it closes, and the office delivers
// its closing notification on the thread that waits in the close call.
// An office that dies (its connection ends unasked) leaves the holder lost:
// every call on the dead office fails at once, the application hears of it,
// and Renew drops it so that the next use starts or attaches to a fresh one.
#pragma once

#include <atomic>
#include <filesystem>
#include <memory>

#include <com/sun/star/lang/XMultiComponentFactory.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <osl/mutex.hxx>

namespace UNO {

class COfficeLauncher;

class CUNOContext {
 public:
  // startOffice false: the runtime's in-process context, no office.
  CUNOContext(bool startOffice, std::filesystem::path officeFolder);
  ~CUNOContext();
  CUNOContext(const CUNOContext&) = delete;
  CUNOContext& operator=(const CUNOContext&) = delete;

  static CUNOContext* Current();

  // Bootstrap errors (cppu::BootstrapException, NoConnectException) reach the caller.
  com::sun::star::uno::Reference<com::sun::star::uno::XComponentContext> GetContext();
  com::sun::star::uno::Reference<com::sun::star::lang::XMultiComponentFactory> GetServiceManager();
  osl::Mutex& LibraryLock() { return m_lock; }
  // True when the office was started by this holder, so ending it is ours to do.
  bool OwnsOffice() const;
  // The office is asked to end, or said it ends (expected false: it refused).
  void ExpectEnd(bool expected = true);
  // The office died since it was connected.
  bool IsLost() const { return m_lost; }
  // Lets go of a dead office; the next GetContext connects to a fresh one.
  void Renew();

 private:
  bool m_startOffice;
  std::filesystem::path m_officeFolder;
  void MakeLauncher();

  std::unique_ptr<COfficeLauncher> m_launcher;
  std::atomic<bool> m_lost{false};
  com::sun::star::uno::Reference<com::sun::star::uno::XComponentContext> m_context;
  osl::Mutex m_lock;
};

// Holds the library lock of the current context holder for a scope; without a
// holder there is nothing to guard.
class CLibraryLock {
 public:
  CLibraryLock() : m_context(CUNOContext::Current()) {
    if (m_context) {
      m_context->LibraryLock().acquire();
    }
  }
  ~CLibraryLock() {
    if (m_context) {
      m_context->LibraryLock().release();
    }
  }
  CLibraryLock(const CLibraryLock&) = delete;
  CLibraryLock& operator=(const CLibraryLock&) = delete;

 private:
  CUNOContext* m_context;
};

}  // namespace UNO
