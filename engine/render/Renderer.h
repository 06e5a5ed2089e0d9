#pragma once
// Renderer: draws the node tree onto an SDL_Renderer, either a window's or an offscreen
// software surface (same code either way). World coordinates are design points, origin
// bottom-left, y up; the whole design area is stretched onto the target (exact fit).
//
// Index:
//   creation        createOffscreen, createForWindow
//   frame           beginFrame, renderScene, endFrame
//   primitives      drawTexture, fillRect, fillWorldRect, drawRectOutline, drawLine, fillCircle
//   clipping        pushClipRect / popClipRect, fillAroundRect (a dark layer with a hole)
//   read-back       readPixel, readPixelAtDesign, savePng, frame statistics

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_FPoint;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace eng {

class Node;
class Texture2D;

enum class BlendMode { Normal, Additive };

class Renderer {
public:
    // A software renderer over its own RGBA surface of pixelWidth × pixelHeight; null when SDL
    // cannot make one (never for sane sizes).
    static std::unique_ptr<Renderer> createOffscreen(int pixelWidth, int pixelHeight);
    // Draws into the window's renderer, which this object does not own. The pixel size is
    // read from the renderer on every beginFrame, so window resizes need no call.
    static std::unique_ptr<Renderer> createForWindow(SDL_Renderer* windowRenderer);

    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // World area mapped onto the whole target; 750 × 1334 unless set.
    void setDesignSize(const Size& size);
    const Size& getDesignSize() const { return designSize_; }
    int getPixelWidth() const { return pixelWidth_; }
    int getPixelHeight() const { return pixelHeight_; }

    // Clears to `clear`, resets the clip stack and the statistics.
    void beginFrame(const Color4B& clear = Color4B(0, 0, 0, 255));
    // Visits the scene with the identity transform and full opacity.
    void renderScene(Node* scene);
    // Presents the window target; nothing for offscreen ones.
    void endFrame();

    // --- primitives (transforms map node space to world space) ---------------------------
    struct TextureDraw {
        Texture2D* texture = nullptr;
        Rect source;            // pixel rect in the texture, y down
        bool sourceRotated = false; // the source is stored turned 90° clockwise
        Rect local;             // where the picture lands in node space
        uint8_t opacity = 255;
        Color3B color = Color3B::WHITE;
        BlendMode blend = BlendMode::Normal;
    };
    // Axis-aligned transforms (mirroring included) take the straight-copy path.
    void drawTexture(const TextureDraw& draw, const AffineTransform& nodeToWorld);
    void fillRect(const AffineTransform& nodeToWorld, const Rect& local, const Color4B& color);
    void fillWorldRect(const Rect& world, const Color4B& color);
    // Lines stay lineWidth target pixels wide whatever the scale.
    void drawRectOutline(const AffineTransform& nodeToWorld, const Rect& local, const Color4B& color,
                         float lineWidth = 1);
    void drawLine(const AffineTransform& nodeToWorld, const Vec2& from, const Vec2& to,
                  const Color4B& color, float lineWidth = 1);
    void fillCircle(const AffineTransform& nodeToWorld, const Vec2& centre, float radius,
                    const Color4B& color);

    // --- clipping -------------------------------------------------------------------------
    // Nested clips intersect; every push needs its pop.
    void pushClipRect(const Rect& world);
    void popClipRect();
    // Covers the target except `worldHole` (the inverted clip the software renderer allows).
    void fillAroundRect(const Rect& worldHole, const Color4B& color);

    // --- read-back (tests and screenshots) --------------------------------------------------
    // Pixel in target coordinates (y down); transparent black outside the target.
    Color4B readPixel(int x, int y) const;
    // Pixel under a design point (y up).
    Color4B readPixelAtDesign(const Vec2& world) const;
    // Writes the target as PNG; false (with a log line) on failure.
    bool savePng(const std::string& path) const;

    // Textures drawn and quads skipped (off target or transparent) since beginFrame.
    int getDrawCount() const { return drawCount_; }
    int getSkippedCount() const { return skippedCount_; }

    // World → target pixels (y down).
    const AffineTransform& getWorldToPixel() const { return worldToPixel_; }
    SDL_Renderer* sdl() const { return sdl_; }
    // Software renderers (offscreen, Xvfb) trade smooth turning for speed.
    bool isSoftware() const { return software_; }
    // Unique for the life of the process; textures use it to know whose SDL_Texture they hold.
    uint64_t getSerial() const { return serial_; }

private:
    Renderer() = default;
    void updateTargetSize();
    void detectSoftware();
    void applyClip();
    // Target pixels still drawable: the clip, or the whole target.
    Rect visibleArea() const;
    // True (and counted) when the quad misses the drawable area, or is more than this many
    // target sizes wide or high.
    static constexpr float kMaxScreensPerDraw = 4;
    bool cull(const SDL_FPoint (&corners)[4]);
    void fillQuad(const SDL_FPoint (&corners)[4], const Color4B& color);
    // Upright unscaled plain copies onto the offscreen surface, drawn by hand; false when SDL
    // has to draw it.
    bool blendStraight(const TextureDraw& draw, const SDL_FPoint (&corners)[4]);
    // Turned or scaled copies without skew.
    void drawTurned(const TextureDraw& draw, SDL_Texture* texture, const AffineTransform& m,
                    const SDL_FPoint (&corners)[4]);
    void fillPixelRect(const Rect& box, const Color4B& color);
    SDL_Surface* copyTarget() const;

    SDL_Renderer* sdl_ = nullptr;
    SDL_Surface* surface_ = nullptr; // offscreen only; owned
    bool ownsRenderer_ = false;
    bool software_ = true;
    uint64_t serial_ = 0;
    Size designSize_{750, 1334};
    int pixelWidth_ = 0, pixelHeight_ = 0;
    AffineTransform worldToPixel_;
    std::vector<Rect> clipStack_; // in target pixels, already intersected
    Rect surfaceClip_;             // whole pixels SDL clips its copies to, inside the target
    int drawCount_ = 0, skippedCount_ = 0;
};

} // namespace eng
