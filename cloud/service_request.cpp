#include "cloud/service_request.h"

#include "cloud/cloud_request_list.h"
#include "net/http_task_manager.h"
#include "net/secure_transport.h"

namespace {
constexpr int kPlainHttpPort = 80;
}  // namespace

uint32_t QueueServiceRequest(const SServiceRequest& request, const CHttpDelegateBase& completion, bool handOver,
                             void* listener, const CHttpDelegateBase* data) {
  CHttpTaskManager* engine = CCloudRequestList::GetInstance()->Engine();
  if (engine == nullptr) {
    return 0;
  }
  CHttpDelegateStatic storage(nullptr);
  const CHttpDelegateBase& none = MakeNullHttpDelegate(storage);
  const int port = request.secure || CarriesCredential(request.headers) ? kSecurePort : kPlainHttpPort;
  return engine->AddTask(request.host, request.path, request.headers, request.method, request.body, port, completion,
                         data != nullptr ? *data : none, none, handOver, false, 0, listener);
}
