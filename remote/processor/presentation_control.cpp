// Major type 2: the refusal while the frame opens a presentation, the
// presentation commands of minor 1 and the phone's return of minor 17. The
// minors of the classroom tools join the table as their handlers arrive.
#include <json/json.h>

#include <cwchar>
#include <map>
#include <memory>

#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/stream/byte_stream.h"
#include "core/text/string_convert.h"
#include "platform/dui/language.h"
#include "platform/win/debug_output.h"
#include "platform/win/keyboard_input.h"
#include "platform/win/window_placement.h"
#include "ppt/controller/host_windows.h"
#include "ppt/controller/ppt_controller.h"
#include "ppt/controller/ppt_shared_state.h"
#include "ppt/sink/ppt_event_handler.h"
#include "remote/processor/phone_log.h"
#include "remote/info/ppt_info_sender.h"
#include "remote/packet/packet_reader.h"
#include "remote/packet/phone_packet.h"
#include "remote/packet/remote_packet.h"
#include "remote/processor/calculator.h"
#include "remote/processor/packet_processor.h"
#include "remote/processor/phone_neighbours.h"
#include "remote/processor/question_page.h"
#include "remote/processor/received_files.h"

namespace {

constexpr int kTextOpening = 125000;
constexpr int kTextPlayFailed = 125002;
constexpr int kTextCommandFailed = 125003;
constexpr int kTextSelectFailed = 125004;
constexpr int kTextCalculatorFailed = 125005;
constexpr int kTextCalculatorClosed = 125006;
constexpr int kTextMediaPlayFailed = 125007;
constexpr int kTextMediaPauseFailed = 125008;
constexpr int kTextMediaStopFailed = 125009;
constexpr int kTextQuestionPage = 125023;
constexpr int kTextSaving = 125024;
constexpr int kTextFirstSlide = 125025;
constexpr int kTextLastSlide = 125026;

constexpr DWORD kSavingRefusalMs = 1500;
constexpr int kStateRunning = 1;
constexpr int kStateBlack = 3;
constexpr int kStateWhite = 4;
constexpr BYTE kBackToShowKey = 0x57;  // 'W'
constexpr BYTE kEndBlackKey = 0x76;    // F7
constexpr int kEditingPane = 2;
constexpr int kPhoneTextStream = 256;

std::wstring Text(int id) { return DuiLib::CLanguage::GetText(id).GetData(); }

// The text field is left out of the packet when there is no text, rather than sent empty, so a
// reader must expect two fields or three.
void AnswerToAll(int32_t command, int32_t result, const std::wstring& text) {
  const std::vector<uint8_t> bytes = text.empty()
                                         ? BuildPhonePacket(2, 8, kNoSubType, {command, result})
                                         : BuildPhonePacket(2, 8, kNoSubType, {command, result, WideToUtf8(text)});
  CRemotePacket everyone;
  SendPacketToUsers(everyone, bytes.data(), bytes.size());
}

// The default, which handlers return as {}, is result 0 with no text: not done, and no reason
// given to show the phone.
struct SAnswer {
  int result = 0;
  std::wstring text;
};

// Any nonzero `done` becomes 1, so the phones see only 0 or 1, and the failure text is looked up
// only on failure.
SAnswer Outcome(int done, int failureText) { return done ? SAnswer{1, {}} : SAnswer{0, Text(failureText)}; }

// Keys go to whatever window is in front: they are pressed only when the show
// window could be brought there.
bool PressKeyInShow(BYTE key, bool focus) {
  ActivateSlideShowWindow(focus);
  const HWND show = g_hSlideShowWnd.load();
  if (!show || GetForegroundWindow() != show) {
    PhoneLog(L"PPTControl, the show window is not in front, key %u not pressed", unsigned(key));
    return false;
  }
  keybd_event(key, 0, 0, 0);
  // The release must follow the press, or the system would go on treating the key as held down.
  keybd_event(key, 0, KEYEVENTF_KEYUP, 0);
  return true;
}

// A phone's step raises the show, so that the teacher's keys reach it, unless a drawing panel over the show holds
// them: the show raised would cover the panel and her ink, so the panel keeps them, and takes them back after the
// step from a host that stepped by a key of its own.
struct SShowStep {
  SShowStep() {
    if (!ShownShowKeysHolder()) ActivateSlideShowWindow(false);
  }
  // Runs after the handler's return expression is evaluated, so the keys go back once the host has
  // stepped, and on the early returns as well.
  ~SShowStep() { GiveTheShowsKeysBack(); }
  // A copy would run the destructor a second time and give the keys back twice.
  SShowStep(const SShowStep&) = delete;
  SShowStep& operator=(const SShowStep&) = delete;
};

// What a handler works on. The reader already stands behind the command number, so a handler reads
// its own arguments from it, in the order the phone wrote them.
struct SCommand {
  CPPTController& controller;
  CPacketReader& reader;
  const CStartedFiles& startedFiles;
};

SAnswer Play(SCommand& c) {
  const int fromStart = c.reader.ReadInt();
  // The phone's flag is turned round: 0 calls Play with 1, and any other number calls it with 0.
  const int played = c.controller.Play(fromStart == 0 ? 1 : 0);
  BringSlideShowWindowToTop();
  return Outcome(played, kTextPlayFailed);
}

SAnswer StopShow(SCommand&) {
  if (!IsSlideShowWindowValid()) return {0, Text(kTextCommandFailed)};
  PhonePresentationHost::Get()->StopPlay();
  return {1, {}};
}

SAnswer Previous(SCommand& c) {
  if (IsSlideShowWindowValid()) {
    // While the floating image control is visible the show does not step, and the phone gets
    // result 0 without a text.
    if (PhoneClassroom::Get()->IsImageCtrlFloatVisible()) return {};
    const SShowStep step;
    if (c.controller.GetCurrentShowPosition() == 1) return {0, Text(kTextFirstSlide)};
    return Outcome(c.controller.Prev(), kTextCommandFailed);
  }
  // Without a show the step moves the slide being edited: from slide 5 it goes to 4, while from 1,
  // or from 0 when there is no current slide, it is refused as the first slide.
  const int slide = c.controller.GetCurrentSlideIndex() - 1;
  if (slide <= 0) return {0, Text(kTextFirstSlide)};
  c.controller.ActivateWindowPane(kEditingPane);
  return Outcome(c.controller.PresentationGoto(slide), kTextSelectFailed);
}

SAnswer Next(SCommand& c) {
  if (IsSlideShowWindowValid()) {
    if (PhoneClassroom::Get()->IsImageCtrlFloatVisible()) return {};
    const SShowStep step;
    if (!c.controller.Next()) return {0, Text(kTextCommandFailed)};
    // Read after the step and compared with the show's position. With 12 recorded and the show now
    // at 13, the phones are sent 13 as the play state; if the position is not beyond the recorded
    // index, nothing is sent from here.
    const int recorded = g_nShowSlideIndex.load();
    if (c.controller.GetCurrentShowPosition() > recorded) {
      OutputDebugStringW(L"Send Black Screen Index\n");
      GetPPTInfoSender()->SendPlayStateToAllUsers(recorded + 1);
    }
    return {1, {}};
  }
  int slide = c.controller.GetCurrentSlideIndex();
  // Tested before 0 is raised to 1, so an empty presentation (0 of 0) is refused here. In one of
  // 10 slides, a current slide of 0 counts as 1 and the step goes to 2.
  if (slide >= c.controller.GetSlideCount()) return {0, Text(kTextLastSlide)};
  if (slide == 0) slide = 1;
  c.controller.ActivateWindowPane(kEditingPane);
  return Outcome(c.controller.PresentationGoto(slide + 1), kTextSelectFailed);
}

SAnswer GoTo(SCommand& c) {
  const int slide = c.reader.ReadInt();
  if (IsSlideShowWindowValid()) {
    const SShowStep step;
    return Outcome(c.controller.Goto(slide), kTextCommandFailed);
  }
  return Outcome(c.controller.PresentationGoto(slide), kTextSelectFailed);
}

// The answer text of command 7 is itself a JSON document naming major 2, minor 1 and the command.
// It is turned back to wide text because SAnswer holds wide text; AnswerToAll makes it UTF-8
// again.
std::wstring StyledAnswer(const std::wstring& description) {
  Json::Value answer;
  answer["command"].append(2);
  answer["command"].append(1);
  answer["command"].append(7);
  answer["desc"] = WideToUtf8(description);
  answer["operid"] = 1;
  return Utf8ToWide(Json::StyledWriter().write(answer));
}

SAnswer BlackScreen(SCommand& c) {
  if (IsQuestionPage()) return {0, StyledAnswer(Text(kTextQuestionPage))};
  c.controller.GetSlideShowState();
  const int done = c.controller.SetSlideShowState(kStateBlack);
  // Success also carries the JSON, with an empty "desc", so this command's answer has a text field
  // in either case.
  return {done ? 1 : 0, StyledAnswer(done ? L"" : Text(kTextCommandFailed))};
}

SAnswer EndBlackScreen(SCommand& c) {
  if (IsQuestionPage()) {
    PhoneLog(L"cancel blackscreen, QuestionPage break");
    return {};
  }
  const int state = c.controller.GetSlideShowState();
  // The key is pressed only for a show that is black now. In any other state the key would reach a
  // show with no black screen to end, so the phone gets result 0 without a text.
  if (state != kStateBlack) {
    PhoneLog(L"cancel blackscreen, state=%d, break", state);
    return {};
  }
  PhoneLog(L"cancel blackscreen");
  return {PressKeyInShow(kEndBlackKey, true) ? 1 : 0, {}};
}

SAnswer WhiteScreen(SCommand& c) { return Outcome(c.controller.SetSlideShowState(kStateWhite), kTextCommandFailed); }

SAnswer BackToShow(SCommand& c) {
  // Version types up to 1 are set running through the controller. Higher ones get a key press
  // instead, which counts as done only if the show window really came to the front.
  if (GetOfficeVersionType() <= 1) return Outcome(c.controller.SetSlideShowState(kStateRunning), kTextCommandFailed);
  return Outcome(PressKeyInShow(kBackToShowKey, false), kTextCommandFailed);
}

SAnswer AnimatedImage(const wchar_t* argument) {
  PhoneClassroom::Get()->RunAnimatedImagePlayer(argument);
  // The player's outcome is not looked at: the phone gets result 0 and no text however the start
  // went.
  return {};
}

SAnswer Calculator(SCommand&) { return Outcome(ExecCalculatorWithWin8Check(), kTextCalculatorFailed); }

SAnswer CloseCalculator(SCommand&) {
  KillCalculator();
  return {1, Text(kTextCalculatorClosed)};
}

SAnswer PlayMedia(SCommand& c) { return Outcome(c.controller.PlayShownSlideVideo(c.reader.ReadInt()), kTextMediaPlayFailed); }

SAnswer PauseMedia(SCommand& c) {
  const int media = c.reader.ReadInt();
  // With no show the pause counts as done and the controller is not asked; StopMedia does the
  // same, while PlayMedia leaves that case to the controller.
  if (!IsSlideShowWindowValid()) return {1, {}};
  return Outcome(c.controller.PauseShownSlideVideo(media), kTextMediaPauseFailed);
}

SAnswer StopMedia(SCommand& c) {
  const int media = c.reader.ReadInt();
  if (!IsSlideShowWindowValid()) return {1, {}};
  return Outcome(c.controller.StopShownSlideVideo(media), kTextMediaStopFailed);
}

SAnswer Open(SCommand& c) {
  const std::string name = c.reader.ReadRawText();
  PhoneLog(L"Mobile PPTCTL_OPEN, file=%s", Utf8ToWide(name).c_str());
  OpenPhonePresentation(Utf8ToWide(name), c.startedFiles);
  // OpenPhonePresentation returns nothing, so this answer is result 0 without a text whether or
  // not the file is opened.
  return {};
}

SAnswer PostText(SCommand& c) {
  auto stream = std::make_unique<CByteStream>(kPhoneTextStream);
  stream->WriteWString(c.reader.ReadText());
  // The event carries the bare pointer. Once it is posted the stream belongs to the receiver, so
  // it is released here; if posting fails, the unique_ptr still owns it and frees it.
  if (BroadcastPostedEvent(event_id::kPhonePresentationRequest, reinterpret_cast<intptr_t>(stream.get()), 0, 0)) {
    stream.release();
  }
  return {};
}

using CommandHandler = SAnswer (*)(SCommand&);

// Maps the command number of a minor 1 packet to its handler. Numbers without an entry, such as 6,
// 15 to 18 and 23, are not ignored: PPTControl answers them with the default SAnswer.
const std::map<int, CommandHandler>& Commands() {
  static const std::map<int, CommandHandler> commands = {
      {1, Play},
      {2, StopShow},
      {3, Previous},
      {4, Next},
      {5, GoTo},
      {7, BlackScreen},
      {8, EndBlackScreen},
      {9, WhiteScreen},
      {10, BackToShow},
      {11, [](SCommand&) { return AnimatedImage(L"4"); }},
      {12, [](SCommand&) { return AnimatedImage(L"5"); }},
      {13, [](SCommand&) { return AnimatedImage(L"6"); }},
      {14, Calculator},
      {19, CloseCalculator},
      {20, PlayMedia},
      {21, PauseMedia},
      {22, StopMedia},
      {24, Open},
      {25, PostText},
  };
  return commands;
}

// Play, stop, previous, next and go to: the commands that a pending save can hold back in
// PPTControl.
bool IsNavigation(int command) { return command >= 1 && command <= 5; }

}  // namespace

void CPacketProcessor::DispatchPPTPacket(SPhonePacket& packet) {
  // This reader serves only to find the minor. The handler gets the packet itself and reads it
  // from the start with a reader of its own.
  CPacketReader reader(packet.data, packet.size);
  const uint32_t minor = reader.Minor();
  // Tested before the handler lookup, so even a minor with no handler is refused while a
  // presentation opens. The refusal carries the minor where other answers carry the command
  // number. Once nothing is opening, a minor without a handler gets no answer.
  if (PhoneClassroom::Get()->IsPresentationOpening()) {
    AnswerToAll(int32_t(minor), 0, Text(kTextOpening));
    PhoneLog(L"Recv PPTControl Action When PPT Opening, cmd is %d-%d", 2, int(minor));
    return;
  }
  auto handler = m_pptHandlers.find(minor);
  if (handler != m_pptHandlers.end()) {
    handler->second(packet);
  }
}

void CPacketProcessor::PPTControl(SPhonePacket& packet) {
  CPPTController* controller = PhonePresentationHost::Get()->Controller();
  // Without a controller the phone gets no answer at all, not even a refusal.
  if (controller == nullptr) {
    return;
  }
  CPacketReader reader(packet.data, packet.size);
  const int command = reader.ReadInt();
  wchar_t trace[64];
  swprintf(trace, 64, L"PPTControl-start, cmd=%d, clock=%u", command, unsigned(m_navigationClock));
  OutputDebugStringW(trace);
  if (IsNavigation(command)) {
    const DWORD now = m_clock();
    // The first navigation command starts the clock at its own time, so its age is 0 and a save
    // pending at that moment refuses it.
    if (!m_navigationClockSet) {
      m_navigationClock = now;
      m_navigationClockSet = true;
    }
    // A pending save refuses navigation only within 1500 ms of the clock. With the clock at 10000,
    // a command at 11200 is refused, but one at 11600 goes through even if the save is still
    // pending.
    if (now - m_navigationClock <= kSavingRefusalMs && g_bPPTSavePending.load()) {
      AnswerToAll(command, 0, Text(kTextSaving));
      PhoneLog(L"Recv PPTControl When PPT Saving, cmd=%u, LastClock=%u, CurClock=%u", unsigned(command),
              m_navigationClock, now);
      return;
    }
    // Moved only by commands let through. If refusals moved it too, a phone tapping again and
    // again would keep itself locked out for as long as the save is pending.
    m_navigationClock = now;
  }
  SCommand context{*controller, reader, m_startedFiles};
  auto handler = Commands().find(command);
  const SAnswer answer = handler == Commands().end() ? SAnswer{} : handler->second(context);
  AnswerToAll(command, answer.result, answer.text);
}
