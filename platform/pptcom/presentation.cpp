#include "platform/pptcom/presentation.h"

#include <filesystem>

#include "platform/pptcom/application.h"
#include "platform/pptcom/document_file.h"
#include "platform/pptcom/document_window.h"
#include "platform/pptcom/host_call.h"
#include "platform/pptcom/host_path.h"
#include "platform/pptcom/picture_file.h"
#include "platform/pptcom/shapes.h"
#include "platform/pptcom/slide_show.h"
#include "platform/pptcom/slides.h"

namespace PowerPoint {

using detail::CHostCall;
using detail::HostObject;
using detail::NodeOf;
using detail::PresentationNode;
using detail::ShapeNode;
using detail::SlideNode;

namespace {

TagStore& StoreOf(HostObject& owner) {
  if (auto* presentation = dynamic_cast<PresentationNode*>(&owner)) return presentation->tags;
  if (auto* slide = dynamic_cast<SlideNode*>(&owner)) return slide->tags;
  return static_cast<ShapeNode&>(owner).tags;
}

std::shared_ptr<PresentationNode> PresentationOfOwner(HostObject& owner) {
  if (auto* presentation = dynamic_cast<PresentationNode*>(&owner)) {
    return std::static_pointer_cast<PresentationNode>(presentation->shared_from_this());
  }
  if (auto* slide = dynamic_cast<SlideNode*>(&owner)) return detail::PresentationOf(*slide);
  return detail::PresentationOfShape(static_cast<ShapeNode&>(owner));
}

void RefuseOnFinal(const CHostCall& call, HostObject& owner) {
  auto presentation = PresentationOfOwner(owner);
  if (presentation && presentation->final) call.Fail(E_ACCESSDENIED, L"This presentation is marked as final.");
}

const std::pair<std::wstring, std::wstring>& TagAt(const CHostCall& call, const TagStore& store, int32_t index) {
  if (index < 1 || index > static_cast<int32_t>(store.Count())) call.Fail(E_INVALIDARG, L"Integer out of range.");
  return store.At(static_cast<size_t>(index - 1));
}

void SetPageSize(const CHostHandle& setup, const wchar_t* member, float PresentationNode::*size, float value) {
  CHostCall call(setup, member);
  if (!(value > 0)) call.Fail(E_INVALIDARG, L"A slide size must be positive.");
  auto presentation = NodeOf<PresentationNode>(setup);
  (*presentation).*size = value;
  detail::MarkModified(presentation);
}

bool IsPictureFormat(int32_t format) { return format == ppSaveAsJPG || format == ppSaveAsPNG; }

// Saving as pictures writes a folder named after the file, one picture per slide.
void WriteSlidePictures(const CHostCall& call, const PresentationNode& presentation, const std::wstring& path,
                        int32_t format) {
  std::filesystem::path folder = detail::HostPath(path);
  folder.replace_extension();
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  const wchar_t* extension = format == ppSaveAsJPG ? L".JPG" : L".PNG";
  for (size_t i = 0; i < presentation.slides.size(); ++i) {
    const std::wstring file = detail::HostText(folder / detail::HostPath(L"Slide" + std::to_wstring(i + 1) + extension));
    if (!detail::WriteScene(detail::SlideScene(presentation.slides[i]), file, 0, 0, format == ppSaveAsJPG)) {
      call.Fail(L"PowerPoint can't save " + file + L".");
    }
  }
}

// Picture formats write slide pictures and leave the document as it is.
bool WrotePictures(const CHostCall& call, const PresentationNode& presentation, const std::wstring& path,
                   int32_t format) {
  if (path.empty()) call.Fail(E_INVALIDARG, L"The file name is empty.");
  if (!IsPictureFormat(format)) return false;
  WriteSlidePictures(call, presentation, path, format);
  return true;
}

void WriteDocument(const CHostCall& call, const PresentationNode& presentation, const std::wstring& path) {
  std::wstring error;
  if (!detail::CHostDocumentFile::Save(presentation, path, &error)) {
    call.Fail(L"PowerPoint can't save " + path + L". " + error);
  }
}

// The save frame: PresentationBeforeSave (a sink may cancel), the write, then
// PresentationSave. write runs with the state lock held.
template <class Write>
void SaveWithEvents(CHostCall& call, const std::shared_ptr<PresentationNode>& presentation, Write write) {
  auto args = call.Raise(kPresentationBeforeSave, {VARIANT::Dispatch(presentation), VARIANT::Bool(false)});
  if (args.size() > 1 && args[1].llVal != 0) return;
  call.Relock();
  if (!presentation->alive) call.Fail(L"Object does not exist.");
  write();
  call.Raise(kPresentationSave, {VARIANT::Dispatch(presentation)});
}

void SaveInPlace(CHostCall& call, const std::shared_ptr<PresentationNode>& presentation) {
  SaveWithEvents(call, presentation, [&] {
    WriteDocument(call, *presentation, presentation->fullName);
    presentation->saved = true;
  });
}

}  // namespace

// ---- Tags ----

int32_t Tags::GetCount() {
  CHostCall call(*this, L"Tags.GetCount");
  return static_cast<int32_t>(StoreOf(*m_object).Count());
}

std::wstring Tags::Item(const std::wstring& name) {
  CHostCall call(*this, L"Tags.Item");
  return StoreOf(*m_object).Value(name);
}

void Tags::Add(const std::wstring& name, const std::wstring& value) {
  CHostCall call(*this, L"Tags.Add");
  if (name.empty()) call.Fail(E_INVALIDARG, L"A tag needs a name.");
  RefuseOnFinal(call, *m_object);
  StoreOf(*m_object).Set(name, value);
  detail::MarkModified(PresentationOfOwner(*m_object));
}

void Tags::Delete(const std::wstring& name) {
  CHostCall call(*this, L"Tags.Delete");
  RefuseOnFinal(call, *m_object);
  if (!StoreOf(*m_object).Erase(name)) call.Fail(L"Item " + name + L" not found in the Tags collection.");
  detail::MarkModified(PresentationOfOwner(*m_object));
}

std::wstring Tags::Name(int32_t index) {
  CHostCall call(*this, L"Tags.Name");
  return TagAt(call, StoreOf(*m_object), index).first;
}

std::wstring Tags::Value(int32_t index) {
  CHostCall call(*this, L"Tags.Value");
  return TagAt(call, StoreOf(*m_object), index).second;
}

// ---- PageSetup ----

float PageSetup::GetSlideWidth() { return detail::ReadField(*this, L"PageSetup.GetSlideWidth", &PresentationNode::slideWidth); }

void PageSetup::PutSlideWidth(float width) {
  SetPageSize(*this, L"PageSetup.PutSlideWidth", &PresentationNode::slideWidth, width);
}

float PageSetup::GetSlideHeight() {
  return detail::ReadField(*this, L"PageSetup.GetSlideHeight", &PresentationNode::slideHeight);
}

void PageSetup::PutSlideHeight(float height) {
  SetPageSize(*this, L"PageSetup.PutSlideHeight", &PresentationNode::slideHeight, height);
}

// ---- SlideShowSettings (Run lives with the show) ----

int32_t SlideShowSettings::GetShowType() {
  CHostCall call(*this, L"SlideShowSettings.GetShowType");
  return NodeOf<PresentationNode>(*this)->showType;
}

void SlideShowSettings::PutShowType(int32_t type) {
  CHostCall call(*this, L"SlideShowSettings.PutShowType");
  if (type < 1 || type > 3) call.Fail(E_INVALIDARG, L"The show type is out of range.");
  auto presentation = NodeOf<PresentationNode>(*this);
  presentation->showType = type;
  detail::MarkModified(presentation);
}

// ---- DocumentWindows ----

int32_t DocumentWindows::GetCount() {
  CHostCall call(*this, L"DocumentWindows.GetCount");
  return static_cast<int32_t>(NodeOf<PresentationNode>(*this)->windows.size());
}

DocumentWindow DocumentWindows::Item(int32_t index) {
  CHostCall call(*this, L"DocumentWindows.Item");
  const auto& windows = NodeOf<PresentationNode>(*this)->windows;
  if (index < 1 || index > static_cast<int32_t>(windows.size())) call.Fail(E_INVALIDARG, L"Integer out of range.");
  return DocumentWindow(windows[static_cast<size_t>(index - 1)]);
}

// ---- _Master ----

ShapeRange _Master::GetBackground() {
  CHostCall call(*this, L"_Master.GetBackground");
  auto master = NodeOf<SlideNode>(*this);
  auto range = call.Make<detail::ShapeRangeNode>();
  range->shapes.push_back(master->background);
  range->backgroundOf = master;
  return ShapeRange(range);
}

Shapes _Master::GetShapes() { return detail::ViewOf<Shapes>(*this, L"_Master.GetShapes"); }

// ---- _Presentation ----

_Presentation _Presentation::FromDispatch(const IDispatchPtr& object) {
  return _Presentation(detail::QueryNode<PresentationNode>(object));
}

std::wstring _Presentation::GetName() {
  return detail::ReadField(*this, L"_Presentation.GetName", &PresentationNode::name);
}

std::wstring _Presentation::GetFullName() {
  return detail::ReadField(*this, L"_Presentation.GetFullName", &PresentationNode::fullName);
}

std::wstring _Presentation::GetPath() {
  return detail::ReadField(*this, L"_Presentation.GetPath", &PresentationNode::path);
}

int32_t _Presentation::GetSaved() {
  return detail::ReadTriState(*this, L"_Presentation.GetSaved", &PresentationNode::saved);
}

void _Presentation::PutSaved(int32_t saved) {
  CHostCall call(*this, L"_Presentation.PutSaved");
  NodeOf<PresentationNode>(*this)->saved = saved != msoFalse;
}

int32_t _Presentation::GetReadOnly() {
  return detail::ReadTriState(*this, L"_Presentation.GetReadOnly", &PresentationNode::readOnly);
}

VARIANT_BOOL _Presentation::GetFinal() {
  CHostCall call(*this, L"_Presentation.GetFinal");
  return NodeOf<PresentationNode>(*this)->final ? VARIANT_TRUE : VARIANT_FALSE;
}

void _Presentation::PutFinal(VARIANT_BOOL final) {
  CHostCall call(*this, L"_Presentation.PutFinal");
  auto presentation = NodeOf<PresentationNode>(*this);
  const bool marking = final != VARIANT_FALSE && !presentation->final;
  presentation->final = final != VARIANT_FALSE;
  if (!marking || !call.Host().Options().Is2007() || presentation->path.empty() || presentation->readOnly) return;
  SaveInPlace(call, presentation);
}

Tags _Presentation::GetTags() { return detail::ViewOf<Tags>(*this, L"_Presentation.GetTags"); }

Slides _Presentation::GetSlides() { return detail::ViewOf<Slides>(*this, L"_Presentation.GetSlides"); }

SlideShowSettings _Presentation::GetSlideShowSettings() { return detail::ViewOf<SlideShowSettings>(*this, L"_Presentation.GetSlideShowSettings"); }

SlideShowWindow _Presentation::GetSlideShowWindow() {
  CHostCall call(*this, L"_Presentation.GetSlideShowWindow");
  auto show = NodeOf<PresentationNode>(*this)->show;
  if (!show) call.Fail(L"Invalid request.  The presentation is not being shown.");
  return SlideShowWindow(show);
}

PageSetup _Presentation::GetPageSetup() { return detail::ViewOf<PageSetup>(*this, L"_Presentation.GetPageSetup"); }

DocumentWindows _Presentation::GetWindows() { return detail::ViewOf<DocumentWindows>(*this, L"_Presentation.GetWindows"); }

_Master _Presentation::GetSlideMaster() {
  CHostCall call(*this, L"_Presentation.GetSlideMaster");
  return _Master(NodeOf<PresentationNode>(*this)->master);
}

_Application _Presentation::GetApplication() {
  CHostCall call(*this, L"_Presentation.GetApplication");
  return call.Host().Application();
}

void _Presentation::Save() {
  CHostCall call(*this, L"_Presentation.Save");
  auto presentation = NodeOf<PresentationNode>(*this);
  if (presentation->path.empty()) call.Fail(L"This presentation has never been saved; save it under a name first.");
  if (presentation->readOnly) call.Fail(E_ACCESSDENIED, L"The presentation is read-only.");
  SaveInPlace(call, presentation);
}

void _Presentation::SaveAs(const std::wstring& fileName, int32_t fileFormat, int32_t) {
  CHostCall call(*this, L"_Presentation.SaveAs");
  auto presentation = NodeOf<PresentationNode>(*this);
  const std::wstring path = detail::Unquoted(fileName);
  if (WrotePictures(call, *presentation, path, fileFormat)) return;
  SaveWithEvents(call, presentation, [&] {
    WriteDocument(call, *presentation, path);
    presentation->fullName = path;
    presentation->name = detail::FileNameOf(path);
    presentation->path = detail::FolderOf(path);
    presentation->readOnly = false;
    presentation->saved = true;
  });
}

void _Presentation::SaveCopyAs(const std::wstring& fileName, int32_t fileFormat, int32_t) {
  CHostCall call(*this, L"_Presentation.SaveCopyAs");
  auto presentation = NodeOf<PresentationNode>(*this);
  const std::wstring path = detail::Unquoted(fileName);
  if (WrotePictures(call, *presentation, path, fileFormat)) return;
  WriteDocument(call, *presentation, path);
}

void _Presentation::PrintOut(int32_t from, int32_t to) {
  CHostCall call(*this, L"_Presentation.PrintOut");
  auto presentation = NodeOf<PresentationNode>(*this);
  const auto count = static_cast<int32_t>(presentation->slides.size());
  const int32_t first = from == -1 ? 1 : from;
  const int32_t last = to == -1 ? count : to;
  if (count == 0 || first < 1 || last > count || first > last) {
    call.Fail(E_INVALIDARG, L"The print range is not in the presentation.");
  }
  call.Raise(kPresentationPrint, {VARIANT::Dispatch(presentation)});
}

void _Presentation::Close() {
  CHostCall call(*this, L"_Presentation.Close");
  auto presentation = NodeOf<PresentationNode>(*this);
  // A show of the presentation ends first, as it does when its window closes.
  if (presentation->show) {
    detail::EndSlideShow(call.Host(), *presentation);
    call.Raise(kSlideShowEnd, {VARIANT::Dispatch(presentation)});
  }
  call.Raise(kPresentationClose, {VARIANT::Dispatch(presentation)});
  call.Relock();
  if (!presentation->alive) return;
  detail::EndSlideShow(call.Host(), *presentation);
  detail::DestroyPresentationWindows(call.Host(), *presentation);
  std::erase(call.State().presentations, presentation);
  presentation->alive = false;
  for (auto& slide : presentation->slides) detail::MarkDead(*slide);
}

}  // namespace PowerPoint
