// The host's document state, one node per automation object. Nodes are what the
// wrappers point at; they hold data only, and every access runs under the host's
// state lock (taken by CHostCall). A node that is deleted from its document is
// marked dead so that wrappers still holding it fail instead of touching stale
// data. Transient views (slide ranges, text ranges, action settings,
// hyperlinks) are nodes too, because events and by-name property reads hand
// them out as dispatch objects.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/pptcom/com_types.h"
#include "platform/pptcom/embedded_picture.h"
#include "platform/pptcom/tag_store.h"
#include "platform/pptcom/undo_journal.h"

namespace PowerPoint {
class CPresentationHost;
class COleControlObject;
}  // namespace PowerPoint

namespace PowerPoint::detail {

struct PresentationNode;
struct SlideNode;
struct ShapeNode;

// Dispatch ids the host answers by name.
enum NamedProperty : DISPID {
  kPropParent = 2001,
  kPropLeft,
  kPropTop,
  kPropWidth,
  kPropHeight,
  kPropBoundLeft,
  kPropBoundTop,
  kPropBoundWidth,
  kPropBoundHeight,
  kPropName,
};

struct HostObject : IDispatch {
  std::weak_ptr<CPresentationHost> host;
  bool alive = true;

  HRESULT GetIDsOfNames(const std::wstring& name, DISPID* dispid) override;
  HRESULT Invoke(DISPID dispid, WORD flags, std::vector<VARIANT>& args, VARIANT* result) override;
  // The by-name properties this object has; false for the ones it lacks.
  virtual bool ReadNamed(DISPID dispid, VARIANT* result);
  virtual const wchar_t* InterfaceName() const = 0;
};

struct ColorData {
  int32_t rgb = 0;
  int32_t schemeColor = 0;
};

struct FillData {
  int32_t type = 1;  // msoFillSolid
  ColorData fore{0xFFFFFF, 0};
  std::wstring picture;
  PictureBytes pictureData;  // the picture's bytes, saved with the document
};

struct HyperlinkData {
  std::wstring address;
  std::wstring subAddress;
  std::wstring screenTip;
};

struct ActionData {
  int32_t action = 0;  // ppActionNone
  HyperlinkData hyperlink;
};

// Actions of ppMouseClick (1) and ppMouseOver (2).
using ActionPair = std::array<ActionData, 2>;

struct TextRun {
  int32_t start = 1;  // 1-based, as TextRange.Start
  int32_t length = 0;
  ActionPair actions;
};

struct TextData {
  std::wstring text;
  float fontSize = 18.0f;
  ColorData fontColor;
  int32_t alignment = 1;  // ppAlignLeft
  int32_t autoSize = 0;
  int32_t horizontalAnchor = 1;
  int32_t verticalAnchor = 1;
  std::vector<TextRun> runs;  // ranges that carry actions of their own
};

struct ShapeNode : HostObject {
  std::weak_ptr<SlideNode> slide;
  int32_t id = 0;
  std::wstring name;
  int32_t type = 1;             // msoShapeType
  int32_t autoShapeType = 1;    // for type 1
  int32_t placeholderType = 0;  // for type 14
  float left = 0, top = 0, width = 0, height = 0;
  bool visible = true;
  std::wstring alternativeText;
  TagStore tags;
  bool hasTextFrame = false;
  TextData text;
  FillData fill;
  ActionPair actions;
  std::wstring sourceFile;  // pictures and embedded objects
  bool linked = false;
  PictureBytes pictureData;  // a picture saved with the document
  std::wstring progId;      // ActiveX controls
  std::shared_ptr<COleControlObject> control;

  bool ReadNamed(DISPID dispid, VARIANT* result) override;
  const wchar_t* InterfaceName() const override { return L"Shape"; }
};

struct SlideNode : HostObject {
  std::weak_ptr<PresentationNode> presentation;
  std::weak_ptr<SlideNode> owner;  // the slide of a notes page
  int32_t slideId = 0;
  int32_t layout = 12;
  std::vector<std::shared_ptr<ShapeNode>> shapes;
  int32_t nextShapeId = 2;
  TagStore tags;
  bool followMasterBackground = true;
  std::shared_ptr<ShapeNode> background;  // its fill is the slide's background
  std::wstring designName = L"Office Theme";
  std::shared_ptr<SlideNode> notesPage;
  int32_t buildSteps = 0;  // animations shown one per Next before the next slide

  bool ReadNamed(DISPID dispid, VARIANT* result) override;
  const wchar_t* InterfaceName() const override { return L"_Slide"; }
};

struct SelectionData {
  int32_t type = 0;  // ppSelectionNone
  std::vector<std::weak_ptr<SlideNode>> slides;
  std::vector<std::weak_ptr<ShapeNode>> shapes;
};

struct DocumentWindowNode : HostObject {
  std::weak_ptr<PresentationNode> presentation;
  HWND hwnd = nullptr;
  std::vector<HWND> children;  // panes, destroyed with the window
  float left = 0, top = 0, width = 960, height = 600;  // points
  int32_t zoom = 60;
  int32_t activePane = 2;
  POINT slideOrigin{200, 150};  // screen pixels of the slide's top-left corner at this zoom
  std::weak_ptr<SlideNode> viewSlide;
  SelectionData selection;

  const wchar_t* InterfaceName() const override { return L"DocumentWindow"; }
};

struct SlideShowWindowNode : HostObject {
  std::weak_ptr<PresentationNode> presentation;
  HWND hwnd = nullptr;
  int32_t state = 1;  // ppSlideShowRunning
  int32_t position = 0;
  int32_t pointerType = 1;
  ColorData pointerColor;
  int32_t linesDrawn = 0;
  int32_t buildsShown = 0;  // of the shown slide's build steps
  bool fullScreen = true;

  const wchar_t* InterfaceName() const override { return L"SlideShowWindow"; }
};

struct PresentationNode : HostObject {
  std::wstring name;
  std::wstring path;      // folder, empty until saved
  std::wstring fullName;  // the name alone until saved
  bool saved = false;
  bool readOnly = false;
  bool final = false;
  TagStore tags;
  std::vector<std::shared_ptr<SlideNode>> slides;
  int32_t nextSlideId = 256;
  float slideWidth = 960.0f, slideHeight = 540.0f;
  std::shared_ptr<SlideNode> master;
  std::vector<std::shared_ptr<DocumentWindowNode>> windows;
  std::shared_ptr<SlideShowWindowNode> show;
  int32_t showType = 1;  // ppShowTypeSpeaker
  // The state the next undo entry starts from; null while untracked or while its entry is open.
  std::shared_ptr<SDocumentState> undoBaseline;

  const wchar_t* InterfaceName() const override { return L"_Presentation"; }
};

struct SlideRangeNode : HostObject {
  std::vector<std::weak_ptr<SlideNode>> slides;
  const wchar_t* InterfaceName() const override { return L"SlideRange"; }
};

struct TextRangeNode : HostObject {
  std::weak_ptr<ShapeNode> shape;
  int32_t start = 1;
  int32_t length = 0;
  bool ReadNamed(DISPID dispid, VARIANT* result) override;
  const wchar_t* InterfaceName() const override { return L"TextRange"; }
};

struct TextFrameNode : HostObject {
  std::weak_ptr<ShapeNode> shape;
  bool ReadNamed(DISPID dispid, VARIANT* result) override;
  const wchar_t* InterfaceName() const override { return L"TextFrame"; }
};

// The actions of a shape, or of a range of its text.
struct ActionSettingsNode : HostObject {
  std::shared_ptr<ShapeNode> shape;
  std::shared_ptr<TextRangeNode> range;  // null for the shape's own actions
  bool ReadNamed(DISPID dispid, VARIANT* result) override;
  const wchar_t* InterfaceName() const override { return L"ActionSettings"; }
};

struct ActionSettingNode : HostObject {
  std::shared_ptr<ActionSettingsNode> settings;
  int32_t index = 1;
  bool ReadNamed(DISPID dispid, VARIANT* result) override;
  const wchar_t* InterfaceName() const override { return L"ActionSetting"; }
};

struct HyperlinkNode : HostObject {
  std::shared_ptr<ActionSettingNode> setting;
  bool ReadNamed(DISPID dispid, VARIANT* result) override;
  const wchar_t* InterfaceName() const override { return L"Hyperlink"; }
};

struct CommandBarControlNode : HostObject {
  int32_t id = 0;
  bool enabled = true;
  const wchar_t* InterfaceName() const override { return L"CommandBarControl"; }
};

struct ApplicationNode : HostObject {
  std::vector<std::shared_ptr<PresentationNode>> presentations;
  std::weak_ptr<DocumentWindowNode> activeWindow;
  HWND hwnd = nullptr;
  HWND mdiClient = nullptr;
  bool visible = false;
  bool showWindowsInTaskbar = true;
  int32_t untitledCount = 0;
  CUndoJournal journal;
  std::vector<std::shared_ptr<SlideNode>> clipboard;
  std::map<int32_t, std::shared_ptr<CommandBarControlNode>> controls;
  bool repaintDue = false;  // what the host's windows show has changed since they last heard

  const wchar_t* InterfaceName() const override { return L"_Application"; }
};

// Shape and slide helpers shared by the wrappers; all expect the state lock held.
std::shared_ptr<PresentationNode> PresentationOf(const SlideNode& slide);
int32_t SlideIndexOf(const SlideNode& slide);
std::shared_ptr<ShapeNode> AddShapeNode(const std::shared_ptr<SlideNode>& slide, int32_t type, const std::wstring& baseName);
std::shared_ptr<SlideNode> NewSlideNode(const std::shared_ptr<PresentationNode>& presentation, int32_t layout);
std::shared_ptr<SlideNode> CloneSlideNode(const SlideNode& source, const std::shared_ptr<PresentationNode>& into);
void MarkDead(SlideNode& slide);
void MarkModified(const std::shared_ptr<PresentationNode>& presentation);
// The slide show's notion of "the slide a shape lives on" for slides, notes and masters.
std::shared_ptr<PresentationNode> PresentationOfShape(const ShapeNode& shape);

}  // namespace PowerPoint::detail

namespace PowerPoint::detail {

struct ShapeRangeNode : HostObject {
  std::vector<std::weak_ptr<ShapeNode>> shapes;
  std::weak_ptr<SlideNode> backgroundOf;  // set when the range is a slide's background
  const wchar_t* InterfaceName() const override { return L"ShapeRange"; }
};

// Colours live in fills, fonts and the show's pointer; a colour node reaches
// them through these functions (called under the state lock).
struct ColorFormatNode : HostObject {
  std::function<std::vector<ColorData*>()> targets;
  std::function<void()> changed;
  const wchar_t* InterfaceName() const override { return L"ColorFormat"; }
};

struct PaneNode : HostObject {
  std::shared_ptr<DocumentWindowNode> window;
  int32_t index = 1;
  const wchar_t* InterfaceName() const override { return L"Pane"; }
};

struct TextBounds {
  float left, top, width, height;
};
TextBounds BoundsOf(const ShapeNode& shape, int32_t start, int32_t length);

void DestroyPresentationWindows(CPresentationHost& host, PresentationNode& presentation);
void EndSlideShow(CPresentationHost& host, PresentationNode& presentation);
void ForgetDeadReferences(PresentationNode& presentation);
std::shared_ptr<SlideRangeNode> MakeSlideRange(const std::weak_ptr<CPresentationHost>& host,
                                               std::vector<std::weak_ptr<SlideNode>> slides);
std::wstring FileNameOf(const std::wstring& path);
std::wstring FolderOf(const std::wstring& path);
std::wstring Unquoted(const std::wstring& path);

}  // namespace PowerPoint::detail
