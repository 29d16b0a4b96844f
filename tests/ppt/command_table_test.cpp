// Both dispatchers as a worker drives them: a command stream in; the
// controller calls, the finished-command event, the holder's record and what
// the rest of the program was asked (toasts, usage) out.
#include "ppt/manager/ppt_command_table.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <thread>
#include <variant>

#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "platform/dui/language.h"
#include "platform/win/window_placement.h"
#include "ppt/controller/host_windows.h"
#include "ppt/controller/ppt_shared_state.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "tests/core/ui_pump.h"
#include "tests/platform/win/scripted_window.h"
#include "tests/ppt/recording_controller.h"
#include "tests/ppt/recording_neighbours.h"
#include "tests/support/host_document.h"
#include "tests/support/program_folder.h"

namespace orva::test {
namespace {

using Value = std::variant<int32_t, float, std::wstring>;
using Bytes = std::vector<uint8_t>;

// Copies the whole content whatever the read position is, so a stream that has already been read
// from compares the same as a fresh one.
Bytes BytesOf(const CByteStream& stream) { return Bytes(stream.data, stream.data + stream.size); }

// The type held by a value picks how it is written, so a case must spell a float as 1.0f where the
// command carries one. A plain 1 would be written as an integer with different bytes.
CByteStream StreamOf(const std::vector<Value>& values) {
  CByteStream stream(64);
  for (const Value& value : values) {
    if (const int32_t* number = std::get_if<int32_t>(&value)) {
      stream.WriteInt(*number);
    } else if (const float* real = std::get_if<float>(&value)) {
      stream.WriteFloat(*real);
    } else {
      stream.WriteWString(std::get<std::wstring>(value));
    }
  }
  return stream;
}

// Expected records go through the same writer as commands and are compared as bytes, so a match
// covers the order, the number and the type of the values at once.
Bytes Encoded(const std::vector<Value>& values) { return BytesOf(StreamOf(values)); }

// Looks the toast text up by its id, so the cases do not repeat the wording. The language has to
// be loaded first, which SetUp does.
std::string Text(int languageId) { return WideToUtf8(DuiLib::CLanguage::GetText(languageId).GetData()); }

// A host whose every answer the case sets (1 unless told), recording each call with its arguments.
class CScriptedController : public CPPTController, public IPPTNewDocument {
 public:
  // Keyed by the method name without arguments. A bool method turns the number into true for
  // anything but 0, so -1 counts as success there.
  std::map<std::string, int> results;
  std::wstring presentationName = L"Presentation1";
  std::vector<std::pair<int, std::wstring>> webControls;

  // Returns a copy made under the lock, because commands may record calls from another thread
  // while a test reads.
  std::vector<std::string> Calls() {
    std::lock_guard<std::mutex> held(m_lock);
    return m_calls;
  }

  int AddSlide() override { return Call("AddSlide"); }
  int InsertWebTool(const wchar_t* url, const wchar_t* thumb, int, int, int, int, int) override {
    return Call("InsertWebTool(" + Utf8(url) + "," + Utf8(thumb) + ")");
  }
  bool InsertVRPanoramaImage(const wchar_t* t1, const wchar_t*, const wchar_t*, int, const wchar_t* tag) override {
    return Call("InsertVRPanoramaImage(" + Utf8(t1) + "," + Utf8(tag) + ")");
  }
  int ReplacePlaceHolderWithVRPanoramaVideo(const wchar_t* t1, const wchar_t*, const wchar_t*, int sid, int shid,
                                            const wchar_t*) override {
    return Call("ReplacePlaceHolderWithVRPanoramaVideo(" + Utf8(t1) + "," + Ids(sid, shid) + ")");
  }
  int GetCurrentSlideIndex() override { return Call("GetCurrentSlideIndex"); }
  // Hands out the same pair, 256 and 7, on every call and even when the scripted result is a
  // failure. The tests that replace or remove a placeholder rely on these two numbers.
  bool InsertPlaceHolder(const wchar_t*, int* sid, int* shid, HWND*, int, int, int, int, int) override {
    *sid = 256;
    *shid = 7;
    return Call("InsertPlaceHolder");
  }
  bool DeleteShape(int sid, int shid) override { return Call("DeleteShape(" + Ids(sid, shid) + ")"); }
  int InsertPicture(const wchar_t* path, int*, int*, int, int, int, int, int, int) override {
    return Call("InsertPicture(" + Utf8(path) + ")");
  }
  int ReplacePlaceHolderWithPicture(const wchar_t* path, int sid, int shid, int, int, int, int) override {
    return Call("ReplacePlaceHolderWithPicture(" + Utf8(path) + "," + Ids(sid, shid) + ")");
  }
  int InsertCef(const wchar_t*, const wchar_t* folder, int, int, int, int, int, bool isTool) override {
    return Call("InsertCef(" + Utf8(folder) + (isTool ? ",tool" : "") + ")");
  }
  int ReplacePlaceHolderWithCef(const wchar_t*, const wchar_t* folder, int sid, int shid, int, int, int, int,
                                bool) override {
    return Call("ReplacePlaceHolderWithCef(" + Utf8(folder) + "," + Ids(sid, shid) + ")");
  }
  // The scripted list is what the duplicate check for question pages gets to see as the controls
  // already in the presentation.
  int GetWebControlUrls(std::vector<std::pair<int, std::wstring>>* controls) override {
    *controls = webControls;
    return Call("GetWebControlUrls");
  }
  int Next() override { return Call("Next"); }
  int GetSlideShowState() override { return Call("GetSlideShowState"); }
  int GetCurrentShowPosition() override { return Call("GetCurrentShowPosition"); }
  // The two spellings tell the log which host was closed, while a result set for "Close" governs
  // both, since the lookup drops the bracketed part.
  int Close(bool other) override { return Call(other ? "Close(other)" : "Close"); }
  int CountOpenPresentations() override { return Call("CountOpenPresentations"); }
  int Open(const wchar_t* path, int flag, int readOnly) override {
    return Call("Open(" + Utf8(path) + "," + Ids(flag, readOnly) + ")");
  }
  int SaveAndClose(const wchar_t* path, bool closeAfter, bool other) override {
    return Call("SaveAndClose(" + Utf8(path) + "," + Ids(closeAfter, other) + ")");
  }
  int GetResourceKindFlags(int update, int) override {
    return Call("GetResourceKindFlags(" + std::to_string(update) + ")");
  }
  // The recorded result is not used here: the name is handed out through both the argument and the
  // return value whatever the script says.
  std::wstring GetPresentationName(std::wstring& name) override {
    Call("GetPresentationName");
    name = presentationName;
    return name;
  }
  int SetPresentationSaved(bool saved) override {
    return Call(saved ? "SetPresentationSaved(1)" : "SetPresentationSaved(0)");
  }
  bool GetSlideSize(int& width, int& height) override {
    width = 960;
    height = 540;
    return Call("GetSlideSize");
  }
  int NewDocument(std::wstring& name, int, int) override {
    name = L"Document 2";
    return Call("NewDocument");
  }

 private:
  static std::string Utf8(const wchar_t* text) { return WideToUtf8(text); }
  static std::string Ids(int a, int b) { return std::to_string(a) + "," + std::to_string(b); }
  // Logs the full text, then looks up the part before the bracket: "DeleteShape(256,7)" is found
  // under "DeleteShape". Without a bracket find gives npos, and substr then keeps the whole
  // string.
  int Call(const std::string& call) {
    std::lock_guard<std::mutex> held(m_lock);
    m_calls.push_back(call);
    const std::string name = call.substr(0, call.find('('));
    const auto result = results.find(name);
    return result == results.end() ? 1 : result->second;
  }
  std::mutex m_lock;
  std::vector<std::string> m_calls;
};

// Keeps the bytes of every finished-command and stream event, by id.
struct CPublished {
  // The receiver of these events owns the stream and has to delete it, otherwise it would leak.
  bool OnOwnedStream(SEventRecord* record) { return Keep(record, true); }
  // The sender keeps this stream, so deleting it here would free it twice.
  bool OnBorrowedStream(SEventRecord* record) { return Keep(record, false); }
  bool OnArguments(SEventRecord* record) {
    std::lock_guard<std::mutex> held(lock);
    arguments.push_back({static_cast<int32_t>(record->first), static_cast<int32_t>(record->second),
                         static_cast<int32_t>(record->third)});
    return true;
  }
  // The bytes are copied before the stream is deleted, so the tests can look at the content long
  // after the event has passed.
  bool Keep(SEventRecord* record, bool owned) {
    auto* stream = reinterpret_cast<CByteStream*>(record->first);
    std::lock_guard<std::mutex> held(lock);
    streams[record->id].push_back(BytesOf(*stream));
    if (owned) delete stream;
    return true;
  }
  // Looking up an id that has had no event adds an empty entry, which counts as 0 and is why the
  // lock is needed here too.
  size_t Count(int32_t id) {
    std::lock_guard<std::mutex> held(lock);
    return streams[id].size();
  }
  std::mutex lock;
  std::map<int32_t, std::vector<Bytes>> streams;
  std::vector<std::vector<int32_t>> arguments;  // of event 1007
};

class CommandTableTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    // An assertion, because the expected toasts are built from these texts and would be worthless
    // without them.
    ASSERT_TRUE(DuiLib::CLanguage::Load(L"" ORVA_RESOURCES_DIR "language", L"en_US"));
    SetPPTNeighbours(neighbours);
    // Control events are posted, not called directly, so the bus needs a window on this thread for
    // the message pump to deliver them.
    bus->SetMainWindow(m_frame.Window());
    // The two finished-command events pass their stream to the receiver, the question and list bar
    // events lend it. Pairing an id with the wrong handler would mean a leak or a double delete.
    Subscribe(event_id::kInsertCommandFinished, &CPublished::OnOwnedStream);
    Subscribe(event_id::kControlCommandFinished, &CPublished::OnOwnedStream);
    Subscribe(event_id::kQuestionInsertStream, &CPublished::OnBorrowedStream);
    Subscribe(event_id::kListBarStream, &CPublished::OnBorrowedStream);
    Subscribe(event_id::kPresentationState, &CPublished::OnArguments);
    manager = std::make_unique<CPPTControllerManager>(0, std::make_shared<CRecordingFactory>());
  }
  void TearDown() override {
    // The manager goes first, while the subscribers and neighbours it may still reach are in
    // place.
    manager.reset();
    // The bus outlives the test and its delegates point at the member published, so a subscription
    // left behind would call into a destroyed object. Rebuilding the delegate from the same object
    // and handler identifies the one to remove.
    for (const auto& [id, handler] : m_subscribed) bus->Unsubscribe(id, MakeEventDelegate(&published, handler));
    bus->SetMainWindow(nullptr);
    SetPPTNeighbours(nullptr);
    // Single tests change these globals. A version of 9 left in place would make the next test's
    // inserts be refused.
    g_fOfficeVersion = 0.0f;
    g_nShowSlideCount = 0;
    ProgramFolderTest::TearDown();
  }
  void Subscribe(int32_t id, bool (CPublished::*handler)(SEventRecord*)) {
    bus->Subscribe(id, MakeEventDelegate(&published, handler));
    m_subscribed.emplace_back(id, handler);
  }

  // Runs one command as its worker would; holder gets the record the holder fired with.
  int Insert(const std::vector<Value>& command, Bytes* holder = nullptr) {
    CByteStream stream = StreamOf(command);
    // The holder pointer is captured by value and may be null, in which case the answer is
    // dropped.
    return PPTInsertFunc(*manager, controller, stream, [holder](CByteStream& answer) {
      if (holder) *holder = BytesOf(answer);
    });
  }
  // The control worker's side only: its event is posted to this thread.
  int RunControl(const std::vector<Value>& command, Bytes* holder = nullptr) {
    CByteStream stream = StreamOf(command);
    return PPTControlFunc(*manager, controller, stream, [holder](CByteStream& answer) {
      if (holder) *holder = BytesOf(answer);
    });
  }
  int Control(const std::vector<Value>& command, Bytes* holder = nullptr) {
    // The count is taken before the command runs, and the wait ends on a higher one. Last
    // therefore returns this command's record and not that of an earlier command. Insert needs no
    // such wait, as its event has arrived when the call returns.
    const size_t before = published.Count(event_id::kControlCommandFinished);
    const int result = RunControl(command, holder);
    EXPECT_TRUE(PumpUntil([&] { return published.Count(event_id::kControlCommandFinished) > before; }));
    return result;
  }
  // Gives empty bytes when no such event has come, so a comparison fails cleanly instead of
  // reading from an empty list.
  Bytes Last(int32_t id) {
    std::lock_guard<std::mutex> held(published.lock);
    return published.streams[id].empty() ? Bytes() : published.streams[id].back();
  }

  CEventBus* bus = CEventBus::GetInstance();
  std::shared_ptr<CRecordingNeighbours> neighbours = std::make_shared<CRecordingNeighbours>();
  CScriptedController controller;
  CPublished published;
  std::unique_ptr<CPPTControllerManager> manager;

 private:
  CFrameStandIn m_frame;
  std::vector<std::pair<int32_t, bool (CPublished::*)(SEventRecord*)>> m_subscribed;
};

// One row of either table: the command with its code first, the scripted results, and then what
// must come out. The lists are compared whole, so an extra call fails a row just as a missing one
// does.
struct SCase {
  const char* name;
  std::vector<Value> command;
  std::map<std::string, int> results;
  std::vector<std::string> calls;
  std::vector<Value> event;
  std::vector<std::string> asked;  // of the neighbours, usage report last
};

TEST_F(CommandTableTest, InsertRowsCallTheirOperationAndPublishTheirRecord) {
  // The web tool row shows both derived strings: the mark is appended to the address, and
  // index.html gives way to thumb.jpg in the same folder. For 1111 the number after the code
  // chooses the work: 2 does nothing, 3 inserts an image and reports slide 4 from the controller,
  // 4 replaces a placeholder. The bare 1101 reads an empty path and zero ids, so it takes the
  // insert branch and not the replacing one.
  const SCase cases[] = {
      {"a web tool gets its folder's thumbnail and the self-tool mark",
       {1124, std::wstring(L"D:\\tools\\page\\index.html")},
       {},
       {"InsertWebTool(D:\\tools\\page\\index.html?frm=selftool,D:\\tools\\page\\thumb.jpg)"},
       {1124, 1},
       {"Toast(" + Text(123042) + ",front,500)", "Usage(1124)"}},
      {"an unknown code publishes itself", {1130}, {}, {}, {1130}, {"Usage(1130)"}},
      {"a reserved code runs nothing", {1108, 5}, {}, {}, {1108}, {"Usage(1108)"}},
      {"a VR mode without a kind does nothing",
       {1111, 2, std::wstring(L"t1"), std::wstring(L"text"), std::wstring(L"cover.png"), 0, 0},
       {},
       {},
       {1111, 0, std::wstring(L"t1"), 0},
       {"Usage(1111)"}},
      {"a VR image reports the slide it landed on",
       {1111, 3, std::wstring(L"t1"), std::wstring(L"text"), std::wstring(L"cover.png"), 0, 0},
       {{"GetCurrentSlideIndex", 4}},
       {"InsertVRPanoramaImage(t1,[VR])", "GetCurrentSlideIndex"},
       {1111, 1, std::wstring(L"t1"), 4},
       {"Usage(1111)"}},
      {"a VR video replaces its placeholder",
       {1111, 4, std::wstring(L"t1"), std::wstring(L"text"), std::wstring(L"cover.png"), 256, 9},
       {{"ReplacePlaceHolderWithVRPanoramaVideo", 0}},
       {"ReplacePlaceHolderWithVRPanoramaVideo(t1,256,9)"},
       {1111, 0, std::wstring(L"t1"), 0},
       {"Usage(1111)"}},
      {"an unknown placeholder pair is left alone", {1099, 7, 8}, {}, {}, {1099, 0}, {"Usage(1099)"}},
      {"a picture without placeholder is inserted",
       {1101, std::wstring(L"a.png"), -1, -1, -1, -1, 0, 0, 0},
       {},
       {"InsertPicture(a.png)"},
       {1101, 1},
       {"Usage(1101)"}},
      {"a picture with placeholder replaces it",
       {1101, std::wstring(L"a.png"), -1, -1, -1, -1, 0, 256, 7},
       {{"ReplacePlaceHolderWithPicture", -1}},
       {"ReplacePlaceHolderWithPicture(a.png,256,7)"},
       {1101, -1},
       {"Usage(1101)"}},
      {"a command shorter than its layout reads nothing more",
       {1101}, {}, {"InsertPicture()"}, {1101, 1}, {"Usage(1101)"}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The results are replaced as a whole, so a method the row does not name is back to answering
    // 1.
    controller.results = c.results;
    // The controller's log runs on through the rows, so a row compares the part after this mark.
    // The neighbours' log is cleared instead.
    const size_t calls = controller.Calls().size();
    neighbours->Clear();
    Insert(c.command);
    const std::vector<std::string> all = controller.Calls();
    EXPECT_EQ(std::vector<std::string>(all.begin() + calls, all.end()), c.calls);
    EXPECT_EQ(Last(event_id::kInsertCommandFinished), Encoded(c.event));
    EXPECT_EQ(neighbours->Calls(), c.asked);
  }
}

TEST_F(CommandTableTest, APlaceholderIsPendingUntilItsResourceReplacesItOrItIsRemoved) {
  Bytes holder;
  EXPECT_EQ(Insert({1100, std::wstring(L"wait.png"), 10, 20, 800, 600, 0, 0}, &holder), 1);
  // The answer holds the result, the slide id, the shape id, and the 10 and 20 the command asked
  // for.
  EXPECT_EQ(holder, Encoded({1, 256, 7, 10, 20})) << "the requester learns the placeholder's ids";
  // The pair is pending, so its shape is deleted. The same command for a pair that was not handed
  // out calls nothing, as the row with 7 and 8 shows.
  EXPECT_EQ(Insert({1099, 256, 7}), 1);
  EXPECT_EQ(controller.Calls().back(), "DeleteShape(256,7)");

  // The deletion ended the first pending entry, so a new placeholder is made. It gets the same
  // ids, which the next line uses to replace it by a picture.
  Insert({1100, std::wstring(L"wait.png"), 10, 20, 800, 600, 0, 0});
  Insert({1101, std::wstring(L"a.png"), -1, -1, -1, -1, 0, 256, 7});
  // Counted after the replacement, so a deletion by the following command would show as one call
  // more. It would remove the picture that has taken the placeholder's place.
  const size_t calls = controller.Calls().size();
  Insert({1099, 256, 7});
  EXPECT_EQ(controller.Calls().size(), calls) << "the replaced placeholder was no longer pending";
}

TEST_F(CommandTableTest, SlidesFromAnotherPresentationAnswerTheHolderWithResultAndMessage) {
  Bytes holder;
  // Runs once without a placeholder and once with one, because the failure has to be answered the
  // same way on both paths. The holder gets a message next to the result, while the event carries
  // the code and the result.
  for (int slideId : {0, 256}) {
    SCOPED_TRACE(slideId);
    EXPECT_EQ(Insert({1105, std::wstring(L"/w/other.pptx"), 2, 4, 0, slideId, 7, 0}, &holder), 0);
    EXPECT_EQ(holder, Encoded({0, std::wstring()})) << "no host to import into";
    EXPECT_EQ(Last(event_id::kInsertCommandFinished), Encoded({1105, 0}));
  }
}

TEST_F(CommandTableTest, AHostTooOldToDriveRunsNoInsertAndSaysWhy) {
  g_fOfficeVersion = 9.0f;
  const size_t events = published.Count(event_id::kInsertCommandFinished);
  // The return value is 1 although nothing was inserted, so a caller cannot tell the refusal from
  // it. The absent event and the single toast are what show it, and no usage is reported either.
  EXPECT_EQ(Insert({1107}), 1);
  EXPECT_TRUE(controller.Calls().empty());
  EXPECT_EQ(published.Count(event_id::kInsertCommandFinished), events);
  EXPECT_EQ(neighbours->Calls(), (std::vector<std::string>{"Toast(" + Text(123066) + ",back,2000)"}));
}

// The extra fields are put right behind the path, so a caller has to start them with a comma. The
// folder of the page, /q/123, is what the controller is expected to receive.
std::wstring Question(const std::wstring& fields) { return L"{\"cefpath\":\"/q/123/main.xml\"" + fields + L"}"; }

TEST_F(CommandTableTest, AQuestionPageIsInsertedOnceAndAMalformedOneIsRefused) {
  Bytes holder;
  // The record is broken twice, by a number where the path belongs and by the missing closing
  // brace. The finished event still comes, with result 0 and blank fields, so whoever waits for it
  // is released.
  EXPECT_EQ(Insert({1121, std::wstring(L"{\"cefpath\": 5")}, &holder), 0);
  EXPECT_TRUE(controller.Calls().empty()) << "nothing inserted from a broken record";
  EXPECT_EQ(Last(event_id::kInsertCommandFinished), Encoded({1121, 0, std::wstring(), 0, 0}));

  EXPECT_EQ(Insert({1121, Question(L",\"istools\":true,\"isupdate\":true,\"islocal\":true")}, &holder), 1);
  EXPECT_EQ(controller.Calls(), (std::vector<std::string>{"InsertCef(/q/123,tool)"}));
  EXPECT_EQ(holder, Encoded({1}));
  EXPECT_EQ(Last(event_id::kInsertCommandFinished),
            Encoded({1121, 1, std::wstring(L"/q/123/main.xml/main.xml.jpg"), 1, 0}));
  EXPECT_EQ(Last(event_id::kListBarStream), Encoded({50006, std::wstring(L"course"), std::wstring(L"/q/123")}));
  const std::vector<std::string> asked = neighbours->Calls();
  // Searched for anywhere in the log, since the place of this request among the others is not part
  // of what is tested.
  EXPECT_NE(std::find(asked.begin(), asked.end(), "SyncQuestions(/q/123)"), asked.end());

  // The control already on a slide carries the page's path inside a longer address with other
  // parts around it, so the duplicate has to be found by content and not by comparing whole
  // strings.
  controller.webControls = {{2, L"player/index.html?main=//q/123/main.xml&sys=pavlet"}};
  neighbours->Clear();
  // The command returns 1 while its event reports -1 for the duplicate. The record names a
  // placeholder too, yet the search for existing controls is the last call, so nothing is
  // replaced.
  EXPECT_EQ(Insert({1121, Question(L",\"iskobbin\":true,\"iseditable\":true,\"slideid\":256,\"placeholderid\":9")}), 1);
  EXPECT_EQ(controller.Calls().back(), "GetWebControlUrls") << "the copy already there is kept";
  EXPECT_EQ(Last(event_id::kInsertCommandFinished), Encoded({1121, -1, std::wstring(L"/q/123"), 0, 1}));
  EXPECT_EQ(neighbours->Calls().front(), "Toast(相同习题不能重复插入!,back,3000)");
}

TEST_F(CommandTableTest, AReplacedQuestionCarriesItsPredecessorsThumbnailAndIdentity) {
  Insert({1121, Question(L",\"cefoldpath\":\"/q/old/main.xml\",\"slideid\":256,\"placeholderid\":9")});
  // The exact list also shows that a page with a predecessor is not searched for duplicates: the
  // replacement is the sole call.
  EXPECT_EQ(controller.Calls(), (std::vector<std::string>{"ReplacePlaceHolderWithCef(/q/123,256,9)"}));
  // The predecessor's thumbnail is its path with .jpg added, so /q/old/main.xml gives
  // /q/old/main.xml.jpg.
  EXPECT_EQ(Last(event_id::kQuestionInsertStream),
            Encoded({std::wstring(L"q-identifier"), std::wstring(L"/q/old/main.xml.jpg")}));
}

TEST_F(CommandTableTest, ControlRowsCallTheirOperationAndPublishTheirRecord) {
  // With 12 slides, the scripted position 13 is one past the last, which makes the first row land
  // on the end screen.
  g_nShowSlideCount = 12;
  // A document of the in-memory host, which the manager here drives.
  const std::wstring deck = (Root() / "a.pptx").wstring();
  // The unnamed stream is closed at the end of this statement, so the file is complete on disk
  // before a command opens it.
  std::ofstream(Root() / "a.pptx") << kEmptyHostDocument;
  const std::wstring missing = (Root() / "missing.pptx").wstring();
  // In the rows for code 4 the two numbers after the path choose the other host and closing, so 0,
  // 1 becomes SaveAndClose with 1,0. The value 6 asks for the resource kinds and puts 136 in the
  // event; 3 skips that call and leaves 0. The count of 2 is taken before the close. The missing
  // file is noticed before anything is closed, so the open presentation survives, and the last
  // number of an open event names the message for the failure.
  const SCase cases[] = {
      {"next onto the end screen",
       {17},
       {{"GetCurrentShowPosition", 13}},
       {"Next", "GetSlideShowState", "GetCurrentShowPosition"},
       {17, 1, 1},
       {"Usage(17)"}},
      {"next on a finished show asks no position", {17}, {{"GetSlideShowState", 5}}, {"Next", "GetSlideShowState"},
       {17, 1, 5}, {"Usage(17)"}},
      {"save and close that stores the kinds",
       {4, std::wstring(L"/w/lesson.pptx"), 0, 1, 2, 6, 0},
       {{"GetResourceKindFlags", 136}, {"CountOpenPresentations", 2}},
       {"GetResourceKindFlags(1)", "CountOpenPresentations", "SaveAndClose(/w/lesson.pptx,1,0)"},
       {4, 1, 6, 0, 1, 2, 2, 136, 0, std::wstring(L"/w/lesson.pptx")},
       {"ToastsOn", "Usage(4)"}},
      {"save and close for anything else leaves the kinds",
       {4, std::wstring(L"/w/lesson.pptx"), 1, 0, 0, 3, 0},
       {},
       {"CountOpenPresentations", "SaveAndClose(/w/lesson.pptx,0,1)"},
       {4, 1, 3, 1, 0, 0, 1, 0, 0, std::wstring(L"/w/lesson.pptx")},
       {"ToastsOn", "Usage(4)"}},
      {"open closes what is open first",
       {3, 1, deck},
       {},
       {"CountOpenPresentations", "Close", "Open(" + WideToUtf8(deck) + ",0,1)"},
       {3, 1, 1, deck, 0},
       {"Usage(3)"}},
      {"open of what cannot be opened closes nothing and says why",
       {3, 1, missing},
       {},
       {},
       {3, 0, 1, missing, 123901},
       {"Usage(3)"}},
      {"open beside that the host refuses says so",
       {53, 0, deck, 1},
       {{"Open", 0}},
       {"Open(" + WideToUtf8(deck) + ",1,0)"},
       {53, 0, 0, deck, 123908},
       {"Usage(53)"}},
      {"the office suite makes its own new document", {54, 0}, {}, {"NewDocument"},
       {54, 1, std::wstring(L"Document 2")}, {"Usage(54)"}},
      {"phone pictures for a slide the host lacks publish their code alone",
       {47, 9, 1, std::wstring(L"p.png"), 0.0f, 0.0f, 0.5f, 1.0f},
       {},
       {},
       {47},
       {"Usage(47)"}},
      {"a code without action", {5}, {}, {}, {5}, {"Usage(5)"}},
      {"a code past the table", {77}, {}, {}, {77}, {"Usage(77)"}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    controller.results = c.results;
    const size_t calls = controller.Calls().size();
    neighbours->Clear();
    // Waits for the posted event, so the three comparisons below see the finished command.
    Control(c.command);
    const std::vector<std::string> all = controller.Calls();
    EXPECT_EQ(std::vector<std::string>(all.begin() + calls, all.end()), c.calls);
    EXPECT_EQ(Last(event_id::kControlCommandFinished), Encoded(c.event));
    EXPECT_EQ(neighbours->Calls(), c.asked);
  }
  // The state event is waited for by itself, as the wait for the finished-command event does not
  // cover it.
  ASSERT_TRUE(PumpUntil([&] { return !published.arguments.empty(); }));
  // Of the rows with code 17, the one at position 13 publishes this. The finished show in the next
  // row asks for no position and adds nothing.
  EXPECT_EQ(published.arguments, (std::vector<std::vector<int32_t>>{{7, 13, 0}})) << "only the show past its end";
}

// A drawing panel over the show holds the teacher's keys and passes them on: a step leaves it in front, and tells it
// to take the keyboard back from a host that stepped by a key of its own. Without one the step raises the show.
TEST_F(CommandTableTest, AStepLeavesTheDrawingPanelOverTheShowInFrontOrElseRaisesTheShow) {
  int takenBack = 0;
  // Both windows share this handler, so the count would also catch the message going to the show.
  // Other messages return no value and are left to the window's normal handling.
  WindowHandler handler = [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message != kTakeTheShowsKeysMessage) return std::nullopt;
    ++takenBack;
    return 0;
  };
  const HWND show = CreateScriptedWindow(&handler, L"OrvaShow", L"", WS_POPUP | WS_VISIBLE);
  const HWND panel = CreateScriptedWindow(&handler, L"OrvaPanel", L"", WS_POPUP | WS_VISIBLE);
  g_hSlideShowWnd = show;
  SetShowKeysHolder(panel);
  const struct {
    const char* name;
    std::vector<Value> command;
  } steps[] = {{"next", {17}}, {"go to", {18, 2}}, {"previous", {19}}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    // The panel is put in front before each step, so the check afterwards sees what this step did
    // and not what an earlier one left.
    SetForegroundWindow(panel);
    takenBack = 0;
    Control(step.command);
    EXPECT_EQ(GetForegroundWindow(), panel) << "the step raised the show over the drawing panel";
    EXPECT_TRUE(PumpUntil([&] { return takenBack == 1; })) << "the panel was not told to take the keyboard back";
  }

  // The panel stays registered as the holder of the keys but is hidden, so what decides is whether
  // it can be seen, not whether it is known.
  ShowWindow(panel, SW_HIDE);
  takenBack = 0;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    SetForegroundWindow(panel);
    Control(step.command);
    EXPECT_EQ(GetForegroundWindow(), show) << "without a panel shown the step leaves the show behind";
  }
  EXPECT_EQ(takenBack, 0) << "a hidden panel was told to take the keyboard";
  // The registered panel and the show handle are global, so both are cleared before the windows
  // behind them are destroyed.
  ForgetShowKeysHolder(panel);
  g_hSlideShowWnd = nullptr;
  // The windows call back into handler, a local, so they have to be gone before the function ends.
  DestroyWindowsOf(&handler);
}

TEST_F(CommandTableTest, ACloseThatFailsThriceTriesForHalfASecondEachAndCountsNothing) {
  controller.results = {{"Close", 0}};
  const auto start = std::chrono::steady_clock::now();
  Control({7, 1});
  // Three attempts of half a second each make at least 1500 ms. There is no upper limit, so a slow
  // machine does not fail the test.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
  // The exact list shows that the open presentations are not counted after the failure, which is
  // why the last number of the event is 0.
  EXPECT_EQ(controller.Calls(), (std::vector<std::string>{"Close(other)", "Close(other)", "Close(other)"}));
  EXPECT_EQ(Last(event_id::kControlCommandFinished), Encoded({7, 0, 1, 0}));
}

TEST_F(CommandTableTest, ANewPresentationIsMarkedSavedOnlyWhenUntitledAndUntouchedForTwoSeconds) {
  // The first two rows differ by name alone. The third has an untitled name that would be marked
  // saved, so the insert must be what turns the mark to 0.
  const struct {
    const char* what;
    const wchar_t* name;
    bool insertMeanwhile;
    const char* marked;
  } cases[] = {
      {"the host's own untitled name", L"演示文稿1", false, "SetPresentationSaved(1)"},
      {"a named presentation", L"lesson", false, "SetPresentationSaved(0)"},
      {"an insert meanwhile", L"Presentation1", true, "SetPresentationSaved(0)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    controller.presentationName = c.name;
    // The mark has to be pending before the worker starts, and it is set anew for each row because
    // the previous row may have used it up.
    manager->SetSavedMarkPending(true);
    // The command waits about two seconds, so it runs on its own thread and leaves this one free
    // to insert during the wait. RunControl is used because the pumping in Control belongs to the
    // thread that gets the posted event.
    std::thread worker([&] { RunControl({12, 1}); });
    if (c.insertMeanwhile) manager->AddSlideByThread();
    // Joined before the log is read, so the last entry is the mark the command made after its wait
    // and not the insert.
    worker.join();
    EXPECT_EQ(controller.Calls().back(), c.marked);
  }
}

TEST_F(CommandTableTest, SlideSizeAnswersThroughTheHolder) {
  Bytes holder;
  Control({52, 77, 0, 0}, &holder);
  // The 77 comes back unchanged from the command behind the result and the size, so the requester
  // can match the answer to its question. The event carries the bare code.
  EXPECT_EQ(holder, Encoded({1, 960, 540, 77}));
  EXPECT_EQ(Last(event_id::kControlCommandFinished), Encoded({52}));
}

}  // namespace
}  // namespace orva::test
