/*
 * Translates the office's feature status events into calls on the receiver's character, edit and
 * paragraph sinks. statusChanged looks the feature name up in the character table, then the edit
 * table, and leaves the rest to ReportParagraph. A sink is fetched only once a name has matched,
 * and a null sink means that the event is dropped. State values of an unexpected type are reported
 * as false, zero or empty text in the rows that unpack them directly.
 */
#include "unowrap/impl/uno_ctrl_item_listener.h"

#include <com/sun/star/awt/FontDescriptor.hpp>
#include <com/sun/star/frame/status/FontHeight.hpp>
#include <com/sun/star/frame/status/UpperLowerMarginScale.hpp>
#include <com/sun/star/style/LineSpacing.hpp>

#include "unowrap/uno_helpers.h"
#include "unowrap/uno_text.h"

namespace UNO {
namespace {

// Hundredths of a millimetre in one typographic point, used to turn the office's character spacing
// into points.
constexpr float kHundredthMmPerPoint = 35.275f;

struct SpacingPreset {
  int32_t value;
  int32_t kind;
};
// Only exact values match a preset: -106 gives kind 0 and 0 gives kind 2, while -105 falls through
// to the custom kinds.
constexpr SpacingPreset kSpacingPresets[] = {{-106, 0}, {-53, 1}, {0, 2}, {106, 3}, {212, 4}};

// The position in this list is the number the sink receives: LeftPara is 0, CellVertTop is 4 and
// ParaspaceDecrease is 8. Reordering the names would change what the sink is told.
constexpr const char* kParagraphStateNames[] = {"LeftPara",    "CenterPara",     "RightPara",
                                                "JustifyPara", "CellVertTop",    "CellVertCenter",
                                                "CellVertBottom", "ParaspaceIncrease", "ParaspaceDecrease"};

bool BoolState(const Any& state) {
  bool value = false;
  return (state >>= value) && value;
}

using CharacterReport = void (*)(ICharacterStateSink&, const Any&);
using EditReport = void (*)(IEditStateSink&, const Any&);

struct CharacterRow {
  const char* name;
  CharacterReport report;
};
struct EditRow {
  const char* name;
  EditReport report;
};

// Each row pairs a feature name with the code that unpacks its state, so another character feature
// needs only a row here.
const CharacterRow kCharacterRows[] = {
    {"FontHeight",
     [](ICharacterStateSink& sink, const Any& state) {
       css::frame::status::FontHeight height;
       sink.OnFontHeight((state >>= height) ? height.Height : 0.0f);
     }},
    {"CharFontName",
     [](ICharacterStateSink& sink, const Any& state) {
       css::awt::FontDescriptor font;
       // The wide text is a temporary that ends with this statement, so a sink that keeps the name
       // must copy it.
       sink.OnFontName(ToWide((state >>= font) ? font.Name : OUString()).c_str());
     }},
    {"Bold", [](ICharacterStateSink& sink, const Any& state) { sink.OnBold(BoolState(state)); }},
    {"Italic", [](ICharacterStateSink& sink, const Any& state) { sink.OnItalic(BoolState(state)); }},
    {"Underline", [](ICharacterStateSink& sink, const Any& state) { sink.OnUnderline(BoolState(state)); }},
    {"Strikeout", [](ICharacterStateSink& sink, const Any& state) { sink.OnStrikeout(BoolState(state)); }},
    {"Shadowed", [](ICharacterStateSink& sink, const Any& state) { sink.OnShadowed(BoolState(state)); }},
    {"Color", [](ICharacterStateSink& sink, const Any& state) { sink.OnColor(AsInt32(state)); }},
    {"CharBackColor", [](ICharacterStateSink& sink, const Any& state) { sink.OnBackColor(AsInt32(state)); }},
    {"SuperScript", [](ICharacterStateSink& sink, const Any& state) { sink.OnSuperScript(BoolState(state)); }},
    {"SubScript", [](ICharacterStateSink& sink, const Any& state) { sink.OnSubScript(BoolState(state)); }},
    {"Spacing",
     [](ICharacterStateSink& sink, const Any& state) {
       int32_t kind = 0;
       float points = 0.0f;
       SpacingToKind(AsInt32(state), kind, points);
       sink.OnSpacing(kind, points);
     }},
};

// These rows ignore the state value: the arrival of an enabled event is itself the signal. Paste
// has two feature names that report alike, and SelectObject reports the paintbrush as off.
const EditRow kEditRows[] = {
    {"SelectObject", [](IEditStateSink& sink, const Any&) { sink.OnPaintbrushState(false); }},
    {"Cut", [](IEditStateSink& sink, const Any&) { sink.OnCutAvailable(true); }},
    {"Copy", [](IEditStateSink& sink, const Any&) { sink.OnCopyAvailable(true); }},
    {"Paste", [](IEditStateSink& sink, const Any&) { sink.OnPasteAvailable(true); }},
    {"ClipboardFormatItems", [](IEditStateSink& sink, const Any&) { sink.OnPasteAvailable(true); }},
    {"FormatPaintbrush", [](IEditStateSink& sink, const Any&) { sink.OnPaintbrushState(true); }},
};

// True means the name belongs to this group, even when there was no sink to tell.
bool ReportParagraph(IFormatStateReceiver& receiver, const OUString& name, const Any& state) {
  auto sink = [&receiver] { return receiver.GetParagraphStateSink(); };
  for (int i = 0; i < static_cast<int>(std::size(kParagraphStateNames)); ++i) {
    if (name.equalsAscii(kParagraphStateNames[i])) {
      if (auto* target = sink()) {
        target->OnParagraphState(i, BoolState(state));
      }
      return true;
    }
  }
  if (name == "ParaLeftToRight" || name == "ParaRightToLeft") {
    if (auto* target = sink()) {
      // The first argument says which direction the event is about, the second whether that
      // direction is in force.
      target->OnTextDirection(name == "ParaLeftToRight", BoolState(state));
    }
    return true;
  }
  if (name == "ULSpacing") {
    css::frame::status::UpperLowerMarginScale margins;
    // When the state does not hold the struct, both margins are reported as 0.
    bool known = state >>= margins;
    if (auto* target = sink()) {
      target->OnUpperLowerMargin(known ? margins.Upper : 0, known ? margins.Lower : 0);
    }
    return true;
  }
  if (name == "LineSpacing") {
    css::style::LineSpacing spacing;
    bool known = state >>= spacing;
    if (auto* target = sink()) {
      target->OnLineSpacing(known ? spacing.Mode : 0, known ? spacing.Height : 0);
    }
    return true;
  }
  return false;
}

}  // namespace

void SpacingToKind(int32_t value, int32_t& kind, float& points) {
  for (const auto& preset : kSpacingPresets) {
    if (preset.value == value) {
      kind = preset.kind;
      points = 0.0f;
      return;
    }
  }
  // The sign survives in the points: 100 gives kind 6 with about 2.83 points, and -20 gives kind 5
  // with about -0.57.
  kind = value < 0 ? 5 : 6;
  points = static_cast<float>(value) / kHundredthMmPerPoint;
}

void CUnoCtrlItemListener::statusChanged(const css::frame::FeatureStateEvent& event) {
  // A disabled feature is not reported at all, so the sinks get no call when a feature becomes
  // unavailable.
  if (!m_receiver || !event.IsEnabled) {
    return;
  }
  // The path is the command without its protocol: "Bold" for ".uno:Bold".
  const OUString& name = event.FeatureURL.Path;
  for (const auto& row : kCharacterRows) {
    if (name.equalsAscii(row.name)) {
      if (auto* sink = m_receiver->GetCharacterStateSink()) {
        row.report(*sink, event.State);
      }
      // The tables share no names, so the search ends at the first match whether or not a sink was
      // there.
      return;
    }
  }
  for (const auto& row : kEditRows) {
    if (name.equalsAscii(row.name)) {
      if (auto* sink = m_receiver->GetEditStateSink()) {
        row.report(*sink, event.State);
      }
      return;
    }
  }
  ReportParagraph(*m_receiver, name, event.State);
}

}  // namespace UNO
