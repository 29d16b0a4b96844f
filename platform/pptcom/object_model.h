// The whole automation object model of the presentation host in one include,
// for code that drives it (the presentation controller, its tests).
//
// Members are named as the generated automation wrappers name them: a property
// X reads with GetX and writes with PutX, methods keep their names, and every
// failing member throws _com_error (a null wrapper: E_POINTER). A test makes
// a member fail by its wrapper and member name:
//
//   CPresentationHost::Install();                    // what CoCreateInstance attaches to
//   auto host = CPresentationHost::Running();
//   host->InjectFault(L"Presentations.Open", HOST_E_FAIL, L"Presentations.Open : cannot open", 1);
//   _Application app = host->Application();
//   app.FindConnectionPoint(IID_EApplication).Advise(sink);  // events by dispatch id
#pragma once

#include "platform/pptcom/actions.h"
#include "platform/pptcom/application.h"
#include "platform/pptcom/com_error.h"
#include "platform/pptcom/com_runtime.h"
#include "platform/pptcom/com_types.h"
#include "platform/pptcom/command_bars.h"
#include "platform/pptcom/document_window.h"
#include "platform/pptcom/fill.h"
#include "platform/pptcom/ole_control.h"
#include "platform/pptcom/presentation.h"
#include "platform/pptcom/presentation_host.h"
#include "platform/pptcom/shapes.h"
#include "platform/pptcom/slide_show.h"
#include "platform/pptcom/slides.h"
#include "platform/pptcom/text.h"
