// Replies of the engine reach the session through a ticket instead of a
// pointer to it: a session that is destroyed with requests in flight gives
// up its tickets, and a late reply then finds nobody rather than freed memory.
// User-interface thread only, like the replies themselves.
#pragma once

#include <cstdint>
#include <functional>

#include "core/events/http_delegate.h"

struct CDownloadResult;

using ReplyHandler = std::function<bool(const CDownloadResult*)>;

// The ticket to hand to the engine as the task's listener value.
void* IssueReplyTicket(const void* owner, ReplyHandler handler);
void WithdrawReplyTickets(const void* owner);
// The completion delegate every ticketed request uses.
const CHttpDelegateBase& TicketedCompletion();
