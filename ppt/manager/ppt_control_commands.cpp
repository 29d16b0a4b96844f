// The rows of the control table: the presentation as a whole, the slide show,
// and the queries whose answers the frame needs.
#include <algorithm>
#include <iterator>
#include <vector>

#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/log/log.h"
#include "platform/win/clock.h"
#include "platform/win/message_queue.h"
#include "platform/win/window_placement.h"
#include "ppt/controller/host_windows.h"
#include "ppt/controller/ppt_shared_state.h"
#include "ppt/controller/slide_action_store.h"
#include "ppt/manager/ppt_command_table.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "ppt/manager/presentation_file_check.h"

namespace {

constexpr int kResultStreamSize = 256;
constexpr int kAfterActionStoresKinds = 6;
constexpr int kShowDone = 5;
constexpr int kCloseTries = 3;
constexpr DWORD kCloseRetryMs = 500;
constexpr int kSavedMarkWaits = 40;
constexpr DWORD kSavedMarkWaitMs = 50;
constexpr int kShowPastLastSlide = 7;
constexpr UINT kShowEndMessage = 2027;
constexpr WPARAM kShowEndScreen = 211;
// What hosts call a presentation they made themselves and nobody saved yet.
const wchar_t* const kUntitledNames[] = {L"演示文稿", L"Presentation"};

int Published(SCommandContext& c, int result) {
  c.event.WriteInt(result);
  return result;
}

// The show is raised so that the teacher's keys reach it after a step she asked elsewhere (the bar, a phone). A
// drawing panel over the show holds them and passes them on: the show brought to the front would cover the panel
// and her ink, so the panel keeps the keyboard, or takes it back from a host that stepped by a key of its own.
void RaiseShowWindow() {
  if (ShownShowKeysHolder()) return;
  // The handle is loaded once, so the window tested is the window raised even if another thread
  // changes the global meanwhile.
  if (const HWND show = g_hSlideShowWnd.load()) SetForegroundWindow(show);
}

// Next, goto and previous go through here. The result is kept in a local so that the keys are
// handed back after the step, not before it.
template <class Step>
int StepTheShow(Step step) {
  RaiseShowWindow();
  const int result = step();
  GiveTheShowsKeysBack();
  return result;
}

// rfind with position 0 tests only the start of the name, so Presentation1 counts and My
// Presentation does not; case matters.
bool IsUntitledName(const std::wstring& name) {
  return std::any_of(std::begin(kUntitledNames), std::end(kUntitledNames),
                     [&](const wchar_t* prefix) { return name.rfind(prefix, 0) == 0; });
}

int NewPresentation(SCommandContext& c) {
  std::wstring name;
  int result;
  // exchange reads and clears the flag in one step, so the document made at start-up is handed out
  // once and the next request makes a new one.
  if (g_bStartupDocumentCreated.exchange(false)) {
    result = 1;  // start-up made one already; it is the new presentation
    name = L"Untitled 1";
  } else {
    result = c.controller.New(name) ? 1 : 0;
  }
  c.event.WriteInt(result);
  c.event.WriteWString(name);
  return result;
}

// A file that shows why it cannot be opened is refused before anything is
// closed, so the presentation that is open stays; the frame tells the teacher
// the reason, which the record carries after the path.
int OpenPresentation(SCommandContext& c, bool closeFirst) {
  const int readOnly = c.command.ReadInt();
  const std::wstring path = c.command.ReadWString();
  // Code 3 queues no open flag, so reading one would run past its layout; code 53 queues
  // read-only, path and flag.
  const int openFlag = closeFirst ? 0 : c.command.ReadInt();
  int problem = FindOpenProblem(path, c.manager.Mode());
  int result = 0;
  if (problem == open_problem::kNone) {
    // Closing waits until the file has passed the check, and happens only when something is open.
    // OpenEx skips it and leaves the open presentations alone.
    if (closeFirst && c.controller.CountOpenPresentations() >= 1) c.controller.Close(false);
    result = c.controller.Open(path.c_str(), openFlag, readOnly);
    // The check found nothing, yet the host returned 0. With this line a result of 0 carries a
    // reason in either case.
    if (result == 0) problem = open_problem::kHostRefused;
  }
  if (result == 0) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"Open refused: %s: %d", path.c_str(), problem);
  }
  c.event.WriteInt(result);
  c.event.WriteInt(readOnly);
  c.event.WriteWString(path);
  c.event.WriteInt(problem);
  return result;
}

int Open(SCommandContext& c) { return OpenPresentation(c, true); }
int OpenEx(SCommandContext& c) { return OpenPresentation(c, false); }

int KindsFor(SCommandContext& c, int afterAction) {
  return afterAction == kAfterActionStoresKinds ? c.controller.GetResourceKindFlags(1, 1) : 0;
}

int SaveAndClose(SCommandContext& c) {
  const std::wstring path = c.command.ReadWString();
  const int other = c.command.ReadInt();
  int closeAfter = c.command.ReadInt();
  const int extra = c.command.ReadInt();
  const int afterAction = c.command.ReadInt();
  // The kinds and the open count are taken before the save, because that call may close the
  // presentation they describe. With two open and one closed, the event says 2.
  const int kinds = KindsFor(c, afterAction);
  const int openCount = c.controller.CountOpenPresentations();
  // In any mode but 0 the presentation is not to be closed, and the event reports this changed
  // value, not the requested one.
  if (c.manager.Mode() != 0) closeAfter = 0;
  const int result = c.controller.SaveAndClose(path.c_str(), closeAfter != 0, other != 0);
  c.neighbours.EnableToast(true);
  for (int value : {result, afterAction, other, closeAfter, extra, openCount, kinds, 0}) c.event.WriteInt(value);
  c.event.WriteWString(path);
  return result;
}

int ClosePresentation(SCommandContext& c) {
  const int other = c.command.ReadInt();
  int result = 0;
  // Up to three tries with 500 ms after each, the successful one included: success at the second
  // try takes about a second of waiting.
  for (int attempt = 0; attempt < kCloseTries && result == 0; ++attempt) {
    result = c.controller.Close(other != 0);
    Sleep(kCloseRetryMs);
  }
  // After a failed close the count is not asked for, so a 0 there does not mean that nothing is
  // open.
  const int openCount = result != 0 ? c.controller.CountOpenPresentations() : 0;
  for (int value : {result, other, openCount}) c.event.WriteInt(value);
  return result;
}

int Quit(SCommandContext& c) { return Published(c, c.controller.QuitApplication() ? 1 : 0); }

int MarkSaved(SCommandContext& c) {
  const int flag = c.command.ReadInt();
  c.manager.SetSavedMarkPending(true);
  return Published(c, c.controller.SetPresentationSaved(flag != 0));
}

int MarkNewSaved(SCommandContext& c) {
  c.command.ReadInt();
  // Gives inserts up to 40 waits of 50 ms, two seconds in all, to clear the mark, and stops early
  // once it is cleared. The argument read above is not used.
  for (int wait = 0; wait < kSavedMarkWaits && c.manager.SavedMarkPending(); ++wait) Sleep(kSavedMarkWaitMs);
  std::wstring name;
  c.controller.GetPresentationName(name);
  // An insert meanwhile cleared the mark: the presentation now holds the teacher's work.
  const bool saved = c.manager.SavedMarkPending() && IsUntitledName(name);
  // Stores the verdict, so a presentation with a name of its own loses the mark too and is passed
  // to the host as not saved.
  c.manager.SetSavedMarkPending(saved);
  return Published(c, c.controller.SetPresentationSaved(saved));
}

// An unmodified presentation is left alone and answered with 0 and an empty name. Otherwise the
// name is read after the save, so it is the one in force then.
int CheckState(SCommandContext& c) {
  std::wstring fullName;
  int saved = 0;
  if (c.controller.IsPresentationModified(false, 1)) {
    saved = c.controller.Save(true);
    fullName = c.controller.GetPresentationFullName(false, 1);
  }
  c.neighbours.EnableToast(true);
  c.event.WriteInt(saved);
  c.event.WriteWString(fullName);
  return saved;
}

// Only gathers facts and saves nothing itself, so it returns 1 whatever the queries answer.
int SaveState(SCommandContext& c) {
  const int afterAction = c.command.ReadInt();
  const bool other = c.command.ReadInt() != 0;
  const int modified = c.controller.IsPresentationModified(other, 1);
  const int readOnly = c.controller.IsPresentationReadOnly(other, 1);
  const int openCount = c.controller.CountOpenPresentations();
  const std::wstring fullName = c.controller.GetPresentationFullName(other, 1);
  const std::wstring fileName = c.controller.GetPresentationFileName(other, 1);
  const int kinds = KindsFor(c, afterAction);
  for (int value : {afterAction, other ? 1 : 0, modified, readOnly, openCount, kinds, 0}) c.event.WriteInt(value);
  c.event.WriteWString(fullName);
  c.event.WriteWString(fileName);
  return 1;
}

int Play(SCommandContext& c) { return Published(c, c.controller.Play(0)); }
int Stop(SCommandContext& c) { return Published(c, c.controller.Stop()); }

int NextSlide(SCommandContext& c) {
  const int result = StepTheShow([&] { return c.controller.Next(); });
  const int state = c.controller.GetSlideShowState();
  // State 5 skips the position query. Otherwise a position beyond the slide count is announced:
  // with 10 slides, position 11 is broadcast with state 7 and position 10 is not.
  if (state != kShowDone) {
    const int position = c.controller.GetCurrentShowPosition();
    if (position > g_nShowSlideCount.load()) {
      BroadcastPostedEvent(event_id::kPresentationState, kShowPastLastSlide, position, 0);
    }
  }
  c.event.WriteInt(result);
  c.event.WriteInt(state);
  return result;
}

int GotoSlide(SCommandContext& c) {
  const int index = c.command.ReadInt();
  return Published(c, StepTheShow([&] { return c.controller.Goto(index); }));
}

int PrevSlide(SCommandContext& c) {
  return Published(c, StepTheShow([&] { return c.controller.Prev(); }));
}

int Undo(SCommandContext& c) { return Published(c, c.controller.UndoUserActions(c.command.ReadInt())); }
int Redo(SCommandContext& c) { return Published(c, c.controller.RedoUserAction()); }
int SetPointer(SCommandContext& c) { return Published(c, c.controller.SetPointerType(c.command.ReadInt())); }

int ClearInk(SCommandContext& c) {
  const bool cleared = c.controller.ClearInkAnnotations(true);
  // Runs even if the clear failed, because each result is held before the two are joined; inside
  // one && expression a failed clear would skip the key. The answer is 1 only if both worked.
  const int erased = c.controller.SendEraseInkKey(0);
  return Published(c, cleared && erased != 0 ? 1 : 0);
}

int ResumeFlash(SCommandContext& c) { return c.controller.ResumeFlashAtStoredFrame(g_nShowSlideIndex.load()); }

int VideoList(SCommandContext& c) {
  int slide = g_nShowSlideIndex.load();
  std::vector<float> rectangles;
  CSlideActionStore* store = GetSlideActionStore();
  int ok = 1;
  if (store->HasStoredVideoPositions(slide)) {
    store->GetStoredVideoPositions(rectangles, slide);
  } else {
    // The controller gets the slide by pointer and may change it, so the cache entry and the event
    // use the value found after the call.
    ok = c.controller.ObtainVideoList(&rectangles, &slide);
    // A failed query is not cached, so the next request asks the controller again. A successful
    // one without videos is cached as an empty list.
    if (ok) store->StoreVideoPositions(slide, rectangles);
  }
  c.event.WriteInt(slide);
  // This is the number of floats that follow, not of rectangles.
  c.event.WriteInt(static_cast<int>(rectangles.size()));
  for (float value : rectangles) c.event.WriteFloat(value);
  return ok;
}

int ShowGeometry(SCommandContext& c) {
  float x1 = 0, y1 = 0, x2 = 100, y2 = 100;
  c.controller.SlideFractionToShowPixels(x1, y1);
  c.controller.SlideFractionToShowPixels(x2, y2);
  for (float value : {x1, y1, x2, y2}) c.event.WriteFloat(value);
  c.event.WriteWString(c.controller.GetPresentationFileName(false, 1));
  std::vector<std::pair<int, std::wstring>> controls;
  c.controller.GetWebControlUrls(&controls);
  c.event.WriteInt(static_cast<int>(controls.size()));
  for (const auto& [index, url] : controls) {
    // The address goes before the index, the reverse of the pair's own order, and a reader has to
    // take them that way round.
    c.event.WriteWString(url);
    c.event.WriteInt(index);
  }
  return 1;
}

int SlideObjects(SCommandContext& c) {
  const int index = c.command.ReadInt();
  CByteStream objects(kResultStreamSize);
  const int result = c.controller.ListSlideObjects(index, &objects);
  c.event.WriteBytes(objects.size, objects.data);
  return result;
}

int EventToCef(SCommandContext& c) {
  // Declarators are evaluated from left to right, so name is read before data. As arguments of one
  // call the two reads would have no fixed order.
  const std::wstring name = c.command.ReadWString(), data = c.command.ReadWString();
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"PPTC_SEND_EVENT_TO_CEF: strEventName %s strEventData %s",
           name.c_str(), data.c_str());
  return c.controller.SendEventToCef(name.c_str(), data.c_str());
}

int VRMediaStart(SCommandContext& c) { return c.controller.NotifyVRMediaStart(-1); }
int VRMediaStop(SCommandContext& c) { return c.controller.NotifyVRMediaStop(-1); }

int SyncInfo(SCommandContext& c) {
  c.neighbours.SyncSlideThumbnails(c.command.ReadInt() != 0);
  return 1;
}

int ShownNotes(SCommandContext& c) {
  std::wstring notes;
  int slide = 0;
  const int result = c.controller.GetShownSlideNotes(&notes, &slide);
  c.event.WriteInt(slide);
  c.event.WriteWString(notes);
  return result;
}

int ResourceKinds(SCommandContext& c) { return Published(c, c.controller.GetResourceKindFlags(0, 1)); }

int CurrentSlideResource(SCommandContext& c) {
  std::wstring path;
  int index = 0;
  bool isTool = false;
  const int kind = c.controller.GetCurrentSlideResource(&path, &index, &isTool);
  for (int value : {kind, index, isTool ? 1 : 0}) c.event.WriteInt(value);
  c.event.WriteWString(path);
  return kind;
}

int CheckShowEnd(SCommandContext& c) {
  // With 10 slides, position 11 posts the message and position 10 does not. The row answers 1
  // either way, so the message alone tells that the show has passed its last slide.
  if (c.controller.GetCurrentShowPosition() > g_nShowSlideCount.load()) {
    PostMessage(c.manager.NotifyWindow(), kShowEndMessage, kShowEndScreen, 0);
  }
  return Published(c, 1);
}

int SlideSize(SCommandContext& c) {
  const int tag = c.command.ReadInt();
  c.command.ReadPointer();  // the holder rides beside the command
  int width = 0, height = 0;
  const int result = c.controller.GetSlideSize(width, height) ? 1 : 0;
  // The answer goes to the holder as result, width, height, tag. It is a local, so the completion
  // must be done with it before returning.
  CByteStream answer(kResultStreamSize);
  for (int value : {result, width, height, tag}) answer.WriteInt(value);
  c.completeHolder(answer);
  return result;
}

int NewDocument(SCommandContext& c) {
  std::wstring name;
  // For a controller without this interface the cast gives null, and the answer is 0 with an empty
  // name.
  auto* maker = dynamic_cast<IPPTNewDocument*>(&c.controller);
  const int result = maker != nullptr ? maker->NewDocument(name, 0, 1) : 0;
  c.event.WriteInt(result);
  c.event.WriteWString(name);
  return result;
}

int ExportShape(SCommandContext& c) {
  const std::wstring path = c.command.ReadWString();
  const int slideId = c.command.ReadInt(), shapeId = c.command.ReadInt();
  // Sent as ints and turned into floats, which the export takes by pointer. It may adjust them,
  // and OpenImage gets the values as they stand afterwards.
  float width = static_cast<float>(c.command.ReadInt());
  float height = static_cast<float>(c.command.ReadInt());
  float position[2] = {-1.0f, -1.0f};
  const int result = c.controller.ExportShapeAsPicture(path.c_str(), slideId, shapeId, &width, &height, position);
  if (result != 0) c.neighbours.OpenImage(g_hSlideShowWnd.load(), path, position[0], position[1], width, height);
  return result;
}

int PhonePictures(SCommandContext& c) {
  c.manager.InsertPicturesFromMobile(c.controller, c.command);
  return 1;
}

// FindRow takes the first match, so a code listed twice would reach only its first row; otherwise
// the order has no effect.
constexpr SCommandRow kControlRows[] = {
    {0, NewPresentation}, {3, Open},         {4, SaveAndClose},  {7, ClosePresentation},
    {9, Quit},            {11, MarkSaved},   {12, MarkNewSaved}, {13, CheckState},
    {14, SaveState},      {15, Play},        {16, Stop},         {17, NextSlide},
    {18, GotoSlide},      {19, PrevSlide},   {22, Undo},         {23, Redo},
    {25, SetPointer},     {26, ClearInk},    {29, ResumeFlash},  {31, VideoList},
    {32, ShowGeometry},   {34, SlideObjects}, {35, EventToCef},  {40, VRMediaStart},
    {41, VRMediaStop},    {42, SyncInfo},    {44, ShownNotes},   {47, PhonePictures},  {49, ResourceKinds},
    {50, CurrentSlideResource}, {51, CheckShowEnd}, {52, SlideSize}, {53, OpenEx},
    {54, NewDocument},    {1116, ExportShape},
};

}  // namespace

const SCommandRow* FindControlRow(int code) {
  return FindRow(kControlRows, code);
}
