// The model of one document: its listeners, user-defined document properties
// and the cached undo manager wrapper. Owned by its document wrapper.
#pragma once

#include <memory>
#include <vector>

#include <com/sun/star/document/XDocumentEventListener.hpp>

#include <com/sun/star/frame/XModel.hpp>

#include "unowrap/impl/reference_holder.h"
#include "unowrap/impl/undo_manager.h"
#include "unowrap/model.h"

namespace UNO {

namespace css = com::sun::star;

class CModel final : public TReferenceHolder<IModel, css::frame::XModel> {
 public:
  explicit CModel(css::uno::Reference<css::frame::XModel> model) : TReferenceHolder(std::move(model)) {}

  IUndoManager* GetUndoManager() override;
  void SetUserProperty(const wchar_t* name, const wchar_t* value) override;
  const wchar_t* GetUserProperty(const wchar_t* name) override;
  void AddEventListener(IEventListener* callback) override;
  void AddDocumentEventListener(IEventListener* callback) override;

  // The show listeners added so far, for the show watcher.
  const std::vector<css::uno::Reference<css::document::XDocumentEventListener>>& DocumentListeners() const {
    return m_documentListeners;
  }

 private:
  std::unique_ptr<CUndoManager> m_undoManager;
  std::vector<css::uno::Reference<css::document::XDocumentEventListener>> m_documentListeners;
};

}  // namespace UNO
