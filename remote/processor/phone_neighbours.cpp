/*
 * The presentation host's default methods pass each request to the controller manager, and answer
 * null or false while there is none. The manager is looked up again on every call, so no pointer
 * to it is kept and one made later is found. Integer results become bools, with non-zero as true.
 */
#include "remote/processor/phone_neighbours.h"

#include "core/sibling/window_helpers.h"
#include "core/text/program_paths.h"
#include "ppt/manager/ppt_controller_manager.h"

namespace {

// Never makes a manager: the frame makes the one the program uses.
CPPTControllerManager* Manager() { return CPPTControllerManager::GetExistingInstance(); }

}  // namespace

CPPTController* IPhonePresentationHost::Controller() {
  CPPTControllerManager* manager = Manager();
  return manager ? manager->GetPPTController() : nullptr;
}

bool IPhonePresentationHost::StopPlay() {
  CPPTControllerManager* manager = Manager();
  return manager && manager->StopPlayByThread() != 0;
}

bool IPhonePresentationHost::CheckPresentationState() {
  CPPTControllerManager* manager = Manager();
  return manager && manager->CheckPresentationStateByThread() != 0;
}

bool IPhonePresentationHost::ObtainVideoList() {
  CPPTControllerManager* manager = Manager();
  return manager && manager->ObtainVideoListByThread() != 0;
}

bool IPhonePresentationHost::PostShownNotesCommand() {
  CPPTControllerManager* manager = Manager();
  return manager && manager->GetShownSlideNotesByThread() != 0;
}

bool IPhonePresentationHost::SyncPPTInfo(bool keepSelection) {
  CPPTControllerManager* manager = Manager();
  return manager && manager->SyncPPTInfoByThread(keepSelection ? 1 : 0) != 0;
}

// Unlike the other classroom defaults, this one and KyrContentFolder do real work even when no
// classroom is installed.
void IPhoneClassroom::RunAnimatedImagePlayer(const std::wstring& argument) { StartLoopvuePlayer(argument); }

std::wstring IPhoneClassroom::KyrContentFolder() { return ProgramPath(L"bin\\Plugins\\kyr"); }
