// The frame's caption and floating-window events, raised on the event bus to
// a real frame: the chapter title and its navigation buttons, the update
// window's refresh, the host's document operations and the end of inserts,
// with streams shorter than announced reading as zeros.
#include <gtest/gtest.h>

#include "app/frame/routing/frame_event_handlers.h"
#include "app/services/float_windows.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/stream/byte_stream.h"
#include "tests/app/frame/recording_float_windows.h"
#include "tests/app/frame/routing/routing_fixture.h"
#include "tests/support/event_catcher.h"
#include "tests/support/recording_window_message_services.h"

namespace orva::test {
namespace {

class FrameEventHandlersTest : public RoutingTest {
 protected:
  void SetUp() override {
    ExercisesEditFloatWindowSlot::Install(&exercises);
    RoutingTest::SetUp();
  }
  void TearDown() override {
    RoutingTest::TearDown();
    ExercisesEditFloatWindowSlot::Install(nullptr);
  }
  // An insert's end as the insert worker sends it: a heap stream the frame frees.
  static void InsertDone(std::initializer_list<int32_t> head, const std::wstring& text = {},
                         std::initializer_list<int32_t> tail = {}) {
    auto* stream = new CByteStream(64);
    for (int32_t value : head) stream->WriteInt(value);
    if (!text.empty()) stream->WriteWString(text);
    for (int32_t value : tail) stream->WriteInt(value);
    BroadcastEvent(event_id::kInsertCommandFinished, reinterpret_cast<intptr_t>(stream), 0);
    PumpWindowMessages();
  }

  SRecordingExercisesWindow exercises;
  CRecordingWindowMessageServices windows;
  CEventCatcher states{event_id::kPresentationState};
};

TEST_F(FrameEventHandlersTest, AChapterChangeTitlesTheCaptionAndDisablesTheNavigationAtItsEnds) {
  CByteStream stream(64);
  stream.WriteWString(L"id-17");
  stream.WriteWString(L"Fractions");
  ASSERT_NE(frame->m_pBtnChapter, nullptr);
  frame->m_pBtnPrevious->hover = frame->m_pBtnNext->pressed = true;
  BroadcastEvent(event_id::kChapterChanged, reinterpret_cast<intptr_t>(&stream), 0);
  EXPECT_EQ(frame->m_pBtnChapter->text, L"Fractions");
  EXPECT_EQ(frame->m_pBtnPreparation->text, L"Fractions");
  // Without a chapter tree the chapter is both the first and the last.
  EXPECT_TRUE(frame->m_pBtnPrevious->disabled);
  EXPECT_TRUE(frame->m_pBtnNext->disabled);
  EXPECT_FALSE(frame->m_pBtnPrevious->hover);
  EXPECT_FALSE(frame->m_pBtnNext->pressed);
}

TEST_F(FrameEventHandlersTest, TheUpdateRefreshEventShowsTheUpdateWindow) {
  BroadcastEvent(event_id::kUnusedFrame1002, 0, 0);
  ASSERT_TRUE(PumpMessagesUntil([&] { return windows.updateVisible; }));
}

TEST_F(FrameEventHandlersTest, HostOperationsOpenCommandsRaiseStatesAndPlaceFloatingWindows) {
  BroadcastPostedEvent(event_id::kPresentationOperation, 1, 0, 0);
  PumpWindowMessages();
  EXPECT_NE(std::find(FrameMessages().begin(), FrameMessages().end(), "2027(9)"), FrameMessages().end());
  BroadcastPostedEvent(event_id::kPresentationOperation, 7, 0, 0);
  BroadcastPostedEvent(event_id::kPresentationOperation, 8, 55, 2);
  BroadcastPostedEvent(event_id::kPresentationOperation, 99, 0, 0);
  ASSERT_TRUE(PumpMessagesUntil([&] { return states.seen.size() >= 2; }));
  PumpWindowMessages();
  ASSERT_EQ(states.seen.size(), 2u);
  EXPECT_EQ(states.seen[0].first, 0);
  EXPECT_EQ(states.seen[1].first, 9);
  EXPECT_EQ(states.seen[1].second, 55);
}

TEST_F(FrameEventHandlersTest, AQuestionInsertShowsOrHidesTheExercisesWindowByItsCountAndFlags) {
  exercises.Create(frameWindow, L"ExercisesEdit", WS_POPUP, 0);
  ::ShowWindow(exercises.window, SW_SHOWNOACTIVATE);
  InsertDone({1121, -1}, L"q", {1, 1});
  EXPECT_TRUE(exercises.Visible());
  InsertDone({1121, 0}, L"q", {1, 1});
  EXPECT_FALSE(exercises.Visible());
  InsertDone({1106, 2}, L"questions", {1, 1});
  EXPECT_EQ(exercises.metadata, std::vector<std::wstring>{L"questions|"});
  InsertDone({1114, 2}, L"other", {1, 0});
  EXPECT_EQ(exercises.metadata.size(), 1u);
  // A stream that ends after its code reads a zero count: the window is hidden.
  ::ShowWindow(exercises.window, SW_SHOWNOACTIVATE);
  InsertDone({1121});
  EXPECT_FALSE(exercises.Visible());
  InsertDone({});
  EXPECT_EQ(exercises.metadata.size(), 1u);
}

}  // namespace
}  // namespace orva::test
