#include "engine/render/Renderer.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/PixelBlend.h"
#include "engine/render/PreparedPictures.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TintedBlend.h"
#include "engine/scene/Node.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// A copy's colour, opacity and blend as the blend kernels take them.
Tint tintOf(const Renderer::TextureDraw& draw) {
    Tint tint;
    tint.r = draw.color.r;
    tint.g = draw.color.g;
    tint.b = draw.color.b;
    tint.opacity = draw.opacity;
    tint.additive = draw.blend == BlendMode::Additive;
    return tint;
}

// The first serial is 1, so 0 stays the mark of a Renderer that has not been given one. The
// counter is not locked, so renderers must not be created on two threads at once.
uint64_t nextSerial() {
    static uint64_t serial = 0;
    return ++serial;
}

// Absolute tolerance on matrix terms: over a picture 1000 units wide, a stray term this small
// moves an edge by only 0.01 pixel.
constexpr float kEpsilon = 1e-5f;

bool isAxisAligned(const AffineTransform& m) { return std::fabs(m.b) < kEpsilon && std::fabs(m.c) < kEpsilon; }
bool isQuarterTurn(const AffineTransform& m) { return std::fabs(m.a) < kEpsilon && std::fabs(m.d) < kEpsilon; }
// Turned and scaled but not skewed: the picture's axes stay perpendicular. A window's whole
// pixels scale x and y a hair apart (450 / 750 against 800 / 1334), which skews a turned picture
// by far less than a pixel: that still counts as upright axes.
bool isSimilarity(const AffineTransform& m) {
    float dot = m.a * m.c + m.b * m.d;
    float lengths = (m.a * m.a + m.b * m.b) * (m.c * m.c + m.d * m.d);
    return dot * dot <= 1e-5f * lengths;
}

SDL_Color sdlColor(const Color4B& c) { return SDL_Color{c.r, c.g, c.b, c.a}; }

// Pixel box of a quad, for culling.
Rect boundsOf(const SDL_FPoint (&p)[4]) {
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const SDL_FPoint& q : p) {
        minX = std::min(minX, q.x); maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y); maxY = std::max(maxY, q.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// Whether an upright quad, its edges rounded to whole pixels as the prepared copies round them,
// keeps no column or no row.
bool coversNoPixel(const SDL_FPoint (&corners)[4]) {
    const Rect box = boundsOf(corners);
    return std::lround(box.getMinX()) == std::lround(box.getMaxX()) ||
           std::lround(box.getMinY()) == std::lround(box.getMaxY());
}

// Rectangles that do not meet give a zero width or height instead of a negative one: x 0..10 and
// 20..30 give x 20, width 0. overlaps() then reports nothing for such an area.
Rect intersection(const Rect& a, const Rect& b) {
    float x0 = std::max(a.getMinX(), b.getMinX()), y0 = std::max(a.getMinY(), b.getMinY());
    float x1 = std::min(a.getMaxX(), b.getMaxX()), y1 = std::min(a.getMaxY(), b.getMaxY());
    return Rect(x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0));
}

Rect joined(const Rect& a, const Rect& b) {
    float x0 = std::min(a.getMinX(), b.getMinX()), y0 = std::min(a.getMinY(), b.getMinY());
    float x1 = std::max(a.getMaxX(), b.getMaxX()), y1 = std::max(a.getMaxY(), b.getMaxY());
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// An empty area overlaps nothing, also where it lies inside the box.
bool overlaps(const Rect& box, const Rect& area) {
    // The comparisons are strict, so rectangles that merely share an edge do not overlap.
    return area.size.width > 0 && area.size.height > 0 && box.getMaxX() > area.getMinX() &&
           box.getMinX() < area.getMaxX() && box.getMaxY() > area.getMinY() && box.getMinY() < area.getMaxY();
}

SDL_Rect sourcePixels(const Renderer::TextureDraw& draw) {
    return SDL_Rect{int(draw.source.origin.x), int(draw.source.origin.y), int(draw.source.size.width),
                    int(draw.source.size.height)};
}

// Target box of a straight copy. A size within rounding error of the source's is the source's:
// SDL truncates 74.99998 to 74 and would resample the whole picture for it.
Rect straightBox(const SDL_FPoint (&corners)[4], const SDL_Rect& src) {
    Rect box = boundsOf(corners);
    constexpr float kSlack = 1e-3f;
    // With a 75 pixel source, 74.99998 becomes 75, while 74.99 is left alone and counts as a real
    // scaling.
    if (std::fabs(box.size.width - float(src.w)) < kSlack) box.size.width = float(src.w);
    if (std::fabs(box.size.height - float(src.h)) < kSlack) box.size.height = float(src.h);
    return box;
}

SDL_BlendMode sdlBlend(BlendMode mode) { return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

// Fractions are cut off. surfaceClip_ already holds whole numbers, so it passes through unchanged.
SDL_Rect wholePixels(const Rect& r) {
    return SDL_Rect{int(r.origin.x), int(r.origin.y), int(r.size.width), int(r.size.height)};
}

// Exact comparison is enough for applyClip(): a near miss merely sets an explicit clip where none
// was needed.
bool sameRect(const Rect& a, const Rect& b) {
    return a.origin.x == b.origin.x && a.origin.y == b.origin.y && a.size.width == b.size.width &&
           a.size.height == b.size.height;
}

// What decides a draw's pixels besides its own values: where it may draw.
DrawKey keyOf(int kind, const Rect& visible) { return DrawKey().add(uint64_t(kind)).add(visible); }

} // namespace

std::unique_ptr<Renderer> Renderer::createOffscreen(int pixelWidth, int pixelHeight) {
    if (pixelWidth <= 0 || pixelHeight <= 0 || pixelWidth > 16384 || pixelHeight > 16384) return nullptr;
    // readPixel() reads this surface's memory directly as 32-bit ARGB words, so the format here
    // and the shifts there must change together.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, pixelWidth, pixelHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    // With blending off, a blit out of this surface copies colour and alpha as they are, which
    // copyTarget() relies on.
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    if (!sdl) {
        log("offscreen renderer failed: %s", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    std::unique_ptr<Renderer> renderer(new Renderer());
    // From here on the destructor frees both. sdl_ must be set before the two calls below, because
    // they query it.
    renderer->sdl_ = sdl;
    renderer->surface_ = surface;
    renderer->ownsRenderer_ = true;
    renderer->serial_ = nextSerial();
    renderer->detectSoftware();
    renderer->updateTargetSize();
    return renderer;
}

// surface_ stays null and ownsRenderer_ false, which sends drawing through SDL instead of the
// direct blends and leaves the SDL renderer to its owner.
std::unique_ptr<Renderer> Renderer::createForWindow(SDL_Renderer* windowRenderer) {
    if (!windowRenderer) return nullptr;
    std::unique_ptr<Renderer> renderer(new Renderer());
    renderer->sdl_ = windowRenderer;
    renderer->serial_ = nextSerial();
    renderer->detectSoftware();
    renderer->updateTargetSize();
    return renderer;
}

// The order matters: textures let go of this serial while the SDL renderer still exists, since
// destroying it also destroys the SDL textures made with it. The surface goes last because the
// software renderer draws into it.
Renderer::~Renderer() {
    pictures_.reset();
    Texture2D::forgetRenderer(serial_);
    if (ownsRenderer_ && sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
}

void Renderer::setDesignSize(const Size& size) {
    if (size.width <= 0 || size.height <= 0) return;
    // Setting the same size again returns early, so the measured frame and the prepared pictures
    // are not thrown away for nothing.
    if (size.width == designSize_.width && size.height == designSize_.height) return;
    designSize_ = size;
    invalidate();
    updateTargetSize();
}

void Renderer::detectSoftware() {
    SDL_RendererInfo info;
    // A failed query counts as software, which only costs smoothness: drawTurned() then samples
    // the nearest pixel.
    software_ = SDL_GetRendererInfo(sdl_, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void Renderer::updateTargetSize() {
    int w = 0, h = 0;
    // A failed query gives a 0 × 0 target, for which readPixel() answers transparent black and
    // savePng() reports failure.
    if (SDL_GetRendererOutputSize(sdl_, &w, &h) != 0) w = h = 0;
    pixelWidth_ = w;
    pixelHeight_ = h;
    // Each value is derived from the one before: the viewport from the pixel size, the matrix from
    // the viewport, the paint area from the viewport. The clip is not applied here, so callers
    // follow up with applyClip() before drawing.
    viewport_ = Viewport::fit(Size(float(w), float(h)), designSize_);
    worldToPixel_ = viewport_.designToPixel(designSize_);
    paintArea_ = viewportPixels();
}

Rect Renderer::viewportPixels() const { return Rect(viewport_.x, viewport_.y, viewport_.width, viewport_.height); }

void Renderer::setWindowMode(bool on) {
    // Switching on, even when already on, starts with fresh damage tracking. Prepared pictures
    // need surface_, because blendPrepared() writes into its pixels.
    damage_ = on ? std::make_unique<FrameDamage>() : nullptr;
    pictures_ = on && surface_ ? std::make_unique<PreparedPictures>() : nullptr;
}

void Renderer::invalidate() {
    if (damage_) damage_->invalidate();
    if (pictures_) pictures_->clear();
}

bool Renderer::drawFrame(std::initializer_list<Node*> roots, const Color4B& clear) {
    updateTargetSize();
    changed_.assign(1, Rect(0, 0, float(pixelWidth_), float(pixelHeight_)));
    auto drawAll = [&] {
        beginFrame(clear);
        for (Node* root : roots) renderScene(root);
    };
    if (!damage_) {
        drawAll();
        return true;
    }
    damage_->begin(pixelWidth_, pixelHeight_);
    clipStack_.clear();
    applyClip();
    pass_ = nextSerial();
    subtrees_.clear();
    measuring_ = true;
    for (Node* root : roots) renderScene(root);
    measuring_ = false;
    clipStack_.clear();
    const std::vector<Rect>& tiles = damage_->finish();
    // Many small changes (bubbles rising all over) are drawn as parts on a coarser grid rather
    // than as a few bands across the screen, which would redraw everything between them. Only
    // then is a list made: a frame with few changes allocates nothing here.
    std::vector<Rect> gathered;
    if (tiles.size() > kMostParts) {
        gathered = tiles;
        for (int cell = FrameDamage::kTile * 2; gathered.size() > kMostParts && cell <= FrameDamage::kTile * 8; cell *= 2)
            gathered = FrameDamage::coarser(gathered, cell, pixelWidth_, pixelHeight_);
    }
    const std::vector<Rect>& damaged = gathered.empty() ? tiles : gathered;
    if (pictures_) pictures_->endFrame();
    if (damaged.empty()) {
        changed_.clear();
        return false;
    }
    if (!surface_) {
        drawAll();
        return true;
    }
    drawCount_ = skippedCount_ = 0;
    auto clearParts = [&](const std::vector<Rect>& parts) {
        // By hand: SDL's fill bypasses the cache, and every part is drawn over at once.
        SDL_RenderFlush(sdl_);
        const SDL_Rect whole{0, 0, pixelWidth_, pixelHeight_}; // the bars too
        const uint32_t argb = uint32_t(clear.a) << 24 | uint32_t(clear.r) << 16 | uint32_t(clear.g) << 8 | clear.b;
        for (const Rect& part : parts)
            if (!damage_->hidesWhole(part)) fillSolid(*surface_, wholePixels(part), whole, argb);
    };
    drawingParts_ = true;
    if (damaged.size() <= kMostParts) {
        // One pass; each draw runs once for each changed part it touches, clipped to it.
        changed_ = damaged;
        clearParts(changed_);
        paintParts_ = &changed_;
        applyClip();
        for (Node* root : roots) renderScene(root);
        paintParts_ = nullptr;
    } else {
        // Changes all over: a few bands, each cleared and drawn in a pass clipped to it.
        changed_ = FrameDamage::bands(damaged, kMostBands);
        clearParts(changed_);
        for (const Rect& band : changed_) {
            paintArea_ = intersection(band, viewportPixels());
            applyClip();
            for (Node* root : roots) renderScene(root);
        }
    }
    drawingParts_ = false;
    paintArea_ = viewportPixels();
    applyClip();
    SDL_RenderFlush(sdl_);
    return true;
}

void Renderer::measure(uint64_t key, const Rect& bounds, const Rect& opaque) {
    const Rect drawn = intersection(bounds, visibleArea());
    // Only the whole pixels the copy or fill is clipped to are sure to be covered.
    damage_->add(key, drawn, intersection(intersection(opaque, drawn), surfaceClip_));
    if (subtrees_.empty()) return;
    DrawnArea& open = subtrees_.back();
    open.box = open.empty ? drawn : joined(open.box, drawn);
    open.empty = false;
}

size_t Renderer::openSubtree() {
    if (!measuring_) return 0;
    subtrees_.push_back(DrawnArea{});
    return subtrees_.size();
}

void Renderer::closeSubtree(size_t opened, DrawnArea& area) {
    if (!measuring_ || opened == 0 || opened != subtrees_.size()) return;
    const DrawnArea drawn = subtrees_.back();
    subtrees_.pop_back();
    // Visited again in this pass (a clipping node draws its children once per band): both count.
    if (area.pass != pass_) area = DrawnArea{pass_, true, Rect()};
    if (drawn.empty) return;
    area.box = area.empty ? drawn.box : joined(area.box, drawn.box);
    area.empty = false;
    if (!subtrees_.empty()) {
        DrawnArea& parent = subtrees_.back();
        parent.box = parent.empty ? drawn.box : joined(parent.box, drawn.box);
        parent.empty = false;
    }
}

bool Renderer::missesChangedParts(const DrawnArea& area) const {
    if (!drawingParts_ || area.pass != pass_) return false;
    if (area.empty) return true;
    // A pixel more all round: smooth scaling and rounded copies reach a little past the box. Only
    // what the clip keeps of it counts (a clipping node's band far from the change draws nothing).
    const Rect grown(area.box.origin.x - 2, area.box.origin.y - 2, area.box.size.width + 4, area.box.size.height + 4);
    const Rect box = intersection(grown, visibleArea());
    if (box.size.width <= 0 || box.size.height <= 0) return true;
    if (!paintParts_) return !overlaps(box, paintArea_);
    for (const Rect& part : *paintParts_)
        if (overlaps(box, part)) return false;
    return true;
}

template <typename Draw>
void Renderer::paint(const Rect& bounds, Draw&& draw) {
    // No parts means a full frame or a band pass, where the clip is already right and one run is
    // enough.
    if (!paintParts_) {
        draw();
        return;
    }
    // Relies on the parts not overlapping each other: a translucent draw would be blended twice
    // where two of them did.
    for (const Rect& part : *paintParts_) {
        if (!overlaps(bounds, part)) continue;
        // Has to be set before the next test, since visibleArea() reads paintArea_.
        paintArea_ = intersection(part, viewportPixels());
        // The part may lie wholly outside the clip: then this draw has nothing to do there.
        if (!overlaps(bounds, visibleArea())) continue;
        applyClip();
        draw();
    }
    // Gives the following draws the whole viewport again. Otherwise they would be culled against
    // the last part visited.
    paintArea_ = viewportPixels();
    applyClip();
}

void Renderer::beginFrame(const Color4B& clear) {
    updateTargetSize();
    clipStack_.clear();
    // Needs the new size and the emptied stack. The clear below ignores the clip, so the bars are
    // painted too.
    applyClip();
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(sdl_);
    drawCount_ = skippedCount_ = 0;
}

void Renderer::renderScene(Node* scene) {
    if (scene) scene->visit(*this, AffineTransform::IDENTITY, 1.f);
}

void Renderer::endFrame() {
    if (surface_) SDL_RenderFlush(sdl_);
    else SDL_RenderPresent(sdl_);
}

// The paint area is applied here and not stored in the stack, so paint() can move from part to
// part without rebuilding the clips.
Rect Renderer::visibleArea() const {
    return clipStack_.empty() ? paintArea_ : intersection(clipStack_.back(), paintArea_);
}

bool Renderer::cull(const SDL_FPoint (&corners)[4]) {
    const Rect box = boundsOf(corners), visible = visibleArea();
    // Far larger than the screen: SDL's software path would build a temporary surface that
    // size for a turned copy (gigabytes for a damaged particle file), and it shows nothing useful.
    const bool huge = box.size.width > kMaxScreensPerDraw * float(pixelWidth_) ||
                      box.size.height > kMaxScreensPerDraw * float(pixelHeight_);
    // On a target 750 pixels wide a box of 3000 is still drawn, and a wider one is skipped.
    if (!huge && overlaps(box, visible)) return false;
    ++skippedCount_;
    return true;
}

void Renderer::drawTexture(const TextureDraw& draw, const AffineTransform& nodeToWorld) {
    if (!draw.texture || draw.opacity == 0 || draw.local.size.width <= 0 || draw.local.size.height <= 0) {
        ++skippedCount_;
        return;
    }
    AffineTransform m = worldToPixel_.concat(nodeToWorld);
    // Scaled to nothing (a picture about to grow in): no pixel to cover, and SDL's path would
    // copy the whole sheet into a texture of its own first.
    if (m.a * m.d - m.b * m.c == 0) {
        ++skippedCount_;
        return;
    }
    const Rect& l = draw.local;
    SDL_FPoint corners[4]; // bottom-left, bottom-right, top-right, top-left of the picture
    const Vec2 local[4] = {{l.getMinX(), l.getMinY()}, {l.getMaxX(), l.getMinY()},
                           {l.getMaxX(), l.getMaxY()}, {l.getMinX(), l.getMaxY()}};
    for (int i = 0; i < 4; ++i) {
        Vec2 p = m.apply(local[i]);
        corners[i] = SDL_FPoint{p.x, p.y};
    }
    if (cull(corners)) return;
    if (measuring_) {
        DrawKey key = keyOf(1, visibleArea());
        key.add(draw.texture->getVersion()).add(draw.source).add(uint64_t(draw.sourceRotated));
        // Copied by hand, a picture lands on whole pixels: a drift smaller than a pixel changes nothing.
        int place[5];
        if (wholePixelPlace(draw, m, corners, place))
            for (int v : place) key.add(uint64_t(uint32_t(v)));
        else
            for (const SDL_FPoint& p : corners) key.add(p.x).add(p.y);
        key.add(uint64_t(draw.opacity) << 32 | uint64_t(draw.color.r) << 16 | uint64_t(draw.color.g) << 8 |
                uint64_t(draw.color.b));
        key.add(uint64_t(draw.blend));
        PreparedCopy copy;
        Rect opaque;
        // Zoomed ones too: a bar drawn at a scale of its own stays on screen for minutes.
        if (pictures_ && !draw.sourceRotated && isAxisAligned(m) && preparedCopyFor(draw, corners, copy)) {
            const PixelBox inside =
                pictures_->keep(*draw.texture, sourcePixels(draw), copy.width, copy.height, copy.flipX, copy.flipY);
            // Drawn from the prepared copy and not faded, it hides what is under its opaque pixels
            // (a tint keeps them opaque).
            SDL_Rect straight;
            if (copy.atWindowScale && draw.blend == BlendMode::Normal && draw.opacity == 255 && !inside.empty() &&
                !straightPlace(draw, corners, straight))
                opaque = Rect(float(copy.x + inside.x), float(copy.y + inside.y), float(inside.w), float(inside.h));
        }
        measure(key.value(), boundsOf(corners), opaque);
        return;
    }
    paint(boundsOf(corners), [&] { drawTextureNow(draw, m, corners); });
}

void Renderer::drawTextureNow(const TextureDraw& draw, const AffineTransform& m, const SDL_FPoint (&corners)[4]) {
    // A frame stored turned (atlases pack them so) would take SDL's triangle path, far the
    // dearest in software; an upright copy of it takes the straight ones.
    if (draw.sourceRotated && pictures_) {
        const SDL_Rect stored = sourcePixels(draw);
        if (Texture2D* upright = pictures_->upright(*draw.texture, stored)) {
            TextureDraw turnedBack = draw;
            turnedBack.texture = upright;
            turnedBack.source = Rect(0, 0, float(stored.h), float(stored.w));
            turnedBack.sourceRotated = false;
            drawTextureNow(turnedBack, m, corners);
            return;
        }
    }
    if (!draw.sourceRotated && isAxisAligned(m) && (blendStraight(draw, corners) || blendPrepared(draw, corners))) {
        ++drawCount_;
        return;
    }
    // Upright and narrower than a pixel's centre: the copies above draw nothing for it either.
    if (!draw.sourceRotated && isAxisAligned(m) && coversNoPixel(corners)) return;
    if (!draw.sourceRotated && pictures_ && isSimilarity(m) && blendTurned(draw, corners)) {
        ++drawCount_;
        return;
    }
    SDL_Texture* texture = draw.texture->sdlTextureFor(*this);
    if (!texture) return;
    ++drawCount_;
    SDL_SetTextureBlendMode(texture, sdlBlend(draw.blend));

    if (!draw.sourceRotated && isAxisAligned(m)) {
        // Smooth scaling is also the faster one for straight copies in software.
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        SDL_SetTextureColorMod(texture, draw.color.r, draw.color.g, draw.color.b);
        SDL_SetTextureAlphaMod(texture, draw.opacity);
        SDL_Rect src = sourcePixels(draw);
        Rect box = straightBox(corners, src);
        SDL_FRect dst{box.origin.x, box.origin.y, box.size.width, box.size.height};
        int flip = SDL_FLIP_NONE;
        if (corners[1].x < corners[0].x) flip |= SDL_FLIP_HORIZONTAL;
        if (corners[3].y > corners[0].y) flip |= SDL_FLIP_VERTICAL;
        if (flip == SDL_FLIP_NONE) SDL_RenderCopyF(sdl_, texture, &src, &dst);
        else SDL_RenderCopyExF(sdl_, texture, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
        return;
    }

    if (!draw.sourceRotated && isSimilarity(m)) {
        drawTurned(draw, texture, m, corners);
        return;
    }

    // Texture coordinates of the four picture corners (bottom-left first, as above).
    float tw = float(draw.texture->getPixelsWide()), th = float(draw.texture->getPixelsHigh());
    const Rect& s = draw.source; // region as stored
    float u0 = s.getMinX() / tw, u1 = s.getMaxX() / tw, v0 = s.getMinY() / th, v1 = s.getMaxY() / th;
    SDL_FPoint uv[4];
    if (!draw.sourceRotated) {
        uv[0] = {u0, v1}; uv[1] = {u1, v1}; uv[2] = {u1, v0}; uv[3] = {u0, v0};
    } else {
        // Stored turned 90° clockwise: the picture's top-left is the region's top-right.
        uv[0] = {u0, v0}; uv[1] = {u0, v1}; uv[2] = {u1, v1}; uv[3] = {u1, v0};
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_Color tint{draw.color.r, draw.color.g, draw.color.b, draw.opacity};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) vertices[i] = SDL_Vertex{corners[i], tint, uv[i]};
    if (isAxisAligned(m) || isQuarterTurn(m)) {
        // SDL's software path copies an upright-looking quad as a plain rectangle and loses a
        // quarter turn of the picture; one triangle at a time keeps the mapping.
        static const int kFirst[3] = {0, 1, 2}, kSecond[3] = {0, 2, 3};
        SDL_RenderGeometry(sdl_, texture, vertices, 4, kFirst, 3);
        SDL_RenderGeometry(sdl_, texture, vertices, 4, kSecond, 3);
        return;
    }
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(sdl_, texture, vertices, 4, kQuad, 6);
}

bool Renderer::wholePixelPlace(const TextureDraw& draw, const AffineTransform& m, const SDL_FPoint (&corners)[4],
                               int (&place)[5]) const {
    if (!surface_ || !isAxisAligned(m) || (draw.sourceRotated && !pictures_)) return false;
    // The draw as drawTextureNow takes it: a turned frame as its upright copy.
    TextureDraw upright = draw;
    if (draw.sourceRotated) {
        const SDL_Rect stored = sourcePixels(draw);
        upright.texture = pictures_->upright(*draw.texture, stored);
        if (!upright.texture) return false;
        upright.source = Rect(0, 0, float(stored.h), float(stored.w));
        upright.sourceRotated = false;
    }
    SDL_Rect straight;
    if (straightPlace(upright, corners, straight)) {
        place[0] = straight.x, place[1] = straight.y, place[2] = straight.w, place[3] = straight.h;
        place[4] = 0;
        return true;
    }
    PreparedCopy copy;
    if (!pictures_ || !preparedCopyFor(upright, corners, copy)) return false;
    if (!copy.atWindowScale && double(copy.width) * copy.height > 4.0 * pixelWidth_ * pixelHeight_) return false;
    place[0] = copy.x, place[1] = copy.y, place[2] = copy.width, place[3] = copy.height;
    place[4] = 1 + int(copy.flipX) * 2 + int(copy.flipY) * 4;
    return true;
}

bool Renderer::preparedCopyFor(const TextureDraw& draw, const SDL_FPoint (&corners)[4], PreparedCopy& copy) const {
    const SDL_Rect src = sourcePixels(draw);
    const Rect box = boundsOf(corners);
    // Only pictures drawn at the window's own scale are kept: a picture being zoomed by an action
    // would need a new copy every frame.
    auto atScale = [](float drawn, float expected) {
        // Half a pixel of slack up to an expected 250 pixels, 0.2 % beyond that: 100 allows 0.5,
        // 1000 allows 2.
        return std::fabs(drawn - expected) <= std::max(0.5f, 0.002f * expected);
    };
    copy.atWindowScale = atScale(box.size.width, float(src.w) * viewport_.scaleX(designSize_)) &&
                         atScale(box.size.height, float(src.h) * viewport_.scaleY(designSize_));
    // Rounded edges, so pictures that meet at the design's scale still meet here.
    copy.x = int(std::lround(box.getMinX()));
    copy.y = int(std::lround(box.getMinY()));
    // Taken from the rounded edges, not from the rounded width: a box from 10.4 to 20.6 becomes x
    // 10, width 11, and a neighbour starting at 20.6 begins at 21.
    copy.width = int(std::lround(box.getMaxX())) - copy.x;
    copy.height = int(std::lround(box.getMaxY())) - copy.y;
    copy.flipX = corners[1].x < corners[0].x;
    copy.flipY = corners[3].y > corners[0].y;
    // A sliver from 10.1 to 10.4 rounds to zero width; the caller then leaves it to SDL.
    return copy.width > 0 && copy.height > 0;
}

bool Renderer::blendPrepared(const TextureDraw& draw, const SDL_FPoint (&corners)[4]) {
    PreparedCopy copy;
    if (!pictures_ || !surface_ || !preparedCopyFor(draw, corners, copy)) return false;
    // Other scales (a picture being zoomed) are scaled for this draw alone and still copied 1:1,
    // so a redrawn part cuts them exactly where a full drawing does. Far larger than the
    // target, they stay with SDL.
    if (!copy.atWindowScale && double(copy.width) * copy.height > 4.0 * pixelWidth_ * pixelHeight_) return false;
    const SDL_Rect src = sourcePixels(draw);
    SDL_Surface* picture =
        copy.atWindowScale ? pictures_->get(*draw.texture, src, copy.width, copy.height, copy.flipX, copy.flipY)
                           : pictures_->getZoomed(*draw.texture, src, copy.width, copy.height, copy.flipX, copy.flipY);
    if (!picture) return false;
    SDL_RenderFlush(sdl_);
    SDL_Rect clip = wholePixels(surfaceClip_);
    if (draw.blend == BlendMode::Normal && draw.opacity == 255 && draw.color == Color3B::WHITE)
        return blendOver(*picture, SDL_Rect{0, 0, copy.width, copy.height}, *surface_, copy.x, copy.y, clip);
    const Tint tint = tintOf(draw);
    return blendTinted(*picture, SDL_Rect{0, 0, copy.width, copy.height}, *surface_, copy.x, copy.y, clip, tint);
}

bool Renderer::straightPlace(const TextureDraw& draw, const SDL_FPoint (&corners)[4], SDL_Rect& place) const {
    SDL_Surface* picture = draw.texture->getSurface();
    if (!surface_ || !picture || SDL_MUSTLOCK(picture) || draw.blend != BlendMode::Normal || draw.opacity != 255 ||
        !(draw.color == Color3B::WHITE) || corners[1].x < corners[0].x || corners[3].y > corners[0].y)
        return false;
    // The same whole pixels SDL's software copy lands on; scaled copies stay with SDL.
    const SDL_Rect src = sourcePixels(draw);
    const Rect box = straightBox(corners, src);
    if (int(box.size.width) != src.w || int(box.size.height) != src.h) return false;
    place = SDL_Rect{int(box.origin.x), int(box.origin.y), src.w, src.h};
    return true;
}

bool Renderer::blendStraight(const TextureDraw& draw, const SDL_FPoint (&corners)[4]) {
    SDL_Rect place;
    if (!straightPlace(draw, corners, place)) return false;
    SDL_RenderFlush(sdl_);
    return blendOver(*draw.texture->getSurface(), sourcePixels(draw), *surface_, place.x, place.y,
                     wholePixels(surfaceClip_));
}

bool Renderer::blendTurned(const TextureDraw& draw, const SDL_FPoint (&corners)[4]) {
    SDL_Surface* picture = surface_ ? draw.texture->getSurface() : nullptr;
    if (!picture || SDL_MUSTLOCK(picture)) return false;
    SDL_RenderFlush(sdl_);
    const Tint tint = tintOf(draw);
    return blendMapped(*picture, sourcePixels(draw), *surface_, Point2{corners[3].x, corners[3].y},
                       Point2{corners[2].x, corners[2].y}, Point2{corners[0].x, corners[0].y}, wholePixels(surfaceClip_),
                       tint);
}

void Renderer::drawTurned(const TextureDraw& draw, SDL_Texture* texture, const AffineTransform& m,
                          const SDL_FPoint (&corners)[4]) {
    // The picture's x axis points along (a, b) on the target; SDL turns clockwise, y down.
    float width = std::sqrt(m.a * m.a + m.b * m.b) * draw.local.size.width;
    // The length of each matrix axis is the scale along it, so the size is that of the picture
    // before turning.
    float height = std::sqrt(m.c * m.c + m.d * m.d) * draw.local.size.height;
    // The matrix already includes the flip to y down: a node turned 90° anticlockwise at scale 1
    // has a = 0, b = -1, which gives -90, and SDL turns it anticlockwise.
    float degrees = std::atan2(m.b, m.a) * 180 / float(M_PI);
    // Local y up lands on target y down unless the node is mirrored.
    bool mirrored = m.a * m.d - m.b * m.c > 0;
    // Turning keeps the centre in place, so the midpoint of the diagonal positions the unturned
    // box, and SDL turns it about its own centre.
    float cx = (corners[0].x + corners[2].x) / 2, cy = (corners[0].y + corners[2].y) / 2;
    SDL_FRect dst{cx - width / 2, cy - height / 2, width, height};
    SDL_Rect src = sourcePixels(draw);
    // Smooth turning costs about three times as much in software; bubbles in motion do not show it.
    SDL_SetTextureScaleMode(texture, software_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_SetTextureColorMod(texture, draw.color.r, draw.color.g, draw.color.b);
    SDL_SetTextureAlphaMod(texture, draw.opacity);
    // Angle and flip together express a mirrored node: one mirrored in x has a = -1, d = -1, so
    // 180° plus a vertical flip, which amounts to a horizontal mirror.
    SDL_RenderCopyExF(sdl_, texture, &src, &dst, degrees, nullptr, mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

void Renderer::fillQuad(const SDL_FPoint (&corners)[4], const Color4B& color) {
    // A transparent fill returns before cull() and so is not counted as skipped.
    if (color.a == 0 || cull(corners)) return;
    if (measuring_) {
        DrawKey key = keyOf(2, visibleArea());
        for (const SDL_FPoint& p : corners) key.add(p.x).add(p.y);
        measure(key.add(uint64_t(color.r) << 24 | uint64_t(color.g) << 16 | uint64_t(color.b) << 8 | color.a).value(),
                boundsOf(corners));
        return;
    }
    // Counted outside paint(), so a fill counts once however many changed parts it touches.
    ++drawCount_;
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) vertices[i] = SDL_Vertex{corners[i], sdlColor(color), SDL_FPoint{0, 0}};
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    paint(boundsOf(corners), [&] { SDL_RenderGeometry(sdl_, nullptr, vertices, 4, kQuad, 6); });
}

void Renderer::fillPixelRect(const Rect& box, const Color4B& color) {
    if (color.a == 0 || box.size.width <= 0 || box.size.height <= 0) return;
    if (!overlaps(box, visibleArea())) {
        ++skippedCount_;
        return;
    }
    if (measuring_) {
        DrawKey key = keyOf(3, visibleArea()).add(box);
        // An opaque fill by hand replaces the whole pixels it covers.
        Rect opaque;
        if (surface_ && color.a == 255)
            opaque = Rect(float(int(box.origin.x)), float(int(box.origin.y)), float(std::max(1, int(box.size.width))),
                          float(std::max(1, int(box.size.height))));
        measure(key.add(uint64_t(color.r) << 24 | uint64_t(color.g) << 16 | uint64_t(color.b) << 8 | color.a).value(),
                box, opaque);
        return;
    }
    ++drawCount_;
    if (surface_) {
        // By hand, on the whole pixels SDL's software fill covers.
        const SDL_Rect pixels{int(box.origin.x), int(box.origin.y), std::max(1, int(box.size.width)),
                              std::max(1, int(box.size.height))};
        paint(box, [&] {
            SDL_RenderFlush(sdl_);
            fillBlended(*surface_, pixels, wholePixels(surfaceClip_), color.r, color.g, color.b, color.a);
        });
        return;
    }
    // Opaque fills need no blending, which makes them several times cheaper in software.
    SDL_SetRenderDrawBlendMode(sdl_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl_, color.r, color.g, color.b, color.a);
    SDL_FRect rect{box.origin.x, box.origin.y, box.size.width, box.size.height};
    paint(box, [&] { SDL_RenderFillRectF(sdl_, &rect); });
}

void Renderer::fillRect(const AffineTransform& nodeToWorld, const Rect& local, const Color4B& color) {
    AffineTransform m = worldToPixel_.concat(nodeToWorld);
    // Upright rectangles take the cheaper fill; anything turned or skewed goes through triangles.
    if (isAxisAligned(m)) {
        fillPixelRect(m.applyToRect(local), color);
        return;
    }
    SDL_FPoint corners[4];
    const Vec2 p[4] = {{local.getMinX(), local.getMinY()}, {local.getMaxX(), local.getMinY()},
                       {local.getMaxX(), local.getMaxY()}, {local.getMinX(), local.getMaxY()}};
    for (int i = 0; i < 4; ++i) {
        Vec2 q = m.apply(p[i]);
        corners[i] = SDL_FPoint{q.x, q.y};
    }
    fillQuad(corners, color);
}

void Renderer::fillWorldRect(const Rect& world, const Color4B& color) {
    fillPixelRect(worldToPixel_.applyToRect(world), color);
}

void Renderer::drawLine(const AffineTransform& nodeToWorld, const Vec2& from, const Vec2& to,
                        const Color4B& color, float lineWidth) {
    AffineTransform m = worldToPixel_.concat(nodeToWorld);
    Vec2 a = m.apply(from), b = m.apply(to);
    Vec2 along = (b - a).getNormalized();
    // Two ends on the same pixel position give no direction, so nothing is drawn.
    if (along == Vec2::ZERO) return;
    // Half the width to each side, worked out after the transform so that scaling does not thicken
    // the line. From (10, 10) to (20, 10) with width 2, side is (0, 1) and the quad spans y 9 to
    // 11.
    Vec2 side = Vec2(-along.y, along.x) * (lineWidth / 2);
    SDL_FPoint corners[4] = {{a.x - side.x, a.y - side.y}, {b.x - side.x, b.y - side.y},
                             {b.x + side.x, b.y + side.y}, {a.x + side.x, a.y + side.y}};
    fillQuad(corners, color);
}

void Renderer::drawRectOutline(const AffineTransform& nodeToWorld, const Rect& local, const Color4B& color,
                               float lineWidth) {
    AffineTransform m = worldToPixel_.concat(nodeToWorld);
    if (isAxisAligned(m)) {
        // Four bands inside the box that do not overlap, so translucent corners stay even.
        Rect box = m.applyToRect(local);
        // w is the thickness of the top and bottom bands, h that of the sides. Capping at half the
        // box keeps them apart: height 3 with width 2 gives w = 1.5, the two bands meet, and the
        // side bands get height 0 and are dropped.
        float w = std::min(lineWidth, box.size.height / 2), h = std::min(lineWidth, box.size.width / 2);
        fillPixelRect(Rect(box.getMinX(), box.getMinY(), box.size.width, w), color);
        fillPixelRect(Rect(box.getMinX(), box.getMaxY() - w, box.size.width, w), color);
        fillPixelRect(Rect(box.getMinX(), box.getMinY() + w, h, box.size.height - 2 * w), color);
        fillPixelRect(Rect(box.getMaxX() - h, box.getMinY() + w, h, box.size.height - 2 * w), color);
        return;
    }
    const Vec2 p[4] = {{local.getMinX(), local.getMinY()}, {local.getMaxX(), local.getMinY()},
                       {local.getMaxX(), local.getMaxY()}, {local.getMinX(), local.getMaxY()}};
    // A turned outline is four separate lines centred on the edges, so it reaches half the line
    // width outside the box, unlike the upright one.
    for (int i = 0; i < 4; ++i) drawLine(nodeToWorld, p[i], p[(i + 1) % 4], color, lineWidth);
}

void Renderer::fillCircle(const AffineTransform& nodeToWorld, const Vec2& centre, float radius,
                          const Color4B& color) {
    if (radius <= 0 || color.a == 0) return;
    AffineTransform m = worldToPixel_.concat(nodeToWorld);
    const Vec2 c = m.apply(centre);
    // Takes the longer axis, so a node scaled differently in x and y is still covered: scales 2
    // and 3 with radius 10 give 30, a box 60 pixels wide.
    const float reach = std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d)) * radius;
    const Rect bounds(c.x - reach, c.y - reach, 2 * reach, 2 * reach);
    if (!overlaps(bounds, visibleArea())) {
        ++skippedCount_;
        return;
    }
    if (measuring_) {
        // The matrix is part of the key because the outline can change, by a turn for example,
        // while centre and reach stay the same.
        DrawKey key = keyOf(4, visibleArea()).add(c.x).add(c.y).add(reach).add(m.a).add(m.b).add(m.c).add(m.d);
        measure(key.add(uint64_t(color.r) << 24 | uint64_t(color.g) << 16 | uint64_t(color.b) << 8 | color.a).value(),
                bounds);
        return;
    }
    constexpr int kSegments = 32;
    SDL_Vertex vertices[kSegments + 1];
    int indices[kSegments * 3];
    // Vertex 0 is the centre and 1 to 32 are the rim; each triangle joins the centre with two
    // neighbouring rim points.
    vertices[0] = SDL_Vertex{SDL_FPoint{c.x, c.y}, sdlColor(color), SDL_FPoint{0, 0}};
    for (int i = 0; i < kSegments; ++i) {
        float angle = float(i) * 2 * float(M_PI) / kSegments;
        // The rim is laid out in node space and then mapped, so uneven scaling turns it into the
        // right ellipse.
        Vec2 p = m.apply(centre + Vec2(std::cos(angle), std::sin(angle)) * radius);
        vertices[i + 1] = SDL_Vertex{SDL_FPoint{p.x, p.y}, sdlColor(color), SDL_FPoint{0, 0}};
        indices[i * 3] = 0;
        indices[i * 3 + 1] = i + 1;
        // Closes the ring: for i = 31 this gives vertex 1, not 33.
        indices[i * 3 + 2] = (i + 1) % kSegments + 1;
    }
    ++drawCount_;
    paint(bounds, [&] { SDL_RenderGeometry(sdl_, nullptr, vertices, kSegments + 1, indices, kSegments * 3); });
}

void Renderer::pushClipRect(const Rect& world) {
    Rect box = worldToPixel_.applyToRect(world);
    // Whole pixels, so what is inside is exactly what SDL keeps.
    float x0 = std::round(box.getMinX()), y0 = std::round(box.getMinY());
    float x1 = std::round(box.getMaxX()), y1 = std::round(box.getMaxY());
    // The outermost clip is held to the viewport and not to paintArea_, so the stored clips stay
    // valid whichever part is being painted.
    const Rect parent = clipStack_.empty() ? viewportPixels() : clipStack_.back();
    clipStack_.push_back(intersection(Rect(x0, y0, x1 - x0, y1 - y0), parent));
    applyClip();
}

void Renderer::popClipRect() {
    // A pop without a push is ignored.
    if (!clipStack_.empty()) clipStack_.pop_back();
    applyClip();
}

void Renderer::applyClip() {
    SDL_Rect whole{0, 0, pixelWidth_, pixelHeight_};
    surfaceClip_ = Rect(0, 0, float(pixelWidth_), float(pixelHeight_));
    const Rect r = visibleArea();
    // With no clip and no bars the whole target is drawable, and SDL needs no clip at all.
    if (clipStack_.empty() && sameRect(r, surfaceClip_)) {
        SDL_RenderSetClipRect(sdl_, nullptr);
        return;
    }
    // An empty clip still clips everything: visibleArea() is empty, so every draw is culled.
    SDL_Rect rect{int(r.origin.x), int(r.origin.y), std::max(1, int(r.size.width)), std::max(1, int(r.size.height))};
    SDL_RenderSetClipRect(sdl_, &rect);
    SDL_Rect inside{0, 0, 0, 0};
    // The minimum size of 1 can push the rectangle off the target: x 750 on a 750 pixel wide one.
    // Direct blends write to memory, so surfaceClip_ is cut back to the target, here to nothing.
    SDL_IntersectRect(&rect, &whole, &inside);
    surfaceClip_ = Rect(float(inside.x), float(inside.y), float(inside.w), float(inside.h));
}

void Renderer::fillAroundRect(const Rect& worldHole, const Color4B& color) {
    Rect hole = intersection(worldToPixel_.applyToRect(worldHole), Rect(0, 0, float(pixelWidth_), float(pixelHeight_)));
    float w = float(pixelWidth_), h = float(pixelHeight_);
    // A hole that is empty or off the target leaves nothing open, so everything is covered.
    if (hole.size.width <= 0 || hole.size.height <= 0) {
        fillPixelRect(Rect(0, 0, w, h), color);
        return;
    }
    // The sides span only the hole's height, so no pixel is blended twice. On 100 × 100 with a 40
    // × 50 hole at (20, 30): top 100 × 30, bottom 100 × 20, left 20 × 50, right 40 × 50.
    fillPixelRect(Rect(0, 0, w, hole.getMinY()), color);
    fillPixelRect(Rect(0, hole.getMaxY(), w, h - hole.getMaxY()), color);
    fillPixelRect(Rect(0, hole.getMinY(), hole.getMinX(), hole.size.height), color);
    fillPixelRect(Rect(hole.getMaxX(), hole.getMinY(), w - hole.getMaxX(), hole.size.height), color);
}

Color4B Renderer::readPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= pixelWidth_ || y >= pixelHeight_) return Color4B(0, 0, 0, 0);
    SDL_RenderFlush(sdl_);
    Uint32 pixel = 0;
    if (surface_) {
        // The pitch is in bytes and may exceed the row's pixels, so the row is found with a byte
        // pointer before it is read as 32-bit words.
        const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
        pixel = reinterpret_cast<const Uint32*>(row)[x];
    } else {
        SDL_Rect one{x, y, 1, 1};
        if (SDL_RenderReadPixels(sdl_, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) != 0) return Color4B(0, 0, 0, 0);
    }
    // The word is alpha, red, green, blue from the top: 0xFF102030 gives red 16, green 32, blue
    // 48, alpha 255.
    return Color4B(uint8_t(pixel >> 16), uint8_t(pixel >> 8), uint8_t(pixel), uint8_t(pixel >> 24));
}

Color4B Renderer::readPixelAtDesign(const Vec2& world) const {
    Vec2 p = worldToPixel_.apply(world);
    // Rounding down keeps points just outside the left or top edge outside: -0.5 becomes -1, where
    // a plain cast would give 0.
    return readPixel(int(std::floor(p.x)), int(std::floor(p.y)));
}

// The caller owns the returned surface and must free it; null means that it could not be made or
// read.
SDL_Surface* Renderer::copyTarget() const {
    SDL_RenderFlush(sdl_);
    SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, pixelWidth_, pixelHeight_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!copy) return nullptr;
    if (surface_) {
        SDL_BlitSurface(surface_, nullptr, copy, nullptr);
    } else if (SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, copy->pixels, copy->pitch) != 0) {
        SDL_FreeSurface(copy);
        return nullptr;
    }
    return copy;
}

namespace {
// An SDL stream that appends to a byte vector, so the encoder never touches the file: the file
// is written in one checked, atomic step afterwards.
size_t appendToVector(SDL_RWops* stream, const void* data, size_t size, size_t count) {
    auto* bytes = static_cast<std::vector<unsigned char>*>(stream->hidden.unknown.data1);
    const auto* p = static_cast<const unsigned char*>(data);
    bytes->insert(bytes->end(), p, p + size * count);
    return count;
}
Sint64 vectorSize(SDL_RWops* stream) {
    return static_cast<Sint64>(static_cast<std::vector<unsigned char>*>(stream->hidden.unknown.data1)->size());
}
Sint64 noSeek(SDL_RWops*, Sint64, int) { return -1; }
size_t noRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
int keepOpen(SDL_RWops* stream) {
    SDL_FreeRW(stream);
    return 0;
}
} // namespace

bool Renderer::encodePng(std::vector<unsigned char>& out) const {
    out.clear();
    SDL_Surface* copy = pixelWidth_ > 0 ? copyTarget() : nullptr;
    if (!copy) return false;
    // The target is opaque; keep the PNG opaque too.
    SDL_SetSurfaceBlendMode(copy, SDL_BLENDMODE_NONE);
    SDL_RWops* stream = SDL_AllocRW();
    bool ok = stream != nullptr;
    if (ok) {
        stream->type = SDL_RWOPS_UNKNOWN;
        stream->size = vectorSize;
        stream->seek = noSeek;
        stream->read = noRead;
        stream->write = appendToVector;
        stream->close = keepOpen;
        stream->hidden.unknown.data1 = &out;
        ok = IMG_SavePNG_RW(copy, stream, 1) == 0 && !out.empty();
    }
    SDL_FreeSurface(copy);
    return ok;
}

bool Renderer::savePng(const std::string& path, std::string* why) const {
    std::vector<unsigned char> png;
    std::string reason;
    bool ok = encodePng(png);
    if (!ok) reason = std::string("the picture could not be encoded: ") + SDL_GetError();
    else ok = FileUtils::getInstance()->writeDataToFile(png, path, &reason, FileUtils::Links::Follow);
    // A caller that asks why reports it itself (a command says it in one line).
    if (!ok && why) *why = reason;
    else if (!ok) log("could not write picture '%s': %s", path.c_str(), reason.c_str());
    return ok;
}

} // namespace eng
