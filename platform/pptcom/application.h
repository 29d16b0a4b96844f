// The application object and what hangs directly off it: the presentations,
// the command bars and the connection point for the application events.
// See presentation_host.h for threads and ownership.
#pragma once

#include <string>

#include "platform/pptcom/com_types.h"
#include "platform/pptcom/host_handle.h"

namespace PowerPoint {

class _Presentation;
class CommandBars;
class DocumentWindow;

// {91493441-5A91-11CF-8700-00AA0060263B}, {91493442-...}, {914934C2-...}
extern const CLSID CLSID_Application;
extern const IID IID__Application;
extern const IID IID_EApplication;

// Dispatch ids of the application events.
enum ApplicationEvent : DISPID {
  kWindowSelectionChange = 2001,
  kWindowBeforeRightClick = 2002,
  kWindowBeforeDoubleClick = 2003,
  kPresentationClose = 2004,
  kPresentationSave = 2005,
  kPresentationOpen = 2006,
  kNewPresentation = 2007,
  kPresentationNewSlide = 2008,
  kWindowActivate = 2009,
  kWindowDeactivate = 2010,
  kSlideShowBegin = 2011,
  kSlideShowNextBuild = 2012,
  kSlideShowNextSlide = 2013,
  kSlideShowEnd = 2014,
  kPresentationPrint = 2015,
  kSlideSelectionChanged = 2016,
  kPresentationBeforeSave = 2018,
  kAfterNewPresentation = 2020,
  kAfterPresentationOpen = 2021,
  kSlideShowOnNext = 2025,
};

class ConnectionPoint : public CHostHandle {
 public:
  ORVA_HOST_WRAPPER(ConnectionPoint)
  // Each call connects once more; the same sink may be connected twice.
  DWORD Advise(IDispatchPtr sink);
  void Unadvise(DWORD cookie);
};

class Presentations : public CHostHandle {
 public:
  ORVA_HOST_WRAPPER(Presentations)
  int32_t GetCount();
  _Presentation Item(int32_t index);
  _Presentation Item(const VARIANT& index);  // VT_I4 position or VT_BSTR name
  _Presentation Add(int32_t withWindow = msoTrue);
  // Paths may come wrapped in double quotes.
  _Presentation Open(const std::wstring& fileName, int32_t readOnly = msoFalse, int32_t untitled = msoFalse,
                     int32_t withWindow = msoTrue);
  // The older open entry that precedes Open in the interface.
  _Presentation OpenOld(const std::wstring& fileName, int32_t readOnly, int32_t untitled, int32_t withWindow);
};

class _Application : public CHostHandle {
 public:
  ORVA_HOST_WRAPPER(_Application)
  static _Application FromDispatch(const IDispatchPtr& object);

  std::wstring GetVersion();
  HWND GetHWND();
  int32_t GetVisible();
  void PutVisible(int32_t visible);
  int32_t GetShowWindowsInTaskbar();
  void PutShowWindowsInTaskbar(int32_t show);
  std::wstring GetPath();
  Presentations GetPresentations();
  _Presentation GetActivePresentation();
  DocumentWindow GetActiveWindow();
  CommandBars GetCommandBars();
  void Activate();
  // IConnectionPointContainer: only the application events are offered.
  ConnectionPoint FindConnectionPoint(const IID& events);
};

}  // namespace PowerPoint
