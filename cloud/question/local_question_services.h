// The local question manager behind the frame's service slots: the copy-data
// routing's slot hands it copy-data payloads and editor messages, and the
// host switch's slot asks it to synchronise a package, the answer going to
// the caller's function with the transfer code and the body (one awaited at
// a time; a newer one takes the place of the older). Each install returns
// its installation (none when the slot holds another implementation
// already); releasing that puts the slot's default back while ours is still
// installed. UI thread. (The two slots' headers cannot meet in one
// file, so each install has a file of its own.)
#pragma once

#include <memory>

class CZVCloudLocalQuestionManager;

std::shared_ptr<void> InstallLocalQuestionRouting(CZVCloudLocalQuestionManager& manager);
std::shared_ptr<void> InstallLocalQuestionSync(CZVCloudLocalQuestionManager& manager);
