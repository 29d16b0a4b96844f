// The classroom plug-in's fourteen entry points, bound by name in the order
// the library documents. Every one but KyrSendCmd is required: a load that
// misses one binds nothing, so that no later call reaches a half-bound plug-in.
#pragma once

#include <type_traits>

#include "platform/maker/kyrsdk/kyrsdk_exports.h"
#include "platform/win/win_types.h"

struct SKyrSdkEntries {
  kyrsdk::Init init = nullptr;
  kyrsdk::SetCallback setCallback = nullptr;
  kyrsdk::SetInvokePavletMethodCallback setInvokePavletMethodCallback = nullptr;
  kyrsdk::OnStart onStart = nullptr;
  kyrsdk::OnClick onClick = nullptr;
  kyrsdk::OnPageIndexChange onPageIndexChange = nullptr;
  kyrsdk::OnRecvExamEvent onRecvExamEvent = nullptr;
  kyrsdk::GetOnlineStudents getOnlineStudents = nullptr;
  kyrsdk::InvokeNativeMethod invokeNativeMethod = nullptr;
  kyrsdk::InvokeKyrMethod invokeKyrMethod = nullptr;
  kyrsdk::SendCmd sendCmd = nullptr;  // may be missing
  kyrsdk::Release release = nullptr;
  kyrsdk::Stop stop = nullptr;
  kyrsdk::UnInit unInit = nullptr;
};

// The entries of the module; nothing (all null) when a required one is missing, and `missing` names it.
SKyrSdkEntries BindKyrSdkEntries(HMODULE module, const char** missing);
