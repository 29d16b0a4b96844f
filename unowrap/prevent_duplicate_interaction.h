// The interaction handler given to the office with every load: it answers the
// office's questions without showing anything, so a load never waits on a dialog.
#pragma once

#include <com/sun/star/task/XInteractionHandler2.hpp>
#include <cppuhelper/implbase1.hxx>

namespace UNO {

namespace css = com::sun::star;

class CPreventDuplicateInteraction final : public cppu::WeakImplHelper1<css::task::XInteractionHandler2> {
 public:
  // Makes the office's own handler, which plain requests are passed to.
  void Initialize();

  void SAL_CALL handle(const css::uno::Reference<css::task::XInteractionRequest>& request) override;
  sal_Bool SAL_CALL handleInteractionRequest(const css::uno::Reference<css::task::XInteractionRequest>&) override {
    return true;
  }

 private:
  css::uno::Reference<css::task::XInteractionHandler> m_officeHandler;
};

}  // namespace UNO
