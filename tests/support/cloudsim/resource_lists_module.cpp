#include "tests/support/cloudsim/resource_lists_module.h"

#include <json/json.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/cloudsim/catalogue_files.h"
#include "tests/support/cloudsim/content_store.h"
#include "tests/support/cloudsim/service_answer.h"

namespace orva::test::cloudsim {
namespace {

// One resource of the catalogue; the answer item is made from it by kind.
struct SResource {
  const char* kind;  // the query it is listed by
  const char* identifier;
  const char* title;
  const char* chapter;
  const char* format;
  const char* subject = "";  // a VR resource's subject code
};

using M = ResourceListsModule;

const SResource kCatalogue[] = {
    {"image", "a1000000-0000-4000-8000-000000000001", "细胞结构示意图", M::kSectionOne, "image/png"},
    {"image", "a1000000-0000-4000-8000-000000000002", "洋葱表皮细胞", M::kSectionOne, "image/jpeg"},
    {"image", "a1000000-0000-4000-8000-000000000003", "显微镜的结构", M::kChapterTwo, "image/jpeg"},
    {"audio", "a2000000-0000-4000-8000-000000000001", "课文朗读：细胞", M::kSectionOne, "audio/mp3"},
    {"video", "a3000000-0000-4000-8000-000000000001", "细胞分裂过程", M::kSectionOne, "video/mp4"},
    {"video", "a3000000-0000-4000-8000-000000000002", "使用显微镜", M::kChapterTwo, "video/avi"},
    {"flash", "a4000000-0000-4000-8000-000000000001", "细胞膜的功能", M::kSectionOne, "application/x-shockwave-flash"},
    {"courseware", "b1000000-0000-4000-8000-000000000001", "第一节 细胞是生命活动的基本单位", M::kSectionOne, "zvp"},
    {"courseware", "b1000000-0000-4000-8000-000000000002", "显微镜的使用", M::kChapterTwo,
     "application/vnd.ms-powerpoint"},
    {"template", "b2000000-0000-4000-8000-000000000001", "绿色生物背景", "", "image/jpeg"},
    {"question", "q1000000-0000-4000-8000-000000000001", "细胞的基本结构（选择题）", M::kSectionOne, "application/zip"},
    {"coursewareobject", "q2000000-0000-4000-8000-000000000001", "连线：细胞器与功能", M::kSectionOne,
     "application/zip"},
    {"newword", "w1000000-0000-4000-8000-000000000001", "胞", M::kSectionOne, "application/zip"},
    {"experiment", "x1000000-0000-4000-8000-000000000001", "观察洋葱表皮细胞", M::kSectionOne, "application/zip"},
    {"ebook", "e1000000-0000-4000-8000-000000000001", "生物学 七年级 上册", "", "application/pdf"},
    {"3d", "d1000000-0000-4000-8000-000000000001", "动物细胞三维模型", M::kSectionOne, "zv3d/assetbundle"},
    {"vr", "r1000000-0000-4000-8000-000000000001", "走进细胞内部", M::kSectionOne, "application/zip", M::kSubject},
    {"vrcourse", "r2000000-0000-4000-8000-000000000001", "细胞漫游课", M::kSectionOne, "application/zip"},
};

// A courseware's page pictures below "/files/": each page a grey PNG of its own height.
constexpr int kCoursewarePages = 3;
std::string CoursewarePagePicture(const std::string& identifier, int page) {
  return identifier + "/Thumbnails/" + std::to_string(page) + ".png";
}

std::string FileUrl(const SResource& resource, const char* suffix) {
  return std::string("http://cdn.example/files/") + resource.identifier + suffix;
}

// Which of its kind the resource is, for the picture sizes.
int IndexOfKind(const SResource& resource, const std::vector<SResource>& catalogue) {
  int index = 0;
  for (const SResource& other : catalogue) {
    if (other.identifier == std::string(resource.identifier)) return index;
    if (other.kind == std::string(resource.kind)) ++index;
  }
  return index;
}

// Where this server serves the catalogue's own files ("http://127.0.0.1:<port>/files/").
struct SFiles {
  std::string base;
  std::vector<SResource> catalogue;
  std::shared_ptr<ResourceListsModule::SCoursewareFiles> coursewareFiles;
  SCatalogueFile Of(const SResource& resource) const {
    return CatalogueFile(resource.kind, resource.identifier, resource.format, IndexOfKind(resource, catalogue));
  }
};

Json::Value Item(const SResource& resource, const SFiles& files) {
  Json::Value item;
  item["identifier"] = resource.identifier;
  item["title"] = resource.title;
  item["description"] = std::string("Catalogue entry: ") + resource.kind;
  Json::Value file;
  const SCatalogueFile served = files.Of(resource);
  file["location"] = served.name.empty() ? FileUrl(resource, "") : files.base + served.name;
  file["format"] = resource.format;
  file["md5"] = served.name.empty() ? "0cc175b9c0f1b6a831c399e269772661" : ContentStore::Md5Hex(served.bytes);
  file["size"] = served.name.empty() ? 20480 : static_cast<Json::UInt64>(served.bytes.size());
  item["tech_info"]["source"] = file;
  item["tech_info"]["href"] = file;
  item["life_cycle"] = Json::Value(Json::objectValue);
  item["life_cycle"]["status"] = "ONLINE";
  item["life_cycle"]["last_update"] = "2026-11-30T08:00:00.000+0800";
  item["life_cycle"]["provider"] = "catalogue";
  const std::string kind = resource.kind;
  if (kind == "video" || kind == "flash") {
    item["preview"]["frame1"] = files.base + PosterFile(resource.identifier).name;
  } else if (kind == "question" || kind == "coursewareobject") {
    item["preview"]["question_small"] = FileUrl(resource, "_small.png");
  } else if (kind == "experiment" || kind == "3d" || kind == "vrcourse") {
    item["preview"]["png"] = FileUrl(resource, ".png");
  } else if (kind == "courseware") {
    for (int page = 1; page <= kCoursewarePages; ++page) {
      item["preview"]["Slide" + std::to_string(page)] = files.base + CoursewarePagePicture(resource.identifier, page);
    }
    item["tech_info"]["offline"]["location"] = FileUrl(resource, ".zip");
    if (std::string(resource.format) != "zvp") {
      item["tech_info"]["source"]["location"] = files.base + resource.identifier + ".pptx";
      if (const std::optional<std::string> served = files.coursewareFiles->Find(resource.identifier)) {
        item["tech_info"]["source"]["md5"] = ContentStore::Md5Hex(*served);
        item["tech_info"]["source"]["size"] = static_cast<Json::UInt64>(served->size());
      }
    }
  } else if (kind == "newword") {
    item["preview"]["bao1"] = FileUrl(resource, "_1.png");
    item["preview"]["bao2"] = FileUrl(resource, "_2.png");
  } else if (kind == "template") {
    const SBackgroundFiles pair = BackgroundFiles(resource.identifier);
    for (const auto& [field, picture] : {std::pair{"photographic_1024", &pair.standard}, std::pair{"photographic_1200", &pair.wide}}) {
      Json::Value& described = item["tech_info"][field];
      described = file;
      described["location"] = files.base + picture->name;
      described["md5"] = ContentStore::Md5Hex(picture->bytes);
      described["size"] = static_cast<Json::UInt64>(picture->bytes.size());
    }
  } else if (kind == "3d") {
    item["tech_info"]["pc"] = file;
  }
  return item;
}

// The kind a query lists, read from its path and first category value.
std::string KindOf(const RecordedRequest& request) {
  const std::string category = request.Query("category");
  const auto has = [&](const char* text) { return category.find(text) != std::string::npos; };
  if (request.path == "/v0.6/questions/actions/query") return "question";
  if (request.path == "/v0.6/ebooks/actions/query") return "ebook";
  if (request.path == "/v0.6/coursewares/actions/query") return has("$RT0101") ? "vrcourse" : "courseware";
  for (const auto& [key, value] : request.query) {
    if (key == "category" && value == "$RT0101") return "vrcourse";
  }
  if (request.path == "/v0.6/coursewareobjects/actions/query") {
    return has("$RT0303") ? "newword" : has("$RT0600") ? "experiment" : "coursewareobject";
  }
  struct SCode {
    const char* code;
    const char* kind;
  };
  const SCode codes[] = {{"$RA0101", "image"}, {"$RA0102", "audio"}, {"$RA0103", "video"}, {"$RA0104", "flash"},
                         {"$RA0501", "template"}, {"$RT0209", "3d"}, {"$RA0106", "3d"}, {"$RT0400", "vr"}};
  for (const SCode& code : codes) {
    if (has(code.code)) return code.kind;
  }
  return "";
}

// The subject code a VR query restricts its categories to ("... and $SB0700"), or nothing.
std::string SubjectOf(const RecordedRequest& request) {
  const std::string category = request.Query("category");
  const size_t mark = category.find(" and $SB");
  if (mark == std::string::npos) return "";
  const size_t start = mark + 5;
  return category.substr(start, category.find(' ', start) - start);
}

Reply ResourceQuery(const RecordedRequest& request, const SFiles& files);

const char* UsualFormat(const std::string& kind) {
  static const std::map<std::string, const char*> formats = {
      {"image", "image/jpeg"}, {"audio", "audio/mp3"}, {"video", "video/mp4"},
      {"flash", "application/x-shockwave-flash"}, {"courseware", "application/vnd.ms-powerpoint"},
      {"ebook", "application/pdf"}, {"3d", "zv3d/assetbundle"}, {"vr", "application/zip"},
      {"vrcourse", "application/zip"}};
  const auto found = formats.find(kind);
  return found == formats.end() ? "application/octet-stream" : found->second;
}

template <typename T>
const T* Cycled(const std::vector<T>& values, int index) {
  return values.empty() ? nullptr : &values[static_cast<size_t>(index) % values.size()];
}

// The coverage a query asks in; the public library when it names none.
std::string CoverageOf(const RecordedRequest& request) {
  const std::string coverage = request.Query("coverage");
  return coverage.empty() ? "Org/zv/" : coverage;
}

// Whether a sized list answers the query: same kind and coverage, and the
// chapter (or book) the relation names, or no relation on either side.
bool SizedListAnswers(const ResourceListsModule::SSizedList& list, const RecordedRequest& request,
                      const std::string& kind) {
  if (list.kind != kind || list.coverage != CoverageOf(request)) return false;
  const std::string relation = request.Query("relation");
  if (list.chapter.empty()) return relation.empty();
  return relation.find(list.chapter) != std::string::npos;
}

Reply SizedQuery(const std::vector<ResourceListsModule::SSizedList>& lists, const RecordedRequest& request,
                 const std::string& kind) {
  int total = 0;
  std::vector<std::pair<const ResourceListsModule::SSizedList*, int>> slices;
  for (const ResourceListsModule::SSizedList& list : lists) {
    if (!SizedListAnswers(list, request, kind)) continue;
    slices.push_back({&list, total});
    total += list.count;
  }
  int offset = 0;
  int limit = 20;
  std::sscanf(request.Query("limit").c_str(), "(%d,%d", &offset, &limit);
  Json::Value answer;
  answer["total"] = total;
  answer["limit"] = "(" + std::to_string(offset) + "," + std::to_string(limit) + ")";
  answer["items"] = Json::Value(Json::arrayValue);
  for (int index = std::max(offset, 0); index < total && index < offset + limit; ++index) {
    for (const auto& [list, start] : slices) {
      if (index >= start && index < start + list->count) {
        answer["items"].append(ResourceListsModule::SizedItem(*list, index - start));
      }
    }
  }
  return Reply::Json(Json::writeString(Json::StreamWriterBuilder(), answer));
}

Reply ResourceQuery(const RecordedRequest& request, const SFiles& files,
                    const std::vector<ResourceListsModule::SSizedList>& sized) {
  const std::string sizedKind = KindOf(request);
  if (std::any_of(sized.begin(), sized.end(), [&](const ResourceListsModule::SSizedList& list) {
        return list.kind == sizedKind && list.coverage == CoverageOf(request);
      })) {
    return SizedQuery(sized, request, sizedKind);
  }
  return ResourceQuery(request, files);
}

Reply ResourceQuery(const RecordedRequest& request, const SFiles& files) {
  const std::string kind = KindOf(request);
  const std::string words = request.Query("words");
  const std::string relation = request.Query("relation");
  const std::string subject = kind == "vr" ? SubjectOf(request) : "";
  std::vector<Json::Value> matching;
  for (const SResource& resource : files.catalogue) {
    const bool related = relation.empty() || relation.find(resource.chapter) != std::string::npos ||
                         (kind == "ebook" && relation.find(M::kBook) != std::string::npos);
    const bool ofSubject = subject.empty() || subject == resource.subject;
    if (resource.kind == kind && related && ofSubject && std::string(resource.title).find(words) != std::string::npos) {
      matching.push_back(Item(resource, files));
    }
  }
  return ListPage(matching, request);
}

// The VR resources counted by subject: one member per subject code that has any.
Reply GroupedCount(const RecordedRequest& request, const SFiles& files) {
  if (request.Query("groupby") != "subject") return Reply::Json(R"({"code":"LC/UNKNOWN_GROUPING"})", 400);
  Json::Value counts(Json::objectValue);
  for (const SResource& resource : files.catalogue) {
    if (std::string(resource.kind) == "vr" && *resource.subject != '\0') {
      counts[resource.subject] = counts.get(resource.subject, 0).asInt() + 1;
    }
  }
  return Reply::Json(Json::writeString(Json::StreamWriterBuilder(), counts));
}

// The course path catalogue of both sources, one row per category. A phase's
// row lists its grades; a grade's subjects and a subject's editions (each with
// its volumes) are rows of their own, keyed by the codes above them.
// A category's short name is its English one, which the program shows in its English interface.
struct SCategory {
  const char* identifier;
  const char* title;
  const char* code;
  const char* english;
};

struct SPhase {
  const char* source;  // "K12" or "Vexa"
  SCategory phase;
  std::vector<SCategory> grades;
};

struct SSubject {
  const char* grade;
  SCategory subject;
};

struct SEdition {
  const char* grade;
  const char* subject;
  SCategory edition;
  std::vector<SCategory> volumes;
};

const SPhase kPhases[] = {
    {"K12", {"p-0003", "初中", M::kPhase, "Junior high"}, {{"g-0007", "七年级", M::kGrade, "Grade 7"}, {"g-0008", "八年级", "$ON030200", "Grade 8"}}},
    {"K12", {"p-0004", "高中", "$ON040000", "Senior high"}, {}},
    {"K12", {"p-0002", "小学", "$ON020000", "Primary"}, {{"g-0001", "一年级", "$ON020100", "Grade 1"}}},
    {"Vexa", {"p-0601", "家居设计", "$ON060000", "Home design"}, {{"g-0601", "室内设计", "$ON060100", "Interior design"}, {"g-0602", "软装设计", "$ON060200", "Soft furnishing"}}},
};

const SSubject kSubjects[] = {
    {M::kGrade, {"s-0007", "生物学", M::kSubject, "Biology"}},   {M::kGrade, {"s-0002", "数学", "$SB0200", "Mathematics"}},
    {"$ON030200", {"s-0082", "数学", "$SB0200", "Mathematics"}},      {"$ON030200", {"s-0083", "物理", "$SB0300", "Physics"}},
    {"$ON020100", {"s-0011", "语文", "$SB0100", "Chinese"}},      {"$ON060100", {"s-0601", "空间设计", "$SB6001", "Space design"}},
    {"$ON060200", {"s-0602", "陈设设计", "$SB6002", "Furnishing design"}},
};

const SEdition kEditions[] = {
    {M::kGrade, M::kSubject, {"e-0004", "人教版", M::kEdition, "PEP"},
     {{"x-0001", "七年级上册", M::kSubEdition, "Grade 7, vol. 1"}, {"x-0002", "七年级下册", "$E004002", "Grade 7, vol. 2"}}},
    {M::kGrade, "$SB0200", {"e-0005", "北师大版", "$E005000", "BNU"}, {{"x-0011", "七年级上册", "$E005001", "Grade 7, vol. 1"}}},
    {"$ON030200", "$SB0200", {"e-0085", "人教版", "$E004000", "PEP"}, {{"x-0081", "八年级上册", "$E004003", "Grade 8, vol. 1"}}},
    {"$ON030200", "$SB0300", {"e-0086", "沪科版", "$E006000", "Shanghai"}, {{"x-0086", "八年级全一册", "$E006001", "Grade 8"}}},
    {"$ON020100", "$SB0100", {"e-0011", "部编版", "$E001000", "National"}, {{"x-0111", "一年级上册", "$E001001", "Grade 1, vol. 1"}}},
    {"$ON060100", "$SB6001", {"e-0601", "基础教程", "$E600000", "Basics"}, {{"x-0601", "第一册", "$E600001", "Book 1"}}},
    {"$ON060200", "$SB6002", {"e-0602", "基础教程", "$E601000", "Basics"}, {{"x-0602", "第一册", "$E601001", "Book 1"}}},
};

Json::Value Category(const SCategory& category) {
  Json::Value item;
  item["identifier"] = category.identifier;
  item["target"]["title"] = category.title;
  item["target"]["short_name"] = category.english;
  item["target"]["zv_code"] = category.code;
  return item;
}

Json::Value Level(int level) {
  Json::Value record;
  record["level"] = level;
  record["items"] = Json::Value(Json::arrayValue);
  return record;
}

// Level 2: the subjects of a grade.
Json::Value SubjectLevel(const std::string& grade) {
  Json::Value record = Level(2);
  for (const SSubject& subject : kSubjects) {
    if (grade == subject.grade) {
      record["items"].append(Category(subject.subject));
    }
  }
  return record;
}

// Level 3: the editions of a subject, each with its volumes.
Json::Value EditionLevel(const std::string& grade, const std::string& subject) {
  Json::Value record = Level(3);
  for (const SEdition& edition : kEditions) {
    if (grade == edition.grade && subject == edition.subject) {
      Json::Value item = Category(edition.edition);
      for (const SCategory& volume : edition.volumes) {
        item["level_items"].append(Category(volume));
      }
      record["items"].append(item);
    }
  }
  return record;
}

std::string FirstCode(const Json::Value& level) {
  return level["items"].empty() ? std::string() : level["items"][0]["target"]["zv_code"].asString();
}

// The phases of the source with their grades, then the levels below the
// first grade of the first phase, as the platform answers the bare source word.
Json::Value RootRelations(const std::string& source) {
  Json::Value phases = Level(1);
  std::string firstGrade;
  for (const SPhase& phase : kPhases) {
    if (source != phase.source) {
      continue;
    }
    Json::Value item = Category(phase.phase);
    for (const SCategory& grade : phase.grades) {
      item["level_items"].append(Category(grade));
    }
    if (firstGrade.empty() && !phase.grades.empty()) {
      firstGrade = phase.grades.front().code;
    }
    phases["items"].append(item);
  }
  Json::Value answer(Json::arrayValue);
  answer.append(phases);
  const Json::Value subjects = SubjectLevel(firstGrade);
  answer.append(subjects);
  answer.append(EditionLevel(firstGrade, FirstCode(subjects)));
  return answer;
}

// patternPath=K12 (or Vexa), then optionally "/" grade and "/" subject.
Reply Relations(const RecordedRequest& request) {
  std::vector<std::string> parts;
  std::string pattern = request.Query("patternPath");
  for (size_t start = 0;;) {
    const size_t slash = pattern.find('/', start);
    parts.push_back(pattern.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  if (parts[0] != "K12" && parts[0] != "Vexa") {
    return Reply::Json(R"({"code":"LC/INVALID_PATTERN","message":"unknown source"})", 400);
  }
  Json::Value answer(Json::arrayValue);
  if (parts.size() == 1) {
    answer = RootRelations(parts[0]);
  } else if (parts.size() == 2) {
    const Json::Value subjects = SubjectLevel(parts[1]);
    answer.append(subjects);
    answer.append(EditionLevel(parts[1], FirstCode(subjects)));
  } else {
    answer.append(EditionLevel(parts[1], parts[2]));
  }
  return Reply::Json(Json::writeString(Json::StreamWriterBuilder(), answer));
}

Reply TeachingMaterials(const RecordedRequest& request) {
  Json::Value book;
  book["identifier"] = M::kBook;
  book["title"] = "生物学 七年级 上册";
  return ListPage({book}, request);
}

Reply GeneratedChapters(int count) {
  Json::Value answer;
  answer["total"] = count;
  for (int i = 0; i < count; ++i) {
    Json::Value item;
    item["teaching_material"] = M::kBook;
    item["identifier"] = M::GeneratedChapter(i);
    item["title"] = "章 " + std::to_string(i + 1);
    item["parent"] = M::kBook;
    answer["items"].append(item);
  }
  return Reply::Json(Json::writeString(Json::StreamWriterBuilder(), answer));
}

Reply Chapters() {
  struct SChapter {
    const char* identifier;
    const char* title;
    const char* parent;
  };
  const SChapter chapters[] = {{M::kChapterOne, "第一章 细胞", M::kBook},
                               {M::kSectionOne, "第一节 细胞的结构", M::kChapterOne},
                               {M::kChapterTwo, "第二章 显微镜", M::kBook}};
  Json::Value answer;
  answer["total"] = 3;
  for (const SChapter& chapter : chapters) {
    Json::Value item;
    item["teaching_material"] = M::kBook;
    item["identifier"] = chapter.identifier;
    item["title"] = chapter.title;
    item["parent"] = chapter.parent;
    answer["items"].append(item);
  }
  return Reply::Json(Json::writeString(Json::StreamWriterBuilder(), answer));
}

// The "$S" dimension (subjects) lists values; the 3D classification "PF"
// lists categories that name their parent and their place among siblings.
Reply CategoryData(const RecordedRequest& request, const std::vector<ResourceListsModule::S3DCategory>& categories) {
  std::vector<Json::Value> values;
  if (request.path == "/v0.6/categories/PF/datas") {
    for (const ResourceListsModule::S3DCategory& category : categories) {
      Json::Value item;
      item["identifier"] = category.identifier;
      item["parent"] = category.parent;
      item["title"] = category.title;
      item["zv_code"] = category.code;
      item["order_num"] = category.order;
      values.push_back(item);
    }
    return ListPage(values, request);
  }
  for (const auto& [identifier, title, code] : {std::tuple{"cd-1", "生物学", M::kSubject}, {"cd-2", "数学", "$SB0200"}}) {
    Json::Value item;
    item["identifier"] = identifier;
    item["title"] = title;
    item["zv_code"] = code;
    values.push_back(item);
  }
  return ListPage(values, request);
}

// The outside content source's category indexes: classify groups of entries,
// and three levels of materials.
Reply ContentSourceIndex(const RecordedRequest& request) {
  Json::Value answer;
  const std::string kind = request.Query("c");
  if (request.Query("a") != "index" || (kind != "lessons_classify" && kind != "lessons_material")) {
    return Reply::Json(R"({"code":"VEXA/UNKNOWN_ACTION"})", 404);
  }
  if (kind == "lessons_classify") {
    answer["data"]["style"]["modern"] = "现代简约";
    answer["data"]["style"]["chinese"] = "新中式";
    answer["data"]["space"]["living"] = "客厅";
    answer["data"]["space"]["bedroom"] = "卧室";
  } else {
    Json::Value& floor = answer["data"]["m01"];
    floor["title"] = "地面材料";
    floor["sub"]["m0101"]["title"] = "木地板";
    floor["sub"]["m0101"]["sub"]["m010101"] = "实木地板";
    floor["sub"]["m0101"]["sub"]["m010102"] = "复合地板";
    floor["sub"]["m0102"]["title"] = "瓷砖";
    answer["data"]["m02"]["title"] = "墙面材料";
  }
  return Reply::Json(Json::writeString(Json::StreamWriterBuilder(), answer));
}

}  // namespace

void ResourceListsModule::Set3DCategories(std::vector<S3DCategory> categories) {
  *m_3dCategories = std::move(categories);
}

std::optional<std::string> ResourceListsModule::SCoursewareFiles::Find(const std::string& identifier) const {
  std::lock_guard lock(mutex);
  const auto found = bytes.find(identifier);
  return found == bytes.end() ? std::nullopt : std::optional<std::string>(found->second);
}

void ResourceListsModule::ServeCoursewareFile(const std::string& identifier, std::string bytes) {
  std::lock_guard lock(m_coursewareFiles->mutex);
  m_coursewareFiles->bytes[identifier] = std::move(bytes);
}

std::vector<std::string> ResourceListsModule::AddGenerated(const std::string& kind,
                                                           const std::vector<std::string>& titles,
                                                           const std::string& subject,
                                                           const std::string& format,
                                                           const std::string& chapter) {
  std::vector<std::string> identifiers;
  for (const std::string& title : titles) {
    char identifier[40];
    std::snprintf(identifier, sizeof identifier, "g%07zu-0000-4000-8000-000000000000", m_generated.size() + 1);
    m_generated.push_back({kind, identifier, title, subject, format, chapter});
    identifiers.push_back(identifier);
  }
  return identifiers;
}

// The server's threads read the lists while the test may still add one.
struct ResourceListsModule::SSizedLists {
  std::mutex lock;
  std::vector<SSizedList> lists;
  std::vector<SSizedList> Copy() {
    std::lock_guard guard(lock);
    return lists;
  }
};

// The catalogue's own 3D classification: two subjects, the first with two sub-categories.
ResourceListsModule::ResourceListsModule()
    : m_3dCategories(std::make_shared<std::vector<S3DCategory>>(std::vector<S3DCategory>{
          {"pf-0102", "pf-01", "人体结构", "PF000001020000", 2},
          {"pf-02", "ROOT", "物理", "PF000002000000", 2},
          {"pf-01", "ROOT", "生物", "PF000001000000", 1},
          {"pf-0101", "pf-01", "细胞", "PF000001010000", 1},
          {"pf-0201", "pf-02", "力学", "PF000002010000", 1}})),
      m_sized(std::make_shared<SSizedLists>()) {}
ResourceListsModule::~ResourceListsModule() = default;

void ResourceListsModule::AddSized(SSizedList list) {
  std::lock_guard guard(m_sized->lock);
  m_sized->lists.push_back(std::move(list));
}

Json::Value ResourceListsModule::SizedItem(const SSizedList& list, int index) {
  char identifier[48];
  std::snprintf(identifier, sizeof identifier, "s%07d-%04x-4000-8000-%012zx", index,
                static_cast<unsigned>(std::hash<std::string>{}(list.kind + list.coverage + list.chapter) & 0xFFFF),
                static_cast<size_t>(std::hash<std::string>{}(list.chapter) & 0xFFFFFFFFFFFFull));
  const std::string format = Cycled(list.formats, index) ? *Cycled(list.formats, index) : UsualFormat(list.kind);
  Json::Value item;
  item["identifier"] = identifier;
  item["title"] = list.kind + " " + std::to_string(index + 1);
  item["description"] = "Sized list entry: " + list.kind;
  Json::Value file;
  file["location"] = std::string("http://cdn.example/files/") + identifier;
  file["format"] = format;
  file["md5"] = "0cc175b9c0f1b6a831c399e269772661";
  file["size"] = 20480;
  item["tech_info"]["source"] = file;
  item["tech_info"]["href"] = file;
  item["life_cycle"] = Json::Value(Json::objectValue);
  const std::string* status = Cycled(list.statuses, index);
  if (!status || !status->empty()) item["life_cycle"]["status"] = status ? *status : "ONLINE";
  item["life_cycle"]["last_update"] = "2026-11-30T08:00:00.000+0800";
  const std::string* provider = Cycled(list.providers, index);
  item["life_cycle"]["provider"] = provider ? *provider : "catalogue";
  if (list.kind == "video" || list.kind == "flash" || list.kind == "3d" || list.kind == "vrcourse") {
    item["preview"]["png"] = file["location"].asString() + ".png";
  } else if (list.kind == "courseware") {
    item["preview"]["Slide1"] = file["location"].asString() + "/Thumbnails/1.png";
    item["tech_info"]["offline"]["location"] = file["location"].asString() + ".zip";
  }
  if (list.kind == "3d") item["tech_info"]["pc"] = file;
  return item;
}

std::string ResourceListsModule::SizedAnswer(const SSizedList& list, int offset, int limit) {
  Json::Value answer;
  answer["total"] = list.count;
  answer["limit"] = "(" + std::to_string(offset) + "," + std::to_string(limit) + ")";
  answer["items"] = Json::Value(Json::arrayValue);
  for (int index = std::max(offset, 0); index < list.count && index < offset + limit; ++index) {
    answer["items"].append(SizedItem(list, index));
  }
  return Json::writeString(Json::StreamWriterBuilder(), answer);
}

void ResourceListsModule::Register(CloudServer& server) {
  std::vector<SResource> generated;
  for (const SGenerated& entry : m_generated) {
    const char* format = !entry.format.empty()          ? entry.format.c_str()
                         : entry.kind == "courseware" ? "application/vnd.ms-powerpoint"
                         : entry.kind == "video"    ? "video/mp4"
                         : entry.kind == "vr"       ? "application/zip"
                                                    : "image/png";
    const char* chapter = entry.chapter.empty() ? M::kSectionOne : entry.chapter.c_str();
    generated.push_back({entry.kind.c_str(), entry.identifier.c_str(), entry.title.c_str(), chapter, format,
                         entry.subject.c_str()});
  }
  auto files = std::make_shared<SFiles>();
  files->base = server.Url("/files/");
  files->catalogue.assign(std::begin(kCatalogue), std::end(kCatalogue));
  files->catalogue.insert(files->catalogue.end(), generated.begin(), generated.end());
  std::shared_ptr<SSizedLists> sized = m_sized;
  files->coursewareFiles = m_coursewareFiles;
  for (const char* collection : {"assets", "coursewares", "questions", "coursewareobjects", "ebooks"}) {
    server.Route("GET", std::string("/v0.6/") + collection + "/actions/query", [files, sized](const RecordedRequest& request) {
      return ResourceQuery(request, *files, sized->Copy());
    });
  }
  server.Route("GET", "/v0.6/assets/actions/query/count",
               [files](const RecordedRequest& request) { return GroupedCount(request, *files); });
  auto served = std::make_shared<std::map<std::string, std::string>>();
  for (const SResource& resource : files->catalogue) {
    if (std::string(resource.kind) == "template") {
      SBackgroundFiles pair = BackgroundFiles(resource.identifier);
      (*served)[pair.standard.name] = std::move(pair.standard.bytes);
      (*served)[pair.wide.name] = std::move(pair.wide.bytes);
    }
    if (std::string(resource.kind) == "courseware") {
      // The big list names the pictures' folder "Thumbnails_Big".
      for (int page = 1; page <= kCoursewarePages; ++page) {
        std::string name = CoursewarePagePicture(resource.identifier, page);
        (*served)[name] = GreyPng(240, 130 + page);
        (*served)[name.insert(name.find("/Thumbnails") + 11, "_Big")] = GreyPng(240, 130 + page);
      }
    }
    SCatalogueFile file = files->Of(resource);
    if (file.name.empty()) continue;
    (*served)[file.name] = std::move(file.bytes);
    SCatalogueFile poster = PosterFile(resource.identifier);
    (*served)[poster.name] = std::move(poster.bytes);
  }
  server.Route("GET", "/files/*", [served, courseware = m_coursewareFiles](const RecordedRequest& request) {
    const std::string name = request.path.substr(std::string("/files/").size());
    if (const auto found = served->find(name); found != served->end()) return Reply::Bytes(found->second);
    const size_t dot = name.rfind(".pptx");
    const std::optional<std::string> deck =
        dot != std::string::npos && dot + 5 == name.size() ? courseware->Find(name.substr(0, dot)) : std::nullopt;
    return deck ? Reply::Bytes(*deck) : Reply::Json(R"({"code":"NOT_FOUND"})", 404);
  });
  std::shared_ptr<const std::vector<S3DCategory>> categories = m_3dCategories;
  server.Route("GET", "/v0.6/categories/*", [categories](const RecordedRequest& request) {
    return request.path == "/v0.6/categories/relations" ? Relations(request) : CategoryData(request, *categories);
  });
  std::shared_ptr<const int> chapterCount = m_chapterCount;
  server.Route("GET", "/v0.6/teachingmaterials/*", [chapterCount](const RecordedRequest& request) {
    if (request.path == "/v0.6/teachingmaterials/actions/query") return TeachingMaterials(request);
    return *chapterCount > 0 ? GeneratedChapters(*chapterCount) : Chapters();
  });
  server.Route("GET", "/index.php", ContentSourceIndex);
}

std::string ResourceListsModule::GeneratedChapter(int index) {
  char guid[48];
  std::snprintf(guid, sizeof(guid), "c0a1b2c3-0000-4000-8000-1%011d", index);
  return guid;
}

}  // namespace orva::test::cloudsim
