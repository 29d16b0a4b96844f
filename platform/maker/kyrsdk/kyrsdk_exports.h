// The calling shapes of the interactive-classroom plug-in library: its
// fourteen exports, the nine host callbacks it is given, and the host-method
// dispatcher. Texts are NUL-terminated 8-bit strings; answers the library
// hands out go back through KyrRelease, buffers the host hands out are freed
// by the library through the first callback.
#pragma once

#include <cstdint>

namespace kyrsdk {

using FreeBuffer = void (*)(void* buffer);
using CaptureSlide = bool (*)(int32_t kind, uint8_t** buffer, int32_t* size);
using SendSlideWebEvent = bool (*)(const char* name, const char* data);
using GetMainWindow = void* (*)();
using ShowMessageBox = int32_t (*)(const char* text, const char* caption, int32_t kind);
using ShowToast = void (*)(const char* text, int32_t value);
using Nothing = void (*)();
using GetQuestionType = char* (*)();
using SetButtonState = void (*)(int32_t component, int32_t button, int32_t state);
using InvokePavletMethod = char* (*)(const char* method, const char* parameters);

using Init = void (*)();
using SetCallback = void (*)(FreeBuffer, CaptureSlide, SendSlideWebEvent, GetMainWindow, ShowMessageBox, ShowToast,
                             Nothing, GetQuestionType, SetButtonState);
using SetInvokePavletMethodCallback = void (*)(InvokePavletMethod);
using OnStart = void (*)(const char* startJson);
using OnClick = void (*)(int32_t kind);
using OnPageIndexChange = void (*)(int32_t slide, int32_t previous);
using OnRecvExamEvent = void (*)(const char* name, const char* data);
using GetOnlineStudents = void (*)(char** students);
using InvokeNativeMethod = char* (*)(const char* request);
using InvokeKyrMethod = char* (*)(const char* method, const char* parameters);
using SendCmd = void (*)(const char* command);
using Release = void (*)(char* answer);
using Stop = void (*)();
using UnInit = void (*)();

}  // namespace kyrsdk
