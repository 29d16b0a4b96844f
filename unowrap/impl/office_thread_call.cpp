#include "unowrap/impl/office_thread_call.h"

#include <condition_variable>
#include <mutex>

#include <com/sun/star/awt/XCallback.hpp>
#include <com/sun/star/awt/XRequestCallback.hpp>
#include <cppuhelper/implbase1.hxx>
#include <rtl/ref.hxx>

#include "unowrap/uno_context.h"
#include "unowrap/uno_helpers.h"

namespace UNO {
namespace {

constexpr auto kLostCheck = std::chrono::milliseconds(50);

thread_local int t_servingOfficeThread = 0;

// The callback the office's main thread makes. The waiting caller may give up
// before it comes; the work then stays undone, as the caller was told.
class COfficeThreadWork final : public cppu::WeakImplHelper1<css::awt::XCallback> {
 public:
  explicit COfficeThreadWork(std::function<void()> work) : m_work(std::move(work)) {}

  void SAL_CALL notify(const Any&) override {
    {
      std::lock_guard<std::mutex> hold(m_lock);
      if (m_state != State::Pending) {
        return;
      }
      m_state = State::Running;
    }
    try {
      COfficeThreadServing serving;
      m_work();
    } catch (...) {
      // The office's errors stay with the work; none goes back to the office's main loop.
    }
    std::lock_guard<std::mutex> hold(m_lock);
    m_state = State::Done;
    m_changed.notify_all();
  }

  // True once the work ran. Work still running when the bound passes is
  // waited for: it holds the office's thread and ends with its calls.
  bool Wait(std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    std::unique_lock<std::mutex> hold(m_lock);
    for (;;) {
      if (m_changed.wait_for(hold, kLostCheck, [this] { return m_state == State::Done; })) {
        return true;
      }
      if (m_state == State::Running) {
        continue;
      }
      CUNOContext* context = CUNOContext::Current();
      if ((context && context->IsLost()) || std::chrono::steady_clock::now() >= deadline) {
        m_state = State::Abandoned;
        return false;
      }
    }
  }

 private:
  enum class State { Pending, Running, Done, Abandoned };

  std::function<void()> m_work;
  std::mutex m_lock;
  std::condition_variable m_changed;
  State m_state = State::Pending;
};

}  // namespace

COfficeThreadServing::COfficeThreadServing() { ++t_servingOfficeThread; }

COfficeThreadServing::~COfficeThreadServing() { --t_servingOfficeThread; }

bool COfficeThreadServing::Here() { return t_servingOfficeThread > 0; }

bool RunOnOfficeThread(const std::function<void()>& work, std::chrono::milliseconds bound) {
  if (COfficeThreadServing::Here()) {
    work();
    return true;
  }
  auto requests = CreateInstance<css::awt::XRequestCallback>("com.sun.star.awt.AsyncCallback");
  if (!requests.is()) {
    work();
    return true;
  }
  rtl::Reference<COfficeThreadWork> callback(new COfficeThreadWork(work));
  try {
    requests->addCallback(callback.get(), Any());
  } catch (const css::uno::Exception&) {
    return false;
  }
  return callback->Wait(bound);
}

}  // namespace UNO
