#include "platform/gfx/font_registry.h"

#include <fontconfig/fontconfig.h>
#include <glib.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <atomic>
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
  int before = ApplicationFontCount(config);
  if (!FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file.c_str()))) {
    return 0;
  }
  int added = ApplicationFontCount(config) - before;
  if (added > 0) {
    ++g_fontGeneration;
  }
  return added;
}

std::vector<std::wstring> InstalledFamilies() {
  std::lock_guard<std::mutex> lock(g_registryMutex);
  std::set<std::string> names;
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
  for (int i = 0; fonts && i < fonts->nfont; ++i) {
    FcChar8* family = nullptr;
    for (int n = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, n, &family) == FcResultMatch; ++n) {
      names.insert(reinterpret_cast<const char*>(family));
    }
  }
  if (fonts) {
    FcFontSetDestroy(fonts);
  }
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);

  std::vector<std::wstring> out;
  for (const std::string& name : names) {
    out.push_back(WideFromUtf8(name));
  }
  return out;
}

std::optional<std::string> FindFamily(const std::wstring& name) {
  const std::string wanted = Folded(Utf8FromWide(name));
  if (wanted.empty()) {
    return std::nullopt;
  }
  for (const char* generic : kGenericFamilies) {
    if (Folded(generic) == wanted) {
      return std::string(generic);
    }
  }
  for (const std::wstring& family : InstalledFamilies()) {
    std::string utf8 = Utf8FromWide(family);
    if (Folded(utf8) == wanted) {
      return utf8;
    }
  }
  return std::nullopt;
}

}  // namespace orva::gfx
