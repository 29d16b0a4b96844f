// Sending office commands with arguments: the dispatch provider of a frame and
// the dispatch it hands out for one command. Library-internal; office errors
// are discarded.
#pragma once

#include <com/sun/star/frame/XDispatch.hpp>
#include <com/sun/star/frame/XDispatchProvider.hpp>

#include "unowrap/interface.h"

namespace UNO {

namespace css = com::sun::star;
class CPropertyValue;

class CDispatch {
 public:
  explicit CDispatch(css::uno::Reference<css::frame::XDispatch> dispatch = {}) : m_dispatch(std::move(dispatch)) {}

  bool IsValid() const { return m_dispatch.is(); }
  // count of 0 or less sends no arguments.
  void Dispatch(const wchar_t* url, const CPropertyValue* arguments, int count);

 private:
  css::uno::Reference<css::frame::XDispatch> m_dispatch;
};

class CDispatchProvider {
 public:
  // frame: a wrapper whose held reference is an office frame.
  explicit CDispatchProvider(IInterface& frame);

  bool IsValid() const { return m_provider.is(); }
  CDispatch QueryDispatch(const wchar_t* url);

 private:
  css::uno::Reference<css::frame::XDispatchProvider> m_provider;
};

}  // namespace UNO
