// GoogleAnalyticsService: screen names and events for the analytics service of the Java side
// (velmora/util/GoogleAnalyticsServiceHelpers), and the names the game sends. Without Java
// every call does nothing.
#pragma once

#include <string>

namespace GoogleAnalyticsService {

inline const char* const SCREEN_NAME_TOP = "Top";
inline const char* const SCREEN_NAME_SELECT_STAGE = "SelectDeal";
inline const char* const SCREEN_NAME_PRE_PLAY = "PrePlay";
inline const char* const SCREEN_NAME_PLAY = "Game";
inline const char* const SCREEN_NAME_PLAY_RESULT = "Result";
inline const char* const SCREEN_NAME_CAMPAIGN = "Campaign";
inline const char* const SCREEN_NAME_RULE = "Rule";
inline const char* const SCREEN_NAME_HELP = "Help";
inline const char* const SCREEN_NAME_INFO = "Info";

inline const char* const EVENT_NAME_CATEGORY = "Campaign";
inline const char* const EVENT_NAME_CPBTN = "CampButton";
inline const char* const EVENT_NAME_CPBTN_SETTING = "CampButton_Setting";
inline const char* const EVENT_NAME_OPENURL = "OpenURL";
inline const char* const EVENT_NAME_CPDL = "CampDL";
// printf format of the campaign-key label.
inline const char* const EVENT_NAME_CPDL_KEY = "CampKey_%s";

void sendScreenName(const std::string& name);
void sendEvent(const std::string& category, const std::string& action, const std::string& label);

}  // namespace GoogleAnalyticsService
