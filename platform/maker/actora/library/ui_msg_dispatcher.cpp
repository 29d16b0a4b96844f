#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/maker/actora/library/actora.h"
#include "platform/maker/actora/wire/hub_link.h"
#include "platform/win/library_host.h"

IMsgHandler::~IMsgHandler() = default;

namespace {

using orva::actora::BusMessage;
using orva::actora::CHubLink;

constexpr auto kRelinkPause = std::chrono::milliseconds(200);

const SOrvaLibraryHost* Host() {
  static const SOrvaLibraryHost* host = [] {
    auto services = reinterpret_cast<OrvaLibraryHostServicesFunction>(dlsym(RTLD_DEFAULT, kOrvaLibraryHostSymbol));
    const SOrvaLibraryHost* found = services ? services() : nullptr;
    return found && found->version >= 2 ? found : nullptr;
  }();
  return host;
}

class CUIMsgDispatcher final : public IUIMsgDispatcher, private orva::actora::IHubLinkEvents {
 public:
  CUIMsgDispatcher() : m_link(*this) {
    m_port = orva::actora::HubPortFromEnvironment();
    // Counted as linked until the keeper looks, so that a hub missing at start
    // is told once the handlers are there.
    m_linked = m_port != 0;
    if (m_linked) {
      m_link.Connect(m_port, CHubLink::Teacher());
    }
    m_keeper = std::thread([this] { KeepLinked(); });
  }

  void Send(ActivityMessage* message, int) override {
    std::unique_ptr<ActivityMessage> owned(message);
    if (owned) {
      m_link.Send(BusMessage{owned->name, owned->receivers, owned->data});
    }
  }

  bool IsLinked() override { return m_link.IsOpen(); }

  void RegisterHandler(const std::string& name, IMsgHandler* handler, MsgHandlerMethod method) override {
    void* target = Host() ? Host()->threadCallTarget() : nullptr;
    std::lock_guard lock(m_mutex);
    m_registrations.push_back({++m_nextId, name, handler, method, target});
  }

  void UnregisterHandler(const std::string& name, IMsgHandler* handler, MsgHandlerMethod method) override {
    std::lock_guard lock(m_mutex);
    std::erase_if(m_registrations, [&](const Registration& r) {
      return r.name == name && r.handler == handler && r.method == method;
    });
  }

 private:
  struct Registration {
    uint64_t id;
    std::string name;
    IMsgHandler* handler;
    MsgHandlerMethod method;
    void* target;
  };
  struct Call {
    CUIMsgDispatcher* bus;
    uint64_t registration;
    BusMessage message;
  };

  static BusMessage NetworkStatus(bool available) {
    BusMessage status{"Network_Status_Change", {}, Json::Value(Json::objectValue)};
    status.data["Available"] = available;
    return status;
  }

  void OnBusMessage(const BusMessage& message) override { Deliver(message); }

  // Links again while the hub is away; the first loss and the return are told once each.
  void KeepLinked() {
    while (m_port != 0) {
      std::this_thread::sleep_for(kRelinkPause);
      if (m_link.IsOpen()) {
        continue;
      }
      if (m_linked) {
        m_linked = false;
        Deliver(NetworkStatus(false));
      }
      if (m_link.Connect(m_port, CHubLink::Teacher())) {
        m_linked = true;
        Deliver(NetworkStatus(true));
      }
    }
  }

  void Deliver(const BusMessage& message) {
    std::lock_guard lock(m_mutex);
    for (const Registration& registration : m_registrations) {
      if (registration.name != message.name || registration.target == nullptr) {
        continue;
      }
      auto* call = new Call{this, registration.id, message};
      if (!Host()->postThreadCall(registration.target, &CUIMsgDispatcher::Run, call)) {
        delete call;
      }
    }
  }

  // On the registering thread: the handler runs only while it is still registered.
  static void Run(void* context) {
    std::unique_ptr<Call> call(static_cast<Call*>(context));
    IMsgHandler* handler = nullptr;
    MsgHandlerMethod method = nullptr;
    {
      std::lock_guard lock(call->bus->m_mutex);
      for (const Registration& registration : call->bus->m_registrations) {
        if (registration.id == call->registration) {
          handler = registration.handler;
          method = registration.method;
        }
      }
    }
    if (handler == nullptr) {
      return;
    }
    ActivityMessage message(call->message.name);
    message.receivers = call->message.receivers;
    message.data = call->message.data;
    (handler->*method)(&message);
  }

  CHubLink m_link;
  uint16_t m_port = 0;
  bool m_linked = false;
  std::mutex m_mutex;
  std::vector<Registration> m_registrations;
  uint64_t m_nextId = 0;
  std::thread m_keeper;
};

}  // namespace

IUIMsgDispatcher* IUIMsgDispatcher::GetInstance() {
  // Lives through exit with its link and keeper: the process ends them.
  static auto* bus = new CUIMsgDispatcher();
  return bus;
}
