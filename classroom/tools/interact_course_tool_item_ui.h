// The interactive tools' tiles: a classroom plug-in tool started through the
// plug-in host once its package is ready, or one of the program's own
// classroom tools by id (interact_tool_actions.h). The homework-comment tile
// shows only while the signed-in teacher has a current class; the student
// toolbox tile carries a badge with the plug-in's count of enabled entries.
#pragma once

#include "classroom/catalogue/interact_tool_config.h"
#include "classroom/tools/tool_item_ui.h"

struct SEventRecord;

class CInteractCourseToolItemUI : public CToolItemUI {
 public:
  void Init() override;
  void Execute(CInstrumentView* view) override;
  void SetModel(const InteractToolHandle& model) { m_model = model; }
  const InteractToolHandle& Model() const { return m_model; }

 protected:
  InteractToolHandle m_model;
};

class CHomeworkCommentItemUI : public CInteractCourseToolItemUI {
 public:
  CHomeworkCommentItemUI();
  ~CHomeworkCommentItemUI() override;
  void DoPaint(HDC hDC, const RECT& rcPaint) override;

 private:
  bool OnLoginStateChanged(SEventRecord* record);
  bool OnLoggedOut(SEventRecord* record);
  void ShowForCurrentClass();
  bool m_bPainted = false;
};

class CStudentToolboxItemUI : public CInteractCourseToolItemUI {
 public:
  CStudentToolboxItemUI();
  ~CStudentToolboxItemUI() override;
  void Init() override;
  void SetToolNameWithPadding(const wchar_t* name);

 private:
  bool OnEntryCount(SEventRecord* record);
  DuiLib::CControlUI* m_pBadge = nullptr;
  DuiLib::CControlUI* m_pNumber = nullptr;
};
