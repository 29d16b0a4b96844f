// The undo manager of one document. Owned by its model wrapper. Every operation
// does nothing without a manager and discards the office's errors. The office
// lets go of its big lock while it enters or leaves a context or clears its
// stacks, so those run on the office's own thread, never beside its painting.
#pragma once

#include <com/sun/star/document/XUndoManager.hpp>

#include "unowrap/impl/reference_holder.h"
#include "unowrap/model.h"

namespace UNO {

namespace css = com::sun::star;

class CUndoManager final : public TReferenceHolder<IUndoManager, css::document::XUndoManager> {
 public:
  explicit CUndoManager(css::uno::Reference<css::document::XUndoManager> manager)
      : TReferenceHolder(std::move(manager)) {}

  void EnterUndoContext() override;
  void LeaveUndoContext() override;
  void Undo() override;
  void Redo() override;
  void Clear() override;
  void ClearRedo() override;
  bool IsUndoPossible() override;
  bool IsRedoPossible() override;
  void Lock() override;
  void Unlock() override;

 private:
  template <class Call>
  bool Try(Call call);
  template <class Call>
  void TryOnOfficeThread(Call call);
};

}  // namespace UNO
