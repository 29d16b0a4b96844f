// The frame's part in the cloud content services: while the frame lives, the
// local question manager answers the copy-data routing and the host switch
// through their slots and fetches online questions through the question and
// courseware-object archive managers (whose workers the cloud start-up runs).
#pragma once

#include <memory>

class CCloudContentPeers {
 public:
  CCloudContentPeers();
  ~CCloudContentPeers();
  CCloudContentPeers(const CCloudContentPeers&) = delete;
  CCloudContentPeers& operator=(const CCloudContentPeers&) = delete;

 private:
  std::shared_ptr<void> m_questionRouting;
  std::shared_ptr<void> m_questionSync;
};
