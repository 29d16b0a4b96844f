// The classroom tools a phone steers during a slide show: the laser dot in
// the program's own window (2/2) or in the laser program (2/15), the phone pen
// (2/3), the blackboard and its brush (2/6), the capture pen (2/9) and the
// spotlight (2/10). Each handler reads the packet's sub-command and turns it
// into messages posted to the show's tool bar, calls on the spotlight or the
// laser window queued for the UI thread, or messages on the laser program's
// pipe. Pen, capture pen and spotlight obey one phone at a time: another
// phone is refused with a 2/8 answer to it alone.
//
// Counts of points and values come from the packet's length word, clamped to
// the bytes received. Everything here runs on the processing thread, except
// ResetToolStates, which the main frame calls when a show starts: the laser
// program's state is shared with it under its own lock.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>

#include "remote/processor/phone_packet_types.h"
#include "remote/processor/tools/laser_program.h"

class CPacketReader;

class CPhoneTools {
 public:
  using Handler = std::function<void(SPhonePacket& packet)>;

  // The rows of the major-2 table these tools answer.
  void AddHandlers(std::map<uint32_t, Handler>& table);

  void LaserControl(SPhonePacket& packet);
  void LaserControlV2(SPhonePacket& packet);
  void PenControl(SPhonePacket& packet);
  void BrushControl(SPhonePacket& packet);
  void MagnifierControl(SPhonePacket& packet);
  void SpotlightControl(SPhonePacket& packet);

  // The phone takes the tool, or keeps it; false while another known phone holds it.
  static bool AcquireToolControl(int type, uint32_t uid);
  // A fraction of the shown slide's width (axis 0) or height (axis 1) in monitor pixels.
  static int SpotlightPercentToPoint(float fraction, int axis);
  // A show starts: the laser program ends, the spotlight is free, the tool screen is clear.
  void ResetToolStates();

  uint32_t PenColour() const { return m_penColour; }
  int PenWidth() const { return m_penWidth; }

 private:
  void RunSpotlightCommand(int command, CPacketReader& reader);
  void RunMagnifierMove(CPacketReader& reader);
  void StartLaserIfGone();

  uint32_t m_penColour = 0xFF0000DD;
  int m_penWidth = 0;
  bool m_penActive = false;
  POINT m_lastCapturePoint{};
  std::mutex m_laserLock;
  CLaserProgram m_laser;
  bool m_laserStarted = false;
  bool m_laserColourPending = false;
  uint32_t m_pendingLaserColour = 0;
  int m_pendingLaserWidth = -1;
};

// A colour from the phone with its red and blue bytes exchanged and its top byte dropped.
uint32_t SwapRedBlue(uint32_t colour);
