// The world of a resource-upload test: the cloud-layer world with the
// lifecycle service and the content service over one store, the upload engine
// handing its records to the test thread, a signed-in teacher (42), a chapter
// c2 below c1 of material M, and a category selection p/g/s/e/x.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "cloud/current/current_chapter.h"
#include "cloud/tree/category_tree.h"
#include "cloud/tree/chapter_tree.h"
#include "core/events/event_bus.h"
#include "net/upload/upload_task_manager.h"
#include "tests/cloud/cloud_engine_test.h"
#include "tests/support/cloudsim/content_module.h"
#include "tests/support/cloudsim/lifecycle_assets_module.h"

namespace orva::test {

// A category item of the relations answer: code, title and its children.
inline std::string CategoryItem(const std::string& code, const std::string& title,
                                const std::string& children = "") {
  return R"({"identifier":"id-)" + code + R"(","target":{"title":")" + title + R"(","zv_code":")" + code +
         R"("},"level_items":[)" + children + "]}";
}

inline std::string Relations(const std::string& gradeCode) {
  return "[{\"level\":1,\"items\":[" + CategoryItem("p", "Phase", CategoryItem(gradeCode, "Grade")) +
         "]},{\"level\":2,\"items\":[" + CategoryItem("s", "Subject") + "]},{\"level\":3,\"items\":[" +
         CategoryItem("e", "Edition", CategoryItem("x", "Sub")) + "]}]";
}

// Chapters as deep as `depth` below material M: c1, c2 under c1, ...
inline std::string Chapters(int depth) {
  std::string items;
  for (int level = 1; level <= depth; ++level) {
    const std::string parent = level == 1 ? "M" : "c" + std::to_string(level - 1);
    items += std::string(items.empty() ? "" : ",") + R"({"teaching_material":"M","title":"T)" +
             std::to_string(level) + R"(","identifier":"c)" + std::to_string(level) + R"(","parent":")" + parent +
             "\"}";
  }
  return "{\"total\":" + std::to_string(depth) + ",\"items\":[" + items + "]}";
}

class UploadWorld : public CloudEngineTest {
 protected:
  void SetUp() override {
    CloudEngineTest::SetUp();
    PlatformHosts().lcHost = ServerHost();
    m_user.userId = 42;
    CUploadTaskManager::GetInstance()->Initialize();
    CUploadTaskManager::GetInstance()->SetMainWindow(ReplyWindow());
    CEventBus::GetInstance()->SetMainWindow(m_frame.Window());
    SelectChapter(2, L"c2");
    ASSERT_TRUE(m_categories.ParseRelations(Relations("g"), false));
    Select(L"g");
  }
  void TearDown() override {
    // Null would leave the test's tree installed after the test has gone: an empty tree of the program's own takes its place.
    AdoptChapterTree(std::make_unique<CChapterTree>());
    SetCurrentChapter(L"", L"", 0);
    CEventBus::GetInstance()->SetMainWindow(nullptr);
    CUploadTaskManager::GetInstance()->SetMainWindow(nullptr);
    CloudEngineTest::TearDown();
  }
  void SelectChapter(int depth, const std::wstring& guid) {
    ASSERT_EQ(m_chapters.ParseChapters(Chapters(depth)), 1);
    ReplaceChapterTree(&m_chapters);
    SetCurrentChapter(guid, L"", 0);
    ASSERT_EQ(GetCurrentChapterGuid(), guid);
  }
  void Select(const std::wstring& grade) {
    m_categories.SetPhaseCode(L"p");
    m_categories.SetGradeCode(grade);
    m_categories.SetSubjectCode(L"s");
    m_categories.SetEditionCode(L"e");
    m_categories.SetSubEditionCode(L"x");
  }
  std::wstring Local(const std::string& name, const std::string& bytes) const {
    std::ofstream(Root() / name, std::ios::binary) << bytes;
    return Utf8ToWide((Root() / name).string());
  }

  std::shared_ptr<cloudsim::ContentStore> m_store = std::make_shared<cloudsim::ContentStore>();
  cloudsim::LifecycleAssetsModule& m_lifecycle = m_server.AddModule<cloudsim::LifecycleAssetsModule>(m_store);
  cloudsim::ContentModule& m_content = m_server.AddModule<cloudsim::ContentModule>(m_store);
  CFrameStandIn m_frame;
  CChapterTree m_chapters;
  CCategoryTree m_categories;
};

}  // namespace orva::test
