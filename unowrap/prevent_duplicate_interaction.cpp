#include "unowrap/prevent_duplicate_interaction.h"

#include <com/sun/star/task/XInteractionAbort.hpp>
#include <com/sun/star/task/XInteractionApprove.hpp>
#include <com/sun/star/task/XInteractionDisapprove.hpp>

#include "unowrap/uno_helpers.h"

namespace UNO {
namespace {

// The first continuation of the kind, or empty.
template <class Kind>
Reference<css::task::XInteractionContinuation> Offered(
    const css::uno::Sequence<Reference<css::task::XInteractionContinuation>>& continuations) {
  for (const auto& continuation : continuations) {
    if (Reference<Kind>(continuation, UNO_QUERY).is()) {
      return continuation;
    }
  }
  return {};
}

}  // namespace

void CPreventDuplicateInteraction::handle(const Reference<css::task::XInteractionRequest>& request) {
  handleInteractionRequest(request);
}

sal_Bool CPreventDuplicateInteraction::handleInteractionRequest(
    const Reference<css::task::XInteractionRequest>& request) {
  try {
    if (!request.is()) {
      return true;
    }
    auto continuations = request->getContinuations();
    for (auto answer : {Offered<css::task::XInteractionAbort>(continuations),
                        Offered<css::task::XInteractionDisapprove>(continuations),
                        Offered<css::task::XInteractionApprove>(continuations)}) {
      if (answer.is()) {
        answer->select();
        break;
      }
    }
  } catch (const css::uno::RuntimeException&) {
    // The office went while asking: nobody waits for the answer.
  }
  return true;
}

}  // namespace UNO
