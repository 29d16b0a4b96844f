/*
 * Passes commands, activation, status listeners and the command interceptor to an office frame,
 * and finds the X11 window behind a frame. Methods that need more than the frame itself query
 * another UNO interface from the held reference and leave quietly when the office does not offer
 * it. The layout manager wrapper is built on first request and then kept in the frame wrapper.
 */
#include "unowrap/impl/frame.h"

#include <com/sun/star/awt/SystemDependentXWindow.hpp>
#include <com/sun/star/awt/XSystemDependentWindowPeer.hpp>
#include <com/sun/star/frame/XDispatchProviderInterception.hpp>
#include <com/sun/star/lang/SystemDependent.hpp>
#include <rtl/process.h>

#include "unowrap/dispatch.h"
#include "unowrap/impl/menu_item_interceptor.h"
#include "unowrap/impl/uno_ctrl_item_listener.h"
#include "unowrap/uno_helpers.h"
#include "unowrap/uno_text.h"

namespace UNO {

void CFrame::Dispatch(const wchar_t* url, CPropertyValue* arguments, int count) {
  if (!m_reference.is()) {
    return;
  }
  CDispatchProvider provider(*this);
  CDispatch dispatch = provider.QueryDispatch(url);
  if (dispatch.IsValid()) {
    dispatch.Dispatch(url, arguments, count);
  }
}

void CFrame::Activate() {
  try {
    if (m_reference.is()) {
      m_reference->activate();
    }
  } catch (const css::uno::Exception&) {
  }
}

void CFrame::AddStatusListener(IFormatStateReceiver* receiver, const wchar_t* url) {
  Reference<css::frame::XDispatchProvider> provider(m_reference, UNO_QUERY);
  if (!provider.is()) {
    return;
  }
  auto commandUrl = MakeURL(ToOUString(url));
  auto dispatch = provider->queryDispatch(commandUrl, OUString(), 0);
  // The UNO reference owns the listener from the start, so when the frame has no dispatch for the
  // command, it is released on return.
  Reference<css::frame::XStatusListener> listener(new CUnoCtrlItemListener(receiver));
  if (dispatch.is()) {
    dispatch->addStatusListener(listener, commandUrl);
  }
}

void CFrame::RegisterDispatchInterceptor(IDispatcherInterceptor* callback) {
  if (!m_reference.is()) {
    return;
  }
  try {
    Reference<css::frame::XDispatchProviderInterception> interception(m_reference, UNO_QUERY);
    if (interception.is()) {
      // The office's registration holds the interceptor, which keeps only a weak reference back to
      // the frame; a strong one would make the two keep each other alive.
      interception->registerDispatchProviderInterceptor(new CMenuItemInterceptor(callback, m_reference));
    }
  } catch (const css::uno::Exception&) {
  }
}

// The wrapper stays owned by this object, so callers must not delete it. A failed lookup stores
// nothing, and the next call tries again.
IUILayout* CFrame::GetUILayout() {
  if (m_layout) {
    return m_layout.get();
  }
  Reference<css::beans::XPropertySet> properties(m_reference, UNO_QUERY);
  if (!properties.is()) {
    return nullptr;
  }
  Reference<css::frame::XLayoutManager> layout(properties->getPropertyValue("LayoutManager"), UNO_QUERY);
  if (!layout.is()) {
    return nullptr;
  }
  m_layout = std::make_unique<CUILayout>(layout);
  return m_layout.get();
}

int ContainerWindowHandle(const Reference<css::frame::XFrame>& frame) {
  try {
    if (!frame.is()) {
      return 0;
    }
    Reference<css::awt::XSystemDependentWindowPeer> peer(frame->getContainerWindow(), UNO_QUERY);
    if (!peer.is()) {
      return 0;
    }
    // The office asks for the process id of the caller; a different one is refused.
    css::uno::Sequence<sal_Int8> processId(16);
    rtl_getGlobalProcessId(reinterpret_cast<sal_uInt8*>(processId.getArray()));
    Any handle = peer->getWindowHandle(processId, css::lang::SystemDependent::SYSTEM_XWINDOW);
    css::awt::SystemDependentXWindow window;
    // The handle arrives either as this struct or as a plain number; extraction into the struct
    // fails for a number, which AsInt32 then reads.
    if (handle >>= window) {
      return static_cast<int>(window.WindowHandle);
    }
    return AsInt32(handle);
  } catch (const css::uno::Exception&) {
    return 0;
  }
}

}  // namespace UNO
