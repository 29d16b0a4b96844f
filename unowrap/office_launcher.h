// Starts the office for one application object and connects to it, or attaches
// to an office someone else started (ORVASHOW_OFFICE_PIPE). Connecting is
// bounded: an office of our own has its start time, an attached one a short
// while, and an office that takes the connection but never answers fails too. A started office runs
// in a process group of its own with a private profile folder and a pipe named
// for this instance, so several programs (or test processes) never share a
// profile lock; the profile starts with the program's own office settings (no
// presenter console beside the show). Stop waits for the office to end after the desktop was asked to
// terminate, ends the group if it lingers, and removes the private folder. A
// caller that ends without Stop (returning from main, killed) takes its office
// with it: a watch process ends the group and removes the folder then; a folder
// that even the watch left behind is removed at a later start.
// The connection is the launcher's own and Stop ends it: that waits for the
// office's calls into this process that are under way and lets go of every object
// of ours the office still holds (interceptors, listeners), so none of them is
// released later from the connection's threads while the process exits. Stop is
// therefore not to be called from inside a call the office makes to us. A
// connection the office already ended (it went) is not ended again.
// A connection that ends without our asking (Stop or an office told to end,
// ExpectEnd) means the office died: the lost handler hears of it at once, on
// the connection's thread, and Stop ends what is left of that office without
// waiting for it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include <com/sun/star/bridge/XBridge.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <rtl/ref.hxx>

namespace UNO {

class CBridgeEnd;

struct OfficeSettings {
  std::filesystem::path installFolder;  // holds program/soffice
  bool headless = true;
  std::string attachPipe;  // empty: start an office of our own

  // Reads the ORVASHOW_OFFICE_* settings; argumentFolder is the folder the main
  // program named, used when it holds an office and no setting names one.
  static OfficeSettings FromEnvironment(const std::filesystem::path& argumentFolder);
};

class COfficeLauncher {
 public:
  explicit COfficeLauncher(OfficeSettings settings);
  ~COfficeLauncher();
  COfficeLauncher(const COfficeLauncher&) = delete;
  COfficeLauncher& operator=(const COfficeLauncher&) = delete;

  // The office's component context. Throws cppu::BootstrapException when the
  // office cannot be started, NoConnectException when it does not answer in time.
  com::sun::star::uno::Reference<com::sun::star::uno::XComponentContext> Connect();
  // The runtime's own context with the base services only; starts no office.
  com::sun::star::uno::Reference<com::sun::star::uno::XComponentContext> LocalContext();

  bool OwnsOffice() const { return m_child > 0; }
  // Called once when the connection ends unasked; set before Connect.
  void SetLostHandler(std::function<void()> onLost) { m_onLost = std::move(onLost); }
  // The office was asked to end (or told us it ends): its connection's end is no death.
  void ExpectEnd(bool expected = true);

  // Whether a profile folder is of the kind the library's offices run with, and
  // whether an office runs with it now.
  static bool IsPrivateProfile(const std::filesystem::path& profile);
  static bool ProfileInUse(const std::filesystem::path& profile);
  // Removes the private folders whose maker has ended and whose office no
  // longer runs: those the watch could not remove (it was killed too). Runs
  // before each start.
  static void RemoveOrphanedFolders();
  // Waits for a started office to end (after its desktop terminated), ends it
  // when it lingers, and removes the private folder.
  void Stop();

 private:
  static void IgnoreBrokenPipes();
  // The office's context over a new connection, or NoConnectException when it
  // does not answer by the deadline.
  com::sun::star::uno::Reference<com::sun::star::uno::XComponentContext> FirstAnswer(
      const com::sun::star::uno::Reference<com::sun::star::bridge::XBridge>& bridge,
      std::chrono::steady_clock::time_point deadline);
  // Ends the connection unless it ended within endWait.
  void Disconnect(std::chrono::milliseconds endWait);
  void MakePrivateFolder();
  void StartOffice();
  void WriteOwnSettings();
  // A watch process that ends the office and removes the private folder when
  // this process ends without Stop.
  void StartWatch();
  void StopWatch();
  bool ChildHasExited();

  bool Lost() const;

  OfficeSettings m_settings;
  std::function<void()> m_onLost;
  std::filesystem::path m_privateFolder;
  std::string m_pipe;
  pid_t m_child = -1;
  pid_t m_watch = -1;
  int m_watchPipe = -1;  // only this process holds it; its end tells the watch
  com::sun::star::uno::Reference<com::sun::star::uno::XComponentContext> m_local;
  com::sun::star::uno::Reference<com::sun::star::lang::XComponent> m_bridge;
  rtl::Reference<CBridgeEnd> m_bridgeEnd;
};

}  // namespace UNO
