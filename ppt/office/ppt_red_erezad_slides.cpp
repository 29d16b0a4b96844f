// Slides added by the program, and what the phone and the insert dispatcher
// ask about the slides: which carry a web page and what VR content one holds.
#include "core/log/log.h"
#include "core/stream/byte_stream.h"
#include "ppt/office/ppt_red_erezad_controller.h"
#include "ppt/office/released_wrapper.h"

namespace {

// Adds slides and reads tagged text off them. AddSlideAfter does the insertion for AddSlide and
// for e-book pages; the two readers search a slide with GetShapeTagValue and hand back what they
// find. Slide numbers count from 1 and the office's indexes from 0, so lookups by number subtract
// one.
constexpr int32_t kVRTextKind = 4;

}  // namespace

// The returned slide belongs to the caller, who must release it.
UNO::IDrawPage* CPPTRedErezadController::AddSlideAfter(UNO::IUNOUIDocument* document, UNO::IDrawPage* slide) {
  const int number = slide->GetNumber();
  // The office puts the new slide right after the one at the index it is given.
  UNO::IDrawPage* added = document->InsertSlide(number - 1);
  if (added == nullptr) return nullptr;
  if (!added->IsValid()) {
    added->Release();
    return nullptr;
  }
  // The old slide's number is the new slide's index: after slide 3 the new one is number 4, at
  // index 3.
  document->GoToSlide(number);
  return added;
}

int CPPTRedErezadController::AddSlide() {
  return Guarded<int>(0, [&] {
    if (IsPPTActive() != 1) return 0;
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"AddSlide: Start");
    UNO::IUNOUIDocument* document = GetDocument(0);
    if (document == nullptr) return 0;
    CReleased<UNO::IDrawPage> current(document->GetCurrentSlide());
    if (!current.Valid()) return 0;
    CReleased<UNO::IDrawPage> added(AddSlideAfter(document, current.get()));
    return added ? 1 : 0;
  });
}

int CPPTRedErezadController::GetWebControlUrls(std::vector<std::pair<int, std::wstring>>* out) {
  return Guarded<int>(0, [&] {
    UNO::IUNOUIDocument* document = GetDocument(0);
    if (document == nullptr || out == nullptr) return 0;
    const int slides = document->GetSlideCount();
    for (int number = 1; number <= slides; ++number) {
      CReleased<UNO::IDrawPage> slide(document->GetSlide(number - 1));
      // Entries found on earlier slides stay in out although the answer is 0.
      if (!slide.Valid()) return 0;
      std::wstring text = GetShapeTagValue(slide.get(), L"[CEF]");
      if (!text.empty()) out->emplace_back(number, std::move(text));
    }
    return 1;
  });
}

int CPPTRedErezadController::ListSlideObjects(int slideNumber, CByteStream* out) {
  if (out == nullptr) return 0;
  out->position = 0;
  // An empty answer is written first, so a later return of 0 leaves a record with this number and
  // no objects.
  out->WriteInt(slideNumber);
  out->WriteInt(0);
  return Guarded<int>(0, [&] {
    SOfficeState& state = OfficeState();
    UNO::IUNOUIDocument* document = state.Playing();
    if (document == nullptr) {
      document = GetDocument(1);
      if (document == nullptr) return 0;
      state.SetPlaying(document);
    }
    if (slideNumber < 1) return 0;
    CReleased<UNO::IDrawPage> slide(document->GetSlide(slideNumber - 1));
    if (!slide.Valid()) return 0;
    const std::wstring text = GetShapeTagValue(slide.get(), L"[VR]");
    if (text.empty()) return 0;
    out->WriteInt(kVRTextKind);
    out->WriteWString(text);
    // Goes back to replace the count 0 with 1 only once the text is written; the new number and
    // count take the same space as the old, so the text behind them stays whole.
    out->position = 0;
    out->WriteInt(slideNumber);
    out->WriteInt(1);
    out->position = 0;
    return 1;
  });
}
