// Events handed from control to control: a forwarding goes through with the
// target as its sender, and no road of forwardings, however long, brings an
// event back to a control it already passed through, while forwardings made
// one after another each go through.
#include "platform/dui/event_forwarding.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A control whose handlers record what reached them and forward it on to the next control of a ring.
class CRelay : public DuiLib::CControlUI {
 public:
  CRelay() {
    OnEvent += DuiLib::CDelegate(this, [this](void* param) { return Heard(*static_cast<DuiLib::TEventUI*>(param)); });
  }
  void DoEvent(DuiLib::TEventUI&) override { ++ownHandling; }
  bool Heard(const DuiLib::TEventUI& event) {
    ++heard;
    senders.push_back(event.pSender);
    if (next) refusedOn += DuiLib::ForwardEvent(*this, *next, event) ? 0 : 1;
    return true;
  }
  CRelay* next = nullptr;
  int heard = 0;
  int ownHandling = 0;
  int refusedOn = 0;
  std::vector<DuiLib::CControlUI*> senders;
};

DuiLib::TEventUI Move(DuiLib::CControlUI* at) {
  DuiLib::TEventUI event;
  event.Type = DuiLib::UIEVENT_MOUSEMOVE;
  event.pSender = at;
  event.ptMouse = POINT{12, 34};
  return event;
}

TEST(EventForwarding, ARingOfForwardingsDeliversOnceToEachAndStopsAtTheOrigin) {
  for (int length : {1, 2, 3, 5}) {
    std::vector<CRelay> ring(static_cast<size_t>(length));
    for (int i = 0; i < length; ++i) ring[size_t(i)].next = &ring[size_t((i + 1) % length)];
    DuiLib::TEventUI event = Move(&ring[0]);
    ring[0].Event(event);
    for (int i = 0; i < length; ++i) {
      const CRelay& relay = ring[size_t(i)];
      EXPECT_EQ(relay.heard, 1) << "relay " << i << " of a ring of " << length;
      EXPECT_EQ(relay.senders.front(), &relay) << "a forwarded copy names its target as sender";
      EXPECT_EQ(relay.refusedOn, i == length - 1 ? 1 : 0) << "relay " << i << " of a ring of " << length;
    }
  }
}

TEST(EventForwarding, ForwardingsOneAfterAnotherEachGoThroughAndToHandlersLeavesTheTargetsOwnHandling) {
  CRelay from;
  CRelay to;
  const DuiLib::TEventUI event = Move(&from);
  EXPECT_TRUE(DuiLib::ForwardEvent(from, to, event));
  EXPECT_TRUE(DuiLib::ForwardEvent(from, to, event)) << "the road of the first forwarding outlived it";
  EXPECT_EQ(to.heard, 2);
  EXPECT_EQ(to.ownHandling, 2);
  EXPECT_TRUE(DuiLib::ForwardEventToHandlers(from, to, event));
  EXPECT_EQ(to.heard, 3);
  EXPECT_EQ(to.ownHandling, 2) << "the handlers-only forwarding ran the target's own handling";
  EXPECT_EQ(to.senders.back(), &to);
  EXPECT_EQ(event.pSender, &from) << "the forwarded event itself changed";
  EXPECT_FALSE(DuiLib::ForwardEvent(to, to, event)) << "a control forwarded an event to itself";
}

// The bar's control forwards to the tool, the tool to its handle, and the handle, which also forwards what it hears to
// the tool, finds the tool on the road: the handle hears it once, the tool once, the road ends.
TEST(EventForwarding, AForwardingBackToTheOriginOfAnEnclosingOneIsRefused) {
  CRelay barControl;
  CRelay tool;
  CRelay handle;
  barControl.next = &tool;
  tool.next = &handle;
  handle.next = &tool;
  DuiLib::TEventUI event = Move(&barControl);
  barControl.Event(event);
  EXPECT_EQ(tool.heard, 1);
  EXPECT_EQ(handle.heard, 1);
  EXPECT_EQ(handle.refusedOn, 1);
  EXPECT_EQ(barControl.heard, 1);
  // Afterwards the handle forwards to the tool again, on a road of its own.
  handle.next = nullptr;
  tool.next = nullptr;
  EXPECT_TRUE(DuiLib::ForwardEvent(handle, tool, event));
}

}  // namespace
