// Stands in front of a frame's command handling: new, open, close and the save
// family go to the main program (or, for the close commands, to the documents
// collection); the slide-show commands go on to the office as the start of a
// show the program watches as its own; every other command goes on to the
// office unchanged.
#pragma once

#include <com/sun/star/frame/XDispatch.hpp>
#include <com/sun/star/frame/XDispatchProviderInterceptor.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XInterceptorInfo.hpp>
#include <cppuhelper/weakref.hxx>
#include <cppuhelper/implbase3.hxx>

#include "unowrap/callbacks.h"

namespace UNO {

namespace css = com::sun::star;

class CMenuItemInterceptor final
    : public cppu::WeakImplHelper3<css::frame::XDispatchProviderInterceptor, css::frame::XDispatch,
                                  css::frame::XInterceptorInfo> {
 public:
  // frame: the frame the interceptor stands in front of; its document is the one
  // the close commands close.
  CMenuItemInterceptor(IDispatcherInterceptor* callback, css::uno::Reference<css::frame::XFrame> frame)
      : m_callback(callback), m_frame(std::move(frame)) {}

  // Exact, case-sensitive match on the whole command text.
  static bool IsIntercepted(const rtl::OUString& complete);

  css::uno::Reference<css::frame::XDispatch> SAL_CALL queryDispatch(const css::util::URL& url,
                                                                    const rtl::OUString& target,
                                                                    sal_Int32 flags) override;
  css::uno::Sequence<css::uno::Reference<css::frame::XDispatch>> SAL_CALL
  queryDispatches(const css::uno::Sequence<css::frame::DispatchDescriptor>& requests) override;
  css::uno::Reference<css::frame::XDispatchProvider> SAL_CALL getSlaveDispatchProvider() override {
    return m_slave;
  }
  void SAL_CALL setSlaveDispatchProvider(const css::uno::Reference<css::frame::XDispatchProvider>& slave) override {
    m_slave = slave;
  }
  css::uno::Reference<css::frame::XDispatchProvider> SAL_CALL getMasterDispatchProvider() override {
    return m_master;
  }
  void SAL_CALL setMasterDispatchProvider(const css::uno::Reference<css::frame::XDispatchProvider>& master) override {
    m_master = master;
  }

  void SAL_CALL dispatch(const css::util::URL& url,
                         const css::uno::Sequence<css::beans::PropertyValue>& arguments) override;
  void SAL_CALL addStatusListener(const css::uno::Reference<css::frame::XStatusListener>&,
                                  const css::util::URL&) override {}
  void SAL_CALL removeStatusListener(const css::uno::Reference<css::frame::XStatusListener>&,
                                     const css::util::URL&) override {}

  css::uno::Sequence<rtl::OUString> SAL_CALL getInterceptedURLs() override { return m_interceptedUrls; }

 private:
  void StartShow(const css::util::URL& url, const css::uno::Sequence<css::beans::PropertyValue>& arguments);

  css::uno::Reference<css::frame::XDispatchProvider> m_master;
  css::uno::Reference<css::frame::XDispatchProvider> m_slave;
  css::uno::Sequence<rtl::OUString> m_interceptedUrls;
  IDispatcherInterceptor* m_callback;
  css::uno::WeakReference<css::frame::XFrame> m_frame;
};

}  // namespace UNO
