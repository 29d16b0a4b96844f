// The interfaces through which the list bar window, the event bus and the
// group explorer drive the list bar's controls.
#pragma once

#include <string>

#include "core/events/event_delegate.h"
#include "core/stream/byte_stream.h"
#include "platform/dui/delegate.h"
#include "platform/dui/ui_defs.h"

class CGrowVerticalLayoutUI;

// Click routing: a control keeps at most one click and one right-click
// listener, which the list bar window attaches right after making it.
class IListBarNotify {
 public:
  virtual ~IListBarNotify() = default;
  virtual void OnItemClick(DuiLib::TNotifyUI& msg) = 0;
  virtual void OnItemRClick(DuiLib::TNotifyUI& msg) = 0;
  // The control's own notifications (a TNotifyUI); always true.
  virtual bool OnNotify(void* msg) = 0;
  virtual void SetClickListener(const DuiLib::CDelegate& listener) = 0;
  virtual void SetRClickListener(const DuiLib::CDelegate& listener) = 0;

 protected:
  DuiLib::CEventSource m_clickListeners;
  DuiLib::CEventSource m_rclickListeners;
};

class IListItemHandler {
 public:
  virtual ~IListItemHandler() = default;
  virtual bool OnChapterChanged(SEventRecord* record) = 0;
  virtual bool OnRefresh(SEventRecord* record) = 0;
  // The category's list answer (a CDownloadResult).
  virtual bool OnListAnswer(void* result) = 0;
};

class IListItemGrowwer {
 public:
  virtual ~IListItemGrowwer() = default;
  // The next page of the category for the explorer's grow row (a CGrowVerticalLayoutUI).
  virtual bool Grow(void* growLayout) = 0;
};

class IListItemDecoder {
 public:
  virtual ~IListItemDecoder() = default;
  virtual bool Decode(const char* reply, int length, CByteStream* list) = 0;
  virtual std::wstring BuildQueryUrl(const std::wstring& chapter, const std::wstring& words, const wchar_t* third,
                                     int offset, int limit, int owner) = 0;
};
