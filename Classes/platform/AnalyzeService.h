// AnalyzeService: the game's own usage events, sent to the Java side's
// velmora/util/AnalyzeServiceHelpers. Without Java every call does nothing.
#pragma once

#include <string>

namespace AnalyzeService {

// A hand starts: game id, stage index + 1, value.
void addEventPlayGame(int game, int stage, int value);
// The application goes to the background: the gathered events are written.
void save();
void activeEventIf0();
void addEventAppForeground();
void addEventViewChange(const std::string& view);
void addEventButton(const std::string& view, const std::string& button);

}  // namespace AnalyzeService
