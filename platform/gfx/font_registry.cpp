/*
 * Adds font files to fontconfig at run time and answers which families exist. g_fontGeneration
 * ties the parts together: RegisterFontFile raises it when a file brings new faces, ThreadFontMap
 * replaces a map made under another number, and CurrentFamilies rebuilds its list when the number
 * has moved. g_registryMutex guards registration and the family cache, while each thread remembers
 * for itself which generation its map belongs to.
 */
#include "platform/gfx/font_registry.h"

#include <fontconfig/fontconfig.h>
#include <glib.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <set>

#include "platform/gfx/wide_text.h"

namespace orva::gfx {
namespace {

std::atomic<int> g_fontGeneration{0};
std::mutex g_registryMutex;

constexpr const char* kGenericFamilies[] = {"Sans", "Serif", "Monospace", "sans-serif", "serif", "monospace"};

std::string Folded(const std::string& utf8) {
  gchar* folded = g_utf8_casefold(utf8.c_str(), -1);
  std::string out(folded);
  g_free(folded);
  return out;
}

int ApplicationFontCount(FcConfig* config) {
  FcFontSet* set = FcConfigGetFonts(config, FcSetApplication);
  return set ? set->nfont : 0;
}

}  // namespace

PangoFontMap* ThreadFontMap() {
  // The counter starts at 0, so -1 makes each thread's first call begin with a fresh map.
  thread_local int seenGeneration = -1;
  int generation = g_fontGeneration.load();
  if (generation != seenGeneration) {
    // A new default map reads the configuration again, registered files included.
    pango_cairo_font_map_set_default(nullptr);
    seenGeneration = generation;
  }
  return pango_cairo_font_map_get_default();
}

int RegisterFontFile(const std::filesystem::path& file) {
  std::lock_guard<std::mutex> lock(g_registryMutex);
  FcConfig* config = FcConfigGetCurrent();
  // A periodic rescan would build a new configuration without the registered files.
  FcConfigSetRescanInterval(config, 0);
  int before = ApplicationFontCount(config);
  if (!FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file.c_str()))) {
    return 0;
  }
  // Fontconfig reports only success or failure, so the number of faces is the growth of the
  // application font set. The mutex keeps another registration from slipping in between the two
  // counts.
  int added = ApplicationFontCount(config) - before;
  if (added > 0) {
    ++g_fontGeneration;
  }
  return added;
}

namespace {

// Listing families asks fontconfig about every font file, so the list is kept until a file is registered.
struct FamilyCache {
  int generation = -1;
  std::vector<std::wstring> names;
  std::map<std::string, std::string> byFoldedName;
};

// Call this with g_registryMutex held, and copy what is needed before releasing it: the reference
// points into the shared cache, which a later call may replace.
FamilyCache& CurrentFamilies() {
  static FamilyCache cache;
  const int generation = g_fontGeneration.load();
  if (cache.generation == generation) {
    return cache;
  }
  // Several fonts can report the same family; the set drops the repeats and sorts the names.
  std::set<std::string> names;
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
  for (int i = 0; fonts && i < fonts->nfont; ++i) {
    FcChar8* family = nullptr;
    // One font can carry several family names, so the index runs until fontconfig has no more.
    for (int n = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, n, &family) == FcResultMatch; ++n) {
      names.insert(reinterpret_cast<const char*>(family));
    }
  }
  if (fonts) {
    FcFontSetDestroy(fonts);
  }
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);

  cache = FamilyCache{generation, {}, {}};
  // Generic names are aliases rather than installed families, so they are added by hand. emplace
  // keeps the first entry for a key: "Serif" and "serif" fold alike, and a search for either
  // returns "Serif".
  for (const char* generic : kGenericFamilies) {
    cache.byFoldedName.emplace(Folded(generic), generic);
  }
  for (const std::string& name : names) {
    cache.names.push_back(WideFromUtf8(name));
    cache.byFoldedName.emplace(Folded(name), name);
  }
  return cache;
}

}  // namespace

std::vector<std::wstring> InstalledFamilies() {
  std::lock_guard<std::mutex> lock(g_registryMutex);
  return CurrentFamilies().names;
}

std::optional<std::string> FindFamily(const std::wstring& name) {
  const std::string wanted = Folded(Utf8FromWide(name));
  std::lock_guard<std::mutex> lock(g_registryMutex);
  const auto& known = CurrentFamilies().byFoldedName;
  auto found = known.find(wanted);
  if (found == known.end()) {
    return std::nullopt;
  }
  return found->second;
}

}  // namespace orva::gfx
