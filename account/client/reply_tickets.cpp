#include "account/client/reply_tickets.h"

#include <map>
#include <mutex>

#include "net/download_result.h"

namespace {

struct STicket {
  const void* owner;
  ReplyHandler handler;
};

// Replies come on the user-interface thread, or on a worker before a main
// window is known; the lock is never held while a handler runs.
// Both live until the process ends: the program-wide session withdraws its
// tickets from its destructor at exit, which may run after these would have gone.
std::mutex& TicketLock() {
  static auto* lock = new std::mutex;
  return *lock;
}

std::map<uintptr_t, STicket>& Tickets() {
  static auto* tickets = new std::map<uintptr_t, STicket>;
  return *tickets;
}

bool DeliverTicketedReply(void* argument) {
  const auto* reply = static_cast<const CDownloadResult*>(argument);
  if (reply == nullptr) {
    return false;
  }
  ReplyHandler handler;
  {
    std::lock_guard lock(TicketLock());
    const auto found = Tickets().find(reinterpret_cast<uintptr_t>(reply->listener));
    if (found == Tickets().end()) {
      return false;
    }
    handler = std::move(found->second.handler);
    Tickets().erase(found);
  }
  return handler(reply);
}

}  // namespace

void* IssueReplyTicket(const void* owner, ReplyHandler handler) {
  std::lock_guard lock(TicketLock());
  static uintptr_t last = 0;
  const uintptr_t ticket = ++last;
  Tickets()[ticket] = {owner, std::move(handler)};
  return reinterpret_cast<void*>(ticket);
}

void WithdrawReplyTickets(const void* owner) {
  std::lock_guard lock(TicketLock());
  std::erase_if(Tickets(), [owner](const auto& entry) { return entry.second.owner == owner; });
}

const CHttpDelegateBase& TicketedCompletion() {
  static const CHttpDelegateStatic completion(&DeliverTicketedReply);
  return completion;
}
