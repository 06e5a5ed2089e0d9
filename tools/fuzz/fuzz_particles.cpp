// Particle files ("paticles/*.plist"): read into an emitter that runs and draws a few frames on
// a small offscreen target.

#include "tools/fuzz/FuzzSupport.h"

#include "engine/base/Geometry.h"
#include "engine/platform/Plist.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ParticleSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::unique_ptr<eng::Renderer> renderer = eng::Renderer::createOffscreen(75, 133);
    eng::Value root = eng::Plist::parseString(fuzz::text(data, size), "fuzz");
    if (root.getType() != eng::Value::Type::MAP) return 0;
    eng::Ptr<eng::ParticleSystem> emitter(new eng::ParticleSystem());
    if (!emitter->initWithDictionary(root.asValueMap())) return 0;
    emitter->setPosition(eng::Vec2(375, 667));
    for (int frame = 0; frame < 6; ++frame) {
        emitter->update(0.02f);
        if (renderer) {
            renderer->beginFrame(eng::Color4B(0, 0, 0, 255));
            emitter->draw(*renderer, eng::AffineTransform::IDENTITY, 1);
        }
    }
    return 0;
}
