// Fetches the first page of a cloud category's list for the current chapter
// and hands the answer to the group explorer, as the list bar does when the
// teacher opens a category; a failed request shows the panel's netless
// layer, whose retry (the panel's refresh event) asks for the same category
// again. The list stream stays here while the cards read it and until the
// next list replaces it. UI thread only.
#pragma once

#include <memory>

#include "core/events/event_delegate.h"
#include "core/stream/byte_stream.h"

struct CDownloadResult;

inline constexpr int kCloudListPage = 30;
inline constexpr int kCoursewareCategory = 1;

class CCloudCategoryLoader {
 public:
  static CCloudCategoryLoader& GetInstance();
  CCloudCategoryLoader();
  ~CCloudCategoryLoader();
  // False for a kind with no query here, or when the request could not be queued.
  bool Open(int kind);

 private:
  bool OnList(int kind, const CDownloadResult* reply);
  bool OnRefresh(SEventRecord* record);

  std::unique_ptr<CByteStream> m_list;
  int m_kind = 0;
};
