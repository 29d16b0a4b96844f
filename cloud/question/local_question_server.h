// The owner of the local question server: starts the server program
// (Package\nodejs\node with app.js) hidden in its folder, learns the two
// loopback ports it picked and the key every request must carry from a port
// file in a private folder, addresses
// every request and prepare page at 127.0.0.1 and those ports, and ends the
// process it started, and only that one. The course-play window starts it;
// the main window's close ends it.
//
// User-interface thread. Start waits, bounded, for the ports; a server that
// does not report them in time is ended and counts as not started.
#pragma once

#include <cstdint>
#include <string>

#include "cloud/question/local_question_peers.h"
#include "platform/win/win_types.h"

class CLocalQuestionServer : public ILocalQuestionEndpoint {
 public:
  static constexpr uint32_t kStartLimitMs = 10000;

  CLocalQuestionServer() = default;
  ~CLocalQuestionServer() override;
  CLocalQuestionServer(const CLocalQuestionServer&) = delete;
  CLocalQuestionServer& operator=(const CLocalQuestionServer&) = delete;

  // True when our server runs (already, or started now) and reported its ports.
  bool Start(uint32_t limitMs = kStartLimitMs);
  bool IsRunning() const;
  DWORD ProcessId() const { return m_processId; }
  // Where the running server wrote its ports (its request record lies beside it).
  std::wstring PortFile() const;

  int HttpPort() const override { return m_port; }
  int ControlPort() const override { return m_controlPort; }
  std::string RequestKey() const override { return m_key; }
  std::wstring BuildPrepareIndexUrl() const override;
  std::wstring BuildPrepareEditUrl(const std::wstring& path) const override;
  // Whether the address is one of the server's pages (of this start or an earlier one).
  static bool IsServerPage(const std::wstring& address);
  // Whether the server's application holds the page a page address names;
  // the pages come with that application, not with this program. An address
  // of no page of the server counts as held.
  static bool HasPage(const std::wstring& address);
  // Whether it holds the local preparation index page.
  static bool HasPreparePages();
  // A page address of an earlier start of the server, moved to this start's
  // port and key; any other address unchanged.
  std::wstring Readdress(const std::wstring& address) const;
  void Stop() override;

 private:
  bool ReadPorts();
  std::wstring PageAddress(const wchar_t* page) const;

  HANDLE m_process = nullptr;
  DWORD m_processId = 0;
  std::wstring m_folder;  // private: holds the port file
  int m_port = 0;
  int m_controlPort = 0;
  std::string m_key;  // this start's, from the port file
};
