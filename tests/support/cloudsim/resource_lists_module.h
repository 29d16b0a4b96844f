// The resource platform's list, tree and search endpoints over a small fixed
// catalogue: the course paths of the school source (three phases; the junior
// phase's grade 7 biology edition is the one the resources belong to) and of
// the outside content source, answered level by level as the relations
// queries ask for them; one teaching material with its chapters; the 3D
// classification and the subject values of the category-data queries; a few
// resources of each kind related to those chapters; and the content source's
// own classify and material indexes ("/index.php", a service of its own that
// tests may point at this server too). Answers have the shape the platform
// gives them ({"total", "limit", "items"}), honour the page limit, the words
// (a title must contain them), the chapter relation and a VR query's subject,
// and the VR resources are counted by subject ("query/count?groupby=subject",
// one member per subject code), so the side panel,
// the cards and the handlers can be shown real lists. The pictures, audio,
// videos, animations and the backgrounds' 4:3 and 16:9 pairs are served by
// this server below "/files/", real bytes with the MD5 and size their items
// list (catalogue_files.h).
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <json/value.h>

#include "tests/support/cloudsim/cloud_server.h"

namespace orva::test::cloudsim {

class ResourceListsModule : public IServiceModule {
 public:
  ResourceListsModule();
  ~ResourceListsModule() override;
  // The codes and guids of the catalogue, for tests that walk it.
  static constexpr const char* kPhase = "$ON030000";
  static constexpr const char* kGrade = "$ON030100";
  static constexpr const char* kSubject = "$SB0700";
  static constexpr const char* kEdition = "$E004000";
  static constexpr const char* kSubEdition = "$E004001";
  static constexpr const char* kBook = "5b1c2e8a-0000-4000-8000-000000000001";
  static constexpr const char* kChapterOne = "c0a1b2c3-0000-4000-8000-000000000011";
  static constexpr const char* kSectionOne = "c0a1b2c3-0000-4000-8000-000000000012";
  static constexpr const char* kChapterTwo = "c0a1b2c3-0000-4000-8000-000000000021";

  // The book's chapters become `count` chapters without sections ("章 1" ...),
  // their guids those of GeneratedChapter. Call before the server starts.
  void SetChapterCount(int count) { *m_chapterCount = count; }
  static std::string GeneratedChapter(int index);

  // Lists these titles as well, as resources of `kind` ("image", "courseware",
  // ...) in the first section, each with an identifier of its own, and of a
  // subject when given (the VR queries and counts go by it), and of a format
  // when given (else the kind's usual one; a courseware of "zvp" is an
  // interactive one), and of another chapter when given (its guid; the
  // queries of that chapter's relation list them instead of the first
  // section's). Call before the server starts. Returns their identifiers, in
  // the titles' order.
  std::vector<std::string> AddGenerated(const std::string& kind, const std::vector<std::string>& titles,
                                        const std::string& subject = "", const std::string& format = "",
                                        const std::string& chapter = "");

  // A list a test sizes: `count` resources of `kind` ("image", "audio",
  // "video", "flash", "courseware", "ebook", "3d", "vr", "vrcourse") in one
  // coverage, related to one chapter (or book, for e-books; empty: to none,
  // so only queries without a relation list them). The formats and the
  // life-cycle fields go round item by item, so a list carries every leading
  // field its decoder writes: the 3D package form ("zv3d/assetbundle" or
  // "application/zip") and status, the VR media form ("application/zip",
  // "image/jpeg", "video/mp4") and online flag, the courseware format ("zvp",
  // "application/vnd.ms-powerpoint", "zvf/cw-x") and provider. Items are made
  // when a query asks for their page, so lists of thousands cost nothing until then.
  struct SSizedList {
    std::string kind;
    std::string chapter;
    std::string coverage = "Org/zv/";
    int count = 0;
    std::vector<std::string> formats;    // empty: the kind's usual format
    std::vector<std::string> statuses;   // life-cycle status per item; "" leaves it out
    std::vector<std::string> providers;  // life-cycle provider per item
  };
  // May be called once the server answers; later queries list it.
  void AddSized(SSizedList list);
  // The answer item `index` of a sized list, as the platform lists it.
  static Json::Value SizedItem(const SSizedList& list, int index);
  // A whole list answer ({"total", "limit", "items"}) of a sized list's page.
  static std::string SizedAnswer(const SSizedList& list, int offset, int limit);
  // A 3D category of the classification the 3D page lists its combos from:
  // its parent's identifier ("ROOT" for a top category), its place among its
  // siblings and its code.
  struct S3DCategory {
    std::string identifier;
    std::string parent;
    std::string title;
    std::string code;
    int order = 0;
  };
  // The classification answered from now on instead of the catalogue's own
  // (two subjects, three sub-categories). Call before a page asks for it.
  void Set3DCategories(std::vector<S3DCategory> categories);
  // Serves these bytes as the presentation file of the catalogue's courseware
  // of that identifier ("<identifier>.pptx" below "/files/"), its MD5 and size
  // in the list; each courseware lists three page pictures, served there too,
  // page N a grey PNG 240 wide and 130 + N high (also below "Thumbnails_Big",
  // where the big list looks). Any time, from any thread.
  void ServeCoursewareFile(const std::string& identifier, std::string bytes);
  static constexpr const char* kPresentationCourseware = "b1000000-0000-4000-8000-000000000002";
  void Register(CloudServer& server) override;

 private:
  std::shared_ptr<int> m_chapterCount = std::make_shared<int>(0);
  std::shared_ptr<std::vector<S3DCategory>> m_3dCategories;
  struct SGenerated {
    std::string kind;
    std::string identifier;
    std::string title;
    std::string subject;
    std::string format;
    std::string chapter;
  };
  std::vector<SGenerated> m_generated;
  struct SSizedLists;
  std::shared_ptr<SSizedLists> m_sized;

 public:
  // The presentation files given, by identifier, shared with the server's threads.
  struct SCoursewareFiles {
    mutable std::mutex mutex;
    std::map<std::string, std::string> bytes;
    std::optional<std::string> Find(const std::string& identifier) const;
  };

 private:
  std::shared_ptr<SCoursewareFiles> m_coursewareFiles = std::make_shared<SCoursewareFiles>();
};

}  // namespace orva::test::cloudsim
