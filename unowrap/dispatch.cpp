#include "unowrap/dispatch.h"

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/frame/XFrame.hpp>

#include "unowrap/property_value.h"
#include "unowrap/uno_helpers.h"
#include "unowrap/uno_text.h"

namespace UNO {

void CDispatch::Dispatch(const wchar_t* url, const CPropertyValue* arguments, int count) {
  if (!m_dispatch.is()) {
    return;
  }
  css::uno::Sequence<css::beans::PropertyValue> sequence(count > 0 && arguments ? count : 0);
  auto* elements = sequence.getArray();
  for (int i = 0; i < sequence.getLength(); ++i) {
    auto& argument = const_cast<CPropertyValue&>(arguments[i]);
    elements[i] = *static_cast<css::beans::PropertyValue*>(argument.GetReference());
  }
  try {
    m_dispatch->dispatch(MakeURL(ToOUString(url)), sequence);
  } catch (const css::uno::Exception&) {
  }
}

CDispatchProvider::CDispatchProvider(IInterface& frame) {
  if (frame.IsValid()) {
    m_provider.set(*static_cast<Reference<css::frame::XFrame>*>(frame.GetReference()), UNO_QUERY);
  }
}

CDispatch CDispatchProvider::QueryDispatch(const wchar_t* url) {
  if (!m_provider.is()) {
    return CDispatch();
  }
  try {
    return CDispatch(m_provider->queryDispatch(MakeURL(ToOUString(url)), OUString(), 0));
  } catch (const css::uno::Exception&) {
    return CDispatch();
  }
}

}  // namespace UNO
