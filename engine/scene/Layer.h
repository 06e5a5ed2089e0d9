#pragma once
// Layer: a full-screen container (the visible size). LayerColor: a layer filled with a colour;
// its alpha is the node's opacity. A colour layer's colour and opacity do not cascade to its
// children (a dim backdrop leaves the panel on it untouched).

#include "engine/scene/Node.h"

namespace eng {

class Layer : public Node {
public:
    static Ptr<Layer> create();
    bool init() override;
};

class LayerColor : public Layer {
public:
    // The whole visible area.
    static Ptr<LayerColor> create(const Color4B& color);
    static Ptr<LayerColor> create(const Color4B& color, float width, float height);
    bool init() override;
    bool init(const Color4B& color);
    bool init(const Color4B& color, float width, float height);

    // Colour and opacity (alpha) together.
    void setColor4B(const Color4B& color);
    Color4B getColor4B() const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, float displayedOpacity) override;
};

} // namespace eng
