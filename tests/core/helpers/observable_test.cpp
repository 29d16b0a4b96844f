#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/helpers/observable.h"

namespace {

class CRecordingObserver : public CObserver {
 public:
  CRecordingObserver(int id, std::vector<std::pair<int, CObservable*>>& log) : m_id(id), m_log(log) {}
  void Update(CObservable* subject) override { m_log.emplace_back(m_id, subject); }

 private:
  int m_id;
  std::vector<std::pair<int, CObservable*>>& m_log;
};

TEST(Observable, ItsEndIsToldToEveryAttachmentInOrderOncePerAttach) {
  std::vector<std::pair<int, CObservable*>> log;
  CRecordingObserver first(1, log), second(2, log);
  auto* subject = new CObservable;
  subject->Attach(&first);
  subject->Attach(&second);
  subject->Attach(&first);
  delete subject;
  const std::vector<std::pair<int, CObservable*>> expected{{1, subject}, {2, subject}, {1, subject}};
  EXPECT_EQ(log, expected);
}

}  // namespace
