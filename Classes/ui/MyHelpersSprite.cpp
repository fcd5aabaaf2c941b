// MyHelpers: sprites and textures by frame or file name, tiled backgrounds, particles, buttons,
// colours and device facts.
#include "util/MyHelpers.h"

#include <algorithm>
#include <cmath>

#include "engine/ActionInterval.h"
#include "engine/Animation.h"
#include "engine/AtlasReader.h"
#include "engine/ControlButton.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace MyHelpers {

namespace {

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

template <class Fn>
void forEachDescendant(engine::Node* node, const Fn& fn) {
    for (engine::Node* child : node->getChildren()) {
        fn(child);
        forEachDescendant(child, fn);
    }
}

// The image file a sheet names, resolved beside the sheet; "" when unsafe or missing.
std::string atlasTexturePath(const std::string& plistPath, const engine::AtlasDescription& atlas) {
    std::string name = atlas.textureFileName;
    if (name.empty()) {
        size_t slash = plistPath.find_last_of('/');
        std::string base = slash == std::string::npos ? plistPath : plistPath.substr(slash + 1);
        size_t dot = base.find_last_of('.');
        name = (dot == std::string::npos ? base : base.substr(0, dot)) + ".png";
    }
    if (!engine::AtlasReader::isSafeRelativeName(name)) return std::string();
    return engine::FileUtils::getInstance()->fullPathFromRelativeFile(name, plistPath);
}

}  // namespace

bool isTextureAltasName(const std::string& name) { return !endsWith(name, ".png"); }

engine::Sprite* createSprite(const std::string& name) {
    if (!isTextureAltasName(name)) return engine::Sprite::create(name);
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    return frame != nullptr ? engine::Sprite::createWithSpriteFrame(frame) : nullptr;
}

bool addSpriteFrame(engine::Animation* animation, const std::string& name) {
    if (animation == nullptr) return false;
    const size_t before = animation->getFrames().size();
    if (isTextureAltasName(name))
        animation->addSpriteFrame(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
    else
        animation->addSpriteFrameWithFile(name);
    return animation->getFrames().size() > before;
}

bool replaceTexture(const std::string& name, engine::Sprite* sprite) {
    if (sprite == nullptr) return false;
    if (isTextureAltasName(name)) {
        engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
        if (frame == nullptr) return false;
        sprite->setSpriteFrame(frame);
        return true;
    }
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(name);
    if (texture == nullptr) return false;
    sprite->setTexture(texture);
    return true;
}

engine::Texture2D* addTextureCache(const std::string& file) {
    return engine::TextureCache::getInstance()->addImage(file);
}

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
    std::string texture = atlasTexturePath(path, atlas);
    return !texture.empty() && isValidTextureImageFile(texture);
}

void addTiledBackground(engine::Node* parent, const std::string& frameName) {
    if (parent == nullptr) return;
    engine::Sprite* probe = createSprite(frameName);
    if (probe == nullptr) return;
    const engine::Size tile = probe->getContentSize();
    engine::Size area = parent->getContentSize();
    if (area.width <= 0 || area.height <= 0) area = engine::Director::getInstance()->getWinSize();
    if (tile.width < 1 || tile.height < 1) return;
    const int columns = static_cast<int>(std::ceil(area.width / tile.width));
    const int rows = static_cast<int>(std::ceil(area.height / tile.height));
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            engine::Sprite* piece = (row == 0 && column == 0) ? probe : createSprite(frameName);
            piece->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
            piece->setPosition(column * tile.width, row * tile.height);
            parent->addChild(piece);
        }
    }
}

engine::ParticleSystem* addParticle(engine::Node* parent, const std::string& file, const engine::Vec2& position,
                                    int z, bool autoRemove) {
    if (parent == nullptr) return nullptr;
    engine::ParticleSystem* particle = engine::ParticleSystemQuad::create(file);
    if (particle == nullptr) {
        engine::logTagged("helpers", "addParticle: %s does not load", file.c_str());
        return nullptr;
    }
    particle->setPosition(position);
    particle->setAutoRemoveOnFinish(autoRemove);
    if (z < 0)
        parent->addChild(particle);
    else
        parent->addChild(particle, z);
    return particle;
}

void adjustControlButtonAll(engine::Node* node, float factor) {
    if (node == nullptr) return;
    auto scale = [factor](engine::Node* n) {
        if (auto* button = dynamic_cast<engine::ControlButton*>(n))
            button->setPreferredSize(button->getPreferredSize() * factor);
    };
    scale(node);
    forEachDescendant(node, scale);
}

void fadeOutChildren(engine::Node* node, float seconds) {
    if (node == nullptr) return;
    forEachDescendant(node, [seconds](engine::Node* n) { n->runAction(engine::FadeOut::create(seconds)); });
}

bool isExistActionWithoutTag(const engine::Node* node) {
    return node != nullptr && node->getNumberOfRunningActionsByTag(engine::Action::INVALID_TAG) > 0;
}

engine::Color4B color2Color4B(uint32_t argb) {
    return engine::Color4B(static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8),
                           static_cast<uint8_t>(argb), static_cast<uint8_t>(argb >> 24));
}

engine::Color3B color2Color3B(uint32_t argb) {
    return engine::Color3B(static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8),
                           static_cast<uint8_t>(argb));
}

engine::Color4F color2Color4F(uint32_t argb) { return engine::Color4F(color2Color4B(argb)); }

bool isTablet() { return false; }

float getScaledDensity() { return 1.0f; }

bool isRetina() { return engine::Director::getInstance()->getFrameSize().width >= 540; }

// --- geometry ------------------------------------------------------------------------------------

namespace {
constexpr double kPi = 3.14159265358979323846;
double toRadians(double degrees) { return degrees * kPi / 180.0; }
}  // namespace

float normalizeDegree(float degrees) {
    if (!std::isfinite(degrees)) return 0;
    double d = std::fmod(static_cast<double>(degrees), 360.0);
    if (d < 0) d += 360.0;
    float result = static_cast<float>(d);
    return result >= 360.0f ? 0.0f : result;  // a tiny negative input rounds up to 360
}

float getAngleWithCenter(const engine::Vec2& center, const engine::Vec2& point) {
    double radians = std::atan2(static_cast<double>(point.y) - center.y, static_cast<double>(point.x) - center.x);
    return normalizeDegree(static_cast<float>(radians * 180.0 / kPi));
}

float getDistanceWithPoint(const engine::Vec2& a, const engine::Vec2& b) { return a.distance(b); }

engine::Vec2 rotatePoint(const engine::Vec2& point, const engine::Vec2& center, float degrees) {
    const double r = toRadians(degrees), c = std::cos(r), s = std::sin(r);
    const double dx = point.x - center.x, dy = point.y - center.y;
    return engine::Vec2(static_cast<float>(center.x + dx * c - dy * s), static_cast<float>(center.y + dx * s + dy * c));
}

engine::Vec2 getCrossPointWithLineAndX(const engine::Vec2& point, float degrees, float x) {
    const double r = toRadians(degrees);
    const double c = std::cos(r);
    if (std::fabs(c) < 1e-9) return point;  // vertical: parallel to the line at x
    return engine::Vec2(x, static_cast<float>(point.y + std::tan(r) * (x - point.x)));
}

float getReflectionAngleWithLineAndX(float degrees) { return normalizeDegree(180.0f - degrees); }

float calcAnimeSpeed(float seconds, const engine::Vec2& from, const engine::Vec2& to) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const float side = std::min(win.width, win.height);
    if (side <= 0) return 0;
    return seconds * from.distance(to) / side;
}

}  // namespace MyHelpers
