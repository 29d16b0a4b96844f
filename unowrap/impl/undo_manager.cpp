/*
 * Passes undo operations to the office's manager through two wrappers. Try checks the reference
 * and turns office exceptions into false; TryOnOfficeThread runs the same guarded call on the
 * office's thread. The lambdas of void operations return true just to fit Try, and only the two
 * queries pass its result on.
 */
#include "unowrap/impl/undo_manager.h"

#include "unowrap/impl/office_thread_call.h"
#include "unowrap/uno_helpers.h"

namespace UNO {

template <class Call>
bool CUndoManager::Try(Call call) {
  if (!m_reference.is()) {
    return false;
  }
  try {
    return call();
  } catch (const css::uno::Exception&) {
    return false;
  }
}

template <class Call>
void CUndoManager::TryOnOfficeThread(Call call) {
  // Try runs inside the lambda, so an office exception is caught on the thread that raised it.
  RunOnOfficeThread([this, call] { Try(call); });
}

void CUndoManager::EnterUndoContext() {
  TryOnOfficeThread([this] { m_reference->enterUndoContext(OUString()); return true; });
}
void CUndoManager::LeaveUndoContext() {
  TryOnOfficeThread([this] { m_reference->leaveUndoContext(); return true; });
}
void CUndoManager::Undo() {
  Try([this] { m_reference->undo(); return true; });
}
void CUndoManager::Redo() {
  Try([this] { m_reference->redo(); return true; });
}
void CUndoManager::Clear() {
  TryOnOfficeThread([this] { m_reference->clear(); return true; });
}
void CUndoManager::ClearRedo() {
  TryOnOfficeThread([this] { m_reference->clearRedo(); return true; });
}
bool CUndoManager::IsUndoPossible() {
  return Try([this] { return bool(m_reference->isUndoPossible()); });
}
bool CUndoManager::IsRedoPossible() {
  return Try([this] { return bool(m_reference->isRedoPossible()); });
}
void CUndoManager::Lock() {
  // The office counts locks, so each Lock needs its own Unlock before undo actions are recorded
  // again.
  Try([this] { m_reference->lock(); return true; });
}
void CUndoManager::Unlock() {
  Try([this] { m_reference->unlock(); return true; });
}

}  // namespace UNO
