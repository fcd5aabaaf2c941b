// ParticleSystem: reading the particle plist, stepping particles, drawing them as quads.
#include "engine/ParticleSystem.h"

#include "engine/AtlasReader.h"
#include "engine/Base64.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Time comparisons allow for the rounding of summed frame steps (1/60 is not exact in binary),
// so that a 0.5 s life ends on the frame where 0.5 s has passed.
constexpr float kTimeEpsilon = 1e-4f;
// Limits for values read from files.
constexpr int kMaxParticles = 10000;
// 16 MiB, so a small compressed texture cannot expand without bound.
constexpr size_t kMaxInflatedBytes = 16u << 20;
constexpr float kPi = 3.14159265358979f;

// A missing key and a NaN or infinite value both give the fallback, so such values never enter the
// simulation.
float num(const ValueMap& d, const char* key, float fallback = 0) {
    auto it = d.find(key);
    if (it == d.end()) return fallback;
    const float v = it->second.asFloat();
    return std::isfinite(v) ? v : fallback;
}

bool has(const ValueMap& d, const char* key) { return d.find(key) != d.end(); }

// Builds four keys from the prefix, such as startColorRed; a missing channel, alpha included, is
// 0.
Color4F color(const ValueMap& d, const char* prefix) {
    const std::string p(prefix);
    return Color4F(num(d, (p + "Red").c_str()), num(d, (p + "Green").c_str()), num(d, (p + "Blue").c_str()),
                   num(d, (p + "Alpha").c_str()));
}

float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

// gzip or zlib data inflated (zlib detects which); empty on error or beyond the size limit.
std::vector<unsigned char> inflateBytes(const std::vector<unsigned char>& in) {
    std::vector<unsigned char> out;
    z_stream zs{};
    // 15 is the largest window; adding 32 turns on zlib's header detection for gzip and zlib.
    if (inflateInit2(&zs, 15 + 32) != Z_OK) return out;
    zs.next_in = const_cast<unsigned char*>(in.data());
    zs.avail_in = uInt(in.size());
    unsigned char buffer[16384];
    int ret = Z_OK;
    while (ret == Z_OK) {
        zs.next_out = buffer;
        zs.avail_out = sizeof buffer;
        ret = inflate(&zs, Z_NO_FLUSH);
        // Errors, including a lack of progress, leave the loop with `ret` set, and the check at
        // the end then discards the output.
        if (ret != Z_OK && ret != Z_STREAM_END) break;
        out.insert(out.end(), buffer, buffer + (sizeof buffer - zs.avail_out));
        // Tested after each 16 KiB piece, so the output passes the limit by at most one piece.
        if (out.size() > kMaxInflatedBytes) {
            ret = Z_MEM_ERROR;
            break;
        }
        // Input used up while output space is left, but no end mark: the stream is truncated.
        if (zs.avail_in == 0 && ret == Z_OK && zs.avail_out != 0) break;
    }
    inflateEnd(&zs);
    // Output counts only if the stream reached its end; a partial picture is never returned.
    if (ret != Z_STREAM_END) out.clear();
    return out;
}

// The type is a parameter so that ParticleSystemQuad gets the same steps: a failed init deletes
// the object and returns null, a good one is autoreleased.
template <class T, class Init>
T* makeSystem(Init init) {
    auto* system = new T();
    if (!init(system)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    return makeSystem<ParticleSystem>([&](ParticleSystem* s) { return s->initWithFile(plistFile); });
}

ParticleSystem* ParticleSystem::createWithTotalParticles(int count) {
    return makeSystem<ParticleSystem>([&](ParticleSystem* s) { return s->initWithTotalParticles(count); });
}

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
    return makeSystem<ParticleSystemQuad>([&](ParticleSystemQuad* s) { return s->initWithFile(plistFile); });
}

ParticleSystemQuad* ParticleSystemQuad::createWithTotalParticles(int count) {
    return makeSystem<ParticleSystemQuad>([&](ParticleSystemQuad* s) { return s->initWithTotalParticles(count); });
}

// A fixed seed, so each new system starts from the same random sequence.
ParticleSystem::ParticleSystem() : _random(5489u) {}

ParticleSystem::~ParticleSystem() {
    if (_texture) _texture->release();
}

bool ParticleSystem::init() { return initWithTotalParticles(150); }

// Starts emitting at once: the system is active and scheduled for update() without a further call.
bool ParticleSystem::initWithTotalParticles(int count) {
    if (!Node::init()) return false;
    setTotalParticles(count);
    _active = true;
    scheduleUpdate();
    return true;
}

void ParticleSystem::setTotalParticles(int count) {
    // The clamp applies to files and callers alike; a negative count becomes 0.
    _totalParticles = std::clamp(count, 0, kMaxParticles);
    // Shrinking drops live particles from the end of the list at once; the reserve avoids
    // reallocation during emission.
    if (int(_particles.size()) > _totalParticles) _particles.resize(size_t(_totalParticles));
    _particles.reserve(size_t(_totalParticles));
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    FileUtils* files = FileUtils::getInstance();
    const std::string full = files->fullPathForFilename(plistFile);
    if (full.empty()) {
        logTagged("particle", "missing particle file %s", plistFile.c_str());
        return false;
    }
    const ValueMap dict = files->getValueMapFromFile(full);
    const size_t slash = full.find_last_of('/');
    // The directory keeps its trailing slash, so "fx/fire.plist" gives "fx/" and a texture name
    // can be appended directly. Without a slash it stays empty.
    if (!initWithDictionary(dict, slash == std::string::npos ? std::string() : full.substr(0, slash + 1))) {
        logTagged("particle", "particle file %s is not usable", full.c_str());
        return false;
    }
    return true;
}

// Reads the settings once into fields; particles take their values from them at birth. An
// unreadable plist that yields an empty dictionary fails at the first check.
bool ParticleSystem::initWithDictionary(const ValueMap& d, const std::string& directory) {
    if (!has(d, "maxParticles")) {
        logTagged("particle", "particle dictionary without maxParticles");
        return false;
    }
    const float maxParticles = num(d, "maxParticles");
    if (maxParticles < 0) {
        logTagged("particle", "negative maxParticles");
        return false;
    }
    // Limited while still a float, because converting a float beyond the int range is undefined.
    // This must precede the emission rate, which uses _totalParticles.
    if (!initWithTotalParticles(int(std::min(maxParticles, float(kMaxParticles))))) return false;

    _angle = num(d, "angle");
    _angleVar = num(d, "angleVariance");
    // A missing or negative duration means endless emission.
    _duration = num(d, "duration", DURATION_INFINITY);
    if (_duration < 0) _duration = DURATION_INFINITY;
    const int dst = int(num(d, "blendFuncDestination", 771));
    // A destination of 1 selects additive blending; any other value, and a missing key, gives
    // ALPHA.
    _blend = dst == 1 ? BlendMode::ADDITIVE : BlendMode::ALPHA;
    _startColor = color(d, "startColor");
    _startColorVar = color(d, "startColorVariance");
    _endColor = color(d, "finishColor");
    _endColorVar = color(d, "finishColorVariance");
    _startSize = num(d, "startParticleSize");
    _startSizeVar = num(d, "startParticleSizeVariance");
    // Without a finish size the marker value stays, and initParticle() then leaves the particle
    // size constant.
    _endSize = num(d, "finishParticleSize", START_SIZE_EQUAL_TO_END_SIZE);
    _endSizeVar = num(d, "finishParticleSizeVariance");
    // The file's source position moves the node itself, so the offset inside the node is zero;
    // setting both would shift particles twice.
    _sourcePosition = Vec2::ZERO;
    setPosition(Vec2(num(d, "sourcePositionx"), num(d, "sourcePositiony")));
    _posVar = Vec2(num(d, "sourcePositionVariancex"), num(d, "sourcePositionVariancey"));
    _startSpin = num(d, "rotationStart");
    _startSpinVar = num(d, "rotationStartVariance");
    _endSpin = num(d, "rotationEnd");
    _endSpinVar = num(d, "rotationEndVariance");
    // 1 selects RADIUS; any other value falls back to GRAVITY.
    _mode = int(num(d, "emitterType")) == 1 ? Mode::RADIUS : Mode::GRAVITY;
    const int positionType = int(num(d, "positionType"));
    _positionType = positionType == 1   ? PositionType::RELATIVE
                    : positionType == 2 ? PositionType::GROUPED
                                        : PositionType::FREE;
    _gravity = Vec2(num(d, "gravityx"), num(d, "gravityy"));
    _speed = num(d, "speed");
    _speedVar = num(d, "speedVariance");
    _radialAccel = num(d, "radialAcceleration");
    _radialAccelVar = num(d, "radialAccelVariance");
    _tangentialAccel = num(d, "tangentialAcceleration");
    _tangentialAccelVar = num(d, "tangentialAccelVariance");
    // Particles in RADIUS mode travel from maxRadius to minRadius, so the maximum is the start.
    _startRadius = num(d, "maxRadius");
    _startRadiusVar = num(d, "maxRadiusVariance");
    _endRadius = num(d, "minRadius");
    _endRadiusVar = num(d, "minRadiusVariance");
    _rotatePerSecond = num(d, "rotatePerSecond");
    _rotatePerSecondVar = num(d, "rotatePerSecondVariance");
    _life = std::max(0.f, num(d, "particleLifespan"));
    _lifeVar = num(d, "particleLifespanVariance");
    // Without an explicit rate, the rate is the one that keeps the system full: 100 particles
    // living 2 s need 50 per second. A life of 0 gives rate 0 and nothing is emitted.
    _emissionRate = has(d, "emissionRate") ? std::max(0.f, num(d, "emissionRate"))
                    : _life > 0            ? float(_totalParticles) / _life
                                           : 0.f;
    // Comes last, and its result decides: a dictionary without a usable texture fails as a whole.
    return loadTexture(d, directory);
}

// Tries the named file first, then the picture embedded in the plist. A named file that is missing
// or does not load is no failure yet, as the embedded data may still serve.
bool ParticleSystem::loadTexture(const ValueMap& d, const std::string& directory) {
    FileUtils* files = FileUtils::getInstance();
    TextureCache* cache = TextureCache::getInstance();
    auto nameIt = d.find("textureFileName");
    const std::string name = nameIt == d.end() ? std::string() : nameIt->second.asString();
    // The name comes from the file and is joined to a path, so it is checked first. A refused name
    // is logged and skips the file lookup, but not the embedded data.
    if (!name.empty() && AtlasReader::isSafeRelativeName(name)) {
        std::string path = directory + name;
        // A file beside the plist wins over one of the same name found through the search paths.
        if (directory.empty() || !files->isFileExist(path)) path = files->fullPathForFilename(name);
        if (!path.empty() && files->isFileExist(path)) {
            if (Texture2D* texture = cache->addImage(path)) {
                setTexture(texture);
                return true;
            }
        }
    } else if (!name.empty()) {
        logTagged("particle", "unsafe texture name %s ignored", name.c_str());
    }
    auto dataIt = d.find("textureImageData");
    if (dataIt != d.end()) {
        // The suffix keeps embedded pictures apart from files of the same path in the cache: "fx/"
        // and "spark.png" give "fx/spark.png#embedded". Looking it up first saves decoding again.
        const std::string key = directory + (name.empty() ? std::string("particle") : name) + "#embedded";
        if (Texture2D* cached = cache->getTextureForKey(key)) {
            setTexture(cached);
            return true;
        }
        std::vector<unsigned char> bytes;
        if (!Base64::decode(dataIt->second.asString(), bytes) || bytes.empty()) {
            logTagged("particle", "embedded texture is not base64");
            return false;
        }
        // 0x1f starts gzip data and 0x78 the usual zlib header. PNG starts with 0x89 and JPEG with
        // 0xff, so plain pictures pass unchanged. A failed inflate leaves `bytes` empty, which the
        // next check catches.
        if (bytes.size() > 2 && (bytes[0] == 0x1f || bytes[0] == 0x78)) bytes = inflateBytes(bytes);
        Image image;
        if (bytes.empty() || !image.initWithImageData(bytes.data(), bytes.size())) {
            logTagged("particle", "embedded texture does not decode");
            return false;
        }
        if (Texture2D* texture = cache->addImage(image, key)) {
            setTexture(texture);
            return true;
        }
    }
    logTagged("particle", "no usable texture (%s)", name.empty() ? "none named" : name.c_str());
    return false;
}

void ParticleSystem::setTexture(Texture2D* texture) {
    if (texture == _texture) return;
    // The new texture is retained before the old one is released; the reference held here is given
    // back in the destructor.
    if (texture) texture->retain();
    if (_texture) _texture->release();
    _texture = texture;
}

// Scales a variance to either side of its base value: 10 with a variance of 3 spreads over about 7
// to 13.
float ParticleSystem::random11() { return std::uniform_real_distribution<float>(-1.f, 1.f)(_random); }

// Rolls the start values and turns each end value into a change per second, so update() just adds.
// All rolls share one generator: adding, removing or moving a random11() call changes every later
// value.
void ParticleSystem::initParticle(Particle& p) {
    p = Particle();
    p.timeToLive = std::max(0.f, _life + _lifeVar * random11());
    p.pos = Vec2(_sourcePosition.x + _posVar.x * random11(), _sourcePosition.y + _posVar.y * random11());
    // FREE remembers the emitter's world position and RELATIVE its position in the parent; draw()
    // uses it to leave particles behind when the emitter moves. GROUPED stores nothing and its
    // particles move with the node.
    if (_positionType == PositionType::FREE) p.startPos = convertToWorldSpace(Vec2::ZERO);
    if (_positionType == PositionType::RELATIVE) p.startPos = getPosition();

    const Color4F start(
        clamp01(_startColor.r + _startColorVar.r * random11()), clamp01(_startColor.g + _startColorVar.g * random11()),
        clamp01(_startColor.b + _startColorVar.b * random11()), clamp01(_startColor.a + _startColorVar.a * random11()));
    const Color4F end(
        clamp01(_endColor.r + _endColorVar.r * random11()), clamp01(_endColor.g + _endColorVar.g * random11()),
        clamp01(_endColor.b + _endColorVar.b * random11()), clamp01(_endColor.a + _endColorVar.a * random11()));
    // A particle with no life would divide by zero below, so 1 stands in for it.
    const float life = p.timeToLive > 0 ? p.timeToLive : 1.f;
    p.color = start;
    // Change per second: alpha falling from 1 to 0 over 2 s gives -0.5.
    p.deltaColor =
        Color4F((end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life, (end.a - start.a) / life);

    const float startSize = std::max(0.f, _startSize + _startSizeVar * random11());
    p.size = startSize;
    if (_endSize != START_SIZE_EQUAL_TO_END_SIZE) {
        const float endSize = std::max(0.f, _endSize + _endSizeVar * random11());
        p.deltaSize = (endSize - startSize) / life;
    }
    const float startSpin = _startSpin + _startSpinVar * random11();
    const float endSpin = _endSpin + _endSpinVar * random11();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / life;

    // Files give degrees; the trigonometry here and in update() needs radians.
    const float angle = (_angle + _angleVar * random11()) * kPi / 180.f;
    if (_mode == Mode::GRAVITY) {
        const float speed = _speed + _speedVar * random11();
        p.dir = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = _radialAccel + _radialAccelVar * random11();
        p.tangentialAccel = _tangentialAccel + _tangentialAccelVar * random11();
    } else {
        const float startRadius = _startRadius + _startRadiusVar * random11();
        const float endRadius = _endRadius + _endRadiusVar * random11();
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) / life;
        p.angle = angle;
        // Stored in radians per second, whatever the field name says, because update() adds it to
        // p.angle.
        p.degreesPerSecond = (_rotatePerSecond + _rotatePerSecondVar * random11()) * kPi / 180.f;
    }
}

void ParticleSystem::addParticle() {
    if (isFull()) return;
    _particles.emplace_back();
    initParticle(_particles.back());
}

// Ends emission only: live particles go on until their time runs out.
void ParticleSystem::stopSystem() {
    _active = false;
    _elapsed = _duration;
    _emitCounter = 0;
}

void ParticleSystem::resetSystem() {
    _active = true;
    _elapsed = 0;
    _emitCounter = 0;
    // Unlike stopSystem(), a restart removes live particles at once.
    _particles.clear();
}

// Ages and moves first and emits afterwards, so a new particle is drawn once in its start state
// before it moves.
void ParticleSystem::update(float dt) {
    // Age and move the live particles; the dead ones go.
    for (size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= kTimeEpsilon) {
            // The last particle fills the gap, which avoids shifting the list but changes the
            // drawing order. `i` stays put, so the moved particle gets its own step in this frame.
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        if (_mode == Mode::GRAVITY) {
            Vec2 radial;
            const float length = p.pos.length();
            // A particle exactly at the origin has no direction; skipping the division avoids NaN,
            // which would stick to its position for good.
            if (length > 0) radial = p.pos / length;
            // The radial direction turned 90 degrees counterclockwise: (1, 0) becomes (0, 1).
            const Vec2 tangential = Vec2(-radial.y, radial.x) * p.tangentialAccel;
            const Vec2 accel = radial * p.radialAccel + tangential + _gravity;
            // Velocity is updated before position, so this frame's acceleration already counts in
            // the move.
            p.dir += accel * dt;
            p.pos += p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            // Position follows entirely from angle and radius. The minus signs put it opposite the
            // angle: angle 0 at radius 10 gives (-10, 0).
            p.pos = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
        }
        p.color = Color4F(p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
                          p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt);
        // Kept at 0 or above, since a negative size would flip the quad; colours may leave their
        // range here and are clamped in draw().
        p.size = std::max(0.f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
    // Emit for this frame.
    if (_active) {
        _elapsed += dt;
        if (_emissionRate > 0) {
            // Seconds per particle. At 50 per second this is 0.02, so a frame of 0.05 s emits two
            // and carries 0.01 over to the next frame.
            const float rate = 1.f / _emissionRate;
            // While full, no time is saved up, and the reset below drops the rest. Otherwise freed
            // slots would be filled in one burst.
            if (!isFull()) _emitCounter += dt;
            while (!isFull() && _emitCounter >= rate - kTimeEpsilon) {
                addParticle();
                _emitCounter -= rate;
            }
            if (isFull()) _emitCounter = 0;
        }
        // Checked after emission, so the final frame still emits its particles.
        if (_duration != DURATION_INFINITY && _elapsed >= _duration - kTimeEpsilon) stopSystem();
    }
    // Removal waits until the last particle has died, not just until emission ends.
    if (!_active && _particles.empty() && _autoRemoveOnFinish && getParent()) {
        retain();  // the parent may hold the last reference
        removeFromParentAndCleanup(true);
        // May destroy this object, so no member may be touched after it.
        release();
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!_texture || _particles.empty()) return;
    // The inverse of the node's transform, for FREE particles whose position is kept in world
    // space.
    const AffineTransform worldToNode = getWorldToNodeTransform();
    const Color3B& c = getDisplayedColor();
    const float opacity = getDisplayedOpacity() / 255.f;
    TexelRegion region;
    region.rect = Rect(Vec2::ZERO, _texture->getContentSizeInPixels());
    for (const Particle& p : _particles) {
        Vec2 centre = p.pos;
        // Brought into node space because corner() applies nodeToWorld; the two cancel out, so the
        // particle stays put when the emitter moves.
        if (_positionType == PositionType::FREE) centre = worldToNode.apply(p.startPos + p.pos);
        // Undoes the node's movement within its parent: born at x 10 with offset 5 and the node
        // now at 30, the centre is 10 - 30 + 5 = -15, which is still 15 in the parent.
        if (_positionType == PositionType::RELATIVE) centre = p.startPos - getPosition() + p.pos;
        const float half = p.size / 2;
        // Negated because positive angles turn counterclockwise with y up.
        const float theta = -p.rotation * kPi / 180.f;  // clockwise degrees
        const float cs = std::cos(theta), sn = std::sin(theta);
        // Rotates a corner offset around the centre, then applies the node transform, so node
        // scale and rotation affect the quad as well.
        auto corner = [&](float dx, float dy) {
            return nodeToWorld.apply(Vec2(centre.x + dx * cs - dy * sn, centre.y + dx * sn + dy * cs));
        };
        QuadCorners q;
        q.bl = corner(-half, -half);
        q.br = corner(half, -half);
        q.tl = corner(-half, half);
        q.tr = corner(half, half);
        // Clamped before the cast, because a colour stepped slightly past 0 or 1 would wrap around
        // in a byte.
        auto byte = [](float v) { return uint8_t(std::lround(clamp01(v) * 255)); };
        // The node's colour and opacity multiply the particle's own, so fading the node fades its
        // particles too.
        const Color4B tint(byte(p.color.r * c.r / 255.f), byte(p.color.g * c.g / 255.f), byte(p.color.b * c.b / 255.f),
                           byte(p.color.a * opacity));
        renderer.drawTexturedQuad(*_texture, region, q, tint, _blend);
    }
}

}  // namespace engine
