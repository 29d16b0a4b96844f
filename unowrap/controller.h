// The view controller of a document (owned by its document) and the running
// slide show (new per request, ended with Release).
#pragma once

#include "unowrap/callbacks.h"

namespace UNO {

class ISlideShowController : public IInterface, public IRelease {
 public:
  virtual bool GotoNextSlide() = 0;
  virtual bool GotoPreviousSlide() = 0;
  virtual int GetCurrentSlideIndex() = 0;
  virtual int GetSlideCount() = 0;
  virtual bool IsPaused() = 0;
  virtual bool IsEndless() = 0;
  virtual void GotoNextEffect() = 0;
  virtual void GotoPreviousEffect() = 0;
  virtual void GotoSlide(int showIndex) = 0;
  virtual bool QueryExtraStateA() = 0;
  virtual bool QueryExtraStateB() = 0;
  virtual bool IsSlideVisible(int documentIndex) = 0;
  virtual int GetVisibleSlideIndex() = 0;
  virtual void AddSlideShowListener(ICSlideShow* callback) = 0;

 protected:
  ~ISlideShowController() = default;
};

class IController : public IInterface {
 public:
  virtual bool StopShow() = 0;
  virtual bool IsShowRunning() = 0;
  virtual bool SetFirstPage(bool mark) = 0;
  virtual bool StartShow(bool keepFirstPage) = 0;
  virtual ISlideShowController* GetSlideShowController() = 0;
  virtual void AddCurrentPageListener(IEventListener* callback) = 0;

 protected:
  ~IController() = default;
};

}  // namespace UNO
