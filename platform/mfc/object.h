// CObject and the runtime classes that let the document template make the
// program's document, frame and view by class: DECLARE_DYNCREATE in the class,
// IMPLEMENT_DYNCREATE beside its code, RUNTIME_CLASS where a template names it.
#pragma once

class CObject;

struct CRuntimeClass {
  const char* m_lpszClassName = nullptr;
  CObject* (*m_pfnCreateObject)() = nullptr;

  // A new object of the class (the caller owns it), or null when the class
  // cannot be made by name.
  CObject* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
};

class CObject {
 public:
  virtual ~CObject() = default;
  virtual const CRuntimeClass* GetRuntimeClass() const;
};

#define DECLARE_DYNCREATE(theClass)                       \
 public:                                                  \
  static const CRuntimeClass* GetThisClass();             \
  static CObject* CreateObject();                         \
  const CRuntimeClass* GetRuntimeClass() const override;

#define IMPLEMENT_DYNCREATE(theClass, baseClass)                                            \
  CObject* theClass::CreateObject() { return new theClass; }                                \
  const CRuntimeClass* theClass::GetThisClass() {                                           \
    static const CRuntimeClass runtimeClass{#theClass, &theClass::CreateObject};            \
    return &runtimeClass;                                                                   \
  }                                                                                         \
  const CRuntimeClass* theClass::GetRuntimeClass() const { return theClass::GetThisClass(); }

#define RUNTIME_CLASS(theClass) (theClass::GetThisClass())
