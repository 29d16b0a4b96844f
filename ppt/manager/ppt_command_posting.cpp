// The posting operations: each writes its command's layout and queues it.
// Holders ride beside the command; their place in the layout stays empty.
#include <initializer_list>
#include <string>
#include <variant>

#include "core/log/log.h"
#include "platform/win/message_queue.h"
#include "ppt/controller/ppt_neighbours.h"
#include "ppt/manager/ppt_controller_manager.h"

namespace {

constexpr int kInsertCommandSize = 1024;
constexpr int kSmallInsertCommandSize = 256;
constexpr int kControlCommandSize = 256;
constexpr int kSlideSizeCommandSize = 128;
constexpr int kExportShapeCommandSize = 512;

enum class EQueue { Back, Front };

// One value of a command's layout. The constructors are implicit so that a braced list can mix
// ints, text and pointers, and the alternative held decides which write call Build makes.
struct SArgument {
  SArgument(int value) : value(value) {}  // NOLINT: arguments read as the layout lists them
  SArgument(const std::wstring& text) : value(text) {}  // NOLINT
  // Needed for literals such as L"[MDI]": without this overload a wide literal would become a
  // const void* rather than a std::wstring, and be written as a pointer.
  SArgument(const wchar_t* text) : value(std::wstring(text)) {}  // NOLINT
  SArgument(const void* pointer) : value(pointer) {}  // NOLINT
  std::variant<int, std::wstring, const void*> value;
};

// Writes the code first, because the dispatchers read it before they pick a row, then the
// arguments in list order with no type marks. The row must read the same types in the same order:
// code 3 with {1, path} becomes the ints 3 and 1, then the text. The stream is returned raw, so a
// caller has to hand it on, as those below do to a Post call.
CByteStream* Build(int capacity, int code, std::initializer_list<SArgument> arguments) {
  auto* command = new CByteStream(capacity);
  command->WriteInt(code);
  for (const SArgument& argument : arguments) {
    if (const int* value = std::get_if<int>(&argument.value)) {
      command->WriteInt(*value);
    } else if (const std::wstring* text = std::get_if<std::wstring>(&argument.value)) {
      command->WriteWString(*text);
    } else {
      command->WritePointer(std::get<const void*>(argument.value));
    }
  }
  return command;
}

// Typed as const void* to select the pointer constructor; a bare nullptr would fit the wide-text
// one equally well and not compile. The null it writes lets a row read past the slot, as SlideSize
// does.
const void* const kHolderBeside = nullptr;

int Insert(CPPTControllerManager& manager, int code, std::initializer_list<SArgument> arguments) {
  return manager.PostInsertCommand(Build(kInsertCommandSize, code, arguments));
}

// The empty default suits commands that are a bare code, such as 17 for the next slide. The
// returned int comes from queueing; the row runs later, on a worker.
int Control(CPPTControllerManager& manager, int code, EQueue queue, std::initializer_list<SArgument> arguments = {}) {
  return manager.PostControlCommand(Build(kControlCommandSize, code, arguments), queue == EQueue::Front);
}

}  // namespace

int CPPTControllerManager::RemovePlaceHolderByThread(int slideId, int shapeId) {
  return PostInsertCommand(Build(kSmallInsertCommandSize, 1099, {slideId, shapeId}));
}

// Ownership of the holder leaves this call by std::move, while the layout ends in the null slot.
// Codes 52, 1105 and 1121 are paired with their holders in the same way.
int CPPTControllerManager::InsertPlaceHolderByThread(const std::wstring& picture, int x, int y, int width,
                                                     int height, int slideIndex,
                                                     std::unique_ptr<CEventDelegateList> holder) {
  return PostInsertCommand(
      Build(kInsertCommandSize, 1100, {picture, x, y, width, height, slideIndex, kHolderBeside}), std::move(holder));
}

// Picture, video and audio share one layout (path, rectangle, a 0, slide id, shape id) and differ
// only in the code, 1101 to 1103. A change to it has to be made in all three and in the rows that
// read them.
int CPPTControllerManager::InsertPictureByThread(const std::wstring& path, int x, int y, int width, int height,
                                                 int slideId, int shapeId) {
  return Insert(*this, 1101, {path, x, y, width, height, 0, slideId, shapeId});
}

int CPPTControllerManager::InsertVideoByThread(const std::wstring& path, int x, int y, int width, int height,
                                               int slideId, int shapeId) {
  return Insert(*this, 1102, {path, x, y, width, height, 0, slideId, shapeId});
}

int CPPTControllerManager::InsertAudioByThread(const std::wstring& path, int x, int y, int width, int height,
                                               int slideId, int shapeId) {
  return Insert(*this, 1103, {path, x, y, width, height, 0, slideId, shapeId});
}

int CPPTControllerManager::InsertFlashByThread(const std::wstring& swf, const std::wstring& text2,
                                               const std::wstring& text3, int slideId, int shapeId) {
  return Insert(*this, 1104, {swf, text2, text3, L"[MDI]", 0, slideId, shapeId});
}

int CPPTControllerManager::AddSlideByThread() { return PostInsertCommand(Build(kSmallInsertCommandSize, 1107, {})); }

int CPPTControllerManager::Insert3DResourceByThread(const std::wstring& text, const std::wstring& picture,
                                                    int slideId, int shapeId, int kind) {
  return Insert(*this, 1110, {text, picture, slideId, shapeId, kind});
}

int CPPTControllerManager::InsertVRResourceByThread(int mode, const std::wstring& text1, const std::wstring& text,
                                                    const std::wstring& picture, int slideId, int shapeId) {
  return Insert(*this, 1111, {mode, text1, text, picture, slideId, shapeId});
}

int CPPTControllerManager::UpdateCefByThread(const std::wstring& url, const std::wstring& match) {
  return Insert(*this, 1112, {url, match});
}

// shapeIdIn goes ahead of the slide and shape ids. All three are ints, so a swap would compile
// unnoticed.
int CPPTControllerManager::InsertWordCardByThread(const std::wstring& word, const std::wstring& info, int shapeIdIn,
                                                  int slideId, int shapeId) {
  return Insert(*this, 1117, {word, info, shapeIdIn, slideId, shapeId});
}

int CPPTControllerManager::SetBackgroundPictureByThread(const std::wstring& picture, int slideId, int shapeId,
                                                        int applyToAll) {
  return Insert(*this, 1118, {picture, slideId, shapeId, applyToAll});
}

// Only the pointer goes into the layout, so pages has to stay alive until the command has run;
// this method neither copies nor frees it.
int CPPTControllerManager::InsertEBookByThread(CByteStream* pages, int slideId, int shapeId) {
  return Insert(*this, 1119, {static_cast<const void*>(pages), 0, slideId, shapeId});
}

int CPPTControllerManager::InsertLabByThread(const std::wstring& picture, const std::wstring& text, int slideId,
                                             int shapeId) {
  return Insert(*this, 1120, {picture, text, 0, slideId, shapeId});
}

int CPPTControllerManager::InsertQuestionByThread(const std::wstring& cefParamJson,
                                                  std::unique_ptr<CEventDelegateList> holder) {
  return PostInsertCommand(Build(kInsertCommandSize, 1121, {cefParamJson, kHolderBeside}), std::move(holder));
}

int CPPTControllerManager::UpdateCefExByThread(const std::wstring& url, const std::wstring& oldUrl,
                                               const std::wstring& text3, const std::wstring& text4) {
  return Insert(*this, 1122, {url, oldUrl, text3, text4});
}

int CPPTControllerManager::InsertVRCaseByThread(const std::wstring& picture, const std::wstring& name,
                                                const std::wstring& style, const std::wstring& address,
                                                const std::wstring& link, int slideId, int shapeId) {
  return Insert(*this, 1123, {picture, name, style, address, link, 0, slideId, shapeId});
}

int CPPTControllerManager::InsertWebToolByThread(const std::wstring& url) { return Insert(*this, 1124, {url}); }

int CPPTControllerManager::NewPPTByThread() {
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CPPTControllerManager::NewPPTByThread Start");
  const int posted = Control(*this, 0, EQueue::Back);
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CPPTControllerManager::NewPPTByThread end");
  return posted;
}

int CPPTControllerManager::OpenPPTByThread(const std::wstring& path, int readOnly) {
  return Control(*this, 3, EQueue::Back, {readOnly, path});
}

// Code 53 queues read-only 0, the path and an open flag of 1; code 3 has no such flag. Its row
// never closes an open presentation first, which code 3 may do.
int CPPTControllerManager::OpenPPTExByThread(const std::wstring& path) {
  return Control(*this, 53, EQueue::Back, {0, path, 1});
}

int CPPTControllerManager::SaveAndCloseByThread(const std::wstring& path, int other, int closeAfter, int extra,
                                                int afterAction) {
  // Toasts go off before the command is queued, because the row turns them on again after the
  // save. In the other order a worker could finish first and the toasts would stay off.
  GetPPTNeighbours()->EnableToast(false);
  return Control(*this, 4, EQueue::Back, {path, other, closeAfter, extra, afterAction, 0});
}

int CPPTControllerManager::ClosePPTByThread(int other) { return Control(*this, 7, EQueue::Front, {other}); }
int CPPTControllerManager::QuitApplicationByThread() { return Control(*this, 9, EQueue::Back); }
int CPPTControllerManager::MarkPresentationSavedByThread() { return Control(*this, 11, EQueue::Front, {1}); }

int CPPTControllerManager::MarkNewPresentationSavedByThread() {
  // Set before queueing: the row waits while this mark stands and takes a cleared one to mean that
  // an insert came in between. Set afterwards, the row could run first and find it clear.
  m_savedMarkPending = true;
  return Control(*this, 12, EQueue::Front, {1});
}

int CPPTControllerManager::CheckPresentationStateByThread() {
  GetPPTNeighbours()->EnableToast(false);
  return Control(*this, 13, EQueue::Back);
}

int CPPTControllerManager::SavePPTByThread(int other, int afterAction) {
  // afterAction is written first because the SaveState row reads it first, the reverse of the
  // parameter order.
  return Control(*this, 14, EQueue::Front, {afterAction, other});
}

// Returns 1 without queueing when a show already runs, so 1 does not prove that a command was
// posted. The test is made at the call, not when the command's turn comes.
int CPPTControllerManager::PlayByThread() { return IsSlideShowRunning() ? 1 : Control(*this, 15, EQueue::Front); }
int CPPTControllerManager::StopPlayByThread() { return IsSlideShowRunning() ? Control(*this, 16, EQueue::Front) : 1; }
int CPPTControllerManager::NextSlideByThread() { return Control(*this, 17, EQueue::Back); }
int CPPTControllerManager::GotoSlideByThread(int slideIndex) { return Control(*this, 18, EQueue::Back, {slideIndex}); }
int CPPTControllerManager::PrevSlideByThread() { return Control(*this, 19, EQueue::Back); }
int CPPTControllerManager::UndoByThread() { return Control(*this, 22, EQueue::Back, {1}); }
int CPPTControllerManager::RedoByThread() { return Control(*this, 23, EQueue::Back); }
int CPPTControllerManager::SetPointerTypeByThread(int pointerType) {
  return Control(*this, 25, EQueue::Back, {pointerType});
}
int CPPTControllerManager::ClearSlideShowInkByThread() { return Control(*this, 26, EQueue::Back); }
int CPPTControllerManager::ResumeFlashByThread() { return Control(*this, 29, EQueue::Back); }
int CPPTControllerManager::ObtainVideoListByThread() { return Control(*this, 31, EQueue::Back); }
int CPPTControllerManager::ReportShowGeometryByThread() { return Control(*this, 32, EQueue::Back); }
int CPPTControllerManager::SendEventToCefByThread(const std::wstring& name, const std::wstring& data) {
  return Control(*this, 35, EQueue::Back, {name, data});
}
int CPPTControllerManager::NotifyVRMediaStartByThread() { return Control(*this, 40, EQueue::Back); }
int CPPTControllerManager::NotifyVRMediaStopByThread() { return Control(*this, 41, EQueue::Back); }
// Keeps the low byte, which the row tests against zero: 1 stays 1, while 256 becomes 0 and reads
// as off.
int CPPTControllerManager::SyncPPTInfoByThread(int flag) { return Control(*this, 42, EQueue::Back, {flag & 0xFF}); }
int CPPTControllerManager::GetShownSlideNotesByThread() { return Control(*this, 44, EQueue::Back); }
int CPPTControllerManager::GetResourceKindFlagsByThread() { return Control(*this, 49, EQueue::Back); }
int CPPTControllerManager::GetCurrentSlideResourceByThread() { return Control(*this, 50, EQueue::Back); }
int CPPTControllerManager::CheckSlideShowEndByThread() {
  return IsSlideShowRunning() ? Control(*this, 51, EQueue::Front) : 1;
}

// The tag comes back as the last value of the answer, so a caller with several requests open can
// tell them apart. The answer goes to the holder; the finished event holds the code alone.
int CPPTControllerManager::GetSlideSizeByThread(int tag, std::unique_ptr<CEventDelegateList> holder) {
  return PostControlCommand(Build(kSlideSizeCommandSize, 52, {tag, kHolderBeside}), false, std::move(holder));
}

// Code 1116 lies in the insert range but is queued as a control command, and PPTControlFunc admits
// it as an extra beside 0 to 54.
int CPPTControllerManager::ExportShapeAsPictureByThread(const std::wstring& path, int slideId, int shapeId, int width,
                                                        int height) {
  return PostControlCommand(Build(kExportShapeCommandSize, 1116, {path, slideId, shapeId, width, height}), false);
}

int CPPTControllerManager::InsertPPTByThread(const std::wstring& presentationPath, int fromSlide, int toSlide,
                                             int slideId, int shapeId, std::unique_ptr<CEventDelegateList> holder) {
  return PostInsertCommand(
      Build(kInsertCommandSize, 1105, {presentationPath, fromSlide, toSlide, 0, slideId, shapeId, kHolderBeside}),
      std::move(holder));
}
