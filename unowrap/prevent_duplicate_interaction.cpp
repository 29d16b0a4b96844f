#include "unowrap/prevent_duplicate_interaction.h"

#include <com/sun/star/awt/XWindow.hpp>

#include "unowrap/uno_helpers.h"

namespace UNO {

void CPreventDuplicateInteraction::Initialize() {
  try {
    auto context = CUNOContext::Current() ? CUNOContext::Current()->GetContext()
                                          : Reference<css::uno::XComponentContext>();
    if (!context.is()) {
      return;
    }
    Any parent(Reference<css::awt::XWindow>{});
    css::uno::Sequence<Any> arguments(&parent, 1);
    m_officeHandler.set(context->getServiceManager()->createInstanceWithArgumentsAndContext(
                            "com.sun.star.task.InteractionHandler", arguments, context),
                        UNO_QUERY);
  } catch (const css::uno::Exception&) {
  }
}

void CPreventDuplicateInteraction::handle(const Reference<css::task::XInteractionRequest>& request) {
  if (m_officeHandler.is()) {
    m_officeHandler->handle(request);
  }
}

}  // namespace UNO
