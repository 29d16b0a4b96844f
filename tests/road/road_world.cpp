#include "tests/road/road_world.h"

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <utility>

#include <cairo.h>
#include <json/json.h>

#include "platform/dui/control_map.h"
#include "tests/support/cloudsim/admin_module.h"
#include "tests/support/cloudsim/catalogue_files.h"
#include "tests/support/cloudsim/content_module.h"
#include "tests/support/cloudsim/content_store.h"
#include "tests/support/cloudsim/courseware_service_module.h"
#include "tests/support/cloudsim/feedback_module.h"
#include "tests/support/cloudsim/lifecycle_assets_module.h"
#include "tests/support/cloudsim/module_config_module.h"
#include "tests/support/cloudsim/resource_lists_module.h"
#include "tests/support/cloudsim/search_module.h"
#include "tests/support/cloudsim/teacher_drive_module.h"
#include "tests/support/cloudsim/user_centre_module.h"
#include "tests/support/raw_zip.h"
#include "tests/unowrap/own_office.h"

// Last: the X headers define short macro names.
#include "tests/support/input_method_server.h"

namespace orva::test::road {

SRoad* g_road = nullptr;

namespace {

// The interactive-classroom platform is installed on the teacher's computer: its marker file lies in the
// settings folder. The plug-in's stand-in writes what it is told into the world's record folder.
void InstallTheClassroomPlatform(const fs::path& home) {
  fs::create_directories(home / "Setting");
  std::ofstream(home / "Setting" / "kyr.dat") << "";
}

// The teacher went through the novice guide at an earlier start: its bubbles would lie where the road's steps click.
// The players' road walks the guide itself.
void FinishTheNoviceGuide(const fs::path& home) {
  fs::create_directories(home / "Setting");
  std::ofstream(home / "Setting" / "status.txt", std::ios::binary | std::ios::trunc)
      << "\xEF\xBB\xBF" << R"({"gui_title":{"current_step":3,"complete_status":true},)"
      << R"("CScreenInstrumentUI":{"current_step":1,"complete_status":true}})";
}

// The office suite is the host, as on a teacher's machine with it installed.
void ChooseOfficeHost(const fs::path& home) {
  std::string profile = "\xFF\xFE";
  for (char c : std::string("[config]\r\nPPTMode=1\r\n")) profile += std::string{c, '\0'};
  std::ofstream(home / "Setting" / "Config.ini", std::ios::binary | std::ios::trunc) << profile;
}

// A port nothing listens on now, so that the program's phone server does not
// meet another program's on the machine.
uint16_t FreePort() {
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  socklen_t length = sizeof address;
  bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
  getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  close(probe);
  return ntohs(address.sin_port);
}

// The program's phone server listens on `port`: a section added to the
// settings file in its own encoding (UTF-16LE after the mark the file begins with).
void ListenForPhonesOn(const fs::path& home, uint16_t port) {
  std::string section;
  for (char c : "[Phone]\r\nLanPort=" + std::to_string(port) + "\r\n") section += std::string{c, '\0'};
  std::ofstream(home / "Setting" / "Config.ini", std::ios::binary | std::ios::app) << section;
}

// The e-book of the chosen chapter's book: its list answers the queries related to the book (the catalogue's own
// e-book, whose files are nowhere, is not listed then); its catalog, page list and page pictures lie where its
// address's folder is on the content service.
void ServeTheBooksEBook(cloudsim::CloudServer& cloud, cloudsim::ContentStore& store) {
  const std::string folder = kEBookFolder;
  Json::Value item;
  item["identifier"] = kEBookIdentifier;
  item["title"] = "roadbook 生物学";
  item["description"] = "The road's e-book";
  item["tech_info"]["source"]["location"] = "${ref-path}" + folder + "/book.pdf";
  item["tech_info"]["source"]["format"] = "application/pdf";
  item["tech_info"]["source"]["md5"] = "0cc175b9c0f1b6a831c399e269772661";
  item["life_cycle"]["status"] = "ONLINE";
  Json::Value answer;
  answer["total"] = 1;
  answer["limit"] = "(0,20)";
  answer["items"].append(item);
  cloud.ScriptWhen("GET", kEBookQuery, [](const cloudsim::RecordedRequest& request) {
    return request.Query("relation").find(cloudsim::ResourceListsModule::kBook) != std::string::npos;
  }, cloudsim::Reply::Json(Json::writeString(Json::StreamWriterBuilder(), answer)), kEBookAnswers);
  std::string catalog = R"([{"id": "c1", "name": "第一章 细胞", "page_ids": []},
                            {"id": "c2", "name": "第二章 显微镜", "page_ids": [)";
  std::string entries;
  for (int page = 1; page <= kEBookPages; ++page) {
    const std::string id = "p" + std::to_string(page);
    catalog += (page > 1 ? ", \"" : "\"") + id + "\"";
    entries += R"(<item><v name="id" value=")" + id + R"("/><v type="image" value="${ref-path})" + folder + "/pages/" +
               id + R"(.png"/></item>)";
    store.Put(folder + "/pages/" + id + ".png", cloudsim::GreyPng(320, 180));
  }
  store.Put(folder + "/resources/catalog.json", catalog + "]}]");
  store.Put(folder + "/pages/imageBookPage.xml", R"(<page><modules><module addonId="EBookContent"><properties><property><items>)" +
                                                    entries + "</items></property></properties></module></modules></page>");
}

// The resource platform the side panel asks, the user centre where a teacher logs on with the administration's
// classes of hers, and the platform's store that takes her coursewares, are the road's loopback cloud. Its first
// answer to the side panel's list is a failure, as a classroom whose network comes late finds it, so that the
// panel's out-of-reach state and its retry are seen too.
void PointTheCloudHostsAt(const fs::path& home, SRoad& road) {
  cloudsim::CloudServer& cloud = road.cloud;
  // The store's routes take every courseware address but the list's, which the resource lists, added later, keep.
  road.store = std::make_shared<cloudsim::ContentStore>();
  road.lifecycle = &cloud.AddModule<cloudsim::LifecycleAssetsModule>(road.store);
  cloud.AddModule<cloudsim::ContentModule>(road.store);
  auto lists = std::make_unique<cloudsim::ResourceListsModule>();
  // The searched courseware is the road's own deck.
  const std::vector<std::string> searched = lists->AddGenerated("courseware", {kSearchedTitle});
  std::ifstream deck(kDecks / "lesson.pptx", std::ios::binary);
  lists->ServeCoursewareFile(searched.front(), std::string(std::istreambuf_iterator<char>(deck), {}));
  std::vector<std::string> questions;
  for (int i = 0; i < kGeneratedQuestions; ++i) questions.push_back("road question " + std::to_string(i));
  lists->AddGenerated("question", questions);
  road.playedCourseware = lists->AddGenerated("courseware", {kPlayedTitle}, "", "zvp").front();
  lists->AddGenerated("newword", {kChapterWord}, "", "application/zip", cloudsim::ResourceListsModule::kChapterTwo);
  cloud.AddModule<cloudsim::CoursewareServiceModule>(road.store)
      .Publish(road.playedCourseware, CRawZip::Of({{"main.xml", "<course><pages/></course>"}}), kPackingAnswers);
  road.question = lists->AddGenerated("question", {kQuizTitle}).front();
  road.lifecycle->AddArchive("questions", road.question, CRawZip::Of({{"main.xml", "<question/>"}}),
                             cloudsim::LifecycleAssetsModule::ArchiveState::kReady);
  cloud.Add(std::move(lists));
  // Her drive lists what she kept through the lifecycle service; the lists' other queries keep their route.
  cloud.AddModule<cloudsim::TeacherDriveModule>(*road.lifecycle);
  ServeTheBooksEBook(cloud, *road.store);
  road.userCentre = &cloud.AddModule<cloudsim::UserCentreModule>();
  road.userCentre->AddTeacher({kTeacherLogin, cloudsim::ContentStore::Md5Hex(std::string(kTeacherPassword) + kPasswordSalt),
                               kTeacherId, R"({"user_id":)" + std::to_string(kTeacherId) +
                                               R"(,"nick_name":"Teacher","org_exinfo":{"org_id":7,"real_name":"Ann"}})"});
  cloudsim::AdminModule& admin = cloud.AddModule<cloudsim::AdminModule>(road.userCentre);
  admin.SetClasses(kTeacherId, R"([{"class_id":11,"class_name":"1A","grade_id":1,"grade_name":"G1",)"
                               R"("school_id":9,"school_name":"S"}])");
  admin.SetClassLists(7, "11", R"({"items":[]})", R"({"groups":[]})", R"({"devices":[]})");
  // Her school's library is open to her: the school source lists its resources once she has signed in.
  admin.SetLibraryRights(kTeacherId, R"([{"library":"school","role":"user","school_id":9}])");
  cloud.AddModule<cloudsim::SearchModule>();
  road.feedback = &cloud.AddModule<cloudsim::FeedbackModule>();
  // Her module rights make her a member; the service has no configuration for the next start.
  cloud.AddModule<cloudsim::ModuleConfigModule>(kRightsKey)
      .SetRights(kTeacherLogin, R"({"Level":1,"Laserpen":1,"ModuleLists":[{"Name":"Module_MobileConnect","Visible":"true"}]})");
  // The panel's page of the list, not the list bar's counts of one entry asked before it.
  cloud.ScriptWhen("GET", kCoursewareList, [](const cloudsim::RecordedRequest& request) {
    return request.Query("limit") != "(0,1)";
  }, cloudsim::Reply::Json(R"({"code":"UNAVAILABLE"})", 503));
  std::string section;
  const std::string address = cloud.Address();
  for (char c : "[EduPlatformSetting]\r\nCoursewareHost=" + address + "\r\nCDNCSHost=" + address + "\r\nLCHost=" + address + "\r\nUCHost=" + address + "\r\nAdminHost=" + address +
                    "\r\nChapterHost=" + address + "\r\nPasswordSalt=" + kPasswordSalt + "\r\nSearchHost=" + address + "\r\nFeedbackHost=" + address +
                    "\r\n[ModuleConfig]\r\nHost=" + address + "\r\nRightsKey=" + kRightsKey + "\r\n") {
    section += std::string{c, '\0'};
  }
  std::ofstream(home / "Setting" / "Config.ini", std::ios::binary | std::ios::app) << section;
}

// The desktop's file dialog, started by the program as ever, opens where the teacher's file lies with that file
// chosen (zenity's own --filename, added after the program's arguments); the teacher confirms it. The file is the
// one the folder's "choice" names, so that each step chooses its own.
void PutTheFileDialogOnThePath(const fs::path& folder) {
  fs::create_directories(folder);
  std::ofstream(folder / "zenity") << "#!/bin/sh\nexec /usr/bin/zenity \"$@\" --filename=\"$(cat '"
                                   << (folder / "choice").string() << "')\"\n";
  fs::permissions(folder / "zenity", fs::perms::owner_all);
  setenv("PATH", (folder.string() + ":" + std::getenv("PATH")).c_str(), 1);
}

fs::path TruncatedCopy(const fs::path& from, const fs::path& to) {
  fs::copy_file(from, to);
  fs::resize_file(to, fs::file_size(from) / 2);
  return to;
}
// The teacher imported a picture of her own into the side panel's local pictures before: the program's local file
// list (Setting/LocalFile.dat, UTF-8 JSON after its two-byte mark) names it.
void KeepAmongTheLocalPictures(const fs::path& home, const fs::path& picture) {
  Json::Value entry;
  entry["guid"] = "";
  entry["chapter"] = "";
  entry["name"] = picture.string();
  entry["title"] = kLocalPictureTitle;
  entry["type"] = 0;
  Json::Value folder;
  folder["name"] = "\xE6\x9C\xAC\xE5\x9C\xB0\xE5\x9B\xBE\xE7\x89\x87";  // 本地图片
  folder["file"].append(entry);
  Json::Value list;
  list["folder"].append(folder);
  fs::create_directories(home / "Setting");
  std::ofstream(home / "Setting" / "LocalFile.dat", std::ios::binary | std::ios::trunc)
      << "\x10\xDE" << Json::writeString(Json::StreamWriterBuilder(), list);
}
}  // namespace

size_t Occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

int RoadLanguageIndex() {
  const char* language = std::getenv("ORVA_ROAD_LANGUAGE");
  return language != nullptr ? std::atoi(language) : 0;
}

void ChooseTheLanguageAndMapTheControls() {
  // The map is a test's aid only in a folder of this user's closed to everyone else.
  const fs::path maps = g_road->world / "controls";
  fs::create_directories(maps);
  chmod(maps.c_str(), 0700);
  setenv(DuiLib::kControlMapVariable, maps.c_str(), 1);
  // The settings file is UTF-16: the ASCII line with a zero byte after each letter.
  std::string line;
  for (char c : "[Option]\r\nlanguageItem=" + std::to_string(RoadLanguageIndex()) + "\r\n") line += std::string{c, '\0'};
  std::ofstream(g_road->world / "home" / "Setting" / "Config.ini", std::ios::binary | std::ios::app) << line;
}

std::vector<SMappedControl> MappedControlsOf(const std::string& windowClass) {
  std::vector<SMappedControl> controls;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(g_road->world / "controls", error)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    Json::Value map;
    if (!Json::parseFromStream(Json::CharReaderBuilder(), in, &map, nullptr)) continue;
    if (map["class"].asString() != windowClass) continue;
    for (const Json::Value& control : map["controls"]) {
      const Json::Value& rect = control["rect"];
      controls.push_back({control["name"].asString(), control["text"].asString(),
                          {rect[0].asInt(), rect[1].asInt(), rect[2].asInt() - rect[0].asInt(),
                           rect[3].asInt() - rect[1].asInt()},
                          static_cast<Window>(map["window"].asUInt64())});
    }
  }
  return controls;
}

std::string LogText(const fs::path& home) {
  std::string text;
  if (!fs::exists(home / "log")) return text;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(home / "log")) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    text.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return text;
}

void WriteOneColourPicture(const fs::path& file, uint32_t colour) {
  cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 400, 300);
  cairo_t* paint = cairo_create(picture);
  cairo_set_source_rgb(paint, ((colour >> 16) & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0, (colour & 0xFF) / 255.0);
  cairo_paint(paint);
  cairo_destroy(paint);
  cairo_surface_write_to_png(picture, file.c_str());
  cairo_surface_destroy(picture);
}
// The program ends each open it was asked for, taken or refused, by putting its mask away.
// An open the office refuses as already open ends the same way, without naming the document again.
bool TheLastOpenHasEnded() {
  const std::string log = LogText(g_road->world / "home");
  const size_t opened = log.rfind("OpenDoc: ");
  const size_t refused = log.rfind("Open already open: ");
  const size_t asked = opened == std::string::npos ? refused
                       : refused == std::string::npos ? opened
                                                      : std::max(opened, refused);
  return asked == std::string::npos || log.find("PPTC_OPEN ShadeWindowHide", asked) != std::string::npos;
}

void RoadWorld::SetUpTestSuite() {
  g_road = new SRoad;
  g_road->world = EnterFreshWorld();
  // The world's program folder keeps its own settings, log, caches and temporary files: a program started from
  // the run folder itself leaves its own there, and a road sharing them would read that program's log as its own.
  LinkRunFolder(g_road->world / "home", {"Setting", "log", "Cache", "Temp"});
  ChooseOfficeHost(g_road->world / "home");
  InstallTheClassroomPlatform(g_road->world / "home");
  FinishTheNoviceGuide(g_road->world / "home");
  g_road->phonePort = FreePort();
  ListenForPhonesOn(g_road->world / "home", g_road->phonePort);
  PointTheCloudHostsAt(g_road->world / "home", *g_road);
  g_road->lessons = g_road->world / "lessons";
  fs::create_directories(g_road->lessons);
  fs::copy_file(kDecks / "lesson.pptx", g_road->lessons / "lesson.pptx");
  TruncatedCopy(kDecks / "lesson.odp", g_road->lessons / "cut.odp");
  WriteOneColourPicture(g_road->lessons / "cell.png", kLocalPicture);
  KeepAmongTheLocalPictures(g_road->world / "home", g_road->lessons / "cell.png");
  // Each road program keeps its screenshots in a folder of its own; two registrations of one program name theirs.
  const char* shots = std::getenv("ORVA_ROAD_SHOTS");
  g_road->desk = std::make_unique<CXDesk>(fs::path(shots != nullptr ? shots : ORVA_ROAD_SHOTS));
  PutTheFileDialogOnThePath(g_road->world / "dialog");
  // The desktop's input method runs before the program starts, as on a teacher's desktop.
  fs::create_directories(g_road->world / "input-method");
  g_road->inputMethod = std::make_unique<CInputMethodServer>(g_road->world / "input-method");
  setenv("XMODIFIERS", kInputMethodModifiers, 1);
}

void RoadWorld::TearDownTestSuite() {
  if (g_road->program && !g_road->program->Finished()) kill(g_road->program->Pid(), SIGKILL);
  g_road->program.reset();
  // A broken road keeps its world (the program's log, the office's profile) for the one who reads why.
  if (g_road->broken || ::testing::UnitTest::GetInstance()->failed_test_count() > 0) {
    std::printf("the road's world is kept: %s\n", g_road->world.c_str());
  } else {
    std::error_code ignored;
    fs::remove_all(g_road->world, ignored);
  }
  delete g_road;
  g_road = nullptr;
}

bool RoadWorld::TheProgramRuns() { return g_road->program && !g_road->program->Finished(); }

void RoadWorld::EndTheProgram() {
  if (!TheProgramRuns()) return;
  for (pid_t office : OfficePidsOf(g_road->program->Pid())) kill(office, SIGKILL);
  kill(g_road->program->Pid(), SIGKILL);
  g_road->desk->WaitUntil([] { return g_road->program->Finished(); }, kWindow);
  g_road->frame = None;
}

void RoadWorld::StartAnewWithTheLesson() {
  EndTheProgram();
  const size_t opened = Occurrences(LogText(Home()), "OpenDoc: ");
  ASSERT_NO_FATAL_FAILURE(StartTheProgram());
  if (Desk().WaitForWindow("GuideDialog", kWindow) != None) {
    ASSERT_NO_FATAL_FAILURE(PutTheCourseGuideAway());
  }
  OpenFromTheFileManager(Road().lessons / "lesson.pptx");
  ASSERT_TRUE(Desk().WaitUntil([] { return Road().office.SlideCount() == 3; }, kOfficeAnswer))
      << "the office did not open the three slides";
  // The log keeps the opens of the runs before: this run's own has to be there before its end counts.
  ASSERT_TRUE(Desk().WaitUntil([&] { return Occurrences(LogText(Home()), "OpenDoc: ") > opened; }, kOfficeAnswer))
      << "the program did not say it opened the deck";
  ASSERT_TRUE(Desk().WaitUntil(TheLastOpenHasEnded, kOfficeAnswer)) << "the open's shade never went";
}

}  // namespace orva::test::road
