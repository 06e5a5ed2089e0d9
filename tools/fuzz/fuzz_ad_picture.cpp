// House-advertisement pictures: any body a picture download may bring, through the check that
// decides whether it is kept (bounded structure, then the decode), and into a texture when kept.

#include "tools/fuzz/FuzzSupport.h"

#include "config/KivAdImgCheck.h"
#include "engine/render/Texture2D.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::scratch();
    static const bool prepared = (eng::BoundedPicture::prepareDecoders(), true);
    (void)prepared;
    eng::BoundedPicture picture = KivAdImgCheck::check(fuzz::text(data, size));
    if (picture.ok()) {
        eng::Ptr<eng::Texture2D> texture = picture.takeTexture("fuzz");
        if (!texture || texture->getPixelsWide() != picture.width()) __builtin_trap();
    }
    return 0;
}
