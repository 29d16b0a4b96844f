// The search page in an explorer against the loopback cloud: the resource
// lists and the search service served, the page's slots installed, the
// network reported up unless a test says otherwise before it opens the page.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "cloud/platform_host_settings.h"
#include "core/text/string_convert.h"
#include "resource/search/search_slots.h"
#include "resource/search/search_window_ui.h"
#include "tests/core/ui_pump.h"
#include "tests/resource/explorer/cloud_explorer_fixture.h"
#include "tests/support/cloudsim/resource_lists_module.h"
#include "tests/support/cloudsim/search_module.h"

namespace orva::test {

class SearchPanelTest : public CloudExplorerTest {
 protected:
  void SetUp() override {
    setenv("ORVASHOW_NETWORK", "up", 1);
    CloudExplorerTest::SetUp();
    InstallSearchSlots();
  }
  void TearDown() override {
    CloudExplorerTest::TearDown();
    SearchWindowSlot::Install(nullptr);
    unsetenv("ORVASHOW_NETWORK");
  }
  // The page as the explorer opens it, once its first recommendation is in; null when it did not come.
  CSearchWindowUI* OpenServedPanel() {
    m_server.Add(std::make_unique<cloudsim::ResourceListsModule>());
    m_server.Add(std::make_unique<cloudsim::SearchModule>());
    PointAtTheCloud();
    PlatformHosts().searchHost = Utf8ToWide(m_server.Address());
    Group().ShowLayout(EExplorerLayout::kSearch);
    CSearchWindowUI* panel = CSearchWindowUI::Live();
    if (!panel || !PumpUntil([&] { return !panel->IsBusy(); })) return nullptr;
    return panel;
  }
};

}  // namespace orva::test
