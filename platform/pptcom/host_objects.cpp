/*
 * Holds the behaviour shared by the host's object nodes: late-bound property reads, building and
 * cloning slides and shapes, finding a node's presentation, and tidying up after deletions. A
 * late-bound read goes from GetIDsOfNames to Invoke, which takes the state lock, and on to the
 * node's own ReadNamed. The free functions take no lock themselves and rely on the caller's. A
 * deleted node may still be held somewhere, so its alive flag, not the pointer, tells whether it
 * exists.
 */
#include "platform/pptcom/host_objects.h"

#include <algorithm>

#include "platform/pptcom/com_error.h"
#include "platform/pptcom/host_call.h"
#include "platform/pptcom/ole_control.h"
#include "platform/pptcom/presentation_host.h"
#include "platform/pptcom/tag_store.h"

namespace PowerPoint::detail {
namespace {

struct NamedEntry {
  const wchar_t* name;
  DISPID dispid;
};

// Names are in lower case because GetIDsOfNames lowers the requested name before comparing; an
// entry with a capital would never match.
constexpr NamedEntry kNamedProperties[] = {
    {L"parent", kPropParent},         {L"left", kPropLeft},           {L"top", kPropTop},
    {L"width", kPropWidth},           {L"height", kPropHeight},       {L"boundleft", kPropBoundLeft},
    {L"boundtop", kPropBoundTop},     {L"boundwidth", kPropBoundWidth}, {L"boundheight", kPropBoundHeight},
    {L"name", kPropName},
};

struct PlaceholderFrame {
  int32_t type;
  const wchar_t* baseName;
  float left, top, width, height;  // fractions of the slide
};

struct LayoutPlaceholders {
  int32_t layout;
  std::vector<PlaceholderFrame> placeholders;
};

// Layout 12 is listed without placeholders and so gives an empty slide, while an unlisted layout
// such as 2 gets a title and a body. The tables are static, so the returned reference stays valid.
const std::vector<PlaceholderFrame>& PlaceholdersOf(int32_t layout) {
  static const std::vector<LayoutPlaceholders> layouts = {
      {1, {{3, L"Title", 0.1f, 0.25f, 0.8f, 0.25f}, {4, L"Subtitle", 0.15f, 0.55f, 0.7f, 0.2f}}},
      {11, {{1, L"Title", 0.1f, 0.05f, 0.8f, 0.15f}}},
      {12, {}},
  };
  static const std::vector<PlaceholderFrame> titleAndBody = {{1, L"Title", 0.1f, 0.05f, 0.8f, 0.15f},
                                                            {2, L"Content Placeholder", 0.1f, 0.25f, 0.8f, 0.65f}};
  for (const auto& entry : layouts) {
    if (entry.layout == layout) return entry.placeholders;
  }
  return titleAndBody;
}

VARIANT Real(float value) { return VARIANT::R4(value); }

std::shared_ptr<ShapeNode> AddPlaceholder(const std::shared_ptr<SlideNode>& slide, const PlaceholderFrame& placeholder,
                                          float slideWidth, float slideHeight) {
  auto shape = AddShapeNode(slide, 14, placeholder.baseName);
  shape->placeholderType = placeholder.type;
  shape->hasTextFrame = true;
  // On a slide of 720 by 540, the fractions 0.1, 0.05, 0.8, 0.15 become left 72, top 27, width
  // 576, height 81.
  shape->left = placeholder.left * slideWidth;
  shape->top = placeholder.top * slideHeight;
  shape->width = placeholder.width * slideWidth;
  shape->height = placeholder.height * slideHeight;
  return shape;
}

// Copies the node, then replaces what must not carry over: the slide, the alive flag, so that a
// copy of a deleted shape exists again, and the control, which becomes a separate object with the
// same property values. The id is kept, and the caller adds the shape to the slide's list.
std::shared_ptr<ShapeNode> CloneShape(const ShapeNode& source, const std::shared_ptr<SlideNode>& into) {
  auto shape = std::make_shared<ShapeNode>(source);
  shape->slide = into;
  shape->alive = true;
  if (source.control) {
    shape->control = std::make_shared<COleControlObject>(source.control->ProgId());
    for (const auto& [dispid, value] : source.control->Properties()) shape->control->SetProperty(dispid, value);
  }
  return shape;
}

}  // namespace

// The nodes share one name table, so a name can resolve here that the node itself cannot read;
// Invoke then answers DISP_E_MEMBERNOTFOUND.
HRESULT HostObject::GetIDsOfNames(const std::wstring& name, DISPID* dispid) {
  if (!dispid) return E_POINTER;
  const std::wstring lower = ToLowerInvariant(name);
  for (const auto& entry : kNamedProperties) {
    if (lower == entry.name) {
      *dispid = entry.dispid;
      return S_OK;
    }
  }
  *dispid = -1;
  return DISP_E_UNKNOWNNAME;
}

// Supports property reads and nothing else. A _com_error, as from a disconnected host or a deleted
// object, leaves as its HRESULT; a null result pointer is allowed and drops the value.
HRESULT HostObject::Invoke(DISPID dispid, WORD flags, std::vector<VARIANT>&, VARIANT* result) {
  if (!(flags & DISPATCH_PROPERTYGET)) return DISP_E_MEMBERNOTFOUND;
  try {
    auto self = std::static_pointer_cast<HostObject>(shared_from_this());
    CHostCall call(self, (std::wstring(InterfaceName()) + L".Invoke").c_str());
    VARIANT value;
    if (!ReadNamed(dispid, &value)) return DISP_E_MEMBERNOTFOUND;
    if (result) *result = std::move(value);
    return S_OK;
  } catch (const _com_error& error) {
    return error.Error();
  }
}

bool HostObject::ReadNamed(DISPID, VARIANT*) { return false; }

bool ShapeNode::ReadNamed(DISPID dispid, VARIANT* result) {
  switch (dispid) {
    case kPropParent: *result = VARIANT::Dispatch(slide.lock()); return true;
    case kPropLeft: *result = Real(left); return true;
    case kPropTop: *result = Real(top); return true;
    case kPropWidth: *result = Real(width); return true;
    case kPropHeight: *result = Real(height); return true;
    case kPropName: *result = VARIANT::Bstr(name); return true;
    default: return false;
  }
}

bool SlideNode::ReadNamed(DISPID dispid, VARIANT* result) {
  if (dispid != kPropParent) return false;
  *result = VARIANT::Dispatch(PresentationOf(*this));
  return true;
}

bool TextRangeNode::ReadNamed(DISPID dispid, VARIANT* result) {
  auto owner = shape.lock();
  if (!owner) return false;
  const TextBounds bounds = BoundsOf(*owner, start, length);
  switch (dispid) {
    case kPropParent: {
      // Built anew for each read, so two reads of the parent return different nodes for the same
      // shape.
      auto frame = std::make_shared<TextFrameNode>();
      frame->host = host;
      frame->shape = owner;
      *result = VARIANT::Dispatch(frame);
      return true;
    }
    case kPropBoundLeft: *result = Real(bounds.left); return true;
    case kPropBoundTop: *result = Real(bounds.top); return true;
    case kPropBoundWidth: *result = Real(bounds.width); return true;
    case kPropBoundHeight: *result = Real(bounds.height); return true;
    default: return false;
  }
}

bool TextFrameNode::ReadNamed(DISPID dispid, VARIANT* result) {
  if (dispid != kPropParent) return false;
  *result = VARIANT::Dispatch(shape.lock());
  return true;
}

bool ActionSettingsNode::ReadNamed(DISPID dispid, VARIANT* result) {
  if (dispid != kPropParent) return false;
  *result = range ? VARIANT::Dispatch(range) : VARIANT::Dispatch(shape);
  return true;
}

bool ActionSettingNode::ReadNamed(DISPID dispid, VARIANT* result) {
  if (dispid != kPropParent) return false;
  *result = VARIANT::Dispatch(settings);
  return true;
}

bool HyperlinkNode::ReadNamed(DISPID dispid, VARIANT* result) {
  if (dispid != kPropParent) return false;
  *result = VARIANT::Dispatch(setting);
  return true;
}

TextBounds BoundsOf(const ShapeNode& shape, int32_t start, int32_t length) {
  const float charWidth = shape.text.fontSize * 0.5f;
  return {shape.left + static_cast<float>(start - 1) * charWidth, shape.top, static_cast<float>(length) * charWidth,
          shape.text.fontSize * 1.2f};
}

// A notes page has an owner slide instead of a presentation, so the search goes through the owner
// first.
std::shared_ptr<PresentationNode> PresentationOf(const SlideNode& slide) {
  if (auto owner = slide.owner.lock()) return PresentationOf(*owner);
  return slide.presentation.lock();
}

std::shared_ptr<PresentationNode> PresentationOfShape(const ShapeNode& shape) {
  auto slide = shape.slide.lock();
  return slide ? PresentationOf(*slide) : nullptr;
}

// Counts from 1; 0 means the slide is in no presentation's list, as with notes pages.
int32_t SlideIndexOf(const SlideNode& slide) {
  auto presentation = slide.presentation.lock();
  if (!presentation) return 0;
  auto& slides = presentation->slides;
  auto it = std::find_if(slides.begin(), slides.end(), [&](const auto& s) { return s.get() == &slide; });
  return it == slides.end() ? 0 : static_cast<int32_t>(it - slides.begin()) + 1;
}

std::shared_ptr<ShapeNode> AddShapeNode(const std::shared_ptr<SlideNode>& slide, int32_t type,
                                        const std::wstring& baseName) {
  auto shape = std::make_shared<ShapeNode>();
  shape->host = slide->host;
  shape->slide = slide;
  shape->id = slide->nextShapeId++;
  shape->type = type;
  // The number in the name is one less than the id: id 5 with the base name "Title" gives "Title
  // 4".
  shape->name = baseName + L" " + std::to_wstring(shape->id - 1);
  slide->shapes.push_back(shape);
  return shape;
}

// Builds the slide with its background, placeholders and notes page and uses up a slide id, but
// leaves inserting it into the presentation's list to the caller.
std::shared_ptr<SlideNode> NewSlideNode(const std::shared_ptr<PresentationNode>& presentation, int32_t layout) {
  auto slide = std::make_shared<SlideNode>();
  slide->host = presentation->host;
  slide->presentation = presentation;
  slide->slideId = presentation->nextSlideId++;
  slide->layout = layout;
  slide->background = std::make_shared<ShapeNode>();
  slide->background->host = slide->host;
  slide->background->slide = slide;
  slide->background->name = L"Background";
  for (const auto& placeholder : PlaceholdersOf(layout)) {
    AddPlaceholder(slide, placeholder, presentation->slideWidth, presentation->slideHeight);
  }
  auto notes = std::make_shared<SlideNode>();
  notes->host = slide->host;
  notes->owner = slide;
  notes->layout = 0;
  notes->background = std::make_shared<ShapeNode>(*slide->background);
  notes->background->slide = notes;
  // Notes pages are laid out on a fixed 540 by 720, whatever the slide's size.
  AddPlaceholder(notes, {11, L"Slide Image Placeholder", 0.1f, 0.1f, 0.8f, 0.4f}, 540, 720);
  AddPlaceholder(notes, {2, L"Notes Placeholder", 0.1f, 0.55f, 0.8f, 0.35f}, 540, 720);
  slide->notesPage = notes;
  return slide;
}

std::shared_ptr<SlideNode> CloneSlideNode(const SlideNode& source, const std::shared_ptr<PresentationNode>& into) {
  auto slide = std::make_shared<SlideNode>();
  slide->host = source.host;
  slide->presentation = into;
  // A copy made for a presentation takes that presentation's next id; one made without keeps the
  // source's.
  slide->slideId = into ? into->nextSlideId++ : source.slideId;
  slide->layout = source.layout;
  // The cloned shapes keep their ids, so the counter must go on from the source's, or shapes added
  // later would repeat them.
  slide->nextShapeId = source.nextShapeId;
  slide->tags = source.tags;
  slide->followMasterBackground = source.followMasterBackground;
  slide->designName = source.designName;
  slide->background = CloneShape(*source.background, slide);
  for (const auto& shape : source.shapes) slide->shapes.push_back(CloneShape(*shape, slide));
  if (source.notesPage) {
    // The notes copy gets no presentation of its own and reaches it through the owner set next.
    slide->notesPage = CloneSlideNode(*source.notesPage, nullptr);
    slide->notesPage->owner = slide;
  }
  return slide;
}

// Nodes are flagged, not freed, since callers may still hold them; CHostCall then refuses them.
void MarkDead(SlideNode& slide) {
  slide.alive = false;
  for (auto& shape : slide.shapes) shape->alive = false;
  if (slide.notesPage) MarkDead(*slide.notesPage);
}

// Accepts null, which PresentationOfShape returns for a shape without a slide. The repaint is only
// requested here.
void MarkModified(const std::shared_ptr<PresentationNode>& presentation) {
  if (!presentation) return;
  presentation->saved = false;
  if (auto host = presentation->host.lock()) {
    host->State().journal.NoteChange(presentation);
    host->State().repaintDue = true;
  }
}

void DestroyPresentationWindows(CPresentationHost& host, PresentationNode& presentation) {
  auto& state = host.State();
  for (auto& window : presentation.windows) {
    for (HWND child : window->children) host.Windows().DestroyHostWindow(child);
    host.Windows().DestroyHostWindow(window->hwnd);
    window->alive = false;
    // Dropped only if it is one of the windows being closed, so closing a background presentation
    // leaves the active window alone.
    if (state.activeWindow.lock() == window) state.activeWindow.reset();
  }
  presentation.windows.clear();
  if (!state.activeWindow.lock()) {
    // The most recently opened window that is left becomes the active one.
    for (auto it = state.presentations.rbegin(); it != state.presentations.rend(); ++it) {
      if ((*it).get() != &presentation && !(*it)->windows.empty()) {
        state.activeWindow = (*it)->windows.front();
        break;
      }
    }
  }
}

void EndSlideShow(CPresentationHost& host, PresentationNode& presentation) {
  if (!presentation.show) return;
  host.Windows().DestroyHostWindow(presentation.show->hwnd);
  presentation.show->alive = false;
  presentation.show.reset();
}

// Removes deleted slides and shapes from the window selections and lowers the selection type to
// match. It goes by the alive flag, so call it after MarkDead.
void ForgetDeadReferences(PresentationNode& presentation) {
  auto dead = [](const auto& weak) {
    auto node = weak.lock();
    return !node || !node->alive;
  };
  for (auto& window : presentation.windows) {
    auto& selection = window->selection;
    std::erase_if(selection.slides, dead);
    std::erase_if(selection.shapes, dead);
    // A shape selection (2) whose shapes are gone falls back to its slides (1) if some remain,
    // otherwise to none (0).
    if (selection.shapes.empty() && selection.type == 2) selection.type = selection.slides.empty() ? 0 : 1;
    if (selection.slides.empty() && selection.type == 1) selection.type = 0;
  }
}

std::shared_ptr<SlideRangeNode> MakeSlideRange(const std::weak_ptr<CPresentationHost>& host,
                                               std::vector<std::weak_ptr<SlideNode>> slides) {
  auto range = std::make_shared<SlideRangeNode>();
  range->host = host;
  range->slides = std::move(slides);
  return range;
}

// Strips one surrounding pair of quotes; a lone quote character is left as it is.
std::wstring Unquoted(const std::wstring& path) {
  if (path.size() >= 2 && path.front() == L'"' && path.back() == L'"') return path.substr(1, path.size() - 2);
  return path;
}

std::wstring FileNameOf(const std::wstring& path) {
  const auto cut = path.find_last_of(L"\\/");
  return cut == std::wstring::npos ? path : path.substr(cut + 1);
}

// The separator is dropped too: C:\decks\a.pptx gives C:\decks, and a bare file name gives an
// empty string.
std::wstring FolderOf(const std::wstring& path) {
  const auto cut = path.find_last_of(L"\\/");
  return cut == std::wstring::npos ? std::wstring() : path.substr(0, cut);
}

}  // namespace PowerPoint::detail
