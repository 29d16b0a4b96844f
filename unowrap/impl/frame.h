// The frame of one document: office commands with arguments, activation,
// command states, the main program's command interceptor, and the cached
// layout manager wrapper. Owned by its document wrapper.
#pragma once

#include <memory>

#include <com/sun/star/frame/XFrame.hpp>

#include "unowrap/frame.h"
#include "unowrap/impl/reference_holder.h"
#include "unowrap/impl/ui_layout.h"

namespace UNO {

namespace css = com::sun::star;

class CFrame final : public TReferenceHolder<IFrame, css::frame::XFrame> {
 public:
  explicit CFrame(css::uno::Reference<css::frame::XFrame> frame) : TReferenceHolder(std::move(frame)) {}

  void Dispatch(const wchar_t* url, CPropertyValue* arguments, int count) override;
  void Activate() override;
  void AddStatusListener(IFormatStateReceiver* receiver, const wchar_t* url) override;
  void RegisterDispatchInterceptor(IDispatcherInterceptor* callback) override;
  IUILayout* GetUILayout() override;

 private:
  std::unique_ptr<CUILayout> m_layout;
};

// The X11 window of a frame's container; 0 when the office runs without a display.
int ContainerWindowHandle(const css::uno::Reference<css::frame::XFrame>& frame);

}  // namespace UNO
