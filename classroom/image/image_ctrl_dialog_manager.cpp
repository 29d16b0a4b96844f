/*
 * Image commands from any thread become byte streams on the event bus, and the UI thread turns
 * each one back into a call on the open picture dialog. Posters write the image id first and the
 * command's fields after it; OnImageControl takes the stream over, reads the id and either opens,
 * deletes or hands the dialog to RunCommand. The registry maps ids to bare dialog pointers under a
 * recursive lock, and an entry has to go before or when its dialog does. The minimised flag
 * decides whether the dialogs or the float window appear when the show comes back.
 */
#include "classroom/image/image_ctrl_dialog_manager.h"

#include <cmath>

#include "classroom/image/image_command_reader.h"
#include "classroom/image/image_scale_button.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/files/file_helpers.h"
#include "core/log/log.h"
#include "core/thread/main_thread_queue.h"
#include "platform/win/ui_thread.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "ppt/controller/controller_base_services.h"
#include "ppt/controller/ppt_shared_state.h"
#include "remote/processor/tools/phone_tools.h"

namespace {

constexpr int kStreamCapacity = 256;
constexpr int kOpenStreamCapacity = 512;

// The line goes in as an argument, not as the format, so a percent sign in a file path is printed
// as it is.
void Log(const std::wstring& line) { WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"%ls", line.c_str()); }

// The id leads every record because OnImageControl reads it before it looks at the command. Fields
// written afterwards must keep the order in which RunCommand reads them.
std::unique_ptr<CByteStream> Record(const std::wstring& id, int capacity = kStreamCapacity) {
  auto stream = std::make_unique<CByteStream>(capacity);
  stream->WriteWString(id);
  return stream;
}

// Ownership travels with the event: OnImageControl puts the pointer back into a unique_ptr and
// frees it there.
void Post(int command, std::unique_ptr<CByteStream> stream) {
  BroadcastPostedStream(event_id::kImageControlCommand, command, std::move(stream));
}

void PostFloats(int command, const std::wstring& id, std::initializer_list<float> values) {
  auto stream = Record(id);
  for (float value : values) stream->WriteFloat(value);
  Post(command, std::move(stream));
}

// A field past what the poster wrote reads 0.
float ReadField(CByteStream& stream) { return stream.size - stream.position >= 4 ? stream.ReadFloat() : 0.0f; }

// Slide fractions to the show monitor, each coordinate keeping its sign.
POINT PlacePoint(float x, float y) {
  // The conversion gets magnitudes only and the signs come back afterwards, so a picture may start
  // left of or above the monitor.
  float ax = std::fabs(x);
  float ay = std::fabs(y);
  if (!TransPercentToPoint(&ax, &ay, g_nPlaySlideWidth.load(), g_nPlaySlideHeight.load())) ax = ay = 0;
  // Rounds the magnitude before the sign returns, so both sides of zero round alike: 12.5 gives
  // 13, and with a negative fraction -13. A cast of -12.5 + 0.5 would give -12.
  const auto rounded = [](float value, float sign) {
    const LONG whole = static_cast<LONG>(value + 0.5f);
    return sign < 0 ? -whole : whole;
  };
  return POINT{rounded(ax, x), rounded(ay, y)};
}

}  // namespace

// Both separators count, so a folder path mixing them still yields the bare file name. A path
// ending in a separator gives an empty id.
std::wstring ImageIdOfPath(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// The first load spares later callers the lock; the second, under the lock, stops two threads that
// both saw null from making two managers, which would both subscribe to the commands.
CImageCtrlDialogManager* CImageCtrlDialogManager::GetInstance() {
  static std::mutex lock;
  static std::atomic<CImageCtrlDialogManager*> instance{nullptr};
  if (instance.load() == nullptr) {
    std::lock_guard guard(lock);
    // Lives to the process's end: posted commands and windows may still ask for it at exit.
    if (instance.load() == nullptr) instance = new CImageCtrlDialogManager;
  }
  return instance.load();
}

CImageCtrlDialogManager::CImageCtrlDialogManager()
    : m_floatWindow(std::make_unique<CImageCtrlFloatWindowUI>(Callback())) {
  CEventBus::GetInstance()->Subscribe(event_id::kImageControlCommand,
                                      MakeEventDelegate(this, &CImageCtrlDialogManager::OnImageControl));
}

// The lambda holds a bare this, which relies on the manager never being deleted.
ImageDialogCallback CImageCtrlDialogManager::Callback() {
  return [this](const std::wstring& id, int kind, CImageControlDialogUI* from) { OnDialogCallback(id, kind, from); };
}

std::vector<std::wstring> CImageCtrlDialogManager::RegisteredIds() const {
  std::lock_guard lock(m_registryLock);
  std::vector<std::wstring> ids;
  for (const auto& entry : m_registry) ids.push_back(entry.first);
  return ids;
}

// The lock covers the lookup only. Use the returned pointer on the UI thread, where dialogs are
// closed and delete themselves.
CImageControlDialogUI* CImageCtrlDialogManager::Find(const std::wstring& id) const {
  std::lock_guard lock(m_registryLock);
  const auto found = m_registry.find(id);
  return found == m_registry.end() ? nullptr : found->second;
}

// Only dialogs made after this call get the new parent; DoOpenImage passes it to the constructor,
// and a reused dialog keeps its own.
void CImageCtrlDialogManager::SetParentWindow(HWND parent) {
  orva::win::AssertOnUiThread();
  m_parent = parent;
}

// Stored for dialogs opened later and passed at once to those already open.
void CImageCtrlDialogManager::SetMode(int value) {
  std::lock_guard lock(m_registryLock);
  m_batchValue = value;
  for (auto& entry : m_registry) entry.second->SetBatchValue(value);
}

bool CImageCtrlDialogManager::BringToFrontIfOpen(const std::wstring& id) {
  std::lock_guard lock(m_registryLock);
  const auto found = m_registry.find(id);
  if (found == m_registry.end()) return false;
  SetForegroundWindow(found->second->GetHWND());
  return true;
}

void CImageCtrlDialogManager::OpenImage(const std::wstring& path, float left, float top, float width, float height) {
  orva::win::AssertOnUiThread();
  if (!FileExists(path)) {
    Log(L"CImageCtrlDialogManager-OpenImage, file miss:" + path);
    return;
  }
  if (BringToFrontIfOpen(ImageIdOfPath(path))) return;
  // The full path sits where other commands carry an id, since the file has to be found again;
  // DoOpenImage derives the id from it.
  auto stream = Record(path, kOpenStreamCapacity);
  for (float value : {left, top, width, height}) stream->WriteFloat(value);
  Post(kImageOpen, std::move(stream));
}

void CImageCtrlDialogManager::DoOpenImage(const std::wstring& path) {
  const std::wstring id = ImageIdOfPath(path);
  CImageControlDialogUI* dialog = nullptr;
  {
    std::lock_guard lock(m_registryLock);
    // An open dialog is reused for the new picture instead of making a second window. It leaves
    // the registry first, so its old id no longer finds it and a failed load leaves no entry
    // behind.
    if (!m_registry.empty() && m_registry.begin()->second != nullptr) {
      dialog = m_registry.begin()->second;
      m_registry.erase(m_registry.begin());
    }
  }
  if (dialog == nullptr) {
    CloseAllSilently();
    dialog = new CImageControlDialogUI(m_parent, Callback());
  }
  m_floatWindow->HideFloatWindow();
  m_floatWindow->SetImagePath(path);
  if (!dialog->ShowImage(path) || !dialog->HasPicture() || !dialog->GetHWND()) {
    // A file that does not decode, or no window for it: nothing to register, and no empty window left on screen.
    Log(L"CImageCtrlDialogManager-OpenImage, no picture shown:" + path);
    // With a window, closing it leads the dialog to delete itself. Without one no final window
    // message will come, so it must be deleted by hand. The phone mark keeps this close from being
    // told to the phones.
    if (dialog->GetHWND() != nullptr) {
      dialog->SetFromPhone(true);
      dialog->CloseDialog();
    } else {
      delete dialog;
    }
    return;
  }
  dialog->SetNotifyOnClose(true);
  dialog->SetBatchValue(m_batchValue);
  dialog->SetImageId(id);
  dialog->ShowWindow(true, true);
  // Registration comes last, so Find cannot return a dialog that still lacks its id or batch
  // value.
  std::lock_guard lock(m_registryLock);
  m_registry[id] = dialog;
}

void CImageCtrlDialogManager::CloseAllSilently() {
  std::lock_guard lock(m_registryLock);
  std::map<std::wstring, CImageControlDialogUI*> closing;
  // The entries move to a local map first: a dialog that reports itself gone during the loop then
  // erases nothing under the iterator. The recursive lock lets such a callback through on this
  // thread.
  closing.swap(m_registry);
  for (auto& [id, dialog] : closing) {
    dialog->SetFromPhone(true);
    dialog->SetNotifyOnClose(false);
    dialog->CloseDialog();
  }
}

// Unlike CloseAllSilently, this leaves the phone mark alone, so the phones can hear of the close,
// and it closes the float window too.
void CImageCtrlDialogManager::CloseAll() {
  orva::win::AssertOnUiThread();
  {
    std::lock_guard lock(m_registryLock);
    std::map<std::wstring, CImageControlDialogUI*> closing;
    closing.swap(m_registry);
    for (auto& [id, dialog] : closing) {
      dialog->SetNotifyOnClose(false);
      dialog->CloseDialog();
    }
  }
  m_floatWindow->CloseFloatWindow();
}

void CImageCtrlDialogManager::DeleteImageMoni(const std::wstring& id) {
  Log(L"DeleteImageMoni 0");
  {
    std::lock_guard lock(m_registryLock);
    const auto found = m_registry.find(id);
    if (found != m_registry.end()) {
      // The pointer is copied before the erase invalidates the iterator, and the entry goes before
      // the close, so the dialog's own report finds nothing left to remove. An unknown id merely
      // hides the float window.
      CImageControlDialogUI* dialog = found->second;
      m_registry.erase(found);
      dialog->SetFromPhone(true);
      Log(L"DeleteImageMoni 1");
      dialog->CloseDialog();
      Log(L"DeleteImageMoni 2");
    }
    Log(L"DeleteImageMoni 3");
  }
  m_floatWindow->HideFloatWindow();
}

void CImageCtrlDialogManager::MinimizeAll() {
  // The flag outlasts this call: ShowAll reads it to bring back the float window instead of the
  // dialogs.
  m_minimised = true;
  {
    std::lock_guard lock(m_registryLock);
    for (auto& entry : m_registry) entry.second->ShowWindow(false, false);
  }
  m_floatWindow->CreateFloatWindow();
  m_floatWindow->ShowFloatWindow();
}

void CImageCtrlDialogManager::RestoreAll() {
  m_minimised = false;
  std::lock_guard lock(m_registryLock);
  for (auto& entry : m_registry) entry.second->ShowWindow(true, true);
}

// Hides or shows whatever form the pictures are in. While minimised, show = true keeps the dialogs
// hidden and shows the float window; otherwise it does the reverse. Hiding leaves the flag as it
// was, so the next show returns to the same form. The dialogs do not take the focus here, as they
// do in RestoreAll.
void CImageCtrlDialogManager::ShowAll(bool show) {
  orva::win::AssertOnUiThread();
  bool any = false;
  {
    std::lock_guard lock(m_registryLock);
    for (auto& entry : m_registry) entry.second->ShowWindow(show && !m_minimised, false);
    any = !m_registry.empty();
  }
  if (!any) return;
  if (show) {
    if (m_minimised) {
      m_floatWindow->CreateFloatWindow();
      m_floatWindow->ShowFloatWindow();
    } else {
      m_floatWindow->HideFloatWindow();
    }
  } else if (m_floatWindow->IsLive()) {
    m_floatWindow->HideFloatWindow();
  }
}

void CImageCtrlDialogManager::OnDialogCallback(const std::wstring& id, int kind, CImageControlDialogUI* from) {
  orva::win::AssertOnUiThread();
  switch (kind) {
    case kImageDialogGone: {
      std::lock_guard lock(m_registryLock);
      const auto found = m_registry.find(id);
      // Guards against a late report: if dialog A held "a.png" and B has since been registered
      // under that id, A's report finds B and leaves it. A null sender removes whatever the id
      // holds.
      if (found != m_registry.end() && (from == nullptr || found->second == from)) m_registry.erase(found);
      break;
    }
    case kImageDialogsMinimise:
      MinimizeAll();
      break;
    case kImageDialogsRestore:
      RestoreAll();
      break;
    default:
      break;
  }
}

bool CImageCtrlDialogManager::OnImageControl(SEventRecord* event) {
  orva::win::AssertOnUiThread();
  // Owning the stream from here frees it on every return, including commands whose picture is no
  // longer open.
  std::unique_ptr<CByteStream> stream(reinterpret_cast<CByteStream*>(event->second));
  if (!stream) return true;
  const int command = static_cast<int>(event->first);
  stream->position = 0;
  const std::wstring id = ReadImageId(*stream);
  // Opening comes before the lookup, because its record carries a path and its dialog is not
  // registered yet.
  if (command == kImageOpen) {
    DoOpenImage(id);
    return true;
  }
  // Deleting stays out of RunCommand, which still uses the dialog after the command has run.
  if (command == kImageDelete) {
    Log(L"OnImageControl 1");
    DeleteImageMoni(id);
    Log(L"OnImageControl 2");
    return true;
  }
  CImageControlDialogUI* dialog = Find(id);
  if (dialog == nullptr) return true;
  RunCommand(command, *dialog, *stream);
  return true;
}

void CImageCtrlDialogManager::RunCommand(int command, CImageControlDialogUI& dialog, CByteStream& stream) {
  // The mark is set for this one command and then put back, so that a later change by the teacher
  // is told to the phones again.
  const bool wasFromPhone = dialog.FromPhone();
  dialog.SetFromPhone(true);
  bool toFront = true;
  switch (command) {
    case kImageMove: {
      const RECT monitor = GetSlideShowMonitorRect();
      // Each field is read in its own statement: C++ leaves the order of argument evaluation open,
      // and every read moves the stream on.
      const float x = ReadField(stream);
      const float y = ReadField(stream);
      dialog.MoveCenterTo(FractionToShowPixels(x, monitor.right - monitor.left),
                          FractionToShowPixels(y, monitor.bottom - monitor.top));
      break;
    }
    case kImageRotate:
    case kImageScale: {
      const float px = ReadField(stream);
      const float py = ReadField(stream);
      // The pivot arrives as fractions and is turned into image pixels before the picture changes.
      const Gdiplus::PointF pivot = dialog.FractionToImagePixels(px, py);
      const float first = ReadField(stream);
      if (command == kImageRotate) {
        dialog.RotateBy(first, pivot.X, pivot.Y);
      } else {
        dialog.ScaleAbout(first, first, pivot.X, pivot.Y);  // uniform: the second factor is not used
      }
      break;
    }
    case kImageRestore:
      dialog.ResetImage();
      break;
    case kImagePlace: {
      const float x = ReadField(stream);
      const float y = ReadField(stream);
      const float w = ReadField(stream);
      const float r = ReadField(stream);
      const POINT topLeft = PlacePoint(x, y);
      const int width = CPhoneTools::SpotlightPercentToPoint(w, 0);
      // The height follows from the width and the ratio r, rounded to the nearest pixel: width 333
      // and r 0.5 give 166.5, so 167. A missing ratio reads 0 and gives no height.
      dialog.SetImageRect(topLeft.x, topLeft.y, width, static_cast<int>(float(width) * r + 0.5f));
      // Placing leaves the foreground window as it is, unlike the other known commands here.
      toFront = false;
      break;
    }
    case kImageBrushBegin:
      dialog.SetCursorMode(kImagePenMode);
      break;
    case kImageBrushEnd:
      dialog.SetCursorMode(kImageArrowMode);
      break;
    case kImageBrushPoints:
      dialog.AddBrushPoints(ReadBrushPoints(stream));
      break;
    case kImageBrushClear:
      dialog.ClearCanvas();
      break;
    case kImageBrushBytes: {
      std::vector<SBrushRecord> records;
      // Records are drawn only if the whole read succeeds; otherwise the stroke data is dropped.
      if (ReadBrushRecords(stream, records)) dialog.AddBrushRecords(records);
      break;
    }
    default:
      toFront = false;
      break;
  }
  dialog.SetFromPhone(wasFromPhone);
  if (toFront) SetForegroundWindow(dialog.GetHWND());
}

void CImageCtrlDialogManager::PostImageCommand(int command, const std::wstring& id, const std::vector<float>& values) {
  // Values the caller left out are sent as 0 and surplus ones are ignored.
  const auto at = [&](size_t index) { return index < values.size() ? values[index] : 0.0f; };
  switch (command) {
    case kImageMove:
      PostImageCtrlMove(id, at(0), at(1));
      break;
    case kImageRotate:
      PostImageCtrlRotate(id, at(0), at(1), at(2));
      break;
    case kImageScale:
      PostImageCtrlScale(id, at(0), at(1), at(2), at(3));
      break;
    case kImageRestore:
      PostImageCtrlRestore(id);
      break;
    case kImageDelete:
      PostImageCtrlDelete(id);
      break;
    case kImagePlace:
      PostImageCtrlPlace(id, at(0), at(1), at(2), at(3));
      break;
    default:
      break;
  }
}

void CImageCtrlDialogManager::PostBrushCommand(int command, const std::wstring& id, const std::vector<float>& points) {
  switch (command) {
    case kImageBrushBegin:
      PostImageCtrlBrushBegin(id);
      break;
    case kImageBrushEnd:
      PostImageCtrlBrushEnd(id);
      break;
    case kImageBrushClear:
      PostImageCtrlBrushClear(id);
      break;
    case kImageBrushPoints: {
      std::vector<Gdiplus::PointF> pairs;
      // The flat list holds x and y in turn. Testing i + 1 drops an unpaired last value, so five
      // floats make two points, and it copes with an empty list, where size() - 1 would wrap
      // round.
      for (size_t i = 0; i + 1 < points.size(); i += 2) pairs.emplace_back(points[i], points[i + 1]);
      PostImageCtrlBrushPoints(pairs, id);
      break;
    }
    default:
      break;
  }
}

void CImageCtrlDialogManager::PostBrushMode(const std::wstring& id, const std::vector<uint8_t>& data) {
  PostImageCtrlBrushBytes(static_cast<int32_t>(data.size()), id, data.data());
}

bool CImageCtrlDialogManager::IsImageCtrlDialogShown() { return m_floatWindow->IsLive() && !m_floatWindow->Shown(); }

bool IsImageCtrlDialogShown() { return CImageCtrlDialogManager::GetInstance()->IsImageCtrlDialogShown(); }

void PostImageCtrlMove(const std::wstring& id, float x, float y) { PostFloats(kImageMove, id, {x, y}); }

void PostImageCtrlRotate(const std::wstring& id, float px, float py, float angle) {
  // A turn this small is not posted, which also spares the dialog from being brought to the front
  // for nothing.
  if (std::fabs(angle) < 1e-6f) return;
  PostFloats(kImageRotate, id, {px, py, angle});
}

void PostImageCtrlScale(const std::wstring& id, float px, float py, float sx, float sy) {
  // Factors are compared with 1, which leaves the size unchanged; both must be close to it for the
  // command to be skipped.
  if (std::fabs(sx - 1) < 1e-6f && std::fabs(sy - 1) < 1e-6f) return;
  PostFloats(kImageScale, id, {px, py, sx, sy});
}

void PostImageCtrlRestore(const std::wstring& id) { PostFloats(kImageRestore, id, {}); }
void PostImageCtrlDelete(const std::wstring& id) { PostFloats(kImageDelete, id, {}); }

void PostImageCtrlPlace(const std::wstring& id, float x, float y, float w, float r) {
  PostFloats(kImagePlace, id, {x, y, w, r});
}

void PostImageCtrlBrushBegin(const std::wstring& id) { PostFloats(kImageBrushBegin, id, {}); }
void PostImageCtrlBrushEnd(const std::wstring& id) { PostFloats(kImageBrushEnd, id, {}); }
void PostImageCtrlBrushClear(const std::wstring& id) { PostFloats(kImageBrushClear, id, {}); }

void PostImageCtrlBrushPoints(const std::vector<Gdiplus::PointF>& points, const std::wstring& id) {
  auto stream = Record(id);
  stream->WriteInt(static_cast<int32_t>(points.size()));
  for (const Gdiplus::PointF& point : points) {
    stream->WriteFloat(point.X);
    stream->WriteFloat(point.Y);
  }
  Post(kImageBrushPoints, std::move(stream));
}

void PostImageCtrlBrushBytes(int32_t count, const std::wstring& id, const uint8_t* bytes) {
  // The extra capacity leaves room for the id and the count ahead of the bytes.
  auto stream = Record(id, count + kStreamCapacity);
  stream->WriteInt(count);
  if (count > 0 && bytes != nullptr) stream->WriteBytes(count, bytes);
  Post(kImageBrushBytes, std::move(stream));
}

void InstallImageCtrlDialogManager() {
  // The phones' handlers queue their calls for the dialogs here: the queue must be this thread's before
  // the first phone connects, or it is made on the phone's thread and nothing queued ever runs.
  util::detail::MainThreadFuncQueue::Instance();
  CImageCtrlDialogManager* manager = CImageCtrlDialogManager::GetInstance();
  ImageCtrlDialogManagerSlot::Install(manager);
  // The deleter does nothing because the manager belongs to no one: dropping the last shared_ptr
  // must not destroy the object that the other slot and the event bus still point to.
  PhoneImageControl::Install(std::shared_ptr<IPhoneImageControl>(manager, [](IPhoneImageControl*) {}));
}
