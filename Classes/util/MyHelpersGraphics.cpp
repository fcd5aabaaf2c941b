// MyHelpers: textures and sprite sheets on disk, colours, the screen's size and class, delayed
// calls and a little geometry.
#include "util/MyHelpers.h"

#include <algorithm>
#include <cmath>

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/AtlasReader.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"

namespace MyHelpers {

namespace {

// Checks images and sprite sheets on disk, converts packed colours, classifies the screen,
// schedules delayed calls and does 2D geometry in degrees. A sheet passes only if it parses, has
// frames and names an image that decodes, so isValidTextureAtlas goes through atlasTexturePath and
// ends in isValidTextureImageFile. The geometry functions share one convention: angles grow from
// the positive x axis toward positive y, and those returned are brought into 0 up to but excluding
// 360 by normalizeDegree. Nothing here keeps state of its own; screen and scene are asked of the
// Director on each call.
bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The image file a sheet names, resolved beside the sheet; "" when unsafe or missing.
std::string atlasTexturePath(const std::string& plistPath, const engine::AtlasDescription& atlas) {
    std::string name = atlas.textureFileName;
    if (name.empty()) {
        size_t slash = plistPath.find_last_of('/');
        std::string base = slash == std::string::npos ? plistPath : plistPath.substr(slash + 1);
        size_t dot = base.find_last_of('.');
        // A sheet without a texture name falls back to its own: "ui/menu.plist" gives "menu.png",
        // looked up beside the sheet.
        name = (dot == std::string::npos ? base : base.substr(0, dot)) + ".png";
    }
    if (!engine::AtlasReader::isSafeRelativeName(name)) return std::string();
    return engine::FileUtils::getInstance()->fullPathFromRelativeFile(name, plistPath);
}

}  // namespace

// Judges by the suffix alone and does not open the file.
bool isTextureAltasName(const std::string& name) { return !endsWith(name, ".png"); }

engine::Texture2D* addTextureCache(const std::string& file) {
    return engine::TextureCache::getInstance()->addImage(file);
}

// Decodes the whole image, so a truncated or mislabelled file is caught, at the price of a full
// load.
bool isValidTextureImageFile(const std::string& file) {
    auto* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(file)) return false;
    engine::Data data = files->getDataFromFile(file);
    engine::Image image;
    return !data.empty() && image.initWithImageData(data.data(), data.size()) && !image.isEmpty();
}

bool isValidTextureAtlas(const std::string& file) {
    auto* files = engine::FileUtils::getInstance();
    std::string path = files->fullPathForFilename(file);
    if (path.empty()) return false;
    engine::AtlasDescription atlas;
    if (!engine::AtlasReader::read(files->getValueMapFromFile(path), atlas) || atlas.frames.empty()) {
        engine::logTagged("helpers", "not a sprite sheet: %s", path.c_str());
        return false;
    }
    // Takes the resolved path, not the name passed in, because the image is looked up relative to
    // the sheet's real place.
    std::string texture = atlasTexturePath(path, atlas);
    return !texture.empty() && isValidTextureImageFile(texture);
}

// The input is 0xAARRGGBB, while alpha goes last in the result: 0x80FF4000 becomes (255, 64, 0,
// 128). Each cast keeps only the low eight bits.
engine::Color4B color2Color4B(uint32_t argb) {
    return engine::Color4B(static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8),
                           static_cast<uint8_t>(argb), static_cast<uint8_t>(argb >> 24));
}

// Same layout as color2Color4B, but the alpha byte is ignored.
engine::Color3B color2Color3B(uint32_t argb) {
    return engine::Color3B(static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8),
                           static_cast<uint8_t>(argb));
}

engine::Color4F color2Color4F(uint32_t argb) { return engine::Color4F(color2Color4B(argb)); }

bool isTablet() { return false; }

float getScaledDensity() { return 1.0f; }

bool isRetina() { return engine::Director::getInstance()->getFrameSize().width >= 540; }

bool isUnder4InchDevice() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // Height over width, so it presumes portrait. 640 x 960 gives 1.5 and counts as under; 640 x
    // 1136 gives 1.775 and does not. The width test comes first to avoid dividing by zero.
    return win.width > 0 && win.height / win.width < 1.775f;
}

void delay(float seconds, std::function<void()> action, engine::Node* node) {
    // Without a node the running scene carries the action; if there is none either, or the action
    // is empty, the call does nothing.
    if (!node) node = engine::Director::getInstance()->getRunningScene();
    if (!node || !action) return;
    node->runAction(
        engine::Sequence::create({engine::DelayTime::create(seconds), engine::CallFunc::create(std::move(action))}));
}

// --- geometry ------------------------------------------------------------------------------------

namespace {
constexpr double kPi = 3.14159265358979323846;
double toRadians(double degrees) { return degrees * kPi / 180.0; }
}  // namespace

float normalizeDegree(float degrees) {
    if (!std::isfinite(degrees)) return 0;
    // fmod keeps the sign of its input, hence the correction below: -30 stays -30 and becomes 330,
    // while 725 becomes 5.
    double d = std::fmod(static_cast<double>(degrees), 360.0);
    if (d < 0) d += 360.0;
    float result = static_cast<float>(d);
    return result >= 360.0f ? 0.0f : result;  // a tiny negative input rounds up to 360
}

float getAngleWithCenter(const engine::Vec2& center, const engine::Vec2& point) {
    // atan2 copes with every quadrant and with equal points, which give 0. A point straight below
    // the centre yields -90, returned as 270.
    double radians = std::atan2(static_cast<double>(point.y) - center.y, static_cast<double>(point.x) - center.x);
    return normalizeDegree(static_cast<float>(radians * 180.0 / kPi));
}

float getDistanceWithPoint(const engine::Vec2& a, const engine::Vec2& b) { return a.distance(b); }

// Positive degrees turn from x toward y: (2, 0) around (1, 0) by 90 gives (1, 1).
engine::Vec2 rotatePoint(const engine::Vec2& point, const engine::Vec2& center, float degrees) {
    const double r = toRadians(degrees), c = std::cos(r), s = std::sin(r);
    const double dx = point.x - center.x, dy = point.y - center.y;
    return engine::Vec2(static_cast<float>(center.x + dx * c - dy * s), static_cast<float>(center.y + dx * s + dy * c));
}

engine::Vec2 getCrossPointWithLineAndX(const engine::Vec2& point, float degrees, float x) {
    const double r = toRadians(degrees);
    const double c = std::cos(r);
    // The cosine of 90 degrees comes out as a tiny nonzero number, so a test against exactly 0
    // would miss it.
    if (std::fabs(c) < 1e-9) return point;  // vertical: parallel to the line at x
    // The line extends both ways, so x may lie behind the direction: from (0, 0) at 135 degrees, x
    // = 10 gives (10, -10).
    return engine::Vec2(x, static_cast<float>(point.y + std::tan(r) * (x - point.x)));
}

// Mirrors a direction at a vertical line: 30 becomes 150, and 200 becomes -20, returned as 340.
float getReflectionAngleWithLineAndX(float degrees) { return normalizeDegree(180.0f - degrees); }

// Returns a duration, not a speed: seconds is the time for a distance equal to the shorter screen
// side. With a side of 640, 1 second and a distance of 320 give 0.5.
float calcAnimeSpeed(float seconds, const engine::Vec2& from, const engine::Vec2& to) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const float side = std::min(win.width, win.height);
    if (side <= 0) return 0;
    return seconds * from.distance(to) / side;
}

}  // namespace MyHelpers
