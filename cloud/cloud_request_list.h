// The process-wide list of requests the lifecycle service refused for their
// service token, and the round that fetches one new token for all of them.
//
// The main window's reply handler calls OnHttpReply on the user-interface
// thread; the token answer comes back there too, so the round's flags are
// touched by that thread only. The parked ids are guarded by the list's lock,
// which is taken before the engine's queue lock, never after.
//
// A request is re-sent once with the new token; a second refusal, or a
// refresh that failed, ends it with a clear refusal instead of a retry loop.
#pragma once

#include <cstdint>
#include <mutex>
#include <set>
#include <vector>

#include "net/http_task_policy.h"
#include "platform/win/win_types.h"

class CHttpTaskManager;
class ICloudUser;

class CCloudRequestList : public IHttpTaskPolicy {
 public:
  static CCloudRequestList* GetInstance();

  void Attach(CHttpTaskManager* engine, ICloudUser* user);
  CHttpTaskManager* Engine() const { return m_engine; }
  ICloudUser* User() const { return m_user; }

  // IHttpTaskPolicy
  std::wstring ResourcePlatformHost() const override;
  bool IsAuthTokenErrorResponse(const char* reply, const std::wstring& host) const override;
  std::wstring CurrentBearerToken() const override;

  // The main window's handler of message 10025.
  LRESULT OnHttpReply(WPARAM wParam, LPARAM lParam);
  bool OnServiceTokenRefreshed(int success);
  int ReauthorizeAll();
  size_t ParkedCount();

 private:
  void AbandonAll();

  std::mutex m_lock;
  std::vector<uint32_t> m_parked;
  std::set<uint32_t> m_resent;  // re-sent with a fresh token: the next refusal ends them
  bool m_refreshRunning = false;
  CHttpTaskManager* m_engine = nullptr;
  ICloudUser* m_user = nullptr;
};
