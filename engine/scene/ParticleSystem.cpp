/*
 * Emits short-lived particles from a loaded definition, ages them and draws each as a tinted,
 * scaled quad. Loading stores base values and variances; emit() rolls them once per particle and
 * precomputes rates of change, so update() only has to add rate times dt, and draw() changes
 * nothing. onEnter() schedules update(), which emits first and ages second. Stopping ends emission
 * but lets living particles run out, while resetting discards them and starts the clock again.
 */
#include "engine/scene/ParticleSystem.h"
#include "engine/platform/FileUtils.h"

#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/platform/Plist.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace eng {

namespace {

constexpr float kDegToRad = static_cast<float>(M_PI) / 180.0f;
// A particle list is small by nature; a damaged file must not ask for millions.
constexpr int kMaxParticlesCap = 5000;
// Likewise for sizes: a particle is never drawn larger than this many points.
constexpr float kMaxParticleSize = 1024;

// Uniform in -1..1, so base + variance * random11() covers both sides of the base: 10 with a
// variance of 3 gives 7 to 13.
float random11() { return static_cast<float>(std::rand()) / RAND_MAX * 2 - 1; }

// A missing key and a NaN or infinite number both give the fallback, so the sums and clamps built
// on these values start out finite.
float number(const ValueMap& dict, const char* key, float fallback = 0) {
    const Value& v = valueAt(dict, key);
    if (v.isNull()) return fallback;
    float f = v.asFloat();
    return std::isfinite(f) ? f : fallback;
}

// Appends the channel name to the prefix, as in startColorRed. A missing channel reads as 0, alpha
// included, so an absent colour is fully transparent.
Color4F colour(const ValueMap& dict, const std::string& prefix) {
    return {number(dict, (prefix + "Red").c_str()), number(dict, (prefix + "Green").c_str()),
            number(dict, (prefix + "Blue").c_str()), number(dict, (prefix + "Alpha").c_str())};
}

float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

// Each channel gets its own random roll, so the hue can shift as well as the brightness.
Color4F varied(const Color4F& base, const Color4F& variance) {
    return {clamp01(base.r + variance.r * random11()), clamp01(base.g + variance.g * random11()),
            clamp01(base.b + variance.b * random11()), clamp01(base.a + variance.a * random11())};
}

// A soft white dot for emitters whose picture is missing, so an effect still shows.
SpriteFrame* fallbackDot() {
    // Built on the first call and shared by later ones. A failed surface is remembered as null
    // too, and draw() then skips the emitter.
    static Ptr<SpriteFrame> dot = [] {
        const int n = 32;
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_RGBA32);
        if (!surface) return Ptr<SpriteFrame>();
        for (int y = 0; y < n; ++y) {
            // Rows are stepped in bytes by the pitch, which can be larger than n pixels, before
            // being viewed as 32-bit pixels.
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < n; ++x) {
                // Maps pixel centres to -1..1 around the middle, so column 0 is about -0.97 and
                // column 31 about 0.97.
                float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                // Opacity falls linearly with distance and reaches 0 at radius 1; the corners lie
                // further out and are clamped to 0.
                float a = clamp01(1 - std::sqrt(dx * dx + dy * dy));
                row[x] = SDL_MapRGBA(surface->format, 255, 255, 255, static_cast<uint8_t>(a * 255));
            }
        }
        return SpriteFrame::createWithTexture(Texture2D::createWithSurface(surface, "particle-dot"));
    }();
    return dot.get();
}

} // namespace

Ptr<ParticleSystem> ParticleSystem::create(const std::string& plistFile) {
    Ptr<ParticleSystem> system(new ParticleSystem());
    if (!system->initWithFile(plistFile)) return {};
    return system;
}

namespace {

// Effects are created on every break; parsing their definition each time dominated a shot.
// Keyed by resolved path so a fixture folder put in front of the search paths is honoured.
const Value& cachedDefinition(const std::string& plistFile) {
    static std::unordered_map<std::string, Value> cache;
    std::string path = FileUtils::getInstance()->fullPathForFilename(plistFile);
    // Returns before touching the cache, so an unresolved name is looked up again next time.
    if (path.empty()) return Value::Null;
    auto it = cache.find(path);
    // Whatever the parser returns is kept, so a file that did not yield a map is not parsed again.
    // References to unordered_map elements survive later insertions, which lets the caller hold
    // the result.
    if (it == cache.end()) it = cache.emplace(path, Plist::parseFile(path)).first;
    return it->second;
}

} // namespace

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    const Value& root = cachedDefinition(plistFile);
    if (root.getType() != Value::Type::MAP) {
        log("ParticleSystem: cannot read %s", plistFile.c_str());
        return false;
    }
    return initWithDictionary(root.asValueMap());
}

bool ParticleSystem::initWithDictionary(const ValueMap& dict) {
    if (!Node::init()) return false;
    // Clamped as a float: a huge value does not fit an int.
    maxParticles_ = static_cast<int>(std::clamp(number(dict, "maxParticles"), 0.f, float(kMaxParticlesCap)));
    // update() ends a system only when duration_ is 0 or more, so a negative duration runs until
    // it is stopped.
    duration_ = number(dict, "duration", DURATION_INFINITY);
    life_ = std::max(0.f, number(dict, "particleLifespan"));
    lifeVar_ = number(dict, "particleLifespanVariance");
    emissionRate_ = number(dict, "emissionRate");
    // Without a positive rate, the pool is spread over one lifetime: 100 particles living 2
    // seconds give 50 per second. A zero lifespan gives rate 0, and nothing is emitted.
    if (emissionRate_ <= 0) emissionRate_ = life_ > 0 ? maxParticles_ / life_ : 0;
    angle_ = number(dict, "angle");
    angleVar_ = number(dict, "angleVariance");
    speed_ = number(dict, "speed");
    speedVar_ = number(dict, "speedVariance");
    gravity_ = Vec2(number(dict, "gravityx"), number(dict, "gravityy"));
    sourceVar_ = Vec2(number(dict, "sourcePositionVariancex"), number(dict, "sourcePositionVariancey"));
    startSize_ = std::clamp(number(dict, "startParticleSize"), 0.f, kMaxParticleSize);
    startSizeVar_ = std::clamp(number(dict, "startParticleSizeVariance"), -kMaxParticleSize, kMaxParticleSize);
    // Negative: the particle keeps its start size.
    endSize_ = std::clamp(number(dict, "finishParticleSize", -1), -1.f, kMaxParticleSize);
    endSizeVar_ = std::clamp(number(dict, "finishParticleSizeVariance"), -kMaxParticleSize, kMaxParticleSize);
    startColor_ = colour(dict, "startColor");
    startColorVar_ = colour(dict, "startColorVariance");
    endColor_ = colour(dict, "finishColor");
    endColorVar_ = colour(dict, "finishColorVariance");
    startSpin_ = number(dict, "rotationStart");
    startSpinVar_ = number(dict, "rotationStartVariance");
    endSpin_ = number(dict, "rotationEnd");
    endSpinVar_ = number(dict, "rotationEndVariance");
    setBlendAdditive(valueAt(dict, "blendAdditive").asBool());
    loadTexture(valueAt(dict, "textureFileName").asString());
    // Room for the full pool up front, so emit() does not reallocate during play.
    particles_.reserve(maxParticles_);
    return true;
}

void ParticleSystem::loadTexture(const std::string& name) {
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    // A loaded sprite frame wins over an image file of the same name; the dot is used when neither
    // gives a picture.
    if (!name.empty() && frames->hasSpriteFrame(name)) {
        frame_ = frames->getSpriteFrameByName(name);
        return;
    }
    Texture2D* texture = name.empty() ? nullptr : TextureCache::getInstance()->addImage(name);
    frame_ = texture ? SpriteFrame::createWithTexture(texture) : Ptr<SpriteFrame>(fallbackDot());
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

// update() keeps ageing the list whatever active_ says, so particles already out finish their
// lives.
void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

// FREE particles take the emitter's world position at birth and stay behind when it moves; GROUPED
// ones start at the local origin and move with the node.
Vec2 ParticleSystem::emitterOrigin() const {
    return positionType_ == PositionType::FREE ? convertToWorldSpace(Vec2::ZERO) : Vec2::ZERO;
}

void ParticleSystem::emit() {
    float life = life_ + lifeVar_ * random11();
    // The variance can push the life to 0 or below. Such a particle is dropped here, which also
    // keeps the divisions by life below valid.
    if (life <= 0) return;
    Particle p;
    p.timeToLive = life;
    p.position = emitterOrigin() + Vec2(sourceVar_.x * random11(), sourceVar_.y * random11());
    float angle = (angle_ + angleVar_ * random11()) * kDegToRad;
    p.velocity = Vec2::forAngle(angle) * (speed_ + speedVar_ * random11());

    p.color = varied(startColor_, startColorVar_);
    Color4F end = varied(endColor_, endColorVar_);
    // Change per second: red going from 1 to 0 over 2 seconds gives -0.5.
    p.deltaColor = {(end.r - p.color.r) / life, (end.g - p.color.g) / life, (end.b - p.color.b) / life,
                    (end.a - p.color.a) / life};

    p.size = std::clamp(startSize_ + startSizeVar_ * random11(), 0.f, kMaxParticleSize);
    float endSize = endSize_ < 0 ? p.size : std::clamp(endSize_ + endSizeVar_ * random11(), 0.f, kMaxParticleSize);
    p.deltaSize = (endSize - p.size) / life;

    p.rotation = startSpin_ + startSpinVar_ * random11();
    // Measured from this particle's own rolled start, so it reaches its rolled end angle when its
    // life runs out.
    p.deltaRotation = (endSpin_ + endSpinVar_ * random11() - p.rotation) / life;
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (active_ && emissionRate_ > 0) {
        emitCounter_ += dt;
        float interval = 1 / emissionRate_;
        // At most a full system's worth of tries a frame: particles born dead do not fill it,
        // and a tiny interval may not lower the counter at all.
        for (int tries = 0; tries < maxParticles_ && static_cast<int>(particles_.size()) < maxParticles_ &&
                            emitCounter_ >= interval;
             ++tries) {
            emit();
            // The remainder carries over to the next frame. At 50 per second and a dt of 0.05 the
            // interval is 0.02, so two are emitted and about 0.01 stays. A particle born dead uses
            // up its interval as well.
            emitCounter_ -= interval;
        }
        // A full system does not bank emissions for later.
        if (static_cast<int>(particles_.size()) >= maxParticles_) emitCounter_ = std::min(emitCounter_, interval);
        elapsed_ += dt;
        if (duration_ >= 0 && elapsed_ >= duration_) stopSystem();
    } else if (active_ && duration_ >= 0) {
        // With no emission rate only the clock runs, so a system with a finite duration still
        // ends.
        elapsed_ += dt;
        if (elapsed_ >= duration_) stopSystem();
    }

    // Age and move; the dead are swapped out (draw order among particles does not matter).
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // i stays put, because the particle moved into this slot has not been aged yet. p now
            // refers to that one, so the loop must continue at once.
            particles_[i] = particles_.back();
            particles_.pop_back();
            continue;
        }
        // Velocity changes before position, so this frame's gravity already affects this frame's
        // move.
        p.velocity += gravity_ * dt;
        p.position += p.velocity * dt;
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }

    // Kept as the last step, since the parent may hold the only reference and removal can then
    // destroy this object. It waits for the last particle to die.
    if (!active_ && particles_.empty() && autoRemoveOnFinish_) removeFromParent();
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWorld, float displayedOpacity) {
    if (!frame_ || particles_.empty() || displayedOpacity <= 0) return;
    const Size& original = frame_->getOriginalSize();
    // p.size sets the longer side and the other keeps its proportion: a 64 by 32 picture at size
    // 16 has k = 0.25 and is drawn 16 by 8.
    float longest = std::max(original.width, original.height);
    if (longest <= 0) return;
    Rect frameRect = frame_->getLocalRect();
    Renderer::TextureDraw quad;
    quad.texture = frame_->getTexture();
    quad.source = frame_->getTextureRegion();
    quad.sourceRotated = frame_->isRotated();
    quad.blend = blend_;
    Color3B tint = getDisplayedColor();
    // FREE particles are stored in world space; GROUPED ones in ours.
    const AffineTransform& base = positionType_ == PositionType::FREE ? AffineTransform::IDENTITY : nodeToWorld;
    for (const Particle& p : particles_) {
        // Colours are not clamped while ageing, so a last step past the end value is caught here
        // and in the tint below.
        float alpha = clamp01(p.color.a) * displayedOpacity;
        if (alpha <= 0 || p.size <= 0) continue;
        float k = p.size / longest;
        // The picture, scaled to the particle's size, centred on it.
        quad.local = Rect((frameRect.getMinX() - original.width / 2) * k, (frameRect.getMinY() - original.height / 2) * k,
                          frameRect.size.width * k, frameRect.size.height * k);
        // Adding 0.5 rounds to the nearest step instead of cutting off: an alpha of 0.5 gives 128.
        quad.opacity = static_cast<uint8_t>(alpha * 255 + 0.5f);
        quad.color = {static_cast<uint8_t>(clamp01(p.color.r) * tint.r), static_cast<uint8_t>(clamp01(p.color.g) * tint.g),
                      static_cast<uint8_t>(clamp01(p.color.b) * tint.b)};
        AffineTransform place{1, 0, 0, 1, p.position.x, p.position.y};
        if (p.rotation != 0) {
            // Clockwise degrees, as nodes turn.
            float c = std::cos(-p.rotation * kDegToRad), s = std::sin(-p.rotation * kDegToRad);
            place.a = c, place.b = s, place.c = -s, place.d = c;
        }
        renderer.drawTexture(quad, base.concat(place));
    }
}

} // namespace eng
