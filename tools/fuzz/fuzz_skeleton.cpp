// Skeleton files ("game/girl.json"): our JSON animation format, read into a skeleton that then
// plays each of its animations.

#include "tools/fuzz/FuzzSupport.h"

#include "engine/scene/Skeleton.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::put("sk.json", fuzz::text(data, size));
    eng::Ptr<eng::Skeleton> skeleton = eng::Skeleton::create(fuzz::scratch() + "sk.json");
    if (!skeleton) return 0;
    for (const std::string& name : skeleton->getAnimationNames()) {
        skeleton->setAnimation(0, name, true);
        skeleton->addAnimation(0, name, false, 0.05f);
        for (int frame = 0; frame < 5; ++frame) skeleton->update(0.02f);
    }
    return 0;
}
