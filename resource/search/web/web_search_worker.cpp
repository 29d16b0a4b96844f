#include "resource/search/web/web_search_worker.h"

#include <algorithm>

#include <json/json.h>

#include "core/hash/md5.h"
#include "core/text/string_convert.h"
#include "platform/dui/paint_manager_ui.h"

namespace {

constexpr int kPresentationType = 0;
constexpr int kPictureType = 2;

// After the presentation type that picks the card, the record has the form the
// cloud card reads (identifier, title, address, checksum, item text), the same
// as a picture's: the card's reader is what the list is read with.
void WritePresentation(CByteStream& stream, const std::wstring& title, const std::wstring& address) {
  stream.WriteInt(0);
  stream.WriteWString(Md5OfWString(address));
  stream.WriteWString(title);
  stream.WriteWString(address);
  stream.WriteWString(L"");
  stream.WriteWString(L"");
}

void WritePicture(CByteStream& stream, const std::wstring& title, const std::wstring& address) {
  stream.WriteWString(Md5OfWString(address));
  stream.WriteWString(title);
  stream.WriteWString(address);
  stream.WriteWString(L"");
  stream.WriteWString(L"");
}

// Fetches one kind from its loaded count; the number it found, 0 when it did not parse.
int FetchKind(CWebSearchContext& context, const SWebSearchJob& job, int kind, int wanted, SWebSearchResults& results) {
  SWebKindState state = job.kinds.count(kind) ? job.kinds.at(kind) : SWebKindState{};
  const SWebSearchRequest request{job.keyword, kind == kWebPresentationKind ? kPresentationType : kPictureType,
                                  static_cast<unsigned>(state.loaded), static_cast<unsigned>(state.loaded + wanted)};
  const std::wstring text = BuildWebResultJson(context, request);
  if (!WriteWebRecords(kind, text, wanted, results)) return 0;
  return results.kinds[kind].loaded - state.loaded;
}

}  // namespace

bool WriteWebRecords(int kind, const std::wstring& resultJson, int wanted, SWebSearchResults& results) {
  Json::Value root;
  Json::CharReaderBuilder builder;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  const std::string bytes = WideToUtf8(resultJson);
  if (!reader->parse(bytes.data(), bytes.data() + bytes.size(), &root, nullptr) || !root.isObject() ||
      !root["ItemsInfo"].isArray()) {
    return false;
  }
  const Json::Value& items = root["ItemsInfo"];
  const int n = static_cast<int>(items.size());
  SWebKindState& state = results.kinds[kind];
  state.loaded += n;
  state.done = n != wanted;
  if (n == 0) return true;
  const std::string type = kind == kWebPresentationKind ? "Courseware" : "Picture";
  auto stream = std::make_unique<CByteStream>(1024);
  stream->WriteInt(0);
  int written = 0;
  for (const Json::Value& item : items) {
    if (!item.isObject() || !item[type + "Na"].isString() || !item[type + "ObjAdd"].isString()) continue;
    const std::wstring title = Utf8ToWide(item[type + "Na"].asString());
    const std::wstring address = Utf8ToWide(item[type + "ObjAdd"].asString());
    if (kind == kWebPresentationKind) {
      WritePresentation(*stream, title, address);
    } else {
      WritePicture(*stream, title, address);
    }
    ++written;
  }
  const int32_t end = stream->position;
  stream->position = 0;
  stream->WriteInt(written);
  stream->position = end;
  results.streams[kind] = std::move(stream);
  return true;
}

void SearchResultThreadProc(std::shared_ptr<SWebSearchJob> job) {
  auto results = std::make_unique<SWebSearchResults>();
  results->generation = job->generation;
  results->kinds = job->kinds;
  {
    CWebSearchContext context(job->hosts, &job->cancelled);
    int presentations = 0;
    const SWebKindState none{};
    const auto stateOf = [&](int kind) { return job->kinds.count(kind) ? job->kinds.at(kind) : none; };
    if ((job->webMask & 1) && !stateOf(kWebPresentationKind).done) {
      presentations = FetchKind(context, *job, kWebPresentationKind, kWebPageSize, *results);
    }
    const int rest = kWebPageSize - presentations;
    if ((job->webMask & 2) && !stateOf(kWebPictureKind).done && rest > 0) {
      FetchKind(context, *job, kWebPictureKind, rest, *results);
    }
  }
  if (!job->cancelled.load() && job->manager) {
    job->manager->SendNotifyAsync(job->panel, L"Refresh_TileLayout", 0, reinterpret_cast<LPARAM>(results.release()),
                                  [](const DuiLib::TNotifyUI& msg) {
                                    delete reinterpret_cast<SWebSearchResults*>(msg.lParam);
                                  });
  }
  job->finished = true;
}

void CWebSearchWorkers::Start(std::shared_ptr<SWebSearchJob> job) {
  Reap();
  std::thread worker(&SearchResultThreadProc, job);
  m_workers.emplace_back(std::move(job), std::move(worker));
}

void CWebSearchWorkers::CancelAll() {
  for (auto& [job, thread] : m_workers) job->cancelled = true;
}

void CWebSearchWorkers::CancelAndJoin() {
  CancelAll();
  for (auto& [job, thread] : m_workers) {
    if (thread.joinable()) thread.join();
  }
  m_workers.clear();
}

bool CWebSearchWorkers::Running() const {
  return std::any_of(m_workers.begin(), m_workers.end(), [](const auto& worker) { return !worker.first->finished.load(); });
}

void CWebSearchWorkers::Reap() {
  std::erase_if(m_workers, [](auto& worker) {
    if (!worker.first->finished.load()) return false;
    worker.second.join();
    return true;
  });
}
