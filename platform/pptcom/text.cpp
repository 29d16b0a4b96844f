#include "platform/pptcom/text.h"

#include <algorithm>
#include <cwctype>

#include "platform/pptcom/actions.h"
#include "platform/pptcom/fill.h"
#include "platform/pptcom/host_operations.h"

namespace PowerPoint {

using detail::CHostCall;
using detail::NodeOf;
using detail::ShapeNode;
using detail::TextData;
using detail::TextFrameNode;
using detail::TextRangeNode;

namespace {

std::shared_ptr<ShapeNode> OwnerOf(const CHostCall& call, const std::weak_ptr<ShapeNode>& weak) {
  auto shape = weak.lock();
  if (!shape || !shape->alive) call.Fail(L"Object does not exist.");
  return shape;
}

std::shared_ptr<TextRangeNode> MakeRange(const CHostCall& call, const std::shared_ptr<ShapeNode>& shape, int32_t start,
                                         int32_t length) {
  auto range = call.Make<TextRangeNode>();
  range->shape = shape;
  range->start = start;
  range->length = length;
  return range;
}

// The range clipped to the text as it is now.
std::pair<size_t, size_t> Span(const TextRangeNode& range, const std::wstring& text) {
  const size_t begin = std::min(static_cast<size_t>(std::max(range.start - 1, 0)), text.size());
  const size_t count = std::min(static_cast<size_t>(std::max(range.length, 0)), text.size() - begin);
  return {begin, count};
}

// Runs before the replaced characters stay, runs after them move, the run that
// is exactly the replaced range takes the new length, and runs cut through go.
void ReplaceText(detail::TextData& text, size_t begin, size_t count, const std::wstring& replacement) {
  const auto delta = static_cast<int32_t>(replacement.size()) - static_cast<int32_t>(count);
  const auto first = static_cast<int32_t>(begin) + 1;
  const auto end = first + static_cast<int32_t>(count);
  std::vector<detail::TextRun> kept;
  for (auto run : text.runs) {
    const bool exact = run.start == first && run.length == static_cast<int32_t>(count);
    const bool before = run.start + run.length <= first;
    const bool after = run.start >= end;
    if (!exact && !before && !after) continue;
    if (exact) run.length = static_cast<int32_t>(replacement.size());
    if (after && !exact) run.start += delta;
    kept.push_back(run);
  }
  text.runs = std::move(kept);
  text.text.replace(begin, count, replacement);
}

int32_t FrameSetting(const CHostHandle& frame, const wchar_t* member, int32_t TextData::*setting) {
  CHostCall call(frame, member);
  return OwnerOf(call, NodeOf<TextFrameNode>(frame)->shape)->text.*setting;
}

void SetFrameSetting(const CHostHandle& frame, const wchar_t* member, int32_t TextData::*setting, int32_t value) {
  CHostCall call(frame, member);
  auto shape = OwnerOf(call, NodeOf<TextFrameNode>(frame)->shape);
  shape->text.*setting = value;
  detail::MarkModified(detail::PresentationOfShape(*shape));
}

float BoundOf(const CHostHandle& text, const wchar_t* member, float detail::TextBounds::*side) {
  CHostCall call(text, member);
  auto range = NodeOf<TextRangeNode>(text);
  return detail::BoundsOf(*OwnerOf(call, range->shape), range->start, range->length).*side;
}

bool IsWordCharacter(wchar_t c) { return std::iswalnum(static_cast<wint_t>(c)) != 0; }

bool MatchesAt(const std::wstring& text, size_t at, const std::wstring& what, bool matchCase, bool wholeWords) {
  for (size_t i = 0; i < what.size(); ++i) {
    const wchar_t a = text[at + i];
    const wchar_t b = what[i];
    if (matchCase ? a != b : std::towlower(static_cast<wint_t>(a)) != std::towlower(static_cast<wint_t>(b))) return false;
  }
  if (!wholeWords) return true;
  const bool startsWord = at == 0 || !IsWordCharacter(text[at - 1]);
  const size_t after = at + what.size();
  return startsWord && (after >= text.size() || !IsWordCharacter(text[after]));
}

}  // namespace

// ---- TextFrame ----

int32_t TextFrame::GetHasText() {
  CHostCall call(*this, L"TextFrame.GetHasText");
  return OwnerOf(call, NodeOf<TextFrameNode>(*this)->shape)->text.text.empty() ? msoFalse : msoTrue;
}

TextRange TextFrame::GetTextRange() {
  CHostCall call(*this, L"TextFrame.GetTextRange");
  auto shape = OwnerOf(call, NodeOf<TextFrameNode>(*this)->shape);
  return TextRange(MakeRange(call, shape, 1, static_cast<int32_t>(shape->text.text.size())));
}

int32_t TextFrame::GetAutoSize() { return FrameSetting(*this, L"TextFrame.GetAutoSize", &TextData::autoSize); }
void TextFrame::PutAutoSize(int32_t value) {
  SetFrameSetting(*this, L"TextFrame.PutAutoSize", &TextData::autoSize, value);
}

int32_t TextFrame::GetHorizontalAnchor() {
  return FrameSetting(*this, L"TextFrame.GetHorizontalAnchor", &TextData::horizontalAnchor);
}
void TextFrame::PutHorizontalAnchor(int32_t value) {
  SetFrameSetting(*this, L"TextFrame.PutHorizontalAnchor", &TextData::horizontalAnchor, value);
}

int32_t TextFrame::GetVerticalAnchor() {
  return FrameSetting(*this, L"TextFrame.GetVerticalAnchor", &TextData::verticalAnchor);
}
void TextFrame::PutVerticalAnchor(int32_t value) {
  SetFrameSetting(*this, L"TextFrame.PutVerticalAnchor", &TextData::verticalAnchor, value);
}

IDispatchPtr TextFrame::GetParent() {
  CHostCall call(*this, L"TextFrame.GetParent");
  return OwnerOf(call, NodeOf<TextFrameNode>(*this)->shape);
}

// ---- TextRange ----

TextRange TextRange::FromDispatch(const IDispatchPtr& object) {
  return TextRange(detail::QueryNode<TextRangeNode>(object));
}

std::wstring TextRange::GetText() {
  CHostCall call(*this, L"TextRange.GetText");
  auto range = NodeOf<TextRangeNode>(*this);
  const auto& text = OwnerOf(call, range->shape)->text.text;
  const auto [begin, count] = Span(*range, text);
  return text.substr(begin, count);
}

void TextRange::PutText(const std::wstring& text) {
  CHostCall call(*this, L"TextRange.PutText");
  auto range = NodeOf<TextRangeNode>(*this);
  auto shape = OwnerOf(call, range->shape);
  const auto [begin, count] = Span(*range, shape->text.text);
  ReplaceText(shape->text, begin, count, text);
  range->start = static_cast<int32_t>(begin) + 1;
  range->length = static_cast<int32_t>(text.size());
  detail::MarkModified(detail::PresentationOfShape(*shape));
}

Font TextRange::GetFont() { return detail::ViewOf<Font>(*this, L"TextRange.GetFont"); }

ParagraphFormat TextRange::GetParagraphFormat() { return detail::ViewOf<ParagraphFormat>(*this, L"TextRange.GetParagraphFormat"); }

int32_t TextRange::GetStart() {
  CHostCall call(*this, L"TextRange.GetStart");
  return NodeOf<TextRangeNode>(*this)->start;
}

int32_t TextRange::GetLength() {
  CHostCall call(*this, L"TextRange.GetLength");
  auto range = NodeOf<TextRangeNode>(*this);
  return static_cast<int32_t>(Span(*range, OwnerOf(call, range->shape)->text.text).second);
}

ActionSettings TextRange::GetActionSettings() {
  CHostCall call(*this, L"TextRange.GetActionSettings");
  auto range = NodeOf<TextRangeNode>(*this);
  auto settings = call.Make<detail::ActionSettingsNode>();
  settings->shape = OwnerOf(call, range->shape);
  settings->range = range;
  return ActionSettings(settings);
}

float TextRange::GetBoundLeft() { return BoundOf(*this, L"TextRange.GetBoundLeft", &detail::TextBounds::left); }
float TextRange::GetBoundTop() { return BoundOf(*this, L"TextRange.GetBoundTop", &detail::TextBounds::top); }
float TextRange::GetBoundWidth() { return BoundOf(*this, L"TextRange.GetBoundWidth", &detail::TextBounds::width); }
float TextRange::GetBoundHeight() {
  return BoundOf(*this, L"TextRange.GetBoundHeight", &detail::TextBounds::height);
}

IDispatchPtr TextRange::GetParent() {
  CHostCall call(*this, L"TextRange.GetParent");
  auto frame = call.Make<TextFrameNode>();
  frame->shape = OwnerOf(call, NodeOf<TextRangeNode>(*this)->shape);
  return frame;
}

TextRange TextRange::Characters(int32_t start, int32_t length) {
  CHostCall call(*this, L"TextRange.Characters");
  auto range = NodeOf<TextRangeNode>(*this);
  auto shape = OwnerOf(call, range->shape);
  if (start < 1 || length < 0) call.Fail(E_INVALIDARG, L"The value is out of range.");
  const int32_t first = std::min(range->start + start - 1, range->start + range->length);
  const int32_t count = std::min(length, range->start + range->length - first);
  return TextRange(MakeRange(call, shape, first, count));
}

TextRange TextRange::Find(const std::wstring& findWhat, int32_t after, int32_t matchCase, int32_t wholeWords) {
  CHostCall call(*this, L"TextRange.Find");
  auto range = NodeOf<TextRangeNode>(*this);
  auto shape = OwnerOf(call, range->shape);
  const auto& text = shape->text.text;
  const auto [begin, count] = Span(*range, text);
  if (findWhat.empty() || findWhat.size() > count) return TextRange();
  for (size_t at = begin + static_cast<size_t>(std::max(after, 0)); at + findWhat.size() <= begin + count; ++at) {
    if (MatchesAt(text, at, findWhat, matchCase != msoFalse, wholeWords != msoFalse)) {
      return TextRange(MakeRange(call, shape, static_cast<int32_t>(at) + 1, static_cast<int32_t>(findWhat.size())));
    }
  }
  return TextRange();
}

// ---- Font, ParagraphFormat (whole text) ----

float Font::GetSize() {
  CHostCall call(*this, L"Font.GetSize");
  return OwnerOf(call, NodeOf<TextRangeNode>(*this)->shape)->text.fontSize;
}

void Font::PutSize(float size) {
  CHostCall call(*this, L"Font.PutSize");
  if (!(size > 0) || size > 4000) call.Fail(E_INVALIDARG, L"The font size is out of range.");
  auto shape = OwnerOf(call, NodeOf<TextRangeNode>(*this)->shape);
  shape->text.fontSize = size;
  detail::MarkModified(detail::PresentationOfShape(*shape));
}

ColorFormat Font::GetColor() {
  CHostCall call(*this, L"Font.GetColor");
  std::weak_ptr<ShapeNode> weak = OwnerOf(call, NodeOf<TextRangeNode>(*this)->shape);
  auto color = detail::MakeColor(
      call,
      [weak]() -> std::vector<detail::ColorData*> {
        auto shape = weak.lock();
        if (!shape) return {};
        return {&shape->text.fontColor};
      },
      [weak] {
        if (auto shape = weak.lock()) detail::MarkModified(detail::PresentationOfShape(*shape));
      });
  return ColorFormat(color);
}

int32_t ParagraphFormat::GetAlignment() {
  CHostCall call(*this, L"ParagraphFormat.GetAlignment");
  return OwnerOf(call, NodeOf<TextRangeNode>(*this)->shape)->text.alignment;
}

void ParagraphFormat::PutAlignment(int32_t alignment) {
  CHostCall call(*this, L"ParagraphFormat.PutAlignment");
  auto shape = OwnerOf(call, NodeOf<TextRangeNode>(*this)->shape);
  shape->text.alignment = alignment;
  detail::MarkModified(detail::PresentationOfShape(*shape));
}

}  // namespace PowerPoint
