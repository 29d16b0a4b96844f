#include "platform/pptcom/application.h"

#include <filesystem>

#include "platform/pptcom/command_bars.h"
#include "platform/pptcom/document_file.h"
#include "platform/pptcom/document_window.h"
#include "platform/pptcom/host_operations.h"
#include "platform/pptcom/host_path.h"
#include "platform/pptcom/presentation.h"

namespace PowerPoint {

using detail::ApplicationNode;
using detail::CHostCall;
using detail::NodeOf;
using detail::PresentationNode;

const CLSID CLSID_Application = {0x91493441, 0x5A91, 0x11CF, {0x87, 0x00, 0x00, 0xAA, 0x00, 0x60, 0x26, 0x3B}};
const IID IID__Application = {0x91493442, 0x5A91, 0x11CF, {0x87, 0x00, 0x00, 0xAA, 0x00, 0x60, 0x26, 0x3B}};
const IID IID_EApplication = {0x914934C2, 0x5A91, 0x11CF, {0x87, 0x00, 0x00, 0xAA, 0x00, 0x60, 0x26, 0x3B}};

namespace {

std::shared_ptr<PresentationNode> NewPresentationNode(CHostCall& call) {
  auto presentation = call.Make<PresentationNode>();
  const auto& options = call.Host().Options();
  presentation->slideWidth = options.slideWidth;
  presentation->slideHeight = options.slideHeight;
  presentation->master = call.Make<detail::SlideNode>();
  presentation->master->presentation = presentation;
  presentation->master->background = call.Make<detail::ShapeNode>();
  presentation->master->background->slide = presentation->master;
  return presentation;
}

bool FileExists(const std::wstring& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(detail::HostPath(path), error);
}

}  // namespace

// ---- _Application ----

_Application _Application::FromDispatch(const IDispatchPtr& object) {
  return _Application(detail::QueryNode<ApplicationNode>(object));
}

std::wstring _Application::GetVersion() {
  CHostCall call(*this, L"_Application.GetVersion");
  return call.Host().Options().version;
}

HWND _Application::GetHWND() {
  CHostCall call(*this, L"_Application.GetHWND");
  return call.State().hwnd;
}

int32_t _Application::GetVisible() {
  CHostCall call(*this, L"_Application.GetVisible");
  return call.State().visible ? msoTrue : msoFalse;
}

void _Application::PutVisible(int32_t visible) {
  CHostCall call(*this, L"_Application.PutVisible");
  call.State().visible = visible != msoFalse;
  const HWND frame = call.State().hwnd;
  call.Unlock();
  call.Host().Windows().ShowHostWindow(frame, visible != msoFalse);
  if (visible != msoFalse) call.Host().Windows().RepaintHostWindow(frame);
}

int32_t _Application::GetShowWindowsInTaskbar() {
  CHostCall call(*this, L"_Application.GetShowWindowsInTaskbar");
  return call.State().showWindowsInTaskbar ? msoTrue : msoFalse;
}

void _Application::PutShowWindowsInTaskbar(int32_t show) {
  CHostCall call(*this, L"_Application.PutShowWindowsInTaskbar");
  call.State().showWindowsInTaskbar = show != msoFalse;
}

std::wstring _Application::GetPath() {
  CHostCall call(*this, L"_Application.GetPath");
  return call.Host().Options().installFolder;
}

Presentations _Application::GetPresentations() { return detail::ViewOf<Presentations>(*this, L"_Application.GetPresentations"); }

_Presentation _Application::GetActivePresentation() {
  CHostCall call(*this, L"_Application.GetActivePresentation");
  auto window = call.State().activeWindow.lock();
  auto presentation = window ? window->presentation.lock() : nullptr;
  if (!presentation) call.Fail(L"Invalid request.  There is no active presentation.");
  return _Presentation(presentation);
}

DocumentWindow _Application::GetActiveWindow() {
  CHostCall call(*this, L"_Application.GetActiveWindow");
  auto window = call.State().activeWindow.lock();
  if (!window) call.Fail(L"Invalid request.  There is no currently active document window.");
  return DocumentWindow(window);
}

CommandBars _Application::GetCommandBars() { return detail::ViewOf<CommandBars>(*this, L"_Application.GetCommandBars"); }

void _Application::Activate() {
  CHostCall call(*this, L"_Application.Activate");
  call.State().visible = true;
  const HWND frame = call.State().hwnd;
  call.Unlock();
  call.Host().Windows().ShowHostWindow(frame, true);
}

ConnectionPoint _Application::FindConnectionPoint(const IID& events) {
  CHostCall call(*this, L"_Application.FindConnectionPoint");
  if (!(events == IID_EApplication)) _com_issue_error(CONNECT_E_NOCONNECTION);
  return ConnectionPoint(m_object);
}

DWORD ConnectionPoint::Advise(IDispatchPtr sink) {
  CHostCall call(*this, L"ConnectionPoint.Advise");
  if (!sink) _com_issue_error(E_POINTER);
  return call.Host().AddSink(std::move(sink));
}

void ConnectionPoint::Unadvise(DWORD cookie) {
  CHostCall call(*this, L"ConnectionPoint.Unadvise");
  if (!call.Host().RemoveSink(cookie)) _com_issue_error(CONNECT_E_NOCONNECTION);
}

// ---- Presentations ----

int32_t Presentations::GetCount() {
  CHostCall call(*this, L"Presentations.GetCount");
  return static_cast<int32_t>(call.State().presentations.size());
}

_Presentation Presentations::Item(int32_t index) {
  CHostCall call(*this, L"Presentations.Item");
  const auto& all = call.State().presentations;
  if (index < 1 || index > static_cast<int32_t>(all.size())) {
    call.Fail(L"Integer out of range. " + std::to_wstring(index) + L" is not in the valid range of 1 to " +
              std::to_wstring(all.size()) + L".");
  }
  return _Presentation(all[static_cast<size_t>(index - 1)]);
}

_Presentation Presentations::Item(const VARIANT& index) {
  if (index.vt != VT_BSTR) return Item(index.AsInt());
  CHostCall call(*this, L"Presentations.Item");
  for (const auto& presentation : call.State().presentations) {
    if (presentation->name == index.bstrVal) return _Presentation(presentation);
  }
  call.Fail(L"Item " + index.bstrVal + L" not found in the Presentations collection.");
}

_Presentation Presentations::Add(int32_t withWindow) {
  CHostCall call(*this, L"Presentations.Add");
  auto& state = call.State();
  auto presentation = NewPresentationNode(call);
  presentation->name = call.Host().Options().untitledName + std::to_wstring(++state.untitledCount);
  presentation->fullName = presentation->name;
  state.presentations.push_back(presentation);
  if (withWindow != msoFalse) detail::AddDocumentWindow(call, presentation);
  call.Raise(kNewPresentation, {VARIANT::Dispatch(presentation)});
  call.Raise(kAfterNewPresentation, {VARIANT::Dispatch(presentation)});
  return _Presentation(presentation);
}

_Presentation Presentations::Open(const std::wstring& fileName, int32_t readOnly, int32_t untitled,
                                  int32_t withWindow) {
  CHostCall call(*this, L"Presentations.Open");
  auto& state = call.State();
  const std::wstring path = detail::Unquoted(fileName);
  // A file that is open already is handed back as it is, without a second open.
  for (const auto& open : state.presentations) {
    if (untitled == msoFalse && open->fullName == path) return _Presentation(open);
  }
  if (!FileExists(path)) call.Fail(L"PowerPoint can't open the file " + path + L".");
  auto presentation = NewPresentationNode(call);
  std::wstring error;
  if (!detail::CHostDocumentFile::Load(path, presentation, &error)) {
    call.Fail(L"PowerPoint can't read " + path + L". " + error);
  }
  if (untitled != msoFalse) {
    presentation->name = call.Host().Options().untitledName + std::to_wstring(++state.untitledCount);
    presentation->fullName = presentation->name;
  } else {
    presentation->name = detail::FileNameOf(path);
    presentation->path = detail::FolderOf(path);
    presentation->fullName = path;
  }
  presentation->readOnly = readOnly != msoFalse;
  presentation->saved = true;
  state.presentations.push_back(presentation);
  if (withWindow != msoFalse) detail::AddDocumentWindow(call, presentation);
  call.Raise(kPresentationOpen, {VARIANT::Dispatch(presentation)});
  call.Raise(kAfterPresentationOpen, {VARIANT::Dispatch(presentation)});
  return _Presentation(presentation);
}

_Presentation Presentations::OpenOld(const std::wstring& fileName, int32_t readOnly, int32_t untitled,
                                     int32_t withWindow) {
  {
    CHostCall call(*this, L"Presentations.OpenOld");
  }
  return Open(fileName, readOnly, untitled, withWindow);
}

}  // namespace PowerPoint
