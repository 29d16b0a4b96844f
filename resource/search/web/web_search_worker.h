// The web search's worker: one thread per page of a web search, working on a
// copy of the panel's state, that fetches presentations first and fills the
// rest of a 66-result page with pictures, writes the cards' byte records, and
// hands them to the panel's thread with the asynchronous notice
// "Refresh_TileLayout". A job carries its search's generation, so results of
// an older search are dropped on arrival, and an atomic cancel mark, read by
// the HTTP client's progress calls. The panel owns its workers: it cancels and
// joins every one before it goes, so no notice names a panel that is gone.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/stream/byte_stream.h"
#include "resource/search/web/web_search.h"

namespace DuiLib {
class CControlUI;
class CPaintManagerUI;
}  // namespace DuiLib

inline constexpr int kWebPresentationKind = 1;
inline constexpr int kWebPictureKind = 3;
inline constexpr int kWebPageSize = 66;

struct SWebKindState {
  int loaded = 0;
  bool done = false;
};

struct SWebSearchJob {
  DuiLib::CPaintManagerUI* manager = nullptr;
  DuiLib::CControlUI* panel = nullptr;
  unsigned generation = 0;
  std::wstring keyword;
  uint32_t webMask = 3;
  std::map<int, SWebKindState> kinds;  // kinds 1 and 3
  SWebSearchHosts hosts;
  std::atomic<bool> cancelled{false};
  std::atomic<bool> finished{false};
};

struct SWebSearchResults {
  unsigned generation = 0;
  std::map<int, SWebKindState> kinds;
  std::map<int, std::unique_ptr<CByteStream>> streams;
};

// The worker's body: fetches, writes the records and posts them unless cancelled.
void SearchResultThreadProc(std::shared_ptr<SWebSearchJob> job);
// The records of one kind's result text into the results; false when the text does not parse.
bool WriteWebRecords(int kind, const std::wstring& resultJson, int wanted, SWebSearchResults& results);

class CWebSearchWorkers {
 public:
  ~CWebSearchWorkers() { CancelAndJoin(); }
  void Start(std::shared_ptr<SWebSearchJob> job);
  // Marks every running job cancelled; they finish their request and post nothing.
  void CancelAll();
  void CancelAndJoin();
  // Joins the workers that have ended.
  void Reap();
  // Whether a worker, cancelled or not, has not ended yet.
  bool Running() const;

 private:
  std::vector<std::pair<std::shared_ptr<SWebSearchJob>, std::thread>> m_workers;
};
