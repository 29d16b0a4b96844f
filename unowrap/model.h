// A document's model (owned by its document) and its undo manager (owned by the model).
#pragma once

#include "unowrap/callbacks.h"

namespace UNO {

class IUndoManager : public IInterface {
 public:
  virtual void EnterUndoContext() = 0;
  virtual void LeaveUndoContext() = 0;
  virtual void Undo() = 0;
  virtual void Redo() = 0;
  virtual void Clear() = 0;
  virtual void ClearRedo() = 0;
  virtual bool IsUndoPossible() = 0;
  virtual bool IsRedoPossible() = 0;
  virtual void Lock() = 0;
  virtual void Unlock() = 0;

 protected:
  ~IUndoManager() = default;
};

class IModel : public IInterface {
 public:
  virtual IUndoManager* GetUndoManager() = 0;
  virtual void SetUserProperty(const wchar_t* name, const wchar_t* value) = 0;
  // One buffer for the whole library, valid until the next call.
  virtual const wchar_t* GetUserProperty(const wchar_t* name) = 0;
  virtual void AddEventListener(IEventListener* callback) = 0;
  virtual void AddDocumentEventListener(IEventListener* callback) = 0;

 protected:
  ~IModel() = default;
};

}  // namespace UNO
