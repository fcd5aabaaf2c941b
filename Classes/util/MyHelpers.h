// MyHelpers: the small stateless utilities every layer of the game shares — text and number
// formatting, local dates and times, list and string conversions, encodings and digests, server
// requests, JSON member access, files, high-score lists, textures and the screen's size, delayed
// calls, a little geometry and the country-code list.
//
// The rest of this namespace lives with the layers it needs: the sprites, digit sprites and
// screenshots in ui/MyHelpersSprite.h, the popup, toast and scene machinery in
// ui/ScreenFramework.h, the text-layout helpers in ui/LocalizedLabels.h, and the platform log and
// the application version in platform/MyHelpersBridge.h.
//
// Rules shared by every function here: frame-loop thread only; nothing throws; bad input (a
// missing member, a missing file, damaged data) gives the neutral result named on the function
// (0, -1, false, "", a default or an empty list). Missing files and damaged data are also
// reported on the engine log under the tag "helpers"; a missing JSON member is not (it is normal).
// Every time reading goes through engine::Clock, so tests can fix "now".
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <picojson.h>

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/Value.h"

namespace engine {
class Animation;
class Json;
class Node;
class ParticleSystem;
class Sprite;
class Texture2D;
}  // namespace engine

namespace MyHelpers {

// ================================ Text and numbers ==============================================

// printf-style text, at most 10239 bytes (longer results are cut); "" if memory runs out.
std::string formatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string formatStringV(const char* format, va_list args);

// "," before every third character counted from the end while more than three remain:
// "1234567" -> "1,234,567". Characters are counted, not digits: "-123" -> "-,123".
std::string addNumberComma(const std::string& text);

// Kept for call sites of development logs: does nothing.
void debugLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// "user" + a random number in [0, 100000000) from the engine's shared random engine, unpadded.
std::string createNickname();

// ================================ Dates and times (device local time) ===========================

// Seconds since 1970 with millisecond resolution (engine clock).
double getCurrentTime();
// "YYYY/MM/DD hh:mm:ss" of now.
std::string getCurrentTimeStr();
// "%Y-%m-%d %H:%M:%S" read as local time -> seconds since 1970; 0 (and a log line) when the text
// does not parse.
long long strDateTimeTo19700101Sec(const std::string& text);

void getToday(int& year, int& month, int& day);
// One month back or on, wrapping over the year (month 1..12).
void getPrevMonth(int& year, int& month);
void getNextMonth(int& year, int& month);

// "%2d:%02d %s": hour modulo 12 (noon and midnight show 0), "AM" before 12 o'clock, "PM" from
// 12 o'clock. `time` is seconds since 1970, shown in local time.
std::string getTimeClockStr(double time);
std::string getCurrentTimeClockStr();

// Divisible by 400, or by 4 and not by 100.
bool isLeapYear(int year);
// 28/29 for February, 31 for a month outside 1..12, else the month's length.
int getLastDayFromYearMonth(int year, int month);
// 0 = Sunday .. 6 = Saturday (Gregorian); -1 for a date that does not exist (month outside
// 1..12, day outside the month).
int getDayOfWeek(int year, int month, int day);

// "h:m:s.ff" with any single separator characters -> h * 3600 + m * 60 + s; 0 unless all five
// fields (three numbers, two separators) parse.
double hhmmss99ToSec(const std::string& text);

// ================================ Lists and strings =============================================

// Splits at every occurrence of delimiter. Empty fields are kept and the rest after the last
// match is always the last element: "a,,b," -> {"a", "", "b", ""}; "" -> {""}. An empty
// delimiter gives the whole text as one element.
std::vector<std::string> splitString(const std::string& text, const std::string& delimiter);

// {1, 2, 3} <-> "1,2,3". Reading skips empty fields ("" -> {}); a field that is not a number
// ends the list (with a log line).
std::string vectorInt2string(const std::vector<int>& values);
std::vector<int> string2vectorInt(const std::string& text);

// {(1, 2), (3, 4)} <-> "1_2,3_4". Reading stops at the first element without "_".
std::string vectorIntInt2string(const std::vector<std::pair<int, int>>& values);
std::vector<std::pair<int, int>> string2vectorIntInt(const std::string& text);

// Lists to and from engine value lists (for plists and saved games): integers as integers, lists
// of integers as nested lists, pairs as strings "a,b". restoreVector replaces `out`; entries of
// the wrong kind are skipped.
engine::ValueVector toValueVector(const std::vector<int>& values);
engine::ValueVector toValueVector(const std::vector<std::vector<int>>& values);
engine::ValueVector toValueVector(const std::vector<std::pair<int, int>>& values);
void restoreVector(const engine::ValueVector& values, std::vector<int>& out);
void restoreVector(const engine::ValueVector& values, std::vector<std::vector<int>>& out);
void restoreVector(const engine::ValueVector& values, std::vector<std::pair<int, int>>& out);

// "a=1&b=2" -> {a: "1", b: "2"}, split at "&" then at the first "="; a parameter without "="
// has an empty value, empty parameters are skipped, a repeated key keeps its last value. No
// percent-decoding.
std::map<std::string, std::string> parseUrlParams(const std::string& text);

// The value under key, or engine::Value::Null.
const engine::Value& getValue(const engine::ValueMap& map, const std::string& key);

// ================================ Encodings and digests =========================================

// Letters, digits, "-", ".", "_", "~" stay; every other byte -> "%" + two lower-case hex digits
// (" " -> "%20", "/" -> "%2f", "é" -> "%c3%a9").
std::string urlEncode(const std::string& text);
// Standard Base64 (RFC 4648). Decoding invalid text gives "".
std::string base64Encode(const std::string& bytes);
std::string base64Decode(const std::string& text);
// Lower-case hex, two digits per byte.
std::string bin2String(const unsigned char* bytes, size_t length);
// MD5 (RFC 1321) of the text's bytes as 32 lower-case hex digits; the integrity tags use it.
std::string createMD5(const std::string& text);

// ================================ Server requests ===============================================
// Forwarders to MyHttpHelpers (util/MyHttpHelpers.h), which documents them: a form POST of params
// to url with the header lines; the answer reaches the callback once, on the frame-loop thread,
// with the HTTP status (-1 when the exchange failed).

void postRequest(const std::string& url, const std::vector<std::string>& headers,
                 const std::vector<std::pair<std::string, std::string>>& params,
                 std::function<void(int status, const std::string& body)> callback);
void postRequest(const std::string& url, const std::vector<std::string>& headers,
                 const std::vector<std::pair<std::string, std::string>>& params,
                 std::function<void(int status, engine::Json* tree)> callback);
void postRequest(const std::string& url, const std::vector<std::string>& headers,
                 const std::vector<std::pair<std::string, std::string>>& params,
                 std::function<void(int status, picojson::value& value)> callback);
// Deletes the file at path, then saves the answer's body there; saved: status 200 and all written.
void download(const std::string& url, const std::vector<std::string>& headers,
              const std::vector<std::pair<std::string, std::string>>& params, const std::string& path,
              std::function<void(int status, bool saved)> callback);

// ================================ JSON ==========================================================
// Engine tree (server answers): `object` may be null. Among the members named `name` (a name may
// appear twice) the first usable one answers.

// A number (truncated to int, saturating) or a string that is a whole decimal integer in the int
// range; otherwise defaultValue.
int Json_getInt(const engine::Json* object, const std::string& name, int defaultValue);
// A number, or a string: with ":" read by hhmmss99ToSec, otherwise a whole floating-point
// number; otherwise defaultValue.
double Json_getDouble(const engine::Json* object, const std::string& name, double defaultValue);
// A string member's text, a number's shortest text; otherwise defaultValue.
std::string Json_getString(const engine::Json* object, const std::string& name, const std::string& defaultValue);

// Parses text into value as picojson::parse does and answers its error text ("" when value holds
// the document). A number beyond the double range, which picojson throws on, is an error too:
// outside input must not end the process.
std::string parsePicojson(picojson::value& value, const std::string& text);

// The same rules for picojson objects (user data, profile, the backup document).
int Json_getInt(const picojson::object& object, const std::string& name, int defaultValue);
double Json_getDouble(const picojson::object& object, const std::string& name, double defaultValue);
std::string Json_getString(const picojson::object& object, const std::string& name, const std::string& defaultValue);

// The object reached from root by a "/"-separated path of member names ("user/User"); an empty
// object when any step is missing or not an object. An empty path answers root itself.
picojson::object picojsonGetObject(const picojson::value& root, const std::string& path);

// Copies every member of a JSON object (in key order) into MyUserDefault when overwrite is set
// or the store has no such key: a bool as bool, a number as integer (truncated toward zero,
// saturating), a string as string; other kinds are skipped. Then the store is synchronised.
// A document that is not an object stores nothing (log line).
void json2MyUserDefault(const picojson::object& object, bool overwrite);
void json2MyUserDefault(const picojson::value& document, bool overwrite);

// ================================ Files =========================================================
// A relative `name` means a file in the writable directory; an absolute path is used as it is.

// The engine's writable directory (ends with "/").
std::string getWritablePath();

// gzip -> plain file, decompressed in 256 KiB blocks. True only when the whole stream was
// inflated, every block written and both files closed without error; on failure the destination
// is removed (no half file is left).
bool ungzipFile(const std::string& source, const std::string& destination);

// Debug aid: damages a stored file (cuts it to half and flips its first byte) to try the
// recovery paths. A missing file is left alone (log line).
void debugDestroyFile(const std::string& name);
// Removes each named file; answers how many were removed (missing files are not counted).
int removeFiles(const std::vector<std::string>& names);

// ================================ High-score lists ==============================================
// Up to three scores in MyUserDefault under "<prefix>.1", "<prefix>.2", "<prefix>.3", best first;
// a value below 1 ends the list.

std::vector<int> getHighScores(const std::string& prefix);
// The best score, or -1 when there is none.
int getHighScore(const std::string& prefix);
// Inserts score before the first stored score that is less than or equal to it, keeps three and
// stores them; answers the 0-based place, or -1 (nothing stored) when three better scores exist
// or score < 1.
int addHighScore(const std::string& prefix, int score);

// ================================ Textures and the screen =======================================
// A name ending in ".png" is an image file; any other name is a sprite frame of a loaded sheet.

bool isTextureAltasName(const std::string& name);

// Loads an image file into the texture cache; null (log line) when missing or not decodable.
engine::Texture2D* addTextureCache(const std::string& file);
// The file exists and decodes as a picture (downloaded contents are checked with these).
bool isValidTextureImageFile(const std::string& file);
// The file is a sprite sheet with at least one frame whose texture file exists and decodes.
bool isValidTextureAtlas(const std::string& file);

// 0xAARRGGBB -> engine colours (Color3B drops the alpha).
engine::Color4B color2Color4B(uint32_t argb);
engine::Color3B color2Color3B(uint32_t argb);
engine::Color4F color2Color4F(uint32_t argb);

bool isTablet();           // false
float getScaledDensity();  // 1.0
bool isRetina();           // the frame is at least 540 pixels wide
// True on the 320 x 480 design (window height / width below 1.775).
bool isUnder4InchDevice();

// Runs `action` once after `seconds` on `node`, or on the running scene when `node` is null.
void delay(float seconds, std::function<void()> action, engine::Node* node);

// ================================ Geometry ======================================================
// Angles in degrees, counter-clockwise from +x (mathematical sense, y up).

// Into [0, 360).
float normalizeDegree(float degrees);
// The direction of point seen from center, normalised.
float getAngleWithCenter(const engine::Vec2& center, const engine::Vec2& point);
float getDistanceWithPoint(const engine::Vec2& a, const engine::Vec2& b);
// point turned by degrees around center.
engine::Vec2 rotatePoint(const engine::Vec2& point, const engine::Vec2& center, float degrees);
// Where the line through point in direction `degrees` crosses the vertical line at x; point
// itself when the line is vertical (it never crosses).
engine::Vec2 getCrossPointWithLineAndX(const engine::Vec2& point, float degrees, float x);
// A direction after bouncing off a vertical line: 180 - degrees, normalised.
float getReflectionAngleWithLineAndX(float degrees);
// Duration for a move from -> to at the pace of `seconds` per shorter window side:
// seconds * distance / min(window width, height).
float calcAnimeSpeed(float seconds, const engine::Vec2& from, const engine::Vec2& to);

// ================================ Country codes =================================================

// 249 ISO 3166-1 alpha-3 codes, Japan first, then in the order of the countries' Japanese names.
const std::vector<std::string>& getLangCodeList();

}  // namespace MyHelpers
