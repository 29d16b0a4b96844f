// The library's one instance behind its exports: the browser thread, the
// pages by host window, and the link back to the program.
//
// Exports are called on the program's threads (mostly its UI thread). Each
// copies its arguments and hands the work to the browser thread, so none of
// them waits for the engine but Close, which returns once the page is gone;
// which host windows have a page is also kept here, under a lock, so the
// exports that answer do so at once. Init starts the
// thread once; after UnInit the library stays down, since the engine cannot
// move to a second thread.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "platform/maker/zvceflib/browser_thread.h"
#include "platform/maker/zvceflib/host_link.h"

namespace zvcef {

class CBrowserEngine;
class CBrowserPage;

class CBrowserLibrary {
 public:
  static CBrowserLibrary& Instance();

  bool Init();
  void UnInit();

  void ShowByUrl(void* host, const std::string& url);
  void ChangeUrl(void* host, const std::string& url);
  int SizeChange(void* host);
  void ShowWindow(void* host, int command);
  void Close(void* host);
  void ExecuteJS(void* host, const std::string& script, bool whenLoaded);
  void IpcInfo(void* host, const std::string& method, const std::string& json);
  void QuestionType(void* host, int type);
  void ClearAllCookies(void* host);
  void ThumbnailSave(const std::string& url, const std::string& imagePath);

 private:
  CBrowserLibrary() = default;
  // On the browser thread: the page of host, or null.
  CBrowserPage* PageOf(void* host);
  void OnPage(void* host, std::function<void(CBrowserPage&)> work);

  std::mutex m_lock;
  bool m_ended = false;
  std::set<void*> m_hostsWithPages;
  CBrowserThread m_thread;
  CHostLink m_host;
  // Browser thread only.
  std::unique_ptr<CBrowserEngine> m_engine;
  std::map<void*, std::unique_ptr<CBrowserPage>> m_pages;
};

}  // namespace zvcef
