/*
 * Plays a phone against the running program: it photographs the screen, has zbarimg read the QR
 * code in the picture, logs on over the phone port with the code from that address, and turns
 * named commands into packets. LogOn must succeed before Send passes anything on, because the
 * connected user it stores is what Send goes through. Points come in as thousandths of the show
 * and leave as fractions, packed as the raw bits of a float.
 */
#include "tests/support/program_folder.h"
#include "tests/explore/lesson_phone.h"

#include <cstring>
#include <filesystem>

namespace orva::test::explore {

namespace {

// The phone's packets: a show command with its number, the pen's and the laser's sub-commands.
constexpr uint32_t kShowCommands = 1, kLaser = 2, kPen = 3;
// These go inside a packet's value list, apart from the command families above, so the same number
// can occur in both: 3 is kPen as a family and kPrevious as a value.
constexpr uint32_t kPrevious = 3, kNext = 4, kGoTo = 5;
constexpr uint32_t kPenTaken = 7, kPenPoints = 4, kPenPut = 8;
constexpr uint32_t kLaserPoints = 1, kLaserHidden = 2;
constexpr int kStrokePoints = 8;
constexpr float kStrokeStep = 0.02f;

// Packet values are 32-bit integers, so the float's bytes are copied unchanged instead of being
// converted, which would cut 0.34 down to 0.
uint32_t Bits(float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// The address a phone's camera reads from the QR code on the screen; empty when none reads.
std::string QrAddressOn(const std::filesystem::path& picture) {
  const ChildResult read = RunChild("/usr/bin/zbarimg", {"--raw", "-q", picture.string()});
  const size_t address = read.output.rfind("http://");
  if (read.exitCode != 0 || address == std::string::npos) return "";
  // Without a line end the length is computed from npos and is huge; substr then stops at the end
  // of the output.
  return read.output.substr(address, read.output.find_first_of("\r\n", address) - address);
}

}  // namespace

bool CLessonPhone::LogOn() {
  const std::string code = phone::CodeFromAddress(QrAddressOn(m_desk.Screenshot("phone-reads-the-code")));
  if (code.empty()) return false;
  auto user = std::make_unique<phone::CPhoneUser>(phone::CPhoneUser::SIdentity{9, "Explorer"});
  if (!user->Connect(m_port) || !user->Logon(code) || !user->WaitForPacket(1, 1)) return false;
  // Stored only after connect, logon and the awaited packet have all succeeded, so LoggedOn()
  // cannot report a half-made connection.
  m_phone = std::move(user);
  return true;
}

bool CLessonPhone::Send(const std::string& command, int x, int y) {
  // Stroke and Laser use m_phone without a test of their own and rely on this one.
  if (!m_phone) return false;
  if (command == "next") return m_phone->Send(phone::Packet(2, kShowCommands, {kNext}));
  if (command == "previous") return m_phone->Send(phone::Packet(2, kShowCommands, {kPrevious}));
  // Here x is a slide number; for the pen and the laser it is thousandths of the show's width. The
  // two step commands ignore both numbers.
  if (command == "goto") return m_phone->Send(phone::Packet(2, kShowCommands, {kGoTo, static_cast<uint32_t>(x)}));
  if (command == "pen") return Stroke(x, y);
  if (command == "laser") return Laser(x, y);
  return false;
}

bool CLessonPhone::Stroke(int x, int y) {
  if (!m_phone->Send(phone::Packet(2, kPen, {kPenTaken}))) return false;
  for (int point = 0; point < kStrokePoints; ++point) {
    const float across = static_cast<float>(x) / 1000 + kStrokeStep * static_cast<float>(point);
    if (!m_phone->Send(phone::Packet(2, kPen, {kPenPoints, Bits(across), Bits(static_cast<float>(y) / 1000)}))) {
      return false;
    }
  }
  return m_phone->Send(phone::Packet(2, kPen, {kPenPut}));
}

bool CLessonPhone::Laser(int x, int y) {
  const float across = static_cast<float>(x) / 1000, down = static_cast<float>(y) / 1000;
  // One packet carries two points at the same height, 0.02 apart; the laser is hidden only if that
  // packet was sent.
  return m_phone->Send(phone::Packet(2, kLaser, {kLaserPoints, Bits(across), Bits(down), Bits(across + kStrokeStep),
                                                 Bits(down)})) &&
         m_phone->Send(phone::Packet(2, kLaser, {kLaserHidden}));
}

}  // namespace orva::test::explore
