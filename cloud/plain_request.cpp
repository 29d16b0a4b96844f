#include "cloud/plain_request.h"

#include "cloud/cloud_request_list.h"
#include "net/http_task_manager.h"

namespace {
constexpr int kPlainHttpPort = 80;
}  // namespace

uint32_t QueuePlainRequest(const SPlainRequest& request, const CHttpDelegateBase& completion, bool handOver,
                           void* listener, const CHttpDelegateBase* data) {
  CHttpTaskManager* engine = CCloudRequestList::GetInstance()->Engine();
  if (engine == nullptr) {
    return 0;
  }
  CHttpDelegateStatic storage(nullptr);
  const CHttpDelegateBase& none = MakeNullHttpDelegate(storage);
  return engine->AddTask(request.host, request.path, request.headers, request.method, request.body, kPlainHttpPort,
                         completion, data != nullptr ? *data : none, none, handOver, false, 0, listener);
}
