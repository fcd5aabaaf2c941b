// The development settings and the sample app-parameter document, compiled in from server/config
// so that vp-server runs with no arguments.
#pragma once

#include <string>

namespace vpserver {

// Text of server/config/vp-server.json as it was at build time.
std::string embeddedSettingsJson();
// Text of server/config/app-params.json as it was at build time.
std::string embeddedAppParamsJson();

}  // namespace vpserver
