#pragma once
// Renderer: draws the node tree onto an SDL_Renderer, either a window's or an offscreen
// software surface (same code either way). World coordinates are design points, origin
// bottom-left, y up; the whole design area is shown at one scale, centred, with bars where the
// target's shape differs (Viewport).
//
// Index:
//   creation        createOffscreen, createForWindow
//   frame           beginFrame, renderScene, endFrame
//   window frame    setWindowMode, drawFrame (only what changed), getChangedRects
//   primitives      drawTexture, fillRect, fillWorldRect, drawRectOutline, drawLine, fillCircle
//   clipping        pushClipRect / popClipRect, fillAroundRect (a dark layer with a hole)
//   read-back       readPixel, readPixelAtDesign, savePng, frame statistics

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Viewport.h"
#include "engine/render/DrawnArea.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

struct SDL_FPoint;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace eng {

class FrameDamage;
class Node;
class PreparedPictures;
class Texture2D;

enum class BlendMode { Normal, Additive };

class Renderer {
public:
    // Up to this many changed parts are drawn in one pass, each draw once per part it touches;
    // more, and they become at most kMostBands bands of the screen, one pass each.
    static constexpr size_t kMostParts = 48;
    static constexpr size_t kMostBands = 4;

    // A software renderer over its own RGBA surface of pixelWidth × pixelHeight; null when SDL
    // cannot make one (never for sane sizes).
    static std::unique_ptr<Renderer> createOffscreen(int pixelWidth, int pixelHeight);
    // Draws into the window's renderer, which this object does not own. The pixel size is
    // read from the renderer on every beginFrame, so window resizes need no call.
    static std::unique_ptr<Renderer> createForWindow(SDL_Renderer* windowRenderer);

    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // World area shown on the target; 750 × 1334 unless set.
    void setDesignSize(const Size& size);
    const Size& getDesignSize() const { return designSize_; }
    // Where the design area lands on the target.
    const Viewport& getViewport() const { return viewport_; }
    int getPixelWidth() const { return pixelWidth_; }
    int getPixelHeight() const { return pixelHeight_; }

    // Clears to `clear`, resets the clip stack and the statistics.
    void beginFrame(const Color4B& clear = Color4B(0, 0, 0, 255));
    // Visits the scene with the identity transform and full opacity.
    void renderScene(Node* scene);
    // Presents the window target; nothing for offscreen ones.
    void endFrame();

    // --- the window's frame ---------------------------------------------------------------
    // In window mode a frame costs what changes on screen: drawFrame first measures the frame
    // (no pixels) and compares it with the previous one; only the changed parts are drawn (all
    // of it on a GPU target, whose buffers do not keep the last frame), and a frame in which
    // nothing changed draws nothing. On a software target of another scale than the design's,
    // pictures are prepared once at that scale and copied 1:1 through our own blend.
    void setWindowMode(bool on);
    // Draws the roots in order over `clear`; false when nothing changed and nothing was drawn.
    bool drawFrame(std::initializer_list<Node*> roots, const Color4B& clear = Color4B(0, 0, 0, 255));
    // Target rectangles (y down) the last drawFrame drew.
    const std::vector<Rect>& getChangedRects() const { return changed_; }
    // The next drawFrame draws everything.
    void invalidate();

    // --- subtrees (Node::visit brackets each node's visit with these) -----------------------
    // While measuring, what a subtree draws is collected into its node's area; while drawing the
    // changed parts of that frame, a subtree whose area misses them all is skipped whole.
    size_t openSubtree();
    void closeSubtree(size_t opened, DrawnArea& area);
    bool missesChangedParts(const DrawnArea& area) const;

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
    // Writes the target as PNG, atomically (FileUtils::writeDataToFile: no truncated file is
    // ever left), through a link at `path` to what it names; false on failure, with the reason
    // in `why` when given, else in a log line.
    bool savePng(const std::string& path, std::string* why = nullptr) const;
    // The target as PNG bytes; false when it cannot be encoded.
    bool encodePng(std::vector<unsigned char>& out) const;

    // Textures drawn and quads skipped (off target or transparent) since beginFrame.
    int getDrawCount() const { return drawCount_; }
    int getSkippedCount() const { return skippedCount_; }

    // World → target pixels (y down).
    const AffineTransform& getWorldToPixel() const { return worldToPixel_; }
    SDL_Renderer* sdl() const { return sdl_; }
    // The offscreen target's pixels (null for window targets).
    SDL_Surface* getSurface() const { return surface_; }
    // Software renderers (offscreen, Xvfb) trade smooth turning for speed.
    bool isSoftware() const { return software_; }
    // Unique for the life of the process; textures use it to know whose SDL_Texture they hold.
    uint64_t getSerial() const { return serial_; }

private:
    Renderer() = default;
    void updateTargetSize();
    void detectSoftware();
    void applyClip();
    // Target pixels still drawable: the clip within the viewport and the part being redrawn.
    Rect visibleArea() const;
    Rect viewportPixels() const;
    void drawTextureNow(const TextureDraw& draw, const AffineTransform& m, const SDL_FPoint (&corners)[4]);
    // `opaque`: where the draw hides what lies under it (target pixels; none when empty).
    void measure(uint64_t key, const Rect& bounds, const Rect& opaque = Rect());
    // Runs `draw` once, or once for each changed part `bounds` touches, clipped to it.
    template <typename Draw>
    void paint(const Rect& bounds, Draw&& draw);
    // A straight copy at the window's scale: where it lands and what it copies.
    struct PreparedCopy {
        int x = 0, y = 0, width = 0, height = 0;
        bool flipX = false, flipY = false;
        bool atWindowScale = false;
    };
    // The whole pixels a draw copied by hand lands on (x, y, width, height, mirroring), when it
    // is; false for draws SDL places from the exact corners.
    bool wholePixelPlace(const TextureDraw& draw, const AffineTransform& m, const SDL_FPoint (&corners)[4],
                         int (&place)[5]) const;
    bool preparedCopyFor(const TextureDraw& draw, const SDL_FPoint (&corners)[4], PreparedCopy& copy) const;
    bool blendPrepared(const TextureDraw& draw, const SDL_FPoint (&corners)[4]);
    // True (and counted) when the quad misses the drawable area, or is more than this many
    // target sizes wide or high.
    static constexpr float kMaxScreensPerDraw = 4;
    bool cull(const SDL_FPoint (&corners)[4]);
    void fillQuad(const SDL_FPoint (&corners)[4], const Color4B& color);
    // Where blendStraight copies the picture to; false when it does not take the draw.
    bool straightPlace(const TextureDraw& draw, const SDL_FPoint (&corners)[4], SDL_Rect& place) const;
    // Upright unscaled plain copies onto the offscreen surface, drawn by hand; false when SDL
    // has to draw it.
    bool blendStraight(const TextureDraw& draw, const SDL_FPoint (&corners)[4]);
    // Turned copies in a window drawn by hand (nearest pixel, as SDL's software turning); false
    // when SDL has to draw it.
    bool blendTurned(const TextureDraw& draw, const SDL_FPoint (&corners)[4]);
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
    Viewport viewport_;
    std::vector<Rect> clipStack_; // in target pixels, already intersected
    Rect paintArea_;              // the changed part being redrawn (the viewport otherwise)
    const std::vector<Rect>* paintParts_ = nullptr; // changed parts of a one-pass redraw
    std::unique_ptr<FrameDamage> damage_;       // window mode only
    std::unique_ptr<PreparedPictures> pictures_; // window mode on a software target only
    bool measuring_ = false;
    bool drawingParts_ = false;   // drawing a measured frame's changed parts
    uint64_t pass_ = 0;           // the current measuring pass, unique in the process
    std::vector<DrawnArea> subtrees_; // open subtrees while measuring
    std::vector<Rect> changed_;
    Rect surfaceClip_;             // whole pixels SDL clips its copies to, inside the target
    int drawCount_ = 0, skippedCount_ = 0;
};

} // namespace eng
