// What the controller does when the office reports on its own: a slide chosen
// in the editor, a document closed, the office ending, and the menu commands
// of the office that the program handles itself.
#include <memory>

#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/log/log.h"
#include "core/stream/byte_stream.h"
#include "platform/win/clock.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "ppt/controller/controller_base_services.h"
#include "ppt/controller/ppt_shared_state.h"
#include "ppt/controller/slide_action_store.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "ppt/office/office_callback_thread.h"
#include "ppt/office/office_messages.h"
#include "ppt/office/ppt_red_erezad_controller.h"
#include "ppt/office/released_wrapper.h"

namespace {

constexpr int kNewDocumentOperation = 3;
constexpr int kSlideSelectedOperation = 8;
constexpr int kNewDocumentCommand = 54;
constexpr int kCommandCapacity = 64;
constexpr int kNewFileRecordCapacity = 256;
constexpr int kToastMs = 2000;
constexpr const wchar_t* kClassroomPlayModule = L"Module_ZV_KYRPlay";

// The value goes out as the LPARAM of WM_COMMAND; it is how DispatcherSaveAs (1) differs from
// DispatcherSave (0) under one command id.
void PostHostCommand(WPARAM command, LPARAM value) { PostToMainWindow(WM_COMMAND, command, value); }

}  // namespace

// Finds the first shape whose description contains the tag and returns the rest of that
// description. The cut drops as many characters as the tag has, counted from the start, so a
// description has to begin with its tag: "[CEF]12" gives "12". An invalid slide, a slide without
// the tag and a tag with nothing after it all give an empty string, so a caller cannot tell them
// apart.
std::wstring CPPTRedErezadController::GetShapeTagValue(UNO::IDrawPage* slide, const wchar_t* tag) {
  if (slide == nullptr || !slide->IsValid()) return {};
  const std::wstring wanted = tag;
  const int shapes = slide->GetShapeCount();
  for (int index = 0; index < shapes; ++index) {
    CReleased<UNO::IShape> shape(slide->GetShape(index));
    if (!shape) continue;
    const wchar_t* text = shape->GetDescription();
    // The text is copied here because the shape it came from is let go at the end of each round; a
    // null description counts as empty.
    const std::wstring description = text != nullptr ? text : L"";
    if (description.find(wanted) == std::wstring::npos) continue;
    return description.size() > wanted.size() ? description.substr(wanted.size()) : std::wstring();
  }
  return {};
}

// The index counts from 0, while the stored selection, the log and the event count from 1: index 4
// is announced as slide 5. Open calls this too, with 0, to bring the side windows in line with a
// freshly loaded document. Those windows are refreshed even when the slide is the same as before;
// the part after the number test is not.
void CPPTRedErezadController::SlideSelectionChanged(int slideIndex) {
  Guarded<int>(0, [&] {
    SOfficeState& state = OfficeState();
    if (state.mainWindow == nullptr) return 0;
    UNO::IUNOUIDocument* document = GetDocument(0);
    if (document == nullptr) return 0;
    CReleased<UNO::IDrawPage> slide(document->GetSlide(slideIndex));
    if (!slide.Valid()) return 0;
    // The side windows follow the slide only while no action is under way. The selection itself is
    // still recorded and announced during one.
    if (g_nPPTAction.load() == PPTActionNone) {
      std::shared_ptr<IPPTNeighbours> neighbours = GetPPTNeighbours();
      // The [CEF] tag is looked for first and wins: a slide with both tags shows the exercises
      // window and has the VR one hidden. A slide with neither tag has both hidden.
      const std::wstring page = GetShapeTagValue(slide.get(), L"[CEF]");
      if (!page.empty()) {
        neighbours->HideVRDistributeWindow();
        neighbours->ShowExercisesEditWindow(page, false, L"");
      } else {
        neighbours->HideExercisesEditWindow();
        // With the play module not visible the [VR] tag is not even read; the empty value then
        // takes the branch that hides the window.
        const std::wstring vr =
            neighbours->IsModuleVisible(kClassroomPlayModule) ? GetShapeTagValue(slide.get(), L"[VR]") : std::wstring();
        if (!vr.empty()) {
          neighbours->ShowClassroomPlayWindows(vr, slideIndex + 1);
        } else {
          neighbours->HideVRDistributeWindow();
        }
      }
      Sleep(10);
    }
    const int number = slideIndex + 1;
    // A repeated report of the same slide stops here, so it neither clears the stored video
    // positions nor sends the event a second time.
    if (number == state.selectedSlide) return 0;
    state.selectedSlide = number;
    GetSlideActionStore()->ClearStoredVideoPositions();
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"SwitchPage::SlideSelectionChanged, slideid:%d", number);
    BroadcastPostedEvent(event_id::kPresentationOperation, kSlideSelectedOperation, number, 0);
    return 0;
  });
}

// Tells apart three closes: one the program asked for, one of a document opened beside its own,
// and one of its own document made from the office. The last alone clears the current key and has
// the main window told that the host is hidden.
void CPPTRedErezadController::CloseDocument(const wchar_t* key) {
  // Inside the office's close: only the state's own short lock is taken here.
  try {
    SOfficeState& state = OfficeState();
    const std::wstring closed = key != nullptr ? key : L"";
    // Done before the early returns, so that a key is forgotten whoever closed the document.
    state.ForgetClosed(closed);
    // Close and SaveAndClose set this mark around their call to the office and clear the current
    // key themselves, so nothing more is to be done for them here.
    if (state.TakeClosingByProgram()) return;
    if (closed.empty() || closed != state.CurrentKey()) return;
    state.SetCurrentKey(L"");
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CPPTRedErezadController::CloseDocument");
    PostHostCommand(kHostHiddenCommand, 0);
  } catch (...) {
    OnFailure(kCatchText);
  }
}

void CPPTRedErezadController::OfficeTerminated() {
  try {
    // While the mode is being changed the end of the office is passed over altogether: keys, flags
    // and controllers stay as they are and no command is posted.
    if (g_bChangingPPTMode.load()) return;
    SOfficeState& state = OfficeState();
    // The library tells a death from an end: its application is no longer valid.
    UNO::IUNOApplication* application = state.application;
    const bool died = application != nullptr && !application->IsValid();
    // The state is emptied before the command is posted, so its handler does not find the key or
    // the running show of an office that is gone.
    state.SetCurrentKey(L"");
    state.SetPlaying(nullptr);
    state.officeProcessStarted = false;
    // The next New or Open starts the office again, whatever other office runs.
    state.officeEnded = true;
    // The office tells of its end inside its terminate call, on the thread that
    // made it, which may hold the controller lock while a manager worker holds
    // the manager's lock and waits for ours: the controllers are let go from the
    // callback thread instead.
    COfficeCallbackThread::Instance().Post([] {
      // The manager is looked up when the callback runs, not when it is posted, so one that has
      // gone in the meantime is found null and skipped.
      if (CPPTControllerManager* manager = OfficeManager()) manager->ReleaseControllers();
    });
    if (died) WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CPPTRedErezadController::OfficeTerminated died");
    PostHostCommand(died ? kHostDiedCommand : kHostHiddenCommand, 0);
  } catch (...) {
    OnFailure(kCatchText);
  }
}

// Makes this object the listener for changes of the current page. AdoptDocument does not do this
// part, so it has to be called separately, once the document has a controller; without one it logs
// and registers nothing.
void CPPTRedErezadController::RegisterPropertyChange() {
  Guarded<int>(0, [&] {
    UNO::IUNOUIDocument* document = GetDocument(1);
    UNO::IController* controller = document != nullptr ? document->GetController() : nullptr;
    if (controller == nullptr) {
      WriteLog(nullptr, kLogChannelLocal, kLogModeDated,
               L"CPPTRedErezadController::RegisterPropertyChange faile pcontroler:%d", 0);
      return 0;
    }
    controller->AddCurrentPageListener(static_cast<UNO::IEventListener*>(this));
    return 0;
  });
}

// The work is moved to the callback thread so that the office's own dispatch returns at once: the
// handler runs under the call guard and ends with a pause of 200 ms.
void CPPTRedErezadController::DispatcherNewDoc() {
  COfficeCallbackThread::Instance().Post([this] { HandleUserNewDocument(); });
}

// Answers the office's own New command by one of two routes. If the active document is not the
// program's current one, a command goes to the controller manager; otherwise the frame gets a
// record with the name for a new file. A visible slide show refuses the command with a toast.
void CPPTRedErezadController::HandleUserNewDocument() {
  Guarded<int>(0, [&] {
    const HWND show = g_hSlideShowWnd.load();
    if (show != nullptr && IsWindowVisible(show)) {
      GetPPTNeighbours()->ShowToast(L"当前正在放映", false, kToastMs);
      return 0;
    }
    const int action = g_nPPTAction.load();
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CPPTRedErezadController::DispatcherNewDoc OPE_USER_NEW:%d",
             action);
    // A second New arriving while the first is still marked is dropped, so one document is asked
    // for, not two. The mark is set before either route is taken.
    if (action == PPTActionNew) return 0;
    g_nPPTAction = PPTActionNew;
    UNO::IUNOUIDocument* active = GetDocument(1);
    const wchar_t* activeKey = active != nullptr ? active->GetKey() : nullptr;
    // The null test comes first because a string must not be compared with a null pointer. With no
    // active document, or one without a key, the record route below is taken.
    if (activeKey != nullptr && OfficeState().CurrentKey() != activeKey) {
      CPPTControllerManager* manager = OfficeManager();
      if (manager == nullptr) return 0;
      WriteLog(nullptr, kLogChannelLocal, kLogModeDated,
               L"CPPTRedErezadController::DispatcherNewDoc PPTC_OTHER_NEW:%d", action);
      auto* command = new CByteStream(kCommandCapacity);
      command->WriteInt(kNewDocumentCommand);
      manager->PostControlCommand(command, false);
    } else {
      auto record = std::make_unique<CByteStream>(kNewFileRecordCapacity);
      // The reader has to take the fields in this order: a number, the folder name, then the dated
      // file name.
      record->WriteInt(0);
      record->WriteWString(L"Deckedit");
      record->WriteWString(MakeDatedFileName(L"newfile.odp"));
      WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CPPTRedErezadController::DispatcherNewDoc");
      // The frame takes the record when it handles the post; until then the bus holds it.
      BroadcastPostedStream(event_id::kPresentationOperation, kNewDocumentOperation, std::move(record));
    }
    Sleep(200);
    return 0;
  });
}

void CPPTRedErezadController::DispatcherOpen() { PostHostCommand(kHostOpenCommand, 1); }

void CPPTRedErezadController::DispatcherSave() { PostHostCommand(kHostSaveCommand, 0); }

void CPPTRedErezadController::DispatcherSaveAs() { PostHostCommand(kHostSaveCommand, 1); }

void CPPTRedErezadController::DispatcherSaveACopy() { PostHostCommand(kHostSaveCommand, 0); }

void CPPTRedErezadController::DispatcherSaveAll() { PostHostCommand(kHostSaveCommand, 0); }
