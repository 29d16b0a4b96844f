// The live-listener registry: a transfer's reference stays good only for the
// listener it was taken from, even when another one is built at its address.
#include <gtest/gtest.h>

#include <memory>
#include <new>

#include "resource/card/listener.h"

namespace {

struct SListener : IListener {};

TEST(LiveListeners, ListenerIsLiveFromConstructionToDestruction) {
  SListenerRef ref;
  {
    SListener listener;
    ref = SListenerRef::Of(&listener);
    EXPECT_TRUE(ref.IsLive());
  }
  EXPECT_FALSE(ref.IsLive());
}

TEST(LiveListeners, NewListenerAtAFreedAddressDoesNotReviveOldReferences) {
  alignas(SListener) unsigned char storage[sizeof(SListener)];
  auto* first = new (storage) SListener;
  const SListenerRef old = SListenerRef::Of(first);
  first->~SListener();
  auto* second = new (storage) SListener;
  ASSERT_EQ(static_cast<void*>(first), static_cast<void*>(second));
  EXPECT_FALSE(old.IsLive()) << "the stranger at the old address is not the old listener";
  EXPECT_TRUE(SListenerRef::Of(second).IsLive());
  second->~SListener();
}

TEST(LiveListeners, SecondUnregisterFindsNothingAndKeepsTheSetConsistent) {
  const size_t before = GetLiveListeners().size();
  auto listener = std::make_unique<SListener>();
  EXPECT_EQ(GetLiveListeners().size(), before + 1);
  IListener::Unregister(listener.get());
  IListener::Unregister(listener.get());
  EXPECT_EQ(GetLiveListeners().size(), before);
  listener.reset();
  EXPECT_EQ(GetLiveListeners().size(), before);
}

TEST(LiveListeners, NullReferenceIsNeverLive) { EXPECT_FALSE(SListenerRef{}.IsLive()); }

}  // namespace
