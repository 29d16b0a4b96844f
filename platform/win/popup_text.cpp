/*
 * Keeps a single unowned painter pointer in an atomic, so threads install and fetch it without a
 * lock.
 */
#include "platform/win/popup_text.h"

#include <atomic>

namespace orva::win {

namespace {

std::atomic<IPopupTextPainter*> g_painter{nullptr};

}  // namespace

void InstallPopupTextPainter(IPopupTextPainter* painter) { g_painter.store(painter); }

IPopupTextPainter* PopupTextPainter() { return g_painter.load(); }

}  // namespace orva::win
