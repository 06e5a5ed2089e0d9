// The shooter: a cheerful cartoon girl, feet at the bottom centre of her frames, her
// hands at 80 points where the bubble she holds sits. Also the tutorial's girl and hand.

#include <cmath>

#include "DrawKit.h"
#include "Painters.h"

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

const Rgb kSkin = hex(0xFFDCC2);
const Rgb kSkinRim = hex(0xC98A6A);
const Rgb kHair = hex(0x7A3E1C);
const Rgb kDress = hex(0xF2577E);
const Rgb kLine = hex(0x4A2418);

// Happy and Cheer are drawn alike, with arched eyes and an open mouth; the other three differ in
// eyes, mouth or both.
enum class Face { Smile, Blink, Happy, Sad, Cheer };

// Everything that changes between frames: poseFor or guideGirl fills it in and drawGirl reads it.
// The defaults are the resting pose with both hands at bubble height. Hand positions count upwards
// from the feet and are negated when drawn, unlike the numbers inside drawGirl.
struct GirlPose {
    double lift = 0;          // jump
    // Added to downward coordinates, so a positive value lowers shoulders and head while the feet
    // stay put; lift moves the whole figure up instead.
    double bob = 0;           // breathing
    double headDx = 0, headTilt = 0;
    double turn = 0;          // 0 facing us, 1 turned to the left
    double lhx = -36, lhy = 80, rhx = 36, rhy = 80;   // hands, from the feet centre, y up
    Face face = Face::Smile;
    bool tear = false;
};

// Uses up the current path: the fill and the outline both keep it, so it is cleared at the end and
// the next shape starts fresh.
void filled(cairo_t* cr, Rgb fill, Rgb rim, double width) {
    kit::setColour(cr, fill);
    cairo_fill_preserve(cr);
    kit::outline(cr, rim, width);
    cairo_new_path(cr);
}

// One curve from shoulder to hand, with both control points at the same spot to suggest an elbow.
// That spot is the midpoint pushed 6 to the side the hand is on and 4 down: from (-20, -132) to
// (-36, -80) it is (-34, -102).
void arm(cairo_t* cr, double sx, double sy, double hx, double hy) {
    cairo_move_to(cr, sx, sy);
    double mx = (sx + hx) / 2 + (hx < sx ? -6 : 6), my = (sy + hy) / 2 + 4;
    cairo_curve_to(cr, mx, my, mx, my, hx, hy);
    kit::setColour(cr, kSkinRim);
    cairo_set_line_width(cr, 15);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The same path is stroked again 4 narrower in skin colour, which leaves a rim of 2 on either
    // side.
    cairo_stroke_preserve(cr);
    kit::setColour(cr, kSkin);
    cairo_set_line_width(cr, 11);
    cairo_stroke(cr);
    kit::ellipse(cr, hx, hy, 9, 9);
    filled(cr, kSkin, kSkinRim, 2);
}

// Draws the girl with her feet centre at (fx, fy) (cairo coordinates).
void drawGirl(cairo_t* cr, double fx, double fy, const GirlPose& pose) {
    cairo_save(cr);
    // Puts the origin between her feet, so every number below is independent of the size of the
    // picture.
    cairo_translate(cr, fx, fy - pose.lift);
    // From here y grows downwards from the feet; "up" values are negated.
    double b = pose.bob;
    // Legs and shoes.
    for (int i = -1; i <= 1; i += 2) {
        // The legs end at -6, behind the middle of the shoes, which are painted over them.
        cairo_rectangle(cr, i * 12 - 5, -40, 10, 34);
        kit::setColour(cr, pal::white);
        cairo_fill(cr);
        kit::ellipse(cr, i * 13 + (pose.turn > 0.5 ? -3 : 0), -6, 12, 7);
        filled(cr, hex(0xD8322A), hex(0x7A1C14), 2);
    }
    // Dress: a bell from the shoulders to the knees.
    double shoulderY = -140 + b;
    // Only the shoulders and the control points next to them follow the breathing; the hem stays
    // at -36, so the dress stretches slightly while the legs stand still.
    cairo_move_to(cr, -22, shoulderY);
    cairo_curve_to(cr, -30, -100 + b, -48, -60, -50, -36);
    cairo_curve_to(cr, -20, -30, 20, -30, 50, -36);
    cairo_curve_to(cr, 48, -60, 30, -100 + b, 22, shoulderY);
    cairo_close_path(cr);
    kit::fillVertical(cr, lighten(kDress, 0.2), darken(kDress, 0.12), shoulderY, -30);
    // The gradient fill leaves no path, so the bell is traced a second time for its outline. Both
    // copies must be changed together.
    cairo_move_to(cr, -22, shoulderY);
    cairo_curve_to(cr, -30, -100 + b, -48, -60, -50, -36);
    cairo_curve_to(cr, -20, -30, 20, -30, 50, -36);
    cairo_curve_to(cr, 48, -60, 30, -100 + b, 22, shoulderY);
    cairo_close_path(cr);
    kit::outline(cr, darken(kDress, 0.45), 2.5);
    cairo_new_path(cr);
    // Hem frill and white collar.
    for (int i = -4; i <= 4; ++i) {
        // Nine overlapping ovals centred from -44 to 44 cover the lower edge of the dress, so they
        // have to come after its outline.
        kit::ellipse(cr, i * 11, -35, 7, 5);
        kit::setColour(cr, pal::white);
        cairo_fill(cr);
    }
    kit::ellipse(cr, 0, shoulderY + 4, 20, 9);
    filled(cr, pal::white, hex(0xC8C8D8), 1.5);
    // Arms towards the hands.
    arm(cr, -20, shoulderY + 8, pose.lhx, -pose.lhy + b * 0.5);
    // The hands follow half of the breathing: when the shoulders sink by 2, the hands sink by 1.
    // Arms come after the dress and collar, so they lie in front of them.
    arm(cr, 20, shoulderY + 8, pose.rhx, -pose.rhy + b * 0.5);

    // Head.
    double hx = pose.headDx - pose.turn * 6, hy = -178 + b;
    // From here the origin is the middle of the head, so hair, face and tear all tilt together
    // about that point.
    cairo_save(cr);
    cairo_translate(cr, hx, hy);
    cairo_rotate(cr, pose.headTilt);
    // Pigtails behind.
    for (int i = -1; i <= 1; i += 2) {
        // Turning moves the head 6 to the left; this moves the pigtails 6 back, so they trail
        // behind the turn.
        double sway = pose.turn * 6;
        kit::ellipse(cr, i * 44 + sway, 14, 14, 24);
        filled(cr, kHair, darken(kHair, 0.4), 2);
        kit::ellipse(cr, i * 40 + sway, -6, 8, 8);
        filled(cr, hex(0xFF5A8A), hex(0xA8264F), 1.5);
    }
    kit::ellipse(cr, 0, 0, 42, 40);
    filled(cr, kSkin, kSkinRim, 2.5);
    // Fringe.
    cairo_move_to(cr, -43, 4);
    cairo_curve_to(cr, -46, -46, 46, -46, 43, 4);
    // The parting of the fringe slides 8 to the left when she turns, along with the face.
    cairo_curve_to(cr, 30, -16, 14, -22, 2 - pose.turn * 8, -14);
    cairo_curve_to(cr, -10, -24, -30, -16, -43, 4);
    cairo_close_path(cr);
    kit::fillVertical(cr, lighten(kHair, 0.15), kHair, -44, 4);
    // Only the upper edge of the hair is traced again, so the fringe has no dark line across the
    // forehead.
    cairo_move_to(cr, -43, 4);
    cairo_curve_to(cr, -46, -46, 46, -46, 43, 4);
    kit::outline(cr, darken(kHair, 0.4), 2);
    cairo_new_path(cr);
    // Hair band with a bow.
    cairo_new_path(cr);
    // Angles grow clockwise on screen because y points down, so this arc runs over the top of the
    // head, from about 202 to 338 degrees.
    cairo_arc(cr, 0, -2, 40, kPi * 1.12, kPi * 1.88);
    kit::setColour(cr, hex(0xFF5A8A));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // Two triangles that meet at (22, -34), mirrored by i, form the bow.
    for (int i = -1; i <= 1; i += 2) {
        cairo_move_to(cr, 22, -34);
        cairo_line_to(cr, 22 + i * 14, -46);
        cairo_line_to(cr, 22 + i * 14, -24);
        cairo_close_path(cr);
        filled(cr, hex(0xFF5A8A), hex(0xA8264F), 1.5);
    }
    // Face, shifted towards where she looks.
    double ex = -pose.turn * 10;
    for (int i = -1; i <= 1; i += 2) {
        // i is -1 for the eye on the left of the picture and 1 for the right; multiplying by it
        // mirrors brows and cheeks.
        double x = ex + i * 15, y = 6;
        cairo_new_path(cr);
        switch (pose.face) {
        case Face::Smile:
            kit::ellipse(cr, x, y, 6.5, 8.5);
            kit::setColour(cr, hex(0x3A2214));
            cairo_fill(cr);
            // The glint is shifted up and left in both eyes, not mirrored, as if lit from one
            // side.
            kit::ellipse(cr, x - 2, y - 3, 2.4, 2.8);
            kit::setColour(cr, pal::white);
            cairo_fill(cr);
            break;
        case Face::Blink:
            // This arc passes through the bottom of the circle and looks like a closed lid; the
            // happy eyes below use the top of the circle and arch upwards.
            cairo_arc(cr, x, y - 2, 6, kPi * 0.15, kPi * 0.85);
            kit::setColour(cr, hex(0x3A2214));
            cairo_set_line_width(cr, 2.6);
            cairo_stroke(cr);
            break;
        case Face::Happy:
        case Face::Cheer:
            cairo_arc(cr, x, y + 3, 6.5, kPi * 1.1, kPi * 1.9);
            kit::setColour(cr, hex(0x3A2214));
            cairo_set_line_width(cr, 3);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
            break;
        case Face::Sad:
            kit::ellipse(cr, x, y + 1, 5.5, 6.5);
            kit::setColour(cr, hex(0x3A2214));
            cairo_fill(cr);
            // The brow's inner end is 3 higher than its outer end, which gives the worried look.
            cairo_move_to(cr, x - i * 7, y - 12);
            cairo_line_to(cr, x + i * 5, y - 9);
            cairo_set_line_width(cr, 2.2);
            cairo_stroke(cr);
            break;
        }
        kit::ellipse(cr, x + i * 8, y + 14, 6, 4);
        kit::setColour(cr, hex(0xFF7A9A), 0.5);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    if (pose.face == Face::Sad) {
        // The upper part of a circle, so the corners of the mouth hang down. Its middle is at y =
        // 25, the same as that of the plain smile.
        cairo_arc(cr, ex, 32, 7, kPi * 1.15, kPi * 1.85);
        kit::setColour(cr, kLine);
        cairo_set_line_width(cr, 2.4);
        cairo_stroke(cr);
    } else if (pose.face == Face::Cheer || pose.face == Face::Happy) {
        cairo_move_to(cr, ex - 9, 20);
        cairo_curve_to(cr, ex - 8, 34, ex + 8, 34, ex + 9, 20);
        cairo_close_path(cr);
        filled(cr, hex(0xC2304A), kLine, 1.8);
    } else {
        cairo_arc(cr, ex, 18, 7, kPi * 0.15, kPi * 0.85);
        kit::setColour(cr, kLine);
        cairo_set_line_width(cr, 2.4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    if (pose.tear) {
        // Starts and ends at one point under the right eye and shifts with the face when she
        // turns.
        cairo_move_to(cr, ex + 18, 14);
        cairo_curve_to(cr, ex + 12, 24, ex + 16, 30, ex + 20, 30);
        cairo_curve_to(cr, ex + 24, 30, ex + 26, 24, ex + 18, 14);
        filled(cr, hex(0x8FD3FF), hex(0x3A8DDE), 1.2);
    }
    // The first restore ends the tilted head, the second the shift to her feet.
    cairo_restore(cr);
    cairo_restore(cr);
}

// Picks the pose for one frame by the exact animation name; an unknown name gives the resting
// pose. Looping movements use phase so that their ends meet, while movements that run once use
// progress.
GirlPose poseFor(const std::string& anim, const Paint& p) {
    GirlPose g;
    double t = p.phase(), u = p.progress();
    if (anim == "DaiJi-ZY") {
        g.bob = 2 * std::sin(t * 2 * kPi);
        // The blink lasts a single frame, the fourth of the loop.
        g.face = p.index == 3 ? Face::Blink : Face::Smile;
    } else if (anim == "DaiJi-Z-ZY") {
        // Turned to her left, leaning into the aim; still holding the bubble.
        g.turn = 1;
        g.bob = 1.5 * std::sin(t * 2 * kPi);
        g.headTilt = -0.12;
        g.lhx = -40;
        g.rhx = 30;
        g.lhy = 84;
        g.rhy = 76;
    } else if (anim == "PaoQiu" || anim == "PaoQiu-Z") {
        // Hands swing up over her head and back down.
        double up = std::sin(u * kPi);
        bool turned = anim == "PaoQiu-Z";
        g.turn = turned ? 1 : 0;
        double side = turned ? -22 : 0;
        // At the top of the swing (up = 1) the hands are 44 apart at height 190: at -22 and 22
        // when facing us, at -44 and 0 when turned. At both ends up is 0, which gives back the
        // resting hands.
        g.lhx = -36 + (side + 14) * up;
        g.rhx = 36 + (side - 14) * up;
        g.lhy = g.rhy = 80 + 110 * up;
        g.face = up > 0.5 ? Face::Happy : Face::Smile;
    } else if (anim == "ShengLi-01") {
        // Half a sine wave: she leaves the ground and lands again within the animation, while the
        // hands go from 110 to 200 and back.
        double up = std::sin(u * kPi);
        g.lift = 18 * up;
        g.lhx = -44 - 10 * up;
        g.rhx = 44 + 10 * up;
        g.lhy = g.rhy = 110 + 90 * up;
        g.face = Face::Cheer;
    } else if (anim == "ShengLi-02") {
        double wave = std::sin(t * 2 * kPi);
        // The absolute value turns one wave into two hops per loop, while the arms see-saw only
        // once.
        g.lift = 8 * std::fabs(wave);
        g.lhx = -50;
        g.rhx = 50;
        g.lhy = 190 + 14 * wave;
        g.rhy = 190 - 14 * wave;
        g.headTilt = 0.08 * wave;
        g.face = Face::Happy;
    } else if (anim == "ShiBai-01") {
        // At u = 1 the tilt is 0.22, the bob 6 and the hands are at 60, close to where ShiBai-02
        // carries on; a change to one needs a look at the other.
        g.headTilt = 0.22 * u;
        g.bob = 6 * u;
        g.lhx = -30;
        g.rhx = 30;
        g.lhy = g.rhy = 80 - 20 * u;
        g.face = Face::Sad;
        // The tear appears in the second half and stays throughout the loop that follows.
        g.tear = u > 0.5;
    } else if (anim == "ShiBai-02") {
        g.headTilt = 0.2 + 0.05 * std::sin(t * 2 * kPi);
        g.bob = 6;
        g.lhx = -30;
        g.rhx = 30;
        g.lhy = g.rhy = 60;
        g.face = Face::Sad;
        g.tear = true;
    }
    return g;
}

void girl(cairo_t* cr, const Paint& p, Rng&) {
    // Her shoes reach 1 below the feet line and their rim another 1, so the 2 left here just keeps
    // them inside the picture.
    drawGirl(cr, p.w / 2.0, p.h - 2, poseFor(p.arg(0), p));
}

void guideGirl(cairo_t* cr, const Paint& p, Rng&) {
    // Drawn in the left part: the speech bubble starts at the picture's middle.
    GirlPose g;
    g.face = Face::Happy;
    g.lhx = -30;
    g.lhy = 70;
    // The right hand is raised to head height and reaches out to the side; the left one hangs near
    // the dress.
    g.rhx = 58;
    g.rhy = 200;
    cairo_save(cr);
    // Shifting before scaling keeps her feet at this exact spot, whatever the scale.
    cairo_translate(cr, 68, p.h - 4);
    cairo_scale(cr, 1.1, 1.1);
    drawGirl(cr, 0, 0, g);
    cairo_restore(cr);
}

void guideHand(cairo_t* cr, const Paint& p, Rng&) {
    // Fingertip at the top left (the sprite's anchor); the second frame presses down.
    bool pressed = p.index == 1;
    double dx = pressed ? 5 : 0, dy = pressed ? 7 : 0;
    if (pressed) {
        // Drawn before the hand is shifted, so the ring stays at the point being touched while the
        // hand moves 5 right and 7 down.
        kit::ellipse(cr, 10, 4, 9, 4);
        kit::setColour(cr, pal::white, 0.7);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, dx, dy);
    // The outline starts and ends at the fingertip, (10, 4), the same point the ring is centred
    // on.
    cairo_move_to(cr, 10, 4);
    cairo_curve_to(cr, 16, 0, 22, 4, 24, 12);
    cairo_line_to(cr, 36, 48);
    cairo_curve_to(cr, 46, 40, 56, 44, 58, 50);
    cairo_curve_to(cr, 68, 46, 76, 52, 76, 58);
    cairo_curve_to(cr, 86, 56, 92, 64, 88, 76);
    cairo_line_to(cr, 80, 96);
    cairo_curve_to(cr, 72, 106, 54, 106, 44, 98);
    cairo_line_to(cr, 22, 74);
    cairo_curve_to(cr, 16, 66, 20, 58, 28, 60);
    cairo_line_to(cr, 6, 14);
    cairo_curve_to(cr, 4, 8, 6, 6, 10, 4);
    cairo_close_path(cr);
    kit::setColour(cr, pal::white);
    cairo_fill_preserve(cr);
    kit::outline(cr, hex(0x3A3A4A), 3.5);
    // Drops the hand's outline, or the thin finger creases below would stroke it a second time.
    cairo_new_path(cr);
    cairo_move_to(cr, 46, 66);
    cairo_line_to(cr, 42, 54);
    cairo_move_to(cr, 62, 66);
    cairo_line_to(cr, 58, 55);
    kit::setColour(cr, hex(0x3A3A4A), 0.7);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

} // namespace

// Frames refer to these painters by name. The girl painter also takes the animation name as its
// first argument, which the two guide painters do not read.
void addGirlArt(Painters& p) {
    p.add("girl", girl);
    p.add("guide_girl", guideGirl);
    p.add("guide_hand", guideHand);
}

} // namespace assetgen
