#pragma once
// ParticleSystem: an emitter read from our particle property lists (docs/asset-formats.md):
// rate, life, speed, angle and their variances, gravity, start/end colour and size, rotation,
// duration (−1: forever), additive blending, and a texture that is a sprite-frame name or a
// picture path. Randomness comes from rand(), so srand() makes a run repeatable.
//
// Position types: FREE (default) leaves emitted particles where they are in the world when the
// emitter moves; GROUPED moves them with it. With auto-remove on, the emitter leaves its parent
// once its duration is over and the last particle has died.

#include "engine/base/Color.h"
#include "engine/base/Value.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

namespace eng {

class ParticleSystem : public Node {
public:
    enum class PositionType { FREE, GROUPED };
    static constexpr float DURATION_INFINITY = -1;

    // Null when the file is missing or not a property-list dict.
    static Ptr<ParticleSystem> create(const std::string& plistFile);
    bool initWithFile(const std::string& plistFile);
    bool initWithDictionary(const ValueMap& dictionary);

    void setAutoRemoveOnFinish(bool autoRemove) { autoRemoveOnFinish_ = autoRemove; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }
    void setPositionType(PositionType type) { positionType_ = type; }
    PositionType getPositionType() const { return positionType_; }

    // Emitting (until the duration is over or stopSystem).
    bool isActive() const { return active_; }
    // No new particles; the living ones fade out as usual.
    void stopSystem();
    // Starts over: no particles, full duration.
    void resetSystem();
    int getParticleCount() const { return static_cast<int>(particles_.size()); }
    int getTotalParticles() const { return maxParticles_; }
    float getDuration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds; }
    float getEmissionRate() const { return emissionRate_; }
    float getLife() const { return life_; }
    float getLifeVar() const { return lifeVar_; }
    void setGravity(const Vec2& gravity) { gravity_ = gravity; }
    const Vec2& getGravity() const { return gravity_; }
    void setBlendAdditive(bool additive) { blend_ = additive ? BlendMode::Additive : BlendMode::Normal; }
    // The picture each particle shows.
    void setSpriteFrame(SpriteFrame* frame) { frame_ = frame; }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, float displayedOpacity) override;

    ParticleSystem() = default;

private:
    struct Particle {
        Vec2 position; // world space (FREE) or node space (GROUPED)
        Vec2 velocity;
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
    };

    void emit();
    void loadTexture(const std::string& name);
    // The emitter's origin where new particles start.
    Vec2 emitterOrigin() const;

    std::vector<Particle> particles_;
    int maxParticles_ = 0;
    float duration_ = DURATION_INFINITY;
    float emissionRate_ = 0;
    float life_ = 0, lifeVar_ = 0;
    float angle_ = 0, angleVar_ = 0;
    float speed_ = 0, speedVar_ = 0;
    Vec2 gravity_;
    Vec2 sourceVar_;
    float startSize_ = 0, startSizeVar_ = 0, endSize_ = -1, endSizeVar_ = 0;
    Color4F startColor_, startColorVar_, endColor_, endColorVar_;
    float startSpin_ = 0, startSpinVar_ = 0, endSpin_ = 0, endSpinVar_ = 0;
    BlendMode blend_ = BlendMode::Normal;
    Ptr<SpriteFrame> frame_;

    PositionType positionType_ = PositionType::FREE;
    bool autoRemoveOnFinish_ = false;
    bool active_ = true;
    float elapsed_ = 0;
    float emitCounter_ = 0;
};

} // namespace eng
