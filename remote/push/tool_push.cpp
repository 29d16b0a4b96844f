#include "remote/push/tool_push.h"

#include <cmath>
#include <tuple>

#include "core/log/log.h"
#include "ppt/controller/controller_base_services.h"
#include "ppt/controller/show_geometry.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "remote/packet/split_packet.h"
#include "remote/users/mobile_contrl_oper.h"

namespace {

// Where the slide is drawn, in monitor pixels; nothing for an empty slide or monitor.
std::optional<SShownSlide> DrawnSlide(const SShowGeometry& geometry) {
  const auto origin = geometry.FractionToPixels(0, 0);
  const auto end = geometry.FractionToPixels(1, 1);
  if (!origin || !end) return std::nullopt;
  return SShownSlide{origin->first, origin->second, end->first - origin->first, end->second - origin->second};
}

CPPTController* ShowController() {
  CPPTControllerManager* manager = CPPTControllerManager::GetExistingInstance();
  return manager != nullptr ? manager->GetPPTController() : nullptr;
}

}  // namespace

std::pair<float, float> BrushPointToPercent(float y, float x, float monitorWidth, float monitorHeight,
                                            float slideWidth, float slideHeight) {
  const auto shown = DrawnSlide({monitorWidth, monitorHeight, slideWidth, slideHeight});
  if (!shown) return {0.0f, 0.0f};
  return {(x - shown->left) / shown->width, (y - shown->top) / shown->height};
}

void CToolPusher::SteeredBy(uint32_t uid) { m_steeredBy = uid; }

void CToolPusher::Address(CRemotePacket& packet) const {
  packet.targetUid = m_steeredBy;
  packet.filter = m_steeredBy != 0 ? ERemoteFilter::kAllButUid : ERemoteFilter::kAll;
}

std::optional<SShownSlide> CToolPusher::Area() const {
  const RECT monitor = GetSlideShowMonitorRect();
  const float monitorWidth = float(monitor.right - monitor.left);
  const float monitorHeight = float(monitor.bottom - monitor.top);
  if (wholeScreen) return SShownSlide{0, 0, monitorWidth, monitorHeight};
  CPPTController* controller = ShowController();
  int width = 0;
  int height = 0;
  if (controller == nullptr || !controller->GetSlideSize(width, height)) return std::nullopt;
  return DrawnSlide({monitorWidth, monitorHeight, float(width), float(height)});
}

bool CToolPusher::TransPointToPercent(float x, float y, float& fx, float& fy) const {
  fx = fy = 0;
  CPPTController* controller = ShowController();
  if (controller == nullptr) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"TransPointToPercent Failed, GetPPTController Failed");
    return false;
  }
  std::tie(fx, fy) = controller->ShowPixelsToSlideFraction(int(x), int(y), wholeScreen);
  return true;
}

float CToolPusher::LengthToPercent(float length, bool vertical) const {
  const auto area = Area();
  const float across = area ? (vertical ? area->height : area->width) : 0;
  return across > 0 ? length / across : 0;
}

bool CToolPusher::SendBare(uint32_t minor, int32_t sub) {
  CRemotePacket packet;
  Address(packet);
  return packet.SendBarePacket(3, minor, sub);
}

bool CToolPusher::SendMeasures(uint32_t minor, int32_t sub, const std::vector<float>& fractionValues,
                               const std::vector<float>& pixels) {
  CRemotePacket packet;
  Address(packet);
  packet.SetType(minor, sub);
  if (fractions) return packet.SendFloats(fractionValues);
  std::vector<int32_t> whole;
  for (float pixel : pixels) whole.push_back(int32_t(pixel));
  return packet.SendInts(whole);
}

bool CToolPusher::SendInts(uint32_t minor, int32_t sub, const std::vector<int32_t>& values) {
  CRemotePacket packet;
  Address(packet);
  packet.SetType(minor, sub);
  return packet.SendInts(values);
}

bool CToolPusher::PushSpotlightShapeType(int shape) { return SendInts(kPushSpotlight, kSpotlightShape, {shape}); }

bool CToolPusher::PushSpotlightRadius(float radius) {
  return SendMeasures(kPushSpotlight, kSpotlightSize, {LengthToPercent(radius, false)}, {radius});
}

bool CToolPusher::PushSpotlightRectSize(float width, float height) {
  return SendMeasures(kPushSpotlight, kSpotlightSize, {LengthToPercent(width, false), LengthToPercent(height, true)},
                      {width, height});
}

bool CToolPusher::PushSpotlightCenter(float x, float y) {
  float fx = 0;
  float fy = 0;
  TransPointToPercent(x, y, fx, fy);
  return SendMeasures(kPushSpotlight, kSpotlightCentre, {fx, fy}, {x, y});
}

bool CToolPusher::PushMagicPenRect(const RECT& frame) {
  float left = 0, top = 0, right = 0, bottom = 0;
  TransPointToPercent(float(frame.left), float(frame.top), left, top);
  TransPointToPercent(float(frame.right), float(frame.bottom), right, bottom);
  return SendMeasures(kPushMagicPen, kMagicPenRect, {left, top, right, bottom},
                      {float(frame.left), float(frame.top), float(frame.right), float(frame.bottom)});
}

bool CToolPusher::PushBlackBoardStrokes(int page, const std::vector<SPhoneStroke>& strokes) {
  CRemotePacket packet;
  Address(packet);
  packet.protocol = kProtocolBinary;
  bool sent = true;
  for (const auto& bytes : SplitStrokeStreamForBinaryPhones(kPushBlackBoard, kBlackBoardPageData, float(page), strokes)) {
    sent = SendPacketToUsers(packet, bytes.data(), bytes.size()) && sent;
  }
  return sent;
}

bool CToolPusher::PushSpotlightState(const SSpotlightState& state) {
  bool sent = PushSpotlightCenter(state.centreX, state.centreY);
  sent = PushSpotlightShapeType(state.shape) && sent;
  sent = (state.shape == kSpotlightRectangle ? PushSpotlightRectSize(state.width, state.height)
                                             : PushSpotlightRadius(state.radius)) &&
         sent;
  return SendBare(kPushSpotlight, state.lightOn ? kSpotlightLightOn : kSpotlightLightOff) && sent;
}

bool CToolPusher::PushSpotlightHidden() {
  CMobileContrlOper::GetInstance()->ReleaseControl(kControlSpotlight);
  return SendBare(kPushSpotlight, kSpotlightHidden);
}

namespace {

bool SendStreamToProtobufPhones(uint32_t minor, int32_t sub, float page, const std::vector<SPhoneStroke>& strokes) {
  if (strokes.empty()) return true;
  const std::vector<float> stream = BuildStrokeStream(page, strokes);
  return SendDataBySplitPacketByProto({3, minor, uint32_t(sub)}, reinterpret_cast<const uint8_t*>(stream.data()),
                                      stream.size() * sizeof(float));
}

}  // namespace

bool CToolPusher::PushBlackBoardPageData(int page, const std::vector<SPhoneStroke>& pixelStrokes, const RECT& board) {
  const auto fractions = BoardFractions(pixelStrokes, board.left, board.top, board.right, board.bottom);
  return SendStreamToProtobufPhones(kPushBlackBoard, kBlackBoardPageData, float(page), fractions);
}

bool CToolPusher::PushBlackBoardState(int addedPage) {
  return SendInts(kPushBlackBoard, kBlackBoardPageAdded, {addedPage});
}

bool CToolPusher::PushBlackBoardPage(int removedPage) {
  return SendInts(kPushBlackBoard, kBlackBoardPageRemoved, {removedPage});
}

bool CToolPusher::PushPageInfo(int page, int pageCount, int boardWidth, int boardHeight) {
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"PushPageInfo, page=%d, cnt=%d, size(%d, %d)", page, pageCount,
           boardWidth, boardHeight);
  return SendInts(kPushBlackBoard, kBlackBoardPageInfo, {page, pageCount, boardWidth, boardHeight});
}

bool CToolPusher::PushBlackBoardCurrentPageInfo(int page, int imageId, int boardWidth, int boardHeight,
                                                const std::vector<RECT>& backgrounds) {
  CRemotePacket packet;
  Address(packet);
  packet.SetType(kPushBlackBoard, kBlackBoardBackground);
  // A board without an extent in either direction would divide by zero.
  if (boardWidth <= 0 || boardHeight <= 0) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"PushBlackBoardCurrentPageInfo error, width=%d, height=%d",
             boardWidth, boardHeight);
    return packet.SendInts({page, 0});
  }
  if (backgrounds.empty()) return packet.SendInts({page, 0});
  const float width = float(boardWidth);
  const float height = float(boardHeight);
  const RECT& first = backgrounds.front();
  packet.WriteInts({page, imageId});
  packet.WriteFloats({float(first.right - first.left) / width, float(first.bottom - first.top) / height});
  packet.WriteInts({int32_t(backgrounds.size())});
  for (const RECT& background : backgrounds) {
    packet.WriteFloats({float(background.left) / width, float(background.top) / height});
  }
  return packet.Send();
}

bool CToolPusher::SendImageText(int32_t sub, const std::wstring& id, const std::vector<float>& values) {
  CRemotePacket packet;
  Address(packet);
  packet.SetType(kPushImageControl, sub);
  packet.WriteText(id);
  packet.WriteFloats(values);
  return packet.Send();
}

bool CToolPusher::PushImageControlMove(const std::wstring& id, float x, float y) {
  float fx = 0;
  float fy = 0;
  if (!TransPointToPercent(std::fabs(x), std::fabs(y), fx, fy)) return false;
  return SendImageText(kImageMoved, id, {std::copysign(fx, x), std::copysign(fy, y)});
}

bool CToolPusher::PushImageControlState(const std::wstring& id, float widthScale, float heightScale) {
  return SendImageText(kImageScaled, id, {0.5f, 0.5f, widthScale, heightScale});
}

bool CToolPusher::PushImageControlState4(const std::wstring& id) { return SendImageText(kImageRestored, id, {}); }

bool CToolPusher::PushImageControlState5(const std::wstring& id) { return SendImageText(kImageClosed, id, {}); }

bool CToolPusher::PushBrushPanelClear() { return SendBare(kPushBrushPanel, kBrushPanelCleared); }

bool CToolPusher::PushBrushShapeInfo(float page, const std::vector<SPhoneStroke>& strokes) {
  CPPTController* controller = ShowController();
  int slideWidth = 0;
  int slideHeight = 0;
  if (controller != nullptr) controller->GetSlideSize(slideWidth, slideHeight);
  const RECT monitor = GetSlideShowMonitorRect();
  std::vector<SPhoneStroke> fractions;
  for (const SPhoneStroke& stroke : strokes) {
    SPhoneStroke converted{stroke.width, stroke.colour, {}};
    for (const auto& [x, y] : stroke.points) {
      converted.points.push_back(BrushPointToPercent(y, x, float(monitor.right - monitor.left),
                                                     float(monitor.bottom - monitor.top), float(slideWidth),
                                                     float(slideHeight)));
    }
    fractions.push_back(std::move(converted));
  }
  return SendStreamToProtobufPhones(kPushBrushPanel, kBrushPanelShapes, page, fractions);
}
