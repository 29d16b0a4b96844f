/*
 * Checks the two lists of callbacks, one for HTTP data and one for events, by letting the targets
 * write to a shared string that shows who was called and in what order. Both lists call their
 * delegates in the order they were added. They differ in what counts as the same delegate: the
 * HTTP list compares object and method, the event list the object alone. Adding a duplicate
 * changes nothing in either.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/events/event_delegate.h"
#include "core/events/http_delegate.h"

namespace {

// Writes its name and the kind of call to the trace, so "AdBd" means OnData of A, then of B. The
// trace belongs to the test; answer is what every handler returns.
struct Target {
  std::string* trace;
  char name;
  bool answer = true;
  bool OnData(void*) { return Note('d'); }
  bool OnDone(void*) { return Note('c'); }
  bool OnEvent(SEventRecord*) { return Note('e'); }
  bool OnOther(SEventRecord*) { return Note('o'); }
  bool Note(char kind) {
    *trace += name;
    *trace += kind;
    return answer;
  }
};

TEST(HttpDelegateList, SameObjectAndMethodIsKeptOnce) {
  std::string trace;
  Target a{&trace, 'A'};
  CHttpDelegateList list;
  EXPECT_EQ(list.Add(MakeHttpDelegate(&a, &Target::OnData)), 1);
  // Add returns the resulting count, so a duplicate still gives 1.
  EXPECT_EQ(list.Add(MakeHttpDelegate(&a, &Target::OnData)), 1);
  EXPECT_EQ(list.Add(MakeHttpDelegate(&a, &Target::OnDone)), 2);
  EXPECT_TRUE(list.Fire(nullptr));
  EXPECT_EQ(trace, "AdAc");
}

TEST(HttpDelegateList, FireStopsAtTheFirstFalse) {
  std::string trace;
  Target a{&trace, 'A'}, b{&trace, 'B', false}, c{&trace, 'C'};
  CHttpDelegateList list;
  for (Target* t : {&a, &b, &c}) {
    list.Add(MakeHttpDelegate(t, &Target::OnData));
  }
  EXPECT_FALSE(list.Fire(nullptr));
  EXPECT_EQ(trace, "AdBd");
  // An empty list has nobody to refuse and answers true.
  EXPECT_TRUE(CHttpDelegateList().Fire(nullptr));
}

TEST(HttpDelegateList, RemoveKeepsTheOrderOfTheRest) {
  std::string trace;
  Target a{&trace, 'A'}, b{&trace, 'B'}, c{&trace, 'C'};
  CHttpDelegateList list;
  for (Target* t : {&a, &b, &c}) {
    list.Add(MakeHttpDelegate(t, &Target::OnData));
  }
  list.Remove(MakeHttpDelegate(&b, &Target::OnData));
  list.Remove(MakeHttpDelegate(&b, &Target::OnDone));  // never added: nothing happens
  list.Fire(nullptr);
  EXPECT_EQ(trace, "AdCd");

  CHttpDelegateList copy;
  copy.Append(list);
  copy.Append(list);  // no duplicate test when appending a list
  // The list holds A and C, and appending it twice gives 2 + 2.
  EXPECT_EQ(copy.Count(), 4);
  copy.Clear();
  EXPECT_EQ(copy.Count(), 0);
  EXPECT_EQ(copy.Capacity(), 0);
}

TEST(HttpDelegateList, GrowsToElevenThenDoubles) {
  std::string trace;
  std::vector<Target> targets(12, Target{&trace, 'x'});
  CHttpDelegateList list;
  list.Add(MakeHttpDelegate(&targets[0], &Target::OnData));
  EXPECT_EQ(list.Capacity(), 11);
  for (int i = 1; i < 10; ++i) {
    list.Add(MakeHttpDelegate(&targets[i], &Target::OnData));
  }
  EXPECT_EQ(list.Capacity(), 11);
  // Ten delegates fit in 11 places; the eleventh already makes the list double, one place before
  // it would be full.
  list.Add(MakeHttpDelegate(&targets[10], &Target::OnData));
  EXPECT_EQ(list.Capacity(), 22);
}

TEST(HttpDelegate, NullDelegateHasNoFunctionAndStaticOnesCompareByFunction) {
  CHttpDelegateStatic storage(+[](void*) { return true; });
  // The given storage itself is turned into the null delegate, so invoking it now answers false
  // although its function returned true.
  EXPECT_EQ(MakeNullHttpDelegate(storage).Function(), nullptr);
  EXPECT_FALSE(storage.Invoke(nullptr));
  CHttpDelegateStatic f(+[](void*) { return true; });
  // Copy returns a new object that the caller must free, here through the unique_ptr.
  EXPECT_TRUE(f.Equals(*std::unique_ptr<CHttpDelegateBase>(f.Copy())));
  EXPECT_NE(MakeHttpDelegate(static_cast<Target*>(nullptr), &Target::OnData).Function(), nullptr);
}

TEST(EventDelegateList, OneDelegatePerObject) {
  std::string trace;
  Target a{&trace, 'A'}, b{&trace, 'B'};
  CEventDelegateList list;
  list.Add(MakeEventDelegate(&a, &Target::OnEvent));
  // A already has a delegate in the list, so this one is dropped and A keeps OnEvent, as "Ae" in
  // the trace shows.
  list.Add(MakeEventDelegate(&a, &Target::OnOther));
  list.Add(MakeEventDelegate(&b, &Target::OnOther));
  SEventRecord record;
  EXPECT_TRUE(list.Fire(&record));
  EXPECT_EQ(trace, "AeBo");
  list.Remove(MakeEventDelegate(&a, &Target::OnOther));  // removal by object alone
  trace.clear();
  list.Fire(&record);
  EXPECT_EQ(trace, "Bo");
}

}  // namespace
