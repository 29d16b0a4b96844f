/*
 * Serves the object-model calls for what a click or a hover on a shape or text range does,
 * hyperlinks included. The nodes behind the handles hold no action data: a hyperlink points to its
 * setting, that to its settings, and those to a shape and perhaps a range. Action and link values
 * are read and written by following this chain through ActionOf to the data stored in the shape,
 * so two handles on one setting see each other's changes. ReadAction leaves the shape as it is,
 * while WriteAction may add a text run and marks the presentation modified.
 */
#include "platform/pptcom/actions.h"

#include <algorithm>

#include "platform/pptcom/host_operations.h"

namespace PowerPoint {

using detail::ActionData;
using detail::ActionSettingNode;
using detail::ActionSettingsNode;
using detail::CHostCall;
using detail::HyperlinkNode;
using detail::NodeOf;

namespace {

// The action a setting stands for; for a text range without actions of its own
// there is none until one is written (create).
ActionData* ActionOf(const CHostCall& call, const ActionSettingNode& setting, bool create) {
  auto& settings = *setting.settings;
  auto& shape = *settings.shape;
  if (!shape.alive) call.Fail(L"Object does not exist.");
  // Indexes count from 1 and slots from 0: ppMouseClick (1) uses slot 0 and ppMouseOver (2) slot
  // 1.
  const auto slot = static_cast<size_t>(setting.index - 1);
  if (!settings.range) return &shape.actions[slot];
  auto& runs = shape.text.runs;
  // Only a run with the same start and length matches. A range at 5 of length 3 does not find a
  // run at 5 of length 4, and a write to it adds a run of its own.
  auto run = std::find_if(runs.begin(), runs.end(), [&](const detail::TextRun& r) {
    return r.start == settings.range->start && r.length == settings.range->length;
  });
  if (run != runs.end()) return &run->actions[slot];
  if (!create) return nullptr;
  runs.push_back(detail::TextRun{settings.range->start, settings.range->length, {}});
  return &runs.back().actions[slot];
}

// Returns a copy, and default values for a range that has no run yet, so reading never creates
// one.
ActionData ReadAction(const CHostCall& call, const ActionSettingNode& setting) {
  const ActionData* action = ActionOf(call, setting, false);
  return action ? *action : ActionData();
}

ActionData& WriteAction(const CHostCall& call, const ActionSettingNode& setting) {
  // With create set, ActionOf does not return null, so the result can be dereferenced directly.
  ActionData& action = *ActionOf(call, setting, true);
  detail::MarkModified(detail::PresentationOfShape(*setting.settings->shape));
  return action;
}

const ActionSettingNode& SettingOf(const CHostHandle& hyperlink) { return *NodeOf<HyperlinkNode>(hyperlink)->setting; }

}  // namespace

namespace detail {

// Builds the chain from the hyperlink up to its shape. A null range means the link belongs to the
// shape itself, not to its text.
std::shared_ptr<HyperlinkNode> MakeHyperlink(const CHostCall& call, const std::shared_ptr<ShapeNode>& shape,
                                             const std::shared_ptr<TextRangeNode>& range, int32_t index) {
  auto settings = call.Make<ActionSettingsNode>();
  settings->shape = shape;
  settings->range = range;
  auto setting = call.Make<ActionSettingNode>();
  setting->settings = settings;
  setting->index = index;
  auto hyperlink = call.Make<HyperlinkNode>();
  hyperlink->setting = setting;
  return hyperlink;
}

// Lists the links shape by shape: first the shape's own, click before hover, then those of its
// text runs in stored order. Only the action kind decides, so a hyperlink action with an empty
// address is listed too.
std::vector<std::shared_ptr<HyperlinkNode>> HyperlinksOf(const CHostCall& call, const SlideNode& slide) {
  std::vector<std::shared_ptr<HyperlinkNode>> found;
  for (const auto& shape : slide.shapes) {
    for (int32_t index = ppMouseClick; index <= ppMouseOver; ++index) {
      if (shape->actions[static_cast<size_t>(index - 1)].action == ppActionHyperlink) {
        found.push_back(MakeHyperlink(call, shape, nullptr, index));
      }
    }
    for (const auto& run : shape->text.runs) {
      for (int32_t index = ppMouseClick; index <= ppMouseOver; ++index) {
        if (run.actions[static_cast<size_t>(index - 1)].action != ppActionHyperlink) continue;
        // The range repeats the run's exact start and length, which is what lets ActionOf find
        // this run again later.
        auto range = call.Make<TextRangeNode>();
        range->shape = shape;
        range->start = run.start;
        range->length = run.length;
        found.push_back(MakeHyperlink(call, shape, range, index));
      }
    }
  }
  return found;
}

}  // namespace detail

// ---- ActionSettings ----

int32_t ActionSettings::GetCount() {
  CHostCall call(*this, L"ActionSettings.GetCount");
  return 2;
}

ActionSetting ActionSettings::Item(int32_t index) {
  CHostCall call(*this, L"ActionSettings.Item");
  // This check keeps the slot computed in ActionOf within 0 and 1.
  if (index != ppMouseClick && index != ppMouseOver) call.Fail(E_INVALIDARG, L"Integer out of range.");
  auto setting = call.Make<ActionSettingNode>();
  setting->settings = NodeOf<ActionSettingsNode>(*this);
  setting->index = index;
  return ActionSetting(setting);
}

IDispatchPtr ActionSettings::GetParent() {
  CHostCall call(*this, L"ActionSettings.GetParent");
  auto settings = NodeOf<ActionSettingsNode>(*this);
  return settings->range ? IDispatchPtr(settings->range) : IDispatchPtr(settings->shape);
}

// ---- ActionSetting ----

int32_t ActionSetting::GetAction() {
  CHostCall call(*this, L"ActionSetting.GetAction");
  return ReadAction(call, *NodeOf<ActionSettingNode>(*this)).action;
}

void ActionSetting::PutAction(int32_t action) {
  CHostCall call(*this, L"ActionSetting.PutAction");
  WriteAction(call, *NodeOf<ActionSettingNode>(*this)).action = action;
}

Hyperlink ActionSetting::GetHyperlink() {
  CHostCall call(*this, L"ActionSetting.GetHyperlink");
  // A hyperlink object is returned whatever the action is; nothing is stored in the shape until
  // one of its properties is written.
  auto hyperlink = call.Make<HyperlinkNode>();
  hyperlink->setting = NodeOf<ActionSettingNode>(*this);
  return Hyperlink(hyperlink);
}

IDispatchPtr ActionSetting::GetParent() {
  CHostCall call(*this, L"ActionSetting.GetParent");
  return NodeOf<ActionSettingNode>(*this)->settings;
}

// ---- Hyperlink ----

std::wstring Hyperlink::GetAddress() {
  CHostCall call(*this, L"Hyperlink.GetAddress");
  return ReadAction(call, SettingOf(*this)).hyperlink.address;
}

void Hyperlink::PutAddress(const std::wstring& address) {
  CHostCall call(*this, L"Hyperlink.PutAddress");
  ActionData& action = WriteAction(call, SettingOf(*this));
  action.hyperlink.address = address;
  // A non-empty address turns the setting into a hyperlink, so HyperlinksOf will list it. Clearing
  // the address leaves the action kind unchanged.
  if (!address.empty()) action.action = ppActionHyperlink;
}

std::wstring Hyperlink::GetSubAddress() {
  CHostCall call(*this, L"Hyperlink.GetSubAddress");
  return ReadAction(call, SettingOf(*this)).hyperlink.subAddress;
}

void Hyperlink::PutSubAddress(const std::wstring& subAddress) {
  CHostCall call(*this, L"Hyperlink.PutSubAddress");
  // Unlike PutAddress, this does not touch the action kind.
  WriteAction(call, SettingOf(*this)).hyperlink.subAddress = subAddress;
}

std::wstring Hyperlink::GetScreenTip() {
  CHostCall call(*this, L"Hyperlink.GetScreenTip");
  return ReadAction(call, SettingOf(*this)).hyperlink.screenTip;
}

void Hyperlink::PutScreenTip(const std::wstring& tip) {
  CHostCall call(*this, L"Hyperlink.PutScreenTip");
  WriteAction(call, SettingOf(*this)).hyperlink.screenTip = tip;
}

int32_t Hyperlink::GetType() {
  CHostCall call(*this, L"Hyperlink.GetType");
  return SettingOf(*this).settings->range ? msoHyperlinkRange : msoHyperlinkShape;
}

IDispatchPtr Hyperlink::GetParent() {
  CHostCall call(*this, L"Hyperlink.GetParent");
  return NodeOf<HyperlinkNode>(*this)->setting;
}

void Hyperlink::Follow() {
  CHostCall call(*this, L"Hyperlink.Follow");
  // Binding the reference to a member of the returned copy keeps that whole copy alive until the
  // end of the function. When an address is set, it alone is recorded, without the sub-address.
  const detail::HyperlinkData& target = ReadAction(call, SettingOf(*this)).hyperlink;
  // A link inside the presentation is recorded as "#" and the place it names.
  call.Host().RecordFollowed(target.address.empty() ? L"#" + target.subAddress : target.address);
}

}  // namespace PowerPoint
