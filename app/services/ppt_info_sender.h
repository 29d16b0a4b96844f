// The phone information sender as the frame sees it: what the phones are told
// about the open presentation (its videos, a slide's text, the slide
// information again) and the phones' side of a slide show (whether they follow
// it, the show's state, its pending play). The phone link installs it; until
// then the do-nothing sender tells nobody anything and no phone follows the
// show. Test senders start from it and change only what they look at.
// UI thread only.
#pragma once

#include <string>
#include <vector>

#include "app/services/service_slot.h"

class IPPTInfoSender {
 public:
  virtual ~IPPTInfoSender() = default;
  virtual void SetVideoList(const std::vector<float>& videos) = 0;
  virtual void UpdateVideoList(const std::vector<float>& videos) = 0;
  virtual void SetPageText(int number, const std::wstring& text) = 0;
  // Sends the slide information again.
  virtual void RequestSync() = 0;
  // True when connected phones follow the show.
  virtual bool PhonesFollowShow() = 0;
  virtual void SendPlayStateToAllUsers(int slide) = 0;
  virtual bool PlayPendingAndStateKnown() = 0;
  virtual void ClearPlayFlags() = 0;
};

namespace ppt_info_sender {

struct SNoPPTInfoSender : IPPTInfoSender {
  void SetVideoList(const std::vector<float>&) override {}
  void UpdateVideoList(const std::vector<float>&) override {}
  void SetPageText(int, const std::wstring&) override {}
  void RequestSync() override {}
  bool PhonesFollowShow() override { return false; }
  void SendPlayStateToAllUsers(int) override {}
  bool PlayPendingAndStateKnown() override { return false; }
  void ClearPlayFlags() override {}
};

}  // namespace ppt_info_sender

using PPTInfoSenderSlot = TServiceSlot<IPPTInfoSender, ppt_info_sender::SNoPPTInfoSender>;
