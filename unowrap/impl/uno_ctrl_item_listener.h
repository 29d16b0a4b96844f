// Reports the state of one formatting command to a receiver, on whatever thread
// the office uses for the call.
#pragma once

#include <com/sun/star/frame/XStatusListener.hpp>
#include <cppuhelper/implbase1.hxx>

#include "unowrap/format_state_receiver.h"

namespace UNO {

namespace css = com::sun::star;

class CUnoCtrlItemListener final : public cppu::WeakImplHelper1<css::frame::XStatusListener> {
 public:
  explicit CUnoCtrlItemListener(IFormatStateReceiver* receiver) : m_receiver(receiver) {}

  void SAL_CALL statusChanged(const css::frame::FeatureStateEvent& event) override;
  void SAL_CALL disposing(const css::lang::EventObject&) override {}

 private:
  IFormatStateReceiver* m_receiver;
};

// Spacing in 1/100 mm as (kind, points) the way the character spacing command takes it.
void SpacingToKind(int32_t value, int32_t& kind, float& points);

}  // namespace UNO
