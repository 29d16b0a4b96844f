// What a classroom tool window tells the phones about itself: the spotlight's
// shape, size and centre, the capture pen's frame, and the tool's bare events,
// each a packet of major type 3 to the phones its filter names (everyone, or
// everyone but the phone that steers the tool).
//
// Positions and lengths go as fractions of the slide as the show monitor draws
// it (scaled to fit, centred), or of the whole monitor when the tool covers
// it; with fractions off they go as whole pixels. Without a presentation
// controller the fractions are 0. One pusher per tool window, used on the
// thread that owns it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/win/win_types.h"
#include "remote/packet/remote_packet.h"
#include "remote/push/stroke_stream.h"

enum EToolPushMinor : uint32_t {
  kPushMagicPen = 12,
  kPushSpotlight = 13,
  kPushBlackBoard = 15,
  kPushImageControl = 18,
  kPushBrushPanel = 21,
};

enum EBlackBoardPush : int32_t {
  kBlackBoardOpened = 1,
  kBlackBoardClosed = 2,
  kBlackBoardPageAdded = 3,
  kBlackBoardCleared = 9,
  kBlackBoardPageInfo = 10,
  kBlackBoardPageData = 11,
  kBlackBoardPageRemoved = 12,
  kBlackBoardBackground = 13,
};

enum EImageControlPush : int32_t {
  kImageMoved = 1,
  kImageScaled = 3,
  kImageRestored = 4,
  kImageClosed = 5,
};

enum EBrushPanelPush : int32_t {
  kBrushPanelCleared = 6,
  kBrushPanelClosed = 8,
  kBrushPanelShapes = 15,
};

enum ESpotlightPush : int32_t {
  kSpotlightShown = 1,
  kSpotlightShape = 2,
  kSpotlightSize = 3,
  kSpotlightCentre = 4,
  kSpotlightLightOff = 5,
  kSpotlightLightOn = 6,
  kSpotlightHidden = 7,
};

enum ESpotlightShape : int {
  kSpotlightCircle = 1,
  kSpotlightRectangle = 2,
};

// What the spotlight shows, for the full state a phone gets when it is shown
// or asks: pixels on the show monitor.
struct SSpotlightState {
  float centreX = 0;
  float centreY = 0;
  int shape = kSpotlightCircle;
  float radius = 0;
  float width = 0;
  float height = 0;
  bool lightOn = false;
};
inline constexpr int32_t kMagicPenRect = 4;

// The slide as the show monitor draws it, in monitor pixels.
struct SShownSlide {
  float left = 0;
  float top = 0;
  float width = 0;
  float height = 0;
};

// A brush panel's point as fractions of the slide drawn on a monitor of the
// given size; values beyond the slide stay beyond 0..1.
std::pair<float, float> BrushPointToPercent(float y, float x, float monitorWidth, float monitorHeight,
                                            float slideWidth, float slideHeight);

class CToolPusher {
 public:
  bool fractions = true;
  bool wholeScreen = false;

  // Pushes skip the steering phone; 0 sends to every phone.
  void SteeredBy(uint32_t uid);

  // Nothing without a presentation controller or a slide size.
  std::optional<SShownSlide> Area() const;
  // The controller's own mapping of monitor pixels; false, with zero
  // fractions, without a presentation controller.
  bool TransPointToPercent(float x, float y, float& fx, float& fy) const;
  float LengthToPercent(float length, bool vertical) const;

  bool SendBare(uint32_t minor, int32_t sub);
  bool PushSpotlightShapeType(int shape);
  bool PushSpotlightRadius(float radius);
  bool PushSpotlightRectSize(float width, float height);
  bool PushSpotlightCenter(float x, float y);
  bool PushMagicPenRect(const RECT& frame);
  // The centre, the shape with its radius or size, then the light.
  bool PushSpotlightState(const SSpotlightState& state);
  // Frees the spotlight for any phone first, so the next one may take it.
  bool PushSpotlightHidden();
  // A page's lines (points already fractions of the board) to the binary
  // phones, in as many packets as they need; nothing for a page without lines.
  bool PushBlackBoardStrokes(int page, const std::vector<SPhoneStroke>& strokes);
  // The same page to the protobuf phones, in split parts, its points given in
  // board pixels; nothing for a page without lines.
  bool PushBlackBoardPageData(int page, const std::vector<SPhoneStroke>& pixelStrokes, const RECT& board);
  // Pages are numbered from 1.
  bool PushBlackBoardState(int addedPage);
  bool PushBlackBoardPage(int removedPage);
  bool PushPageInfo(int page, int pageCount, int boardWidth, int boardHeight);
  // The current page's background pictures, rectangles in board pixels.
  bool PushBlackBoardCurrentPageInfo(int page, int imageId, int boardWidth, int boardHeight,
                                     const std::vector<RECT>& backgrounds);

  // A moved picture's centre keeps the sign of each coordinate; nothing is
  // sent without a presentation controller.
  bool PushImageControlMove(const std::wstring& id, float x, float y);
  bool PushImageControlState(const std::wstring& id, float widthScale, float heightScale);
  bool PushImageControlState4(const std::wstring& id);
  bool PushImageControlState5(const std::wstring& id);

  bool PushBrushPanelClear();
  // The panel's lines, points in monitor pixels, to the protobuf phones.
  bool PushBrushShapeInfo(float page, const std::vector<SPhoneStroke>& strokes);

 private:
  void Address(CRemotePacket& packet) const;
  bool SendInts(uint32_t minor, int32_t sub, const std::vector<int32_t>& values);
  bool SendImageText(int32_t sub, const std::wstring& id, const std::vector<float>& values);
  // Fractions as floats, or with fractions off the pixel values as integers.
  bool SendMeasures(uint32_t minor, int32_t sub, const std::vector<float>& fractionValues,
                    const std::vector<float>& pixels);

  uint32_t m_steeredBy = 0;
};
