// ParticleSystem: a particle emitter read from the usual particle plist (gravity or radius mode,
// lifespan, angle, speed, gravity, colours, sizes, spin, emission rate, duration, texture by file
// or embedded as base64 of gzip/PNG). Stepped every frame by the scheduler; each particle is drawn
// as a textured quad. ParticleSystemQuad is the name the game creates it by.
#pragma once

#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Value.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace engine {

class Texture2D;

class ParticleSystem : public Node {
public:
    static constexpr float DURATION_INFINITY = -1;
    static constexpr float START_SIZE_EQUAL_TO_END_SIZE = -1;

    enum class Mode { GRAVITY = 0, RADIUS = 1 };
    // Where live particles are kept: FREE particles stay where they were emitted in the scene
    // when the emitter moves, RELATIVE ones follow the emitter's position in its parent, GROUPED
    // ones move with the emitter entirely.
    enum class PositionType { FREE, RELATIVE, GROUPED };

    // Autoreleased systems. The file form resolves through FileUtils; null (and a log line) when
    // the file is missing, malformed, or has no usable texture.
    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* createWithTotalParticles(int count);

    ParticleSystem();
    ~ParticleSystem() override;
    bool init() override;
    bool initWithFile(const std::string& plistFile);
    // `directory` is where a texture named by the dictionary is looked for first.
    bool initWithDictionary(const ValueMap& dict, const std::string& directory);
    bool initWithTotalParticles(int count);

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    // Stops emitting; the live particles run out. With auto-remove on, the system leaves its
    // parent in the frame its last particle dies.
    void stopSystem();
    // Starts over: no particles, the duration counted again.
    void resetSystem();
    // Emitting (false after stopSystem or once the duration has passed).
    bool isActive() const { return _active; }
    bool isFull() const { return int(_particles.size()) >= _totalParticles; }
    int getParticleCount() const { return int(_particles.size()); }

    void setAutoRemoveOnFinish(bool autoRemove) { _autoRemoveOnFinish = autoRemove; }
    bool isAutoRemoveOnFinish() const { return _autoRemoveOnFinish; }
    // Seconds of emission (DURATION_INFINITY: until stopped).
    void setDuration(float seconds) { _duration = seconds; }
    float getDuration() const { return _duration; }
    void setTotalParticles(int count);
    int getTotalParticles() const { return _totalParticles; }
    // Particles per second.
    void setEmissionRate(float rate) { _emissionRate = rate; }
    float getEmissionRate() const { return _emissionRate; }
    void setLife(float seconds) { _life = seconds; }
    float getLife() const { return _life; }
    void setLifeVar(float seconds) { _lifeVar = seconds; }
    void setAngle(float degrees) { _angle = degrees; }
    void setAngleVar(float degrees) { _angleVar = degrees; }
    void setSpeed(float speed) { _speed = speed; }
    void setSpeedVar(float speed) { _speedVar = speed; }
    void setGravity(const Vec2& gravity) { _gravity = gravity; }
    const Vec2& getGravity() const { return _gravity; }
    void setPosVar(const Vec2& variance) { _posVar = variance; }
    void setSourcePosition(const Vec2& position) { _sourcePosition = position; }
    void setStartColor(const Color4F& color) { _startColor = color; }
    void setStartColorVar(const Color4F& color) { _startColorVar = color; }
    void setEndColor(const Color4F& color) { _endColor = color; }
    void setEndColorVar(const Color4F& color) { _endColorVar = color; }
    const Color4F& getStartColor() const { return _startColor; }
    const Color4F& getEndColor() const { return _endColor; }
    void setStartSize(float size) { _startSize = size; }
    void setStartSizeVar(float size) { _startSizeVar = size; }
    void setEndSize(float size) { _endSize = size; }  // START_SIZE_EQUAL_TO_END_SIZE keeps the size
    void setEndSizeVar(float size) { _endSizeVar = size; }
    float getStartSize() const { return _startSize; }
    float getEndSize() const { return _endSize; }
    void setStartSpin(float degrees) { _startSpin = degrees; }
    void setEndSpin(float degrees) { _endSpin = degrees; }
    void setEmitterMode(Mode mode) { _mode = mode; }
    Mode getEmitterMode() const { return _mode; }
    void setPositionType(PositionType type) { _positionType = type; }
    PositionType getPositionType() const { return _positionType; }
    void setBlendAdditive(bool additive) { _blend = additive ? BlendMode::ADDITIVE : BlendMode::ALPHA; }
    bool isBlendAdditive() const { return _blend == BlendMode::ADDITIVE; }

    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture; }

    // Particles draw their randomness from the system's own generator, never from the shared
    // random engine (deals must not depend on which effects ran). Seeded the same for every new
    // system unless set.
    void setRandomSeed(uint32_t seed) { _random.seed(seed); }

protected:
    struct Particle {
        Vec2 pos;       // from the emitter
        Vec2 startPos;  // where the emitter was (scene space for FREE, parent space for RELATIVE)
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
        // gravity mode
        Vec2 dir;
        float radialAccel = 0, tangentialAccel = 0;
        // radius mode
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
    };

    void addParticle();
    void initParticle(Particle& p);
    float random11();  // uniform in [-1, 1]

private:
    bool loadTexture(const ValueMap& dict, const std::string& directory);

    std::vector<Particle> _particles;
    int _totalParticles = 0;
    bool _active = true;
    bool _autoRemoveOnFinish = false;
    float _duration = DURATION_INFINITY;
    float _elapsed = 0;
    float _emitCounter = 0;
    float _emissionRate = 0;

    Mode _mode = Mode::GRAVITY;
    PositionType _positionType = PositionType::FREE;
    Vec2 _sourcePosition, _posVar;
    float _life = 0, _lifeVar = 0;
    float _angle = 0, _angleVar = 0;
    float _speed = 0, _speedVar = 0;
    Vec2 _gravity;
    float _radialAccel = 0, _radialAccelVar = 0, _tangentialAccel = 0, _tangentialAccelVar = 0;
    float _startRadius = 0, _startRadiusVar = 0, _endRadius = 0, _endRadiusVar = 0;
    float _rotatePerSecond = 0, _rotatePerSecondVar = 0;
    Color4F _startColor, _startColorVar{0, 0, 0, 0}, _endColor, _endColorVar{0, 0, 0, 0};
    float _startSize = 0, _startSizeVar = 0, _endSize = START_SIZE_EQUAL_TO_END_SIZE, _endSizeVar = 0;
    float _startSpin = 0, _startSpinVar = 0, _endSpin = 0, _endSpinVar = 0;
    BlendMode _blend = BlendMode::ALPHA;

    Texture2D* _texture = nullptr;  // retained
    std::mt19937 _random;
};

// The name the game's code creates particle effects by.
class ParticleSystemQuad : public ParticleSystem {
public:
    static ParticleSystemQuad* create(const std::string& plistFile);
    static ParticleSystemQuad* createWithTotalParticles(int count);
};

}  // namespace engine
