/*
 * Reaches the parts of a document model that the office offers through separate interfaces: undo
 * manager, user-defined properties and event broadcasters. Each method queries the interface it
 * needs and treats a missing one, or a UNO exception, as nothing to do. The undo manager wrapper
 * is cached after the first success, while properties are read from the office on every call.
 */
#include "unowrap/impl/model.h"

#include <com/sun/star/beans/XPropertyContainer.hpp>
#include <com/sun/star/document/XDocumentEventBroadcaster.hpp>
#include <com/sun/star/document/XDocumentPropertiesSupplier.hpp>
#include <com/sun/star/document/XEventBroadcaster.hpp>
#include <com/sun/star/document/XUndoManagerSupplier.hpp>

#include "unowrap/document_listeners.h"
#include "unowrap/uno_helpers.h"
#include "unowrap/uno_text.h"

namespace UNO {
namespace {

// Per calling thread, like the shapes' texts.
thread_local CTextBuffer g_userProperty;

// Exceptions pass through to SetUserProperty and GetUserProperty, which call this inside their own
// try blocks.
Reference<css::beans::XPropertyContainer> UserProperties(const Reference<css::frame::XModel>& model) {
  Reference<css::document::XDocumentPropertiesSupplier> supplier(model, UNO_QUERY);
  if (!supplier.is()) {
    return {};
  }
  auto properties = supplier->getDocumentProperties();
  return properties.is() ? properties->getUserDefinedProperties() : Reference<css::beans::XPropertyContainer>();
}

}  // namespace

// The pointer stays owned by the model. A failure leaves the cache empty, so this returns null and
// a later call asks the office again.
IUndoManager* CModel::GetUndoManager() {
  if (m_undoManager) {
    return m_undoManager.get();
  }
  try {
    Reference<css::document::XUndoManagerSupplier> supplier(m_reference, UNO_QUERY);
    auto manager = supplier.is() ? supplier->getUndoManager() : Reference<css::document::XUndoManager>();
    if (manager.is()) {
      m_undoManager = std::make_unique<CUndoManager>(manager);
    }
  } catch (const css::uno::Exception&) {
  }
  return m_undoManager.get();
}

void CModel::SetUserProperty(const wchar_t* name, const wchar_t* value) {
  try {
    auto container = UserProperties(m_reference);
    // The same object is used through two interfaces: the container can add a property, the
    // property set can look one up and change it.
    Reference<css::beans::XPropertySet> properties(container, UNO_QUERY);
    if (!properties.is()) {
      return;
    }
    OUString key = ToOUString(name);
    Any text(ToOUString(value));
    // The check picks the call that fits: addProperty refuses a name that exists, and
    // setPropertyValue refuses one that does not.
    if (properties->getPropertySetInfo()->hasPropertyByName(key)) {
      properties->setPropertyValue(key, text);
    } else {
      container->addProperty(key, 0, text);
    }
  } catch (const css::uno::Exception&) {
  }
}

const wchar_t* CModel::GetUserProperty(const wchar_t* name) {
  // Cleared first so that a missing property, a value that is not a string or an exception does
  // not return the text of an earlier call. The result lasts until the same thread's next call, on
  // whichever model that is.
  g_userProperty.Clear();
  try {
    Reference<css::beans::XPropertySet> properties(UserProperties(m_reference), UNO_QUERY);
    OUString key = ToOUString(name);
    OUString text;
    if (properties.is() && properties->getPropertySetInfo()->hasPropertyByName(key) &&
        (properties->getPropertyValue(key) >>= text)) {
      return g_userProperty.Set(text);
    }
  } catch (const css::uno::Exception&) {
  }
  return g_userProperty.Get();
}

void CModel::AddEventListener(IEventListener* callback) {
  try {
    Reference<css::document::XEventBroadcaster> broadcaster(m_reference, UNO_QUERY);
    if (broadcaster.is()) {
      // The old broadcaster is what the program's listeners were written for.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
      broadcaster->addEventListener(new CEventListener(callback));
#pragma GCC diagnostic pop
    }
  } catch (const css::uno::Exception&) {
  }
}

void CModel::AddDocumentEventListener(IEventListener* callback) {
  try {
    Reference<css::document::XDocumentEventBroadcaster> broadcaster(m_reference, UNO_QUERY);
    if (broadcaster.is()) {
      Reference<css::document::XDocumentEventListener> listener(new CDocumentEventListener(callback));
      // Kept here as well as in the office, because DocumentListeners hands these objects out.
      // Each call makes a new listener, so adding one callback twice leaves two entries.
      m_documentListeners.push_back(listener);
      broadcaster->addDocumentEventListener(listener);
    }
  } catch (const css::uno::Exception&) {
  }
}

}  // namespace UNO
