// The interactive tools' catalogue: the program's own classroom tools from
// bin\Config\interacts\interacts.txt, then the classroom plug-in's from its
// kyr_toolbar.json, in file order. The view that lists them loads it until a
// load succeeds; the plug-in's file failing makes the load fail, and the
// program's own tools stay listed meanwhile. UI thread only.
#pragma once

#include <vector>

#include <json/json.h>

#include "cloud/model/subject_tool_models.h"

using InteractToolHandle = ModelHandle<CInteractToolModel>;

class InteractToolConfig {
 public:
  static InteractToolConfig* GetInstance();

  bool Load();
  // An empty handle for an object that is no tool ("kyr_id" not an integer, or a test tool).
  static InteractToolHandle ParseTool(const Json::Value& item);

  bool IsLoaded() const { return m_loaded; }
  void SetLoaded(bool loaded) { m_loaded = loaded; }
  const std::vector<InteractToolHandle>& Tools() const { return m_tools; }

 private:
  void AppendTools(const Json::Value& items);

  bool m_loaded = false;
  std::vector<InteractToolHandle> m_tools;
};
