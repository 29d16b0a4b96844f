#include "platform/pptcom/command_bars.h"

#include "platform/pptcom/application.h"
#include "platform/pptcom/document_window.h"
#include "platform/pptcom/host_call.h"
#include "platform/pptcom/presentation.h"
#include "platform/pptcom/slides.h"

namespace PowerPoint {

using detail::CHostCall;
using detail::CommandBarControlNode;
using detail::NodeOf;

namespace {

struct KnownControl {
  int32_t id;
  const wchar_t* caption;
};

constexpr KnownControl kKnownControls[] = {
    {kControlNewPresentation, L"New"}, {kControlNewSlide, L"New Slide"}, {kControlUndo, L"Undo"},
    {kControlRedo, L"Redo"},           {132, L"Repeat"},
};

const KnownControl* Find(int32_t id) {
  for (const auto& known : kKnownControls) {
    if (known.id == id) return &known;
  }
  return nullptr;
}

std::vector<std::wstring> HistoryOf(const detail::ApplicationNode& state, int32_t id) {
  if (id == kControlUndo) return state.journal.UndoNames();
  if (id == kControlRedo) return state.journal.RedoNames();
  return {};
}

void AddSlideAfterCurrent(_Application application) {
  DocumentWindow window = application.GetActiveWindow();
  Slides slides = window.GetPresentation().GetSlides();
  int32_t index = slides.GetCount();
  if (index > 0) index = _Slide::FromDispatch(window.GetView().GetSlide()).GetSlideIndex();
  slides.Add(index + 1, ppLayoutText).Select();
}

}  // namespace

CommandBarControl CommandBars::FindControl(const VARIANT&, const VARIANT& id, const VARIANT&, const VARIANT&) {
  CHostCall call(*this, L"CommandBars.FindControl");
  const int32_t wanted = id.AsInt();
  if (!Find(wanted)) return CommandBarControl();
  auto& control = call.State().controls[wanted];
  if (!control) {
    control = call.Make<CommandBarControlNode>();
    control->id = wanted;
  }
  return CommandBarControl(control);
}

int32_t CommandBarControl::GetId() {
  CHostCall call(*this, L"CommandBarControl.GetId");
  return NodeOf<CommandBarControlNode>(*this)->id;
}

VARIANT_BOOL CommandBarControl::GetEnabled() {
  CHostCall call(*this, L"CommandBarControl.GetEnabled");
  return NodeOf<CommandBarControlNode>(*this)->enabled ? VARIANT_TRUE : VARIANT_FALSE;
}

void CommandBarControl::PutEnabled(VARIANT_BOOL enabled) {
  CHostCall call(*this, L"CommandBarControl.PutEnabled");
  NodeOf<CommandBarControlNode>(*this)->enabled = enabled != VARIANT_FALSE;
}

void CommandBarControl::Execute() {
  const auto control = NodeOf<CommandBarControlNode>(*this);
  _Application application;
  {
    CHostCall call(*this, L"CommandBarControl.Execute");
    if (!control->enabled) call.Fail(L"The control is disabled.");
    auto& state = call.State();
    if (control->id == kControlUndo) state.journal.Undo();
    if (control->id == kControlRedo) state.journal.Redo();
    application = call.Host().Application();
  }
  // Commands that open or add go through the ordinary members, with the lock
  // released, so their events reach the sinks as usual.
  if (control->id == kControlNewPresentation) application.GetPresentations().Add(msoTrue);
  if (control->id == kControlNewSlide) AddSlideAfterCurrent(application);
}

int32_t CommandBarControl::GetaccChildCount() {
  CHostCall call(*this, L"CommandBarControl.GetaccChildCount");
  return static_cast<int32_t>(HistoryOf(call.State(), NodeOf<CommandBarControlNode>(*this)->id).size());
}

std::wstring CommandBarControl::GetaccName(const VARIANT& child) {
  CHostCall call(*this, L"CommandBarControl.GetaccName");
  const int32_t id = NodeOf<CommandBarControlNode>(*this)->id;
  const int32_t index = child.AsInt();
  if (index == 0) return Find(id)->caption;
  const auto history = HistoryOf(call.State(), id);
  if (index < 0 || index > static_cast<int32_t>(history.size())) _com_issue_error(E_INVALIDARG);
  return history[static_cast<size_t>(index - 1)];
}

}  // namespace PowerPoint
