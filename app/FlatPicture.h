#pragma once
// Whether a drawn picture shows anything: a scene that drew nothing leaves one flat colour
// (black as a rule), which a screenshot must not pass off as a picture of the scene.

namespace eng {
class Renderer;
}

// True when every sampled pixel has the colour of the first one.
bool isFlatPicture(const eng::Renderer& picture);
