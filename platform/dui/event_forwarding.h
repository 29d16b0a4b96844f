// Handing one control's event on to another, as if it had happened there: a
// tool window over a bar takes the pointer events that land on the bar's
// controls above it, and passes them on to its own parts (a handle, a button).
// Each hand-over is sound alone, but two can close a loop no single handler
// sees (the bar's control forwards to the tool, the tool to its handle, the
// handle's own forwarding back to the tool ...), and the loop runs until the
// stack overflows.
//
// The one rule kept here: while a forwarding runs, the event is never
// delivered again to a control it already passed through on that road, its
// origin or any control it was forwarded to; such a delivery is refused and
// reported as refused. A road lasts for the forwarding call and is kept per
// thread (a control lives on its window's thread); forwardings made one after
// another, not one inside the other, each start a road of their own.
#pragma once

#include "platform/dui/control_ui.h"

namespace DuiLib {

// The copy goes to `to`'s OnEvent handlers and, when they let it, to its own handling (CControlUI::Event);
// its sender is `to`. False when the rule refused it.
bool ForwardEvent(const CControlUI& from, CControlUI& to, const TEventUI& event);
// The same, to `to`'s OnEvent handlers only.
bool ForwardEventToHandlers(const CControlUI& from, CControlUI& to, const TEventUI& event);

}  // namespace DuiLib
