// The interaction handler given to the office with every interactive load. A
// load is not a conversation: nobody is there to answer the office's questions
// (repair a damaged file, pick a filter for an unknown one, open a locked one),
// and on a display the office's own handler would show them and wait. So every
// question is answered here, the cautious way: abort where the office offers
// it, else decline, else acknowledge a message; a request with none of these
// (only a retry, or a choice to make) is left unanswered. A load that needed a
// yes then fails at once, and nothing of it stays open.
#pragma once

#include <com/sun/star/task/XInteractionHandler2.hpp>
#include <cppuhelper/implbase1.hxx>

namespace UNO {

namespace css = com::sun::star;

class CPreventDuplicateInteraction final : public cppu::WeakImplHelper1<css::task::XInteractionHandler2> {
 public:
  void SAL_CALL handle(const css::uno::Reference<css::task::XInteractionRequest>& request) override;
  // True for every request: each is answered without showing anything.
  sal_Bool SAL_CALL handleInteractionRequest(
      const css::uno::Reference<css::task::XInteractionRequest>& request) override;
};

}  // namespace UNO
