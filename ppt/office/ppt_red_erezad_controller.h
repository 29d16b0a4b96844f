// The controller that drives the office suite through its wrapper library,
// loaded at run time from the program's Deckedit folder (or bin as a fallback).
//
// Every controller of the process shares one office state (office_state.h);
// the first controller made loads the library and starts or attaches to the
// office, later ones find it started and do nothing at start-up. Every
// operation runs under the shared call lock inside one catch-all: a failure
// resets the program's own-action record, logs the catch line and returns the
// operation's failure value, so an office that dies mid-call never takes the
// caller with it.
#pragma once

#include <string>

#include "ppt/controller/ppt_controller.h"
#include "ppt/controller/ppt_shared_state.h"
#include "ppt/office/office_state.h"
#include "unowrap/callbacks.h"

class CPPTRedErezadController : public CPPTController,
                                public UNO::ICSlideShow,
                                public UNO::IEventListener,
                                public UNO::IDispatcherInterceptor,
                                public UNO::IGlobalDocumentEventListener {
 public:
  // hostMode 1 drives the office through the library; 2 runs it as the editor program.
  explicit CPPTRedErezadController(int hostMode);
  ~CPPTRedErezadController() override = default;

  void initApp() override;
  bool EmbedPPTWindow(HWND host, bool force) override;
  bool QuitApplication() override;
  int CountOpenPresentations() override;
  int StopMonitorThread() override;
  bool AdviseEventSink() override;
  std::wstring GetPowerPointExePath() override { return {}; }
  int RestartDeadApplication() override { return 0; }
  bool GetSlideSize(int& width, int& height) override;

  // Lifecycle of whole documents.
  bool New(std::wstring& name) override;
  int Open(const wchar_t* path, int openType, int readOnly) override;
  int Close(bool other) override;
  int IsPresentationModified(bool other, int) override;
  int IsPresentationReadOnly(bool other, int) override;
  int SetPresentationSaved(bool saved) override;
  int Save(bool) override;
  int SaveAs(const wchar_t* path, bool other, int) override;
  int SaveCopyAs(const wchar_t* path) override;
  std::wstring GetPresentationFullName(bool other, int) override;
  std::wstring GetPresentationFileName(bool other, int) override;
  int GetSlideCount() override;

  // The document the program works on: flag 1 prefers the office's active
  // document, flag 0 the one the program made or opened. Callers hold the lock.
  UNO::IUNOUIDocument* GetDocument(int flag);

  // 1/100 mm to points, rounded half away from zero.
  static int HundredthMmToPoints(int value);

  // Office callbacks, on the library's threads.
  void StartPresentation(int) override {}
  void EndPresentation() override {}
  void SlideSelectionChanged(int) override {}
  void CloseDocument(const wchar_t* key) override;
  void OfficeTerminated() override;
  void RegisterPropertyChange() override {}
  void SlideShowEventA() override {}
  void SlideShowForward() override {}
  void SlideShowBackward() override {}
  void SlideShowEventB() override {}
  void DispatcherNewDoc() override {}
  void DispatcherOpen() override {}
  void DispatcherSave() override {}
  void DispatcherSaveAs() override {}
  void DispatcherSaveACopy() override {}
  void DispatcherSaveAll() override {}

 protected:
  // Runs body under the call lock; any exception gives failure after the catch line.
  template <class T, class Body>
  T Guarded(T failure, Body body, const wchar_t* catchText = kCatchText);

 private:
  static constexpr const wchar_t* kCatchText = L"CPPTRedErezadController::CATCH_LO_ERROR";

  bool LoadLibraryAndApplication();
  void EnsureOfficeRunning();
  // Registers a document the program made or opened as its current one.
  void AdoptDocument(UNO::IUNOUIDocument* document);
  static void OnFailure(const wchar_t* catchText);

  const int m_hostMode;
  HWND m_embedTarget = nullptr;
};

template <class T, class Body>
T CPPTRedErezadController::Guarded(T failure, Body body, const wchar_t* catchText) {
  std::lock_guard<std::recursive_mutex> lock(g_csPPTController);
  try {
    return body();
  } catch (...) {
    OnFailure(catchText);
    return failure;
  }
}
