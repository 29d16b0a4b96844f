// One request of the platform's services (resources, administration, search,
// statistics, font count, content service) through the engine the cloud layer
// was initialised with. Any thread.
//
// A request that carries a credential goes over https: one whose header lines
// name an authorisation, the API key or a session cookie, and one that says
// it is secure because a session travels in its address or body or comes back
// in its answer. The rest keep plain http.
#pragma once

#include <cstdint>
#include <string>

#include "core/events/http_delegate.h"

struct SServiceRequest {
  std::wstring host;
  std::wstring path;
  std::wstring headers;  // lines separated by CR LF, no closing line end
  std::wstring method;
  std::string body;
  bool secure = false;  // https although no header line carries a credential
};

// The task id; 0 when there is no engine or nothing was queued. `data`, when
// given, is told of the reply's progress.
uint32_t QueueServiceRequest(const SServiceRequest& request, const CHttpDelegateBase& completion, bool handOver,
                             void* listener, const CHttpDelegateBase* data = nullptr);
