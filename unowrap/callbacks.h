// What the main program implements to hear from the office. The library keeps
// raw pointers to these and never frees them, so the object must outlive the
// library. No call arrives on the main program's user-interface thread: show
// start and end, closing, termination and intercepted commands come on the
// office's notifying thread, inside its call; slide selection, the registration
// event and slide-show steps come on a short-lived thread made for that call.
#pragma once

#include "unowrap/interface.h"

namespace UNO {

class IEventListener {
 public:
  virtual void StartPresentation(int supplement) = 0;
  virtual void EndPresentation() = 0;
  virtual void SlideSelectionChanged(int slideIndex) = 0;
  virtual void CloseDocument(const wchar_t* key) = 0;
  virtual void OfficeTerminated() = 0;

 protected:
  ~IEventListener() = default;
};

class IGlobalDocumentEventListener {
 public:
  virtual void RegisterPropertyChange() = 0;

 protected:
  ~IGlobalDocumentEventListener() = default;
};

class ICSlideShow {
 public:
  virtual void SlideShowEventA() = 0;  // never called by the library
  virtual void SlideShowForward() = 0;
  virtual void SlideShowBackward() = 0;
  virtual void SlideShowEventB() = 0;  // never called by the library

 protected:
  ~ICSlideShow() = default;
};

class IDispatcherInterceptor {
 public:
  virtual void DispatcherNewDoc() = 0;
  virtual void DispatcherOpen() = 0;
  virtual void DispatcherSave() = 0;
  virtual void DispatcherSaveAs() = 0;
  virtual void DispatcherSaveACopy() = 0;
  virtual void DispatcherSaveAll() = 0;

 protected:
  ~IDispatcherInterceptor() = default;
};

}  // namespace UNO
