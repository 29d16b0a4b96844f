// One request on port 80 (plain http) through the engine the cloud layer was
// initialised with, with only a completion callback: the shape of the
// statistics, suggestion and font-count requests. Any thread.
#pragma once

#include <cstdint>
#include <string>

#include "core/events/http_delegate.h"

struct SPlainRequest {
  std::wstring host;
  std::wstring path;
  std::wstring headers;  // lines separated by CR LF, no closing line end
  std::wstring method;
  std::string body;
};

// The task id; 0 when there is no engine or nothing was queued.
uint32_t QueuePlainRequest(const SPlainRequest& request, const CHttpDelegateBase& completion, bool handOver,
                           void* listener);
