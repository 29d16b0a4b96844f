// The controller that drives the presentation application through its
// automation object model.
//
// Every operation runs under the call guard: the process-wide recursive call
// lock, a catch of the host's _com_error that records "message[:description]"
// as the last-error text, logs it, resets the program's own-action record and
// returns the operation's failure value. One controller per thread (the
// controller manager makes them); all of them talk to the same application.
// The controller never sends a synchronous message to the user-interface
// thread while it holds the call lock, so a UI handler that calls a controller
// cannot deadlock with it.
#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "ppt/controller/ppt_controller.h"

class CPPTComController : public CPPTController {
 public:
  CPPTComController();
  ~CPPTComController() override = default;

  // The process-wide application event sink that every controller connects.
  static void SetEventSink(IDispatchPtr sink);

  int GetCurrentSlideIndex() override;
  int IsPPTActive() override;
  void initApp() override;
  bool New(std::wstring& name) override;
  bool EmbedPPTWindow(HWND host, bool force) override;
  bool QuitApplication() override;
  void RecreateApplication() override;
  std::wstring GetPresentationFullName(bool other, int) override;
  std::wstring GetPresentationFileName(bool other, int) override;
  HWND GetPresentationWindowHandle(int) override;
  bool HasSeveralPresentations() override;
  int IsPresentationFinal() override;
  bool IsUnsavedOnLegacyHost(PowerPoint::_Presentation presentation) override;
  bool IsCurrentUnsavedOnLegacyHost() override;
  bool ClearInkAnnotations(bool allSlides) override;
  int GetSlideCount() override;
  std::wstring GetPresentationName(std::wstring& name) override;
  IntPair MapSlidePointToScreen(float x, float y) override;
  void SlideFractionToShowPixels(float& x, float& y) override;
  FloatPair ScreenToSlidePoint(int x, int y) override;
  FloatPair ShowPixelsToSlideFraction(int x, int y, bool plain) override;
  bool AdviseEventSink() override;
  PowerPoint::DocumentWindow GetActiveDocumentWindow() override;
  int GetApplicationHwnd() override;
  int CountOpenPresentations() override;
  bool GetSlideSize(int& width, int& height) override;
  PowerPoint::_Presentation FindPresentationByGuid(bool other) override;
  PowerPoint::_Presentation GetActivePresentation() override;
  PowerPoint::_Presentation GetFirstPresentation() override;
  PowerPoint::Slides GetSlides() override;
  PowerPoint::_Slide GetSlide(int index) override;
  PowerPoint::_Slide FindSlideById(int slideId) override;
  PowerPoint::Selection GetSelection() override;
  PowerPoint::_Slide GetCurrentSlide() override;
  bool DeleteInkAnnotations(PowerPoint::_Slide slide) override;
  bool SlideHasControlNamed(PowerPoint::_Slide slide, std::vector<std::wstring> names) override;
  bool DeleteAllShapes(PowerPoint::_Slide slide) override;
  bool DeleteShapeById(PowerPoint::_Slide slide, int shapeId) override;
  bool DeleteShape(int slideId, int shapeId) override;

  // The slide an insert places its shape on (index 0: the current slide).
  PowerPoint::_Slide GetTargetSlide(int index, bool addNew, int layout, bool select);

 protected:
  enum class ELock { Take, AlreadyHeld };
  enum class EReport { Log, Quiet };

  // The call guard around body; failure is what a caught host error gives.
  template <class T>
  T Guarded(T failure, const std::function<T()>& body, ELock lock = ELock::Take) {
    std::unique_lock<std::recursive_mutex> held(g_csPPTControllerRef(), std::defer_lock);
    if (lock == ELock::Take) held.lock();
    try {
      return body();
    } catch (const _com_error& error) {
      RecordError(error, EReport::Log);
      return failure;
    }
  }
  void RecordError(const _com_error& error, EReport report);

 private:
  static std::recursive_mutex& g_csPPTControllerRef();
  static std::optional<PowerPoint::_Application> CreateApplication();
  bool ShowIsRunningUncovered() const;
  std::optional<std::pair<float, float>> ShowGeometryFor(float x, float y, bool toPixels, bool plain);
};
