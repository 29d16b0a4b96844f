// The whole automation object model of the presentation host in one include,
// for code that drives it (the presentation controller, its tests).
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
