/*
 * Forwards to the singleton template, which holds the one instance; callers share it.
 */
#include "remote/jobs/ppt_kyr_play_control.h"

#include "core/thread/singleton.h"

CPPTKYRPlayControl* CPPTKYRPlayControl::GetInstance() { return orva::CSingleton<CPPTKYRPlayControl>::GetInstance(); }
