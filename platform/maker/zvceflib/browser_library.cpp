#include "platform/maker/zvceflib/browser_library.h"

#include <glib.h>

#include <chrono>
#include <future>
#include <memory>

#include "platform/maker/zvceflib/browser_engine.h"
#include "platform/maker/zvceflib/browser_page.h"
#include "platform/maker/zvceflib/thumbnail_job.h"

namespace zvcef {

namespace {

constexpr uint64_t kThumbnailSavedCode = 1023;
constexpr int kHideCommand = 0;
// The browser thread never waits for the program (its reports leave through the host link's own thread) and runs
// none of the program's code, so the caller cannot be what it waits for: this only bounds an engine stuck in
// destroying a view.
constexpr std::chrono::seconds kCloseBound{5};
// The page hooks the library calls; a page that wants the calls defines them.
constexpr const char* kIpcHook = "orvashowIpcInfo";
constexpr const char* kQuestionTypeHook = "orvashowQuestionType";

}  // namespace

CBrowserLibrary& CBrowserLibrary::Instance() {
  static CBrowserLibrary library;
  return library;
}

bool CBrowserLibrary::Init() {
  std::lock_guard guard(m_lock);
  if (m_ended) {
    return false;
  }
  if (m_thread.IsRunning()) {
    return true;
  }
  CBrowserEngine::PrepareEnvironment();
  m_host.Start();
  bool started = m_thread.Start(
      [this] {
        m_engine = std::make_unique<CBrowserEngine>(
            [this](void* host, const SPageReport& report) {
              report.toHost ? m_host.ReportTo(host, report.code, report.json)
                            : m_host.Report(host, report.code, report.json);
            });
      },
      [this] {
        m_pages.clear();
        m_engine.reset();
      });
  if (!started) {
    m_host.Stop();
  }
  return started;
}

void CBrowserLibrary::UnInit() {
  {
    std::lock_guard guard(m_lock);
    if (!m_thread.IsRunning()) {
      return;
    }
    m_ended = true;
    m_hostsWithPages.clear();
  }
  m_thread.Stop();
  m_host.Stop();
}

CBrowserPage* CBrowserLibrary::PageOf(void* host) {
  auto found = m_pages.find(host);
  return found == m_pages.end() ? nullptr : found->second.get();
}

void CBrowserLibrary::OnPage(void* host, std::function<void(CBrowserPage&)> work) {
  m_thread.Post([this, host, work = std::move(work)] {
    if (CBrowserPage* page = PageOf(host)) {
      work(*page);
    }
  });
}

void CBrowserLibrary::ShowByUrl(void* host, const std::string& url) {
  if (host == nullptr || !m_thread.IsRunning()) {
    return;
  }
  {
    std::lock_guard guard(m_lock);
    m_hostsWithPages.insert(host);
  }
  unsigned long xWindow = m_host.XWindowOf(host);
  m_thread.Post([this, host, url, xWindow] {
    CBrowserPage* page = PageOf(host);
    if (page == nullptr) {
      auto report = [this, host](uint64_t code, std::string bytes) { m_host.ReportTo(host, code, std::move(bytes)); };
      page = m_pages.emplace(host, std::make_unique<CBrowserPage>(*m_engine, host, xWindow, report)).first->second.get();
    }
    page->Navigate(url);
  });
}

void CBrowserLibrary::ChangeUrl(void* host, const std::string& url) {
  OnPage(host, [url](CBrowserPage& page) { page.Navigate(url); });
}

int CBrowserLibrary::SizeChange(void* host) {
  {
    std::lock_guard guard(m_lock);
    if (m_hostsWithPages.count(host) == 0) {
      return 0;
    }
  }
  OnPage(host, [](CBrowserPage& page) { page.FitToHost(); });
  return 1;
}

void CBrowserLibrary::ShowWindow(void* host, int command) {
  OnPage(host, [command](CBrowserPage& page) { page.Show(command != kHideCommand); });
}

// Waits for the page to go, so that a host closing its page as it is destroyed
// still has its X window while the page leaves it: a page whose X parent went
// first is torn down under the toolkit, which complains.
void CBrowserLibrary::Close(void* host) {
  {
    std::lock_guard guard(m_lock);
    m_hostsWithPages.erase(host);
  }
  auto closed = std::make_shared<std::promise<void>>();
  std::future<void> gone = closed->get_future();
  m_thread.Post([this, host, closed] {
    m_pages.erase(host);
    closed->set_value();
  });
  gone.wait_for(kCloseBound);
}

void CBrowserLibrary::ExecuteJS(void* host, const std::string& script, bool whenLoaded) {
  OnPage(host, [script, whenLoaded](CBrowserPage& page) {
    whenLoaded ? page.RunScriptWhenLoaded(script) : page.RunScript(script);
  });
}

void CBrowserLibrary::IpcInfo(void* host, const std::string& method, const std::string& json) {
  OnPage(host, [method, json](CBrowserPage& page) { page.CallPageFunction(kIpcHook, {method, json}); });
}

void CBrowserLibrary::QuestionType(void* host, int type) {
  OnPage(host, [type](CBrowserPage& page) { page.CallPageFunction(kQuestionTypeHook, type); });
}

void CBrowserLibrary::ClearAllCookies(void*) {
  m_thread.Post([this] { m_engine->ClearCookies(); });
}

void CBrowserLibrary::ThumbnailSave(const std::string& url, const std::string& imagePath) {
  m_thread.Post([this, url, imagePath] {
    CThumbnailJob::Start(*m_engine, url, imagePath, [this](bool saved, const std::string& path) {
      if (saved) {
        m_host.Report(nullptr, kThumbnailSavedCode, path);
      } else {
        g_warning("ZvCefLib: no thumbnail for %s", path.c_str());
      }
    });
  });
}

}  // namespace zvcef
