#include "resource/download/resource_downloader.h"

#include <algorithm>
#include <set>

#include "account/services/config_command_manager.h"
#include "app/controls/toast.h"
#include "cloud/cloud_request_list.h"
#include "cloud/cloud_user.h"
#include "platform/dui/language.h"
#include "platform/win/ui_thread.h"
#include "resource/handler/invoke_paramer.h"

namespace {

constexpr int kSignInText = 123006;
constexpr int kNoRightsText = 123048;
constexpr DWORD kToastMs = 2000;

std::set<const void*>& LiveDownloaders() {
  static std::set<const void*> live;
  return live;
}

void Toast(int textId) { ShowToast(DuiLib::CLanguage::GetText(textId).GetData(), false, kToastMs); }

}  // namespace

bool CResourceDownloader::Enter(const CResourceDownloader* downloader) {
  LiveDownloaders().insert(downloader);
  return true;
}

bool CResourceDownloader::IsLive(const void* downloader) { return LiveDownloaders().count(downloader) != 0; }

CResourceDownloader::~CResourceDownloader() { LiveDownloaders().erase(this); }

bool CResourceDownloader::CheckAccess() {
  if (m_accessLevel < 1) return true;
  const ICloudUser* user = CCloudRequestList::GetInstance()->User();
  if (user == nullptr || user->UserId() == 0) {
    Toast(kSignInText);
    return false;
  }
  if (ConfigCommandManager().Level() == 0) {
    Toast(kNoRightsText);
    return false;
  }
  return true;
}

void CResourceDownloader::AddListener(IDownloadListener* listener) {
  if (listener == nullptr || HasListener(listener)) return;
  m_listeners.push_back(SListenerRef::Of(listener));
  if (m_lastProgress && ReplaysResult()) listener->OnResult(*m_lastProgress);
}

void CResourceDownloader::AddListeners(const std::vector<IDownloadListener*>& listeners) {
  for (IDownloadListener* listener : listeners) AddListener(listener);
}

void CResourceDownloader::RemoveListener(IDownloadListener* listener) {
  std::erase_if(m_listeners, [listener](const SListenerRef& ref) { return ref.listener == listener; });
}

bool CResourceDownloader::HasListener(const IDownloadListener* listener) const {
  return std::ranges::any_of(m_listeners, [listener](const SListenerRef& ref) {
    return ref.listener == listener && ref.IsLive();
  });
}

std::vector<IDownloadListener*> CResourceDownloader::LiveListeners() const {
  std::vector<IDownloadListener*> live;
  for (const SListenerRef& ref : m_listeners) {
    if (ref.IsLive()) live.push_back(static_cast<IDownloadListener*>(ref.listener));
  }
  return live;
}

// Each listener is checked again just before its call: one called earlier may
// have removed it, or destroyed it.
#define FOR_EACH_LIVE_LISTENER(listener)                         \
  for (IDownloadListener* listener : LiveListeners())            \
    if (HasListener(listener))

bool CResourceDownloader::OnHttpDone(void* argument) {
  const auto* given = static_cast<const CDownloadResult*>(argument);
  if (given == nullptr) return true;
  if (!m_lastProgress) m_lastProgress = std::make_unique<CDownloadResult>();
  *m_lastProgress = *given;
  m_lastProgress->data = nullptr;  // the bytes are the sender's, valid only during its call
  m_lastProgress->downloader = this;
  m_lastProgress->listener = m_parameters;
  const CDownloadResult progress = *m_lastProgress;
  FOR_EACH_LIVE_LISTENER(listener) listener->OnResult(progress);
  return true;
}

bool CResourceDownloader::OnHttpFinished(void* argument) {
  CDownloadResult final;
  if (const auto* given = static_cast<const CDownloadResult*>(argument)) final = *given;
  final.data = nullptr;
  return OnFinished(final);
}

void CResourceDownloader::NotifyState(int code) {
  const CDownloadResult state = StateRecord(code, this, m_parameters);
  FOR_EACH_LIVE_LISTENER(listener) listener->OnStateChanged(state);
}

bool CResourceDownloader::OnFinished(const CDownloadResult& given) {
  orva::win::AssertOnUiThread();
  CDownloadResult final = given;
  final.downloader = this;
  final.listener = m_parameters;
  m_lastProgress.reset();
  if (final.code != 0) {
    m_keptClone.reset(m_parameters != nullptr ? m_parameters->Clone() : nullptr);
  }
  FOR_EACH_LIVE_LISTENER(listener) listener->OnCompleted(final);
  delete this;
  return true;
}

#undef FOR_EACH_LIVE_LISTENER

IBaseParamer* CResourceDownloader::CloneKeptParameters() const {
  return m_keptClone ? m_keptClone->Clone() : nullptr;
}
