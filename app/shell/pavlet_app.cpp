#include "app/shell/pavlet_app.h"

std::atomic<int> g_nPPTRegistrationState{1};

CPavletApp* CPavletApp::GetInstance() { return dynamic_cast<CPavletApp*>(AfxGetApp()); }
