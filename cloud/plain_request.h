// One request on port 80 (plain http) through the engine the cloud layer was
// initialised with: the shape of every request of the platform's services
// (resources, administration, search, statistics, font count). Any thread.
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

// The task id; 0 when there is no engine or nothing was queued. `data`, when
// given, is told of the reply's progress.
uint32_t QueuePlainRequest(const SPlainRequest& request, const CHttpDelegateBase& completion, bool handOver,
                           void* listener, const CHttpDelegateBase* data = nullptr);
