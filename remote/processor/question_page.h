// Whether the slide shown holds a question: the classroom plug-in has a
// current question, or an embedded question page (a "CEFOCX" window whose
// page window is visible) is up. Needs the slide-show tool bar. Any thread.
#pragma once

bool IsQuestionPage();
