/*
 * Draws one 1200 by 600 picture of a balance run and saves it as a PNG. Played rows get equal
 * slots from left to right; xOf turns a slot number and yOf a share from 0 to 1 into the
 * coordinates of the data. Shapes go to the renderer at once, so later calls paint over earlier
 * ones: bands, grid, bars, target lines, curves, legend. Text is gathered under one node and
 * rendered after all of them, just before the frame ends and the file is written.
 */
#include "app/BalanceChart.h"

#include "engine/render/FontCache.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Label.h"
#include "gameplay/level/DifficultyCurve.h"

#include <algorithm>

namespace {

constexpr float kWidth = 1200, kHeight = 600;
constexpr float kLeft = 80, kRight = 30, kBottom = 70, kTop = 110;
const eng::Color4B kInk(60, 60, 70, 255), kGrid(225, 225, 232, 255), kBand(214, 240, 214, 255),
    kCurve(90, 170, 90, 255), kWins(40, 110, 200, 255), kHeldOutWins(220, 80, 60, 255), kStars(240, 180, 40, 255),
    kHeldOutStars(250, 215, 140, 255), kStarTarget(200, 130, 20, 255);

// Null when the label could not be created; the callers pass the result through `add`, which drops
// a null, so a missing font costs the words but not the picture.
eng::Ptr<eng::Label> text(const std::string& words, float size, const eng::Vec2& at, const eng::Vec2& anchor) {
    eng::Ptr<eng::Label> label = eng::Label::createWithTTF(words, eng::FontCache::kBundledFont, size);
    if (!label) return nullptr;
    label->setColor(eng::Color3B{60, 60, 70});
    label->setAnchorPoint(anchor);
    label->setPosition(at.x, at.y);
    return label;
}

} // namespace

bool writeBalanceChart(const std::vector<BalanceRow>& rows, const std::string& path, std::string& reason) {
    // Pointers into `rows`, in its order. Slots count played levels and not level numbers, so with
    // level 3 unplayed, levels 2 and 4 stand side by side.
    std::vector<const BalanceRow*> played;
    for (const BalanceRow& row : rows)
        if (row.problem.empty() && row.tuning.casual.games > 0) played.push_back(&row);
    auto renderer = eng::Renderer::createOffscreen(static_cast<int>(kWidth), static_cast<int>(kHeight));
    // The comma operator sets the reason first and then makes false the returned value; the save
    // at the end does the same.
    if (!renderer) return reason = "no offscreen picture could be made", false;
    renderer->setDesignSize(eng::Size(kWidth, kHeight));
    renderer->beginFrame(eng::Color4B(255, 255, 255, 255));
    const eng::AffineTransform& same = eng::AffineTransform::IDENTITY;
    const float plotWidth = kWidth - kLeft - kRight, plotHeight = kHeight - kBottom - kTop;
    // The plot is 600 - 70 - 110 = 420 high, so a share of 0.5 lies at 70 + 210 = 280.
    auto yOf = [&](double share) { return kBottom + static_cast<float>(share) * plotHeight; };
    eng::Ptr<eng::Node> labels = eng::Node::create();
    auto add = [&](eng::Ptr<eng::Label> label) {
        if (label) labels->addChild(label);
    };
    const size_t n = played.size();
    // With no played level the division is skipped; the loops over levels then draw nothing and a
    // notice fills the plot.
    const float slot = n > 0 ? plotWidth / static_cast<float>(n) : plotWidth;
    // The middle of slot i: ten levels give slots of 1090 / 10 = 109, and the first centre is 80 +
    // 54.5 = 134.5.
    auto xOf = [&](size_t i) { return kLeft + slot * (static_cast<float>(i) + 0.5f); };
    // The band each level may stay in, under everything else.
    for (size_t i = 0; i < n; ++i) {
        const difficulty::WinBand band = difficulty::casualWinBand(played[i]->level);
        // A pixel wider, so neighbouring levels' bands leave no seam.
        renderer->fillWorldRect(eng::Rect(xOf(i) - slot / 2, yOf(band.low), slot + 1, yOf(band.high) - yOf(band.low)), kBand);
    }
    for (int tenth = 0; tenth <= 10; ++tenth) {
        const float y = yOf(tenth / 10.0);
        renderer->drawLine(same, eng::Vec2(kLeft, y), eng::Vec2(kWidth - kRight, y), tenth % 5 == 0 ? kInk : kGrid);
        if (tenth % 5 == 0)
            add(text(std::to_string(tenth * 10) + " %", 16, eng::Vec2(kLeft - 10, y), eng::Vec2(1, 0.5f)));
    }
    // The first played level decides for the whole chart whether held-out bars, line and legend
    // entries appear.
    const bool heldOut = n > 0 && played[0]->heldOut.casual.games > 0;
    // Rounded up so that about twenty labels fit: 50 levels give 69 / 20 = 3, a label on every
    // third one. There i = 48 is dropped, being only one slot before the last, and i = 49 is
    // labelled instead.
    const size_t labelEvery = std::max<size_t>(1, (n + 19) / 20);
    // Two bars side by side take 0.64 of a slot, a single one 0.6; the floor of 2 keeps bars
    // visible when there are many levels.
    const float barWidth = std::max(2.0f, slot * (heldOut ? 0.32f : 0.6f));
    for (size_t i = 0; i < n; ++i) {
        const float x = xOf(i) - (heldOut ? barWidth : barWidth / 2);
        renderer->fillWorldRect(eng::Rect(x, kBottom, barWidth, yOf(played[i]->tuning.casual.threeStarShareOfWins()) - kBottom),
                                kStars);
        if (heldOut)
            renderer->fillWorldRect(
                eng::Rect(x + barWidth, kBottom, barWidth, yOf(played[i]->heldOut.casual.threeStarShareOfWins()) - kBottom),
                kHeldOutStars);
        // The last level is always named; a regular label too close to it would overlap.
        const bool regular = i % labelEvery == 0 && n - 1 - i >= (labelEvery + 1) / 2;
        if (regular || i + 1 == n)
            add(text(std::to_string(played[i]->level), 15, eng::Vec2(xOf(i), kBottom - 8), eng::Vec2(0.5f, 1)));
    }
    // The three-star target: the bars should end between these lines.
    for (double share : {difficulty::kThreeStarShareLow, difficulty::kThreeStarShareHigh}) {
        renderer->drawLine(same, eng::Vec2(kLeft, yOf(share)), eng::Vec2(kWidth - kRight, yOf(share)), kStarTarget, 2);
        // Adding 0.5 before the cast rounds to the nearest percent; 0.29 * 100 is slightly under
        // 29 and would otherwise be cut to 28.
        add(text(std::to_string(static_cast<int>(share * 100 + 0.5)) + " % three stars", 13,
                 eng::Vec2(kWidth - kRight - 4, yOf(share) + 3), eng::Vec2(1, 0)));
    }
    // Joins each level to the next and then puts the dot on top of the line's start. The last
    // level has no next one, and a `dot` of 0 leaves a bare line.
    auto drawRates = [&](auto rateOf, const eng::Color4B& colour, float width, float dot) {
        for (size_t i = 0; i < n; ++i) {
            const eng::Vec2 at(xOf(i), yOf(rateOf(*played[i])));
            if (i + 1 < n) renderer->drawLine(same, at, eng::Vec2(xOf(i + 1), yOf(rateOf(*played[i + 1]))), colour, width);
            if (dot > 0) renderer->fillCircle(same, at, dot, colour);
        }
    };
    // The target curve goes first and the tuning wins last, so the measured tuning line stays on
    // top where they cross.
    drawRates([](const BalanceRow& row) { return difficulty::casualWinTarget(row.level); }, kCurve, 2, 0);
    if (heldOut) drawRates([](const BalanceRow& row) { return row.heldOut.casual.winRate(); }, kHeldOutWins, 2, 4);
    drawRates([](const BalanceRow& row) { return row.tuning.casual.winRate(); }, kWins, 3, 5);

    add(text("Difficulty curve: the casual player by level", 24, eng::Vec2(kLeft, kHeight - 22), eng::Vec2(0, 1)));
    float legendX = kLeft;
    const float legendY = kHeight - 70;
    auto legend = [&](const std::string& words, const eng::Color4B& colour, bool bar) {
        if (bar) renderer->fillWorldRect(eng::Rect(legendX, legendY - 7, 14, 14), colour);
        else renderer->fillCircle(same, eng::Vec2(legendX + 7, legendY), 6, colour);
        eng::Ptr<eng::Label> label = text(words, 16, eng::Vec2(legendX + 20, legendY), eng::Vec2(0, 0.5f));
        // The next entry starts after the swatch, the measured words and a gap; 100 stands in for
        // the width when there is no label.
        legendX += 20 + (label ? label->getContentSize().width : 100) + 22;
        add(label);
    };
    legend(heldOut ? "wins, tuning seeds" : "wins", kWins, false);
    if (heldOut) legend("wins, held-out seeds", kHeldOutWins, false);
    legend(heldOut ? "three stars, of tuning wins" : "three stars, of wins", kStars, true);
    if (heldOut) legend("of held-out wins", kHeldOutStars, true);
    // Kept before the call because `legend` moves legendX on; the curve's stroke is then laid over
    // this same swatch.
    const float bandSwatch = legendX;
    legend("the curve and its band", kBand, true);
    renderer->drawLine(same, eng::Vec2(bandSwatch, legendY), eng::Vec2(bandSwatch + 14, legendY), kCurve, 2);
    add(text("level", 16, eng::Vec2(kLeft + plotWidth / 2, 14), eng::Vec2(0.5f, 0)));
    if (n == 0) add(text("no level was played", 22, eng::Vec2(kWidth / 2, kHeight / 2), eng::Vec2(0.5f, 0.5f)));
    renderer->renderScene(labels.get());
    renderer->endFrame();
    std::string why;
    if (!renderer->savePng(path, &why)) return reason = "could not write '" + path + "': " + why, false;
    return true;
}
