// ScreenSession: the process's session and the scopes that stand in for it.
#include "screens/ScreenSession.h"

namespace {

ScreenSession sProcess;
ScreenSession* sInForce = &sProcess;

}  // namespace

ScreenSession& ScreenSession::get() { return *sInForce; }

ScopedScreenSession::ScopedScreenSession() : _previous(sInForce) { sInForce = &_session; }

ScopedScreenSession::~ScopedScreenSession() { sInForce = _previous; }
