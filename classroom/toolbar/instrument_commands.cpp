// The tool bar's command messages: the blackboard and its phone pen
// (1625-1636), the magic pen (4025-4027), the interactive class (4044), the
// phone pen on the external panel (4074-4082) and subject tools by id (4124).
// They are posted by the phone handlers and the frame, so they run here on the
// UI thread; every byte stream or record posted with them is the bar's to free.
#include <memory>

#include "app/services/blackboard_tool.h"
#include "app/services/extern_panels.h"
#include "app/services/magic_pen_tool.h"
#include "classroom/blackboard/black_boarder_ui.h"
#include "classroom/ink/line_shape.h"
#include "classroom/ink/panel_view_ui.h"
#include "classroom/panels/extern_panel_manager.h"
#include "classroom/panels/panel_window_ui.h"
#include "classroom/toolbar/instrument_companions.h"
#include "classroom/toolbar/phone_pen_stream.h"
#include "classroom/toolbar/screen_instrument_ui.h"
#include "core/log/log.h"
#include "core/stream/byte_stream.h"
#include "remote/interact/mobile_interact_class.h"
#include "remote/processor/tools/tool_posts.h"
#include "remote/users/mobile_contrl_oper.h"

namespace {

// For the board and the phone pen, the distance from the first number is the index into the
// command enums below, so a range and its enum must change together: 1625 to 1636 are twelve board
// commands, 4074 to 4082 nine pen commands.
enum : UINT {
  kBoardFirst = 1625,
  kBoardLast = 1636,
  kMagicPenShow = 4025,
  kMagicPenClose = 4026,
  kMagicPenOperation = 4027,
  kInteractClass = 4044,
  kPenFirst = 4074,
  kPenLast = 4082,
  kSubjectTool = 4124,
};
// The order is the message order: 1625 is kOpen, 1633 is kColour and 1636 is kStrokes. An entry
// put in the middle would shift the meaning of the later messages.
enum EBoardCommand { kOpen, kClose, kAppend, kRemove, kNext, kPrevious, kClear, kPageInfoMode, kColour, kWidth,
                     kPoints, kStrokes };
// Counted from 4074 in the same way: 4077 is kPenClear and 4082 kPenStrokes.
enum EPenCommand { kPenOpen, kPenClose, kPenPoints, kPenClear, kPenTag, kPenRemove, kPenColour, kPenWidth,
                   kPenStrokes };
constexpr int kPhonePenControl = 4;

// The text is passed as an argument and not as the format, so a percent sign in it is printed as
// it stands.
void Log(const wchar_t* text) { WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"%s", text); }

void LogCommand(const wchar_t* what, bool closed) {
  std::wstring line = std::wstring(L"CScreenInstrumentUI::HandleMessage - ") + what;
  if (closed) line += L", BlackBoard has closed";
  Log((line + L"\n").c_str());
}

// The stream a command carries; the bar owns it from here on.
std::unique_ptr<CByteStream> TakeStream(WPARAM wParam) { return std::unique_ptr<CByteStream>(reinterpret_cast<CByteStream*>(wParam)); }

// The width is a non-const reference, so callers pass the pen's stored member and not a temporary.
// The colour is the phone's and is converted here, once for each stroke; a later colour command
// leaves this stroke alone.
std::unique_ptr<CLineShape> NewStroke(uint32_t phoneColor, int& width) {
  auto stroke = std::make_unique<CLineShape>();
  stroke->SetColor(StrokeColorOf(phoneColor));
  stroke->SetWidth(StrokeWidthOf(width));
  return stroke;
}

// The point is turned into canvas coordinates at the moment it is appended. False when no board
// exists; both callers ignore the result and go on with the next point.
bool AppendToBoard(ShapeHandle stroke, const SPenPoint& point) {
  CBlackBoarderUI* board = CBlackBoarderUI::Existing();
  if (!board) return false;
  const POINT at = board->CanvasPointFromNormalized(point.x, point.y);
  return board->AppendPointToCurrentPage(stroke, at.x, at.y);
}

// Without a board the stroke is destroyed here and the handle comes back empty, which the callers
// take as having no stroke to append to.
ShapeHandle AddToBoard(std::unique_ptr<CLineShape> stroke) {
  CBlackBoarderUI* board = CBlackBoarderUI::Existing();
  return board ? board->AddShapeToCurrentPage(std::move(stroke)) : ShapeHandle{};
}

void AppendToPanel(ShapeHandle stroke, const SPenPoint& point) {
  // A point that has no place on the monitor is dropped alone; the stroke stays open for the next
  // one. An empty stroke handle is tolerated too, so callers need not test it.
  const std::optional<POINT> at = SlideFractionToMonitor(point.x, point.y);
  if (at && stroke) CExternPanelManager::GetInstance().AddPoint(stroke, at->x, at->y);
}

// Null while the manager has no panel window, so callers test it at each use.
CPanelViewUI* PanelView() {
  CPanelWindowUI* panel = CExternPanelManager::GetInstance().Panel();
  return panel ? panel->GetPanelView() : nullptr;
}

}  // namespace

// True means the number belonged to the bar, even if the command then had nothing to do. On false
// neither parameter has been touched, so whatever they carry has not been freed.
bool CScreenInstrumentUI::HandleToolCommand(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message >= kBoardFirst && message <= kBoardLast) {
    HandleBlackboardCommand(message, wParam, lParam);
  } else if (message >= kMagicPenShow && message <= kMagicPenOperation) {
    HandleMagicPen(message, wParam, lParam);
  } else if (message == kInteractClass) {
    CMobileInteractClass::GetInstance()->OnInteractClassOper(wParam, lParam);
  } else if (message >= kPenFirst && message <= kPenLast) {
    HandleMobilePen(static_cast<int>(message - kPenFirst), wParam);
  } else if (message == kSubjectTool) {
    HandleSubjectTool(wParam, lParam);
  } else {
    return false;
  }
  return true;
}

// The page information mode a phone sends in lParam is answered with the board's whole page state.
void CScreenInstrumentUI::HandleBlackboardCommand(UINT message, WPARAM wParam, [[maybe_unused]] LPARAM lParam) {
  const int command = static_cast<int>(message - kBoardFirst);
  IBlackBoardTool& board = BlackBoardToolSlot::Get();
  // Read once, before the command runs: the cases below act on the state the phone's command
  // found, not on the one it leaves.
  const bool open = board.IsOpened();
  // The board addresses its pushes with the phone's uid, to skip the phone that asked.
  const bool withUid = command <= kRemove || command == kClear;
  // Next, previous and page information are bracketed as phone commands too, but with uid 0. The
  // pen commands stay outside the bracket, because their wParam is a colour, a width or a stream
  // and must not be taken for a uid.
  const bool flagged = withUid || command == kNext || command == kPrevious || command == kPageInfoMode;
  if (flagged) board.BeginPhoneCommand(withUid ? static_cast<uint32_t>(wParam) : 0);
  switch (command) {
    case kOpen:
      if (open) {
        Log(L"CScreenInstrumentUI::HandleMessage - OpenBlackBoard, BlackBoard has opended\n");
        // A phone that opens a board already open still gets the page state, so it can catch up
        // with what is shown.
        board.PushPageState();
      } else {
        Log(L"CScreenInstrumentUI::HandleMessage - OpenBlackBoard\n");
        board.OpenBlackBoard();
      }
      break;
    case kClose:
      if (open) {
        Log(L"CScreenInstrumentUI::HandleMessage - CloseBlackBoard\n");
        board.CloseBlackBoard();
      } else {
        Log(L"CScreenInstrumentUI::HandleMessage - OpenBlackBoard, BlackBoard has closed\n");
      }
      break;
    case kAppend:
      LogCommand(L"AppendPage", !open);
      if (open) board.AppendPage();
      break;
    case kRemove:
      LogCommand(L"RemovePage", !open);
      if (open) board.RemovePage();
      break;
    case kNext:
      LogCommand(L"NextPage", !open);
      if (open) board.NextPage();
      break;
    case kPrevious:
      LogCommand(L"PreviousPage", !open);
      if (open) board.PreviousPage();
      break;
    case kClear:
      LogCommand(L"Clear Panel", !open);
      if (open) board.ClearPanel();
      break;
    case kPageInfoMode:
      LogCommand(L"Page Info Mode", !open);
      if (open) board.PushPageState();
      break;
    case kColour:
      // Kept in the bar as well as given to the board, because DrawBoardPoints makes its strokes
      // from m_boardPen. This happens whether or not the board is open, so a colour chosen
      // beforehand still counts.
      m_boardPen.color = static_cast<uint32_t>(wParam);
      board.SetPenColor(m_boardPen.color);
      break;
    case kWidth:
      m_boardPen.width = static_cast<int>(wParam);
      board.SetPenWidth(m_boardPen.width);
      break;
    case kPoints:
      if (auto stream = TakeStream(wParam)) DrawBoardPoints(*stream);
      break;
    case kStrokes:
      // The stream is taken before the open test, so it is freed on the closed path as well.
      if (auto stream = TakeStream(wParam)) {
        if (open) {
          DrawBoardStrokes(*stream);
        } else {
          Log(L"WM_BLACKBOARD_PEN_MOVE_MULTI, view hide");
        }
      }
      break;
    default:
      break;
  }
  // Every case above leaves by break, so each BeginPhoneCommand meets its end here. A return
  // inside the switch would leave the board in the phone's command.
  if (flagged) board.EndPhoneCommand();
}

// Draws one stroke at a time. The open stroke lives in m_boardPen between calls, so a stroke may
// start in one stream, go on in several and end in a later one.
void CScreenInstrumentUI::DrawBoardPoints(CByteStream& stream) {
  for (const SPenPoint& point : ReadCountedPoints(stream)) {
    switch (MarkOfPoint(point)) {
      case EPenMark::StrokeEnd:
        if (m_boardPen.stroke) {
          m_boardPen.stroke = {};
          // The end of an open stroke also ends the batch: points behind it in the same stream are
          // not looked at. An end mark with no stroke open is only logged, and the loop goes on.
          return;
        }
        Log(L"Blackboard brush move, Line shape is null, (-2, -2)");
        break;
      case EPenMark::StrokeStart:
        // A start while a stroke is open simply replaces the handle. If no board exists the handle
        // is empty, and the points that follow are logged and dropped.
        m_boardPen.stroke = AddToBoard(NewStroke(m_boardPen.color, m_boardPen.width));
        break;
      default:
        if (!m_boardPen.stroke) {
          Log(L"Blackboard brush move, Line shape is null");
        } else {
          AppendToBoard(m_boardPen.stroke, point);
        }
        break;
    }
  }
}

// Draws several strokes at once, told apart by record id. For example start 7, start 8, point 7,
// point 8, end 7 leaves stroke 8 open in strokesById, ready for the next stream.
void CScreenInstrumentUI::DrawBoardStrokes(CByteStream& stream) {
  const auto records = ReadStrokeRecords(stream);
  if (!records) {
    Log(L"MobileBlackBoardControl, MOVE Data error!");
    return;
  }
  for (const SStrokeRecord& record : *records) {
    // Looked up before the switch; no case uses the iterator after changing the map, which an
    // erase could make invalid.
    auto found = m_boardPen.strokesById.find(record.id);
    switch (MarkOfRecord(record)) {
      case EPenMark::StrokeEnd:
        m_boardPen.strokesById.erase(record.id);
        break;
      case EPenMark::StrokeStart:
        // Phones draw their strokes on the board in the phone pen's colour and width.
        if (found == m_boardPen.strokesById.end()) {
          if (ShapeHandle stroke = AddToBoard(NewStroke(m_panelPen.color, m_panelPen.width))) {
            m_boardPen.strokesById[record.id] = stroke;
          }
        }
        break;
      case EPenMark::CommandEnd:
        // The records behind this mark are dropped, but ids still open stay in the map and can
        // continue in the next message.
        return;
      case EPenMark::Point:
        if (found != m_boardPen.strokesById.end()) AppendToBoard(found->second, {record.x, record.y});
        break;
    }
  }
}

void CScreenInstrumentUI::HandleMobilePen(int command, WPARAM wParam) {
  CExternPanelManager& panels = CExternPanelManager::GetInstance();
  switch (command) {
    case kPenOpen:
      panels.ShowPanel(m_panelPen.color, true, true);
      // The phone draws through its commands; the teacher's pointer stays in the mode she chose.
      m_modes.Enter(m_modes.Mode());
      break;
    case kPenClose:
      panels.ClosePanel();
      CMobileContrlOper::GetInstance()->ReleaseControl(kPhonePenControl);
      break;
    case kPenPoints:
      Log(L"===============MobilePen, move");
      if (auto stream = TakeStream(wParam)) DrawPanelPoints(*stream);
      break;
    case kPenClear:
      panels.ClearPanel();
      break;
    case kPenTag:
      WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"===============MobilePen, id=%d", static_cast<int>(wParam));
      // The id goes to the last shape, so this command has to arrive before another stroke is
      // added. Strokes drawn by DrawPanelStrokes are tagged there and do not need it.
      panels.TagLastShape(static_cast<int>(wParam));
      break;
    case kPenRemove:
      if (auto stream = TakeStream(wParam)) RemovePanelStrokes(*stream);
      break;
    case kPenColour:
      m_panelPen.color = static_cast<uint32_t>(wParam);
      panels.SetPanelColor(m_panelPen.color);
      break;
    case kPenWidth:
      // The width is kept in three places: m_panelPen for the phone's next strokes, the manager,
      // from which ApplyDrawSetting answers, and the view if there is one. Changing only one would
      // let them disagree.
      m_panelPen.width = static_cast<int>(wParam);
      panels.m_nPenWidth = m_panelPen.width;
      if (CPanelViewUI* view = PanelView()) view->m_nPenWidth = m_panelPen.width;
      break;
    case kPenStrokes:
      // The sender hands the stream over with the message like every other; it is freed here too.
      if (auto stream = TakeStream(wParam)) DrawPanelStrokes(*stream);
      break;
    default:
      break;
  }
}

// The panel's counterpart of DrawBoardPoints, with the open stroke likewise kept between calls.
// Here an end mark stops the batch even when no stroke is open, and points without a stroke are
// dropped by AppendToPanel without a log line.
void CScreenInstrumentUI::DrawPanelPoints(CByteStream& stream) {
  for (const SPenPoint& point : ReadCountedPoints(stream)) {
    switch (MarkOfPoint(point)) {
      case EPenMark::StrokeEnd:
        // The stroke ends as a mouse stroke would: the panel keeps it as drawn.
        m_panelPen.stroke = {};
        return;
      case EPenMark::StrokeStart:
        m_panelPen.stroke = CExternPanelManager::GetInstance().AddShape(NewStroke(m_panelPen.color, m_panelPen.width));
        break;
      default:
        AppendToPanel(m_panelPen.stroke, point);
        break;
    }
  }
}

void CScreenInstrumentUI::DrawPanelStrokes(CByteStream& stream) {
  CExternPanelManager& panels = CExternPanelManager::GetInstance();
  // While the panel is hidden nothing is read from the stream; HandleMobilePen owns it and frees
  // it after this return.
  if (!panels.IsPanelShown()) {
    Log(L"WM_MOBILEPEN_MOVE_MULTI, view hide");
    return;
  }
  const auto records = ReadStrokeRecords(stream);
  if (!records) {
    Log(L"BrushControl, MOVE Data error!");
    return;
  }
  for (const SStrokeRecord& record : *records) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"===========pen, point(id=%d, %.3f, %.3f)", record.id,
             static_cast<double>(record.x), static_cast<double>(record.y));
    auto found = m_panelPen.strokesById.find(record.id);
    switch (MarkOfRecord(record)) {
      case EPenMark::StrokeEnd:
        m_panelPen.strokesById.erase(record.id);
        break;
      case EPenMark::StrokeStart:
        if (found == m_panelPen.strokesById.end()) {
          if (ShapeHandle stroke = panels.AddShape(NewStroke(m_panelPen.color, m_panelPen.width))) {
            // Must follow AddShape at once, while the new stroke is still the last shape; the
            // panel then knows it by the same id as the phone.
            panels.TagLastShape(record.id);
            m_panelPen.strokesById[record.id] = stroke;
          }
        }
        break;
      case EPenMark::CommandEnd:
        return;
      case EPenMark::Point:
        if (found != m_panelPen.strokesById.end()) AppendToPanel(found->second, {record.x, record.y});
        break;
    }
  }
}

void CScreenInstrumentUI::RemovePanelStrokes(CByteStream& stream) {
  const std::vector<int32_t> ids = ReadCountedIds(stream);
  // The span only points into ids, which therefore has to outlive the call. Without a panel view
  // the ids are read and dropped.
  if (CPanelViewUI* view = PanelView()) view->RemoveShapes(std::span<const int>(ids.data(), ids.size()));
}

void CScreenInstrumentUI::HandleMagicPen(UINT message, WPARAM wParam, LPARAM lParam) {
  IMagicPenTool& pen = MagicPenToolSlot::Get();
  if (message == kMagicPenShow || message == kMagicPenClose) {
    Log(message == kMagicPenShow ? L"CScreenInstrumentUI::HandleMessage - ShowMagicPen\n"
                                 : L"CScreenInstrumentUI::HandleMessage - CloseMagicPen\n");
    // Show and close are complete in one message, so the phone's control state is set before the
    // call and taken back right after it.
    pen.SetControlState(kMagicPenByPhone);
    if (message == kMagicPenShow) {
      pen.ShowMagicPen();
    } else {
      pen.CloseMagicPen();
    }
    pen.SetControlState(kMagicPenIdle);
    return;
  }
  // The point is allocated by the sender and freed on leaving; a null one counts as 0, 0. Show and
  // close return above and do not read lParam.
  std::unique_ptr<POINT> point(reinterpret_cast<POINT*>(lParam));
  const int operation = static_cast<int>(wParam);
  // A phone operation spans several messages: 0 sets the control state before the pen sees it, 2
  // resets it only after the pen has handled it, and other numbers leave it as it is.
  if (operation == 0) pen.SetControlState(kMagicPenByPhone);
  pen.HandlePhoneOp(operation, point ? point->x : 0, point ? point->y : 0);
  if (operation == 2) pen.SetControlState(kMagicPenIdle);
}

void CScreenInstrumentUI::HandleSubjectTool(WPARAM wParam, LPARAM lParam) {
  auto stream = TakeStream(wParam);
  if (!stream) return;
  // Rewinds first, since the position may still stand where the sender stopped writing.
  stream->position = 0;
  const std::wstring id = stream->ReadWString();
  // 1 opens and 2 closes; with another value nothing is done, though the stream has already been
  // taken and is freed.
  if (lParam == 1 || lParam == 2) InstrumentCompanionsSlot::Get().SubjectTool(id, lParam == 1);
}
