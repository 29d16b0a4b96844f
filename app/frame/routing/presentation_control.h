// The host commands and host state the frame's routers act on. The default
// hands each command to the controller manager's workers (it returns at once;
// the result comes back later as event 1024) and reads the host state that
// the controllers keep; tests install a recorder instead, so that a router's
// decision can be checked without a host. UI thread only.
#pragma once

#include <string>

#include "app/services/service_slot.h"

class IPresentationControl {
 public:
  virtual ~IPresentationControl() = default;

  virtual void OpenPPT(const std::wstring& path) = 0;
  virtual void NextSlide() = 0;
  virtual void PrevSlide() = 0;
  // Attaches to the host application again while a slide show runs.
  virtual void ReattachApplication() = 0;
  virtual void SavePPT(int selector, int followUp) = 0;
  virtual void SaveAndClose(const std::wstring& path, int selector, int option1, int option2, int followUp) = 0;
  virtual void ClosePPT(int selector) = 0;
  virtual void Play() = 0;
  virtual void StopPlay() = 0;
  // Ends the slide show even when the host's show state says none runs.
  virtual void EndSlideShow() = 0;
  virtual void GotoSlide(int slide) = 0;
  virtual void SetSlideBackground(const std::wstring& picture, int slideId, int shapeId, int width, int height) = 0;
  // The office suite's slide-show notifications, which reach the frame by copy-data in host mode 2.
  virtual void OfficeShowStarted() = 0;
  virtual void OfficeShowEnded() = 0;
  virtual void OfficeSlideSelected(int slideId) = 0;

  // The host window is embedded in the frame.
  virtual bool IsHostReady() = 0;
  virtual bool IsSlideShowWindowValid() = 0;
  // Brings the slide-show window to the foreground with the focus.
  virtual void FocusSlideShowWindow() = 0;
  // The host's version code (GetOfficeVersionType).
  virtual int OfficeVersionType() = 0;
  // Inserts into the current slide at the host's default place.
  virtual void InsertPicture(const std::wstring& path, int width, int height) = 0;
  virtual void InsertFlash(const std::wstring& path, const std::wstring& displayName) = 0;
  virtual void InsertVideo(const std::wstring& path) = 0;
};

class CManagerPresentationControl : public IPresentationControl, public SWorkingDefault {
 public:
  void OpenPPT(const std::wstring& path) override;
  void NextSlide() override;
  void PrevSlide() override;
  void ReattachApplication() override;
  void SavePPT(int selector, int followUp) override;
  void SaveAndClose(const std::wstring& path, int selector, int option1, int option2, int followUp) override;
  void ClosePPT(int selector) override;
  void Play() override;
  void StopPlay() override;
  void EndSlideShow() override;
  void GotoSlide(int slide) override;
  void SetSlideBackground(const std::wstring& picture, int slideId, int shapeId, int width, int height) override;
  void OfficeShowStarted() override;
  void OfficeShowEnded() override;
  void OfficeSlideSelected(int slideId) override;
  bool IsHostReady() override;
  bool IsSlideShowWindowValid() override;
  void FocusSlideShowWindow() override;
  int OfficeVersionType() override;
  void InsertPicture(const std::wstring& path, int width, int height) override;
  void InsertFlash(const std::wstring& path, const std::wstring& displayName) override;
  void InsertVideo(const std::wstring& path) override;
};

using PresentationControlSlot = TServiceSlot<IPresentationControl, CManagerPresentationControl>;
