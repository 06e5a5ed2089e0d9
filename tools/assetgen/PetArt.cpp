// The four pets (bunny, fox, turtle, chick): round bodies with clear silhouettes,
// drawn facing left with their feet at the bottom; play mirrors them to face the girl.

#include <cmath>

#include "DrawKit.h"
#include "Painters.h"

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

enum class Eyes { Open, Closed, Happy };

// The default values describe a pet standing still with open eyes, so an animation sets only what
// it changes.
struct PetPose {
    double lift = 0;      // whole body up (jumps)
    double squash = 0;    // + wider and lower, - taller
    double paw = 0;       // 0 paws down, 1 thrown forward and up
    double lean = 0;      // radians, + leans forward (left)
    // Phase 0 is a valid point in the run, so standing still needs a negative value.
    double run = -1;      // >= 0: running cycle phase
    Eyes eyes = Eyes::Open;
    bool mouthOpen = false;
    // Takes precedence over paw when the paws are placed.
    bool cheer = false;
};

struct Look {
    Rgb body, belly, accent;
};

// Kind 0 takes the default colours, as does any unlisted kind. The body parts are chosen
// separately by tests on kind in drawPet, so a new pet needs changes in both places.
Look lookOf(int kind) {
    switch (kind) {
    case 1: return {hex(0xF28C28), hex(0xFFF1DC), hex(0x4A2A10)};
    case 2: return {hex(0x7ACC5C), hex(0xE9F7C8), hex(0x8B5A2B)};
    case 3: return {hex(0xFFD23F), hex(0xFFF3B0), hex(0xFF8A1E)};
    default: return {hex(0xFFFFFF), hex(0xFFE3EE), hex(0xFF8FB8)};
    }
}

// Fills first and strokes afterwards, so that the inner half of the rim lies on top of the fill.
// The path is gone when it returns.
void filled(cairo_t* cr, Rgb fill, Rgb rim, double width) {
    kit::setColour(cr, fill);
    cairo_fill_preserve(cr);
    kit::outline(cr, rim, width);
    cairo_new_path(cr);
}

// Draws pet kind with its feet centred at (cx, baseY); s scales a 100-unit-wide body.
void drawPet(cairo_t* cr, int kind, double cx, double baseY, double s, const PetPose& pose) {
    Look look = lookOf(kind);
    Rgb rim = darken(look.body, kind == 0 ? 0.45 : 0.5);
    // The rim scales with the pet but not below 1.5, a limit that takes effect for s under about
    // 0.58.
    double lw = std::fmax(1.5, 2.6 * s);
    // Squash trades height for width: at s = 1 a squash of 0.6 gives rx 53.6 and ry 42.7 instead
    // of 50 and 46.
    double rx = 50 * s * (1 + pose.squash * 0.12), ry = 46 * s * (1 - pose.squash * 0.12);
    // Working upwards from baseY through ry keeps the feet on the ground when squash changes the
    // height. lift is not multiplied by s; it is in picture units.
    double cy = baseY - 8 * s - ry - pose.lift;
    // From here the origin is the body's centre. Positions given as parts of rx and ry follow the
    // squash, those in s do not. Parts are painted from back to front: feet, tail and ears come
    // before the body, which hides their roots.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // A positive cairo angle turns clockwise on screen, so the minus sign tips the top to the
    // left, the way the pet faces.
    cairo_rotate(cr, -pose.lean);

    // Feet.
    for (int i = -1; i <= 1; i += 2) {
        // The feet are half a cycle apart: at run = 0.25 the left one is 10 * s to the right and
        // the other equally far to the left. A foot is raised only while its step is positive, by
        // up to 4 * s.
        double step = pose.run >= 0 ? std::sin(pose.run * 2 * kPi + (i > 0 ? kPi : 0)) * 10 * s : 0;
        kit::ellipse(cr, i * 22 * s + step, ry + 2 * s - std::fmax(0.0, step) * 0.4, 15 * s, 9 * s);
        filled(cr, kind == 3 ? look.accent : (kind == 2 ? look.body : darken(look.body, 0.05)), rim, lw);
    }
    // Tail or shell behind the body.
    if (kind == 1) {
        // Both ends of the tail's outline lie inside the body, which is painted later and covers
        // the join.
        cairo_move_to(cr, rx * 0.7, ry * 0.4);
        cairo_curve_to(cr, rx * 1.5, ry * 0.6, rx * 1.7, -ry * 0.5, rx * 1.2, -ry * 0.7);
        cairo_curve_to(cr, rx * 1.25, -ry * 0.1, rx * 1.0, ry * 0.1, rx * 0.6, ry * 0.1);
        cairo_close_path(cr);
        filled(cr, look.body, rim, lw);
        kit::ellipse(cr, rx * 1.22, -ry * 0.62, 9 * s, 8 * s);
        filled(cr, pal::white, rim, lw * 0.6);
    } else if (kind == 0) {
        kit::ellipse(cr, rx * 0.95, ry * 0.35, 12 * s, 12 * s);
        filled(cr, pal::white, rim, lw);
    } else if (kind == 3) {
        for (int i = 0; i < 3; ++i) kit::leaf(cr, rx * 0.8, ry * 0.05, 20 * s, 6 * s, -0.5 + i * 0.4, darken(look.body, 0.15));
    }
    // Ears.
    if (kind == 0) {
        for (int i = 0; i < 2; ++i) {
            // A throw turns both ears by up to 0.15: the left goes from -0.2 to -0.05, the right
            // from 0.25 to 0.4.
            double ex = (i ? 10 : -22) * s, tilt = (i ? 0.25 : -0.2) + pose.paw * 0.15;
            cairo_save(cr);
            cairo_translate(cr, ex, -ry * 0.8);
            cairo_rotate(cr, tilt);
            // The ellipse reaches just past the origin, so the tilt turns the ear about its root
            // and not about its middle.
            kit::ellipse(cr, 0, -30 * s, 12 * s, 32 * s);
            filled(cr, look.body, rim, lw);
            kit::ellipse(cr, 0, -28 * s, 6 * s, 22 * s);
            kit::setColour(cr, hex(0xFFB3CF));
            cairo_fill(cr);
            cairo_restore(cr);
        }
    } else if (kind == 1) {
        for (int i = 0; i < 2; ++i) {
            double ex = (i ? 18 : -26) * s;
            cairo_move_to(cr, ex - 16 * s, -ry * 0.7);
            cairo_line_to(cr, ex + (i ? 8 : -6) * s, -ry * 0.7 - 38 * s);
            cairo_line_to(cr, ex + 16 * s, -ry * 0.78);
            cairo_close_path(cr);
            filled(cr, look.body, rim, lw);
            cairo_move_to(cr, ex - 8 * s, -ry * 0.74);
            cairo_line_to(cr, ex + (i ? 6 : -4) * s, -ry * 0.7 - 26 * s);
            cairo_line_to(cr, ex + 8 * s, -ry * 0.78);
            cairo_close_path(cr);
            kit::setColour(cr, look.accent);
            cairo_fill(cr);
        }
    } else if (kind == 3) {
        for (int i = 0; i < 3; ++i) {
            // Three strands grow from a single point and spread only through their control and end
            // points.
            cairo_move_to(cr, -8 * s, -ry * 0.92);
            cairo_curve_to(cr, (-14 + i * 8) * s, -ry - 22 * s, (-4 + i * 8) * s, -ry - 24 * s, (-2 + i * 6) * s, -ry * 0.95);
            kit::setColour(cr, darken(look.body, 0.1));
            cairo_set_line_width(cr, 4 * s);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
    }
    // Body (the turtle's is its head and front; its shell covers the rest).
    if (kind == 2) kit::ellipse(cr, -rx * 0.3, ry * 0.05, rx * 0.66, ry * 0.72);
    else kit::ellipse(cr, 0, 0, rx, ry);
    // The gradient runs from a small circle at the upper left to a larger one around the centre,
    // which puts the highlight off centre and makes the body look round.
    cairo_pattern_t* g = cairo_pattern_create_radial(-rx * 0.35, -ry * 0.4, 4 * s, 0, 0, rx * 1.1);
    Rgb light = lighten(look.body, 0.4), deep = darken(look.body, 0.12);
    cairo_pattern_add_color_stop_rgb(g, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(g, 1, deep.r, deep.g, deep.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    kit::outline(cr, rim, lw);
    cairo_new_path(cr);
    if (kind == 2) {
        // Shell: a dome over the back with hexagon plates.
        cairo_move_to(cr, -rx * 0.05, ry * 0.8);
        cairo_curve_to(cr, -rx * 0.2, -ry * 1.3, rx * 1.35, -ry * 1.1, rx * 1.05, ry * 0.8);
        cairo_close_path(cr);
        kit::fillVertical(cr, hex(0xC98D52), hex(0x8B5A2B), -ry, ry);
        // The dome is traced a second time for its outline; both paths must stay the same.
        cairo_move_to(cr, -rx * 0.05, ry * 0.8);
        cairo_curve_to(cr, -rx * 0.2, -ry * 1.3, rx * 1.35, -ry * 1.1, rx * 1.05, ry * 0.8);
        cairo_close_path(cr);
        kit::outline(cr, hex(0x5C3317), lw);
        cairo_new_path(cr);
        // Plate centres as parts of rx and ry, so that they move with the shell when the body is
        // squashed.
        const double plates[][2] = {{0.45, -0.5}, {0.85, -0.1}, {0.2, -0.05}, {0.55, 0.3}, {0.9, 0.45}};
        for (const auto& pl : plates) {
            kit::star(cr, pl[0] * rx, pl[1] * ry, 13 * s, 11 * s, 3, 0.52);
            kit::setColour(cr, hex(0xE0B070), 0.8);
            cairo_fill(cr);
        }
    } else {
        kit::ellipse(cr, -rx * 0.22, ry * 0.35, rx * 0.5, ry * 0.45);
        kit::setColour(cr, look.belly);
        cairo_fill(cr);
    }

    // Face, turned to the left.
    double fx = kind == 2 ? -rx * 0.5 : -rx * 0.3, fy = kind == 2 ? -ry * 0.05 : -ry * 0.15;
    // Eyes, cheeks, nose and mouth are all placed from fx and fy, so moving those two moves the
    // whole face. The turtle's are further left because its head is.
    for (int i = 0; i < 2; ++i) {
        double ex = fx + (i ? 15 : -15) * s, ey = fy;
        if (pose.eyes == Eyes::Open) {
            kit::ellipse(cr, ex, ey, 7 * s, 8.5 * s);
            kit::setColour(cr, hex(0x2A1A14));
            cairo_fill(cr);
            kit::ellipse(cr, ex - 2.5 * s, ey - 3 * s, 2.6 * s, 2.6 * s);
            kit::setColour(cr, pal::white);
            cairo_fill(cr);
        } else {
            // cairo_arc draws a line from the current point if there is one, so the path has to be
            // empty first.
            cairo_new_path(cr);
            // As y grows downwards, 1.1 to 1.9 times pi passes over the top and gives a happy
            // arch, while 0.15 to 0.85 runs along the bottom like a lowered lid.
            if (pose.eyes == Eyes::Happy) cairo_arc(cr, ex, ey + 2 * s, 6 * s, kPi * 1.1, kPi * 1.9);
            else cairo_arc(cr, ex, ey - 2 * s, 6 * s, kPi * 0.15, kPi * 0.85);
            kit::setColour(cr, hex(0x2A1A14));
            cairo_set_line_width(cr, 3 * s);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
        kit::ellipse(cr, ex + (i ? 6 : -6) * s, ey + 12 * s, 6 * s, 4 * s);
        kit::setColour(cr, hex(0xFF7A9A), 0.55);
        cairo_fill(cr);
    }
    // The chick has a beak in place of nose and mouth, so mouthOpen has no effect on it.
    if (kind == 3) {
        cairo_move_to(cr, fx - 6 * s, fy + 10 * s);
        cairo_line_to(cr, fx - 20 * s, fy + 14 * s);
        cairo_line_to(cr, fx - 6 * s, fy + 19 * s);
        cairo_close_path(cr);
        filled(cr, look.accent, darken(look.accent, 0.4), lw * 0.7);
    } else {
        kit::ellipse(cr, fx - 2 * s, fy + 9 * s, 4 * s, 3 * s);
        kit::setColour(cr, kind == 0 ? hex(0xFF6F9F) : hex(0x2A1A14));
        cairo_fill(cr);
        cairo_new_path(cr);
        if (pose.mouthOpen) {
            kit::ellipse(cr, fx - 2 * s, fy + 19 * s, 6 * s, 5 * s);
            kit::setColour(cr, hex(0xC2304A));
            cairo_fill(cr);
        } else {
            cairo_arc(cr, fx - 6 * s, fy + 12 * s, 4 * s, 0.1 * kPi, 0.9 * kPi);
            // Starts a separate piece of path; without it a straight line would join the two arcs.
            // They meet below the nose, at fx - 2 * s.
            cairo_new_sub_path(cr);
            cairo_arc(cr, fx + 2 * s, fy + 12 * s, 4 * s, 0.1 * kPi, 0.9 * kPi);
            kit::setColour(cr, hex(0x2A1A14));
            cairo_set_line_width(cr, 2 * s);
            cairo_stroke(cr);
        }
    }
    // Paws: at the belly at rest, thrown forward-up when passing.
    for (int i = 0; i < 2; ++i) {
        // At rest the paws sit low on the belly, clear of the mouth; a throw lifts them forward.
        double px = -rx * 0.62 + i * 30 * s * (1 - pose.paw * 0.6) - pose.paw * rx * 0.6;
        // At s = 1 without squash the paws rest at x -31 and -1, y about 30. With paw = 1 they
        // reach -61 and -49 at y about 5, so they move forward, up and closer together.
        double py = ry * 0.66 - pose.paw * ry * 0.55;
        // Replaces both coordinates, whatever paw says.
        if (pose.cheer) {
            // Both paws up beside the head, clear of the face.
            px = i ? rx * 0.6 : -rx * 0.98;
            py = -ry * 0.45;
        }
        kit::ellipse(cr, px, py, 11 * s, 9 * s);
        filled(cr, kind == 3 ? darken(look.body, 0.06) : look.body, rim, lw);
    }
    cairo_restore(cr);
}

// A name that matches no branch gives the default pose. t drives the repeating sine movements, u
// the throw, which runs once from start to end.
PetPose poseFor(const Paint& p) {
    PetPose pose;
    const std::string& anim = p.arg(1);
    double t = p.phase(), u = p.progress();
    if (anim == "wait") {
        pose.squash = 0.35 * std::sin(t * 2 * kPi);
        // The body rises only in the half of the cycle where squash is negative, so it lifts while
        // it stretches.
        pose.lift = 2 * std::fmax(0.0, -std::sin(t * 2 * kPi));
        // One frame of the loop is a blink, for example index 4 of 8.
        pose.eyes = (p.index == p.count / 2) ? Eyes::Closed : Eyes::Open;
    } else if (anim == "blink") {
        pose.eyes = p.index == 1 ? Eyes::Closed : Eyes::Open;
    } else if (anim == "pass") {
        // Crouch, fling the paws forward, settle back.
        double throwAt = std::sin(u * kPi);
        pose.paw = throwAt;
        // The crouch deepens to 0.6 until u = 0.3, then eases off to 0 at the end: u = 0.15 gives
        // 0.3, u = 0.65 gives 0.21.
        pose.squash = u < 0.3 ? u / 0.3 * 0.6 : 0.6 * (1 - u);
        pose.lean = 0.15 * throwAt;
        pose.mouthOpen = u > 0.3 && u < 0.8;
    } else if (anim == "play") {
        double jump = std::fabs(std::sin(t * 2 * kPi));
        pose.lift = 16 * jump;
        // jump is the height from 0 to 1, twice per cycle. Near the ground the body is squashed,
        // in the air it stretches the more the higher it is.
        pose.squash = jump < 0.2 ? 0.5 : -0.25 * jump;
        pose.cheer = jump > 0.3;
        pose.eyes = Eyes::Happy;
        pose.mouthOpen = true;
        pose.lean = 0.12 * std::sin(t * 4 * kPi);
    } else if (anim == "run") {
        pose.run = t;
        // The absolute value gives two bounces per cycle, one for each foot.
        pose.lift = 6 * std::fabs(std::sin(t * 2 * kPi));
        pose.lean = 0.18;
        pose.mouthOpen = true;
    }
    return pose;
}

void pet(cairo_t* cr, const Paint& p, Rng&) {
    int kind = int(p.num(0, 0));
    // At a width of 172 the body is 100 wide, which leaves 36 on each side for the tail and the
    // thrown paws.
    double s = p.w / 172.0;
    drawPet(cr, kind, p.w / 2.0, p.h - 4, s, poseFor(p));
}

void portrait(cairo_t* cr, const Paint& p, Rng&) {
    int kind = int(p.num(0, 0));
    PetPose pose;
    // The smaller divisor draws the pet larger in its picture than pet does; the resting pose
    // needs less room.
    double s = p.w / 150.0;
    drawPet(cr, kind, p.w / 2.0, p.h - 6, s, pose);
}

void runner(cairo_t* cr, const Paint& p, Rng&) {
    // Works on a copy because p is const. Only the arguments are replaced, so the frame's timing
    // still reaches poseFor.
    Paint q = p;
    q.args = {"0", "run"};
    drawPet(cr, 0, p.w / 2.0, p.h - 4, p.w / 160.0, poseFor(q));
}

} // namespace

void addPetArt(Painters& p) {
    p.add("pet", pet);
    p.add("pet_portrait", portrait);
    p.add("runner", runner);
}

} // namespace assetgen
