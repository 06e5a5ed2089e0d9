#include "app/FlatPicture.h"

#include "engine/render/Renderer.h"

bool isFlatPicture(const eng::Renderer& picture) {
    // Every 7th pixel each way: finer than any sprite, far cheaper than the whole target.
    constexpr int kStep = 7;
    const eng::Color4B first = picture.readPixel(0, 0);
    for (int y = 0; y < picture.getPixelHeight(); y += kStep) {
        for (int x = 0; x < picture.getPixelWidth(); x += kStep) {
            const eng::Color4B c = picture.readPixel(x, y);
            if (c.r != first.r || c.g != first.g || c.b != first.b) return false;
        }
    }
    return true;
}
