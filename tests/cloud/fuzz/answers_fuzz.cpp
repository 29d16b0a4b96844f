// Feeds arbitrary bytes, as a cloud answer, to every list decoder, the model
// decoders and the tree parsers. Any crash, leak or undefined behaviour is a
// fault: a refused answer must simply come back false.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "cloud/decode/courseware_list_decoders.h"
#include "cloud/decode/extended_list_decoders.h"
#include "cloud/decode/resource_list_decoders.h"
#include "cloud/model/model_decoders.h"
#include "cloud/tree/category_tree.h"
#include "cloud/tree/chapter_tree.h"
#include "cloud/tree/three_d_category_tree.h"
#include "cloud/tree/vexa_category_tree.h"

namespace {

using StreamDecoder = bool (*)(const char*, CByteStream*, int);
using TitleDecoder = bool (*)(const char*, std::vector<CloudTitleEntry>&, CByteStream*, int);

const StreamDecoder kStreamDecoders[] = {
    ParseImageList,       ParseVolumeList,           ParseVideoList,
    ParseFlashList,       ParseQuestionList,         ParseCoursewareObjectList,
    ParseEBookList,       ParseExperimentObjectList, ParseNewWordList,
    Parse3DResourceList,  ParseSchool3DResourceList, ParseVRResourceList,
    ParseVRCourseList,    ParseCategoryDataList,     ParseSchoolList,
    ParsePPTTemplateList, ParseCoursewareList,
};
const TitleDecoder kTitleDecoders[] = {ParseUploadVideoList, ParseUploadImageList, ParseUploadAssetListA,
                                       ParseUploadAssetListB};

// Reads every record back the way a card list would, bounded by the stream.
void ReadAll(CByteStream& stream) {
  while (stream.position < stream.size) {
    const int before = stream.position;
    stream.ReadWString();
    if (stream.position == before) {
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Copied so the decoders see exactly size bytes with nothing readable after them.
  const std::vector<char> reply(data, data + size);
  const char* text = reply.empty() ? nullptr : reply.data();
  const int length = static_cast<int>(size);
  for (const StreamDecoder decoder : kStreamDecoders) {
    CByteStream stream(64);
    decoder(text, &stream, length);
    ReadAll(stream);
  }
  for (const TitleDecoder decoder : kTitleDecoders) {
    std::vector<CloudTitleEntry> titles;
    CByteStream stream(64);
    decoder(text, titles, &stream, length);
  }
  {
    std::vector<CloudTitleEntry> titles;
    CByteStream stream(64);
    ParseCoursewareTitleList(text, titles, length, &stream);
  }
  std::map<std::wstring, std::wstring> areas;
  ParseAreaList(text, areas, nullptr, length);
  ParseTotalCount(text, length);
  ParseReadyTotalCount(text, length);
  std::vector<ModelHandle<IModel>> models;
  ParseNewWordModels(text, models, length, 15);
  ParseExperimentObjectModels(text, models, length);

  const std::string answer(reply.begin(), reply.end());
  CCategoryTree categories;
  categories.ParseRelations(answer, false);
  categories.ParseRelations(answer, true);
  categories.ParseRelationsLevel(answer, L"", L"", L"", L"");
  CChapterTree chapters;
  chapters.ParseChapters(answer);
  C3DCategoryTree threeD;
  Parse3DCategoryAnswer(text, length, &threeD);
  CVexaCategoryTree classify;
  classify.BuildClassifyTree(answer);
  CVexaCategoryTree materials;
  materials.BuildMaterialTree(answer);
  return 0;
}
