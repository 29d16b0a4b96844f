/*
 * Turns the routers' host commands into calls on the controller manager's ByThread methods. It
 * keeps no state: commands go through WithManager, and the office suite's notifications go one
 * step further, to the current controller as a listener. Either kind is dropped silently when its
 * receiver doesn't exist. The queries take another path and read the controllers' shared state
 * directly, so they work without a manager.
 */
#include "app/frame/routing/presentation_control.h"

#include "ppt/controller/host_windows.h"
#include "ppt/controller/ppt_shared_state.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "unowrap/callbacks.h"

namespace {

// Runs the call only when a manager exists; otherwise nothing happens and the caller isn't told.
// The call finishes before this returns, which is why the lambdas may capture their arguments by
// reference.
template <typename Call>
void WithManager(Call call) {
  if (CPPTControllerManager* manager = CPPTControllerManager::GetInstance()) call(*manager);
}

// The office suite's controller of this thread hears the notifications as the suite's own listener would.
template <typename Call>
void WithOfficeListener(Call call) {
  WithManager([&](CPPTControllerManager& manager) {
    // The cast gives null both when there is no controller and when the controller is not a
    // listener, so in either case the notification goes no further.
    if (auto* listener = dynamic_cast<UNO::IEventListener*>(manager.GetPPTController())) call(*listener);
  });
}

}  // namespace

void CManagerPresentationControl::OpenPPT(const std::wstring& path) {
  WithManager([&](CPPTControllerManager& manager) { manager.OpenPPTByThread(path, 0); });
}

void CManagerPresentationControl::NextSlide() {
  WithManager([](CPPTControllerManager& manager) { manager.NextSlideByThread(); });
}

void CManagerPresentationControl::PrevSlide() {
  WithManager([](CPPTControllerManager& manager) { manager.PrevSlideByThread(); });
}

void CManagerPresentationControl::ReattachApplication() {
  WithManager([](CPPTControllerManager& manager) { manager.CheckSlideShowEndByThread(); });
}

void CManagerPresentationControl::SavePPT(int selector, int followUp) {
  WithManager([&](CPPTControllerManager& manager) { manager.SavePPTByThread(selector, followUp); });
}

// Nothing here acts on followUp: it travels with the selector and options and comes back in the
// answer that CSaveThenAct::OnSaveAndCloseAnswer reads.
void CManagerPresentationControl::SaveAndClose(const std::wstring& path, int selector, int option1, int option2,
                                               int followUp) {
  WithManager([&](CPPTControllerManager& manager) {
    manager.SaveAndCloseByThread(path, selector, option1, option2, followUp);
  });
}

void CManagerPresentationControl::ClosePPT(int selector) {
  WithManager([&](CPPTControllerManager& manager) { manager.ClosePPTByThread(selector); });
}

void CManagerPresentationControl::Play() {
  WithManager([](CPPTControllerManager& manager) { manager.PlayByThread(); });
}

void CManagerPresentationControl::StopPlay() {
  WithManager([](CPPTControllerManager& manager) { manager.StopPlayByThread(); });
}

// StopPlay leaves the show state as it is. Here the state is set to running before the stop is
// requested, so that the stop isn't skipped because the state says no show runs; the two calls
// must keep this order.
void CManagerPresentationControl::EndSlideShow() {
  WithManager([](CPPTControllerManager& manager) {
    manager.SetSlideShowRunning(1);
    manager.StopPlayByThread();
  });
}

void CManagerPresentationControl::GotoSlide(int slide) {
  WithManager([slide](CPPTControllerManager& manager) { manager.GotoSlideByThread(slide); });
}

void CManagerPresentationControl::SetSlideBackground(const std::wstring& picture, int slideId, int shapeId,
                                                     int width, int height) {
  // The request reaches the manager as a shape export, with the picture's path first and the slide
  // and shape ids next.
  WithManager([&](CPPTControllerManager& manager) {
    manager.ExportShapeAsPictureByThread(picture, slideId, shapeId, width, height);
  });
}

void CManagerPresentationControl::OfficeShowStarted() {
  WithOfficeListener([](UNO::IEventListener& listener) { listener.StartPresentation(0); });
}

void CManagerPresentationControl::OfficeShowEnded() {
  WithOfficeListener([](UNO::IEventListener& listener) { listener.EndPresentation(); });
}

void CManagerPresentationControl::OfficeSlideSelected(int slideId) {
  WithOfficeListener([slideId](UNO::IEventListener& listener) { listener.SlideSelectionChanged(slideId); });
}

// A snapshot of the shared flag; asking doesn't call into the host.
bool CManagerPresentationControl::IsHostReady() { return g_bPPTEmbedded.load(); }

// The leading :: picks the free function; without it the name would mean this method, which would
// call itself without end.
bool CManagerPresentationControl::IsSlideShowWindowValid() { return ::IsSlideShowWindowValid(); }

void CManagerPresentationControl::FocusSlideShowWindow() { ActivateSlideShowWindow(true); }

int CManagerPresentationControl::OfficeVersionType() { return GetOfficeVersionType(); }

// -1 lets the host place the shape; "none" for the slide and shape ids is 0.
void CManagerPresentationControl::InsertPicture(const std::wstring& path, int width, int height) {
  WithManager([&](CPPTControllerManager& manager) { manager.InsertPictureByThread(path, -1, -1, width, height, 0, 0); });
}

void CManagerPresentationControl::InsertFlash(const std::wstring& path, const std::wstring& displayName) {
  WithManager([&](CPPTControllerManager& manager) { manager.InsertFlashByThread(path, L"", displayName, 0, 0); });
}

// No size is known for a video, so its width and height are -1 as well as its place, where
// InsertPicture passes real measures.
void CManagerPresentationControl::InsertVideo(const std::wstring& path) {
  WithManager([&](CPPTControllerManager& manager) { manager.InsertVideoByThread(path, -1, -1, -1, -1, 0, 0); });
}
