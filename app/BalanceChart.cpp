#include "app/BalanceChart.h"

#include "engine/render/FontCache.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Label.h"

#include <algorithm>

namespace {

constexpr float kWidth = 1000, kHeight = 560;
constexpr float kLeft = 80, kRight = 30, kBottom = 70, kTop = 100;
const eng::Color4B kInk(60, 60, 70, 255), kGrid(225, 225, 232, 255), kWins(40, 110, 200, 255),
    kStars(240, 180, 40, 255);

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
    std::vector<const BalanceRow*> played;
    for (const BalanceRow& row : rows)
        if (row.problem.empty() && row.casual.games > 0) played.push_back(&row);
    auto renderer = eng::Renderer::createOffscreen(static_cast<int>(kWidth), static_cast<int>(kHeight));
    if (!renderer) return reason = "no offscreen picture could be made", false;
    renderer->setDesignSize(eng::Size(kWidth, kHeight));
    renderer->beginFrame(eng::Color4B(255, 255, 255, 255));
    const eng::AffineTransform& same = eng::AffineTransform::IDENTITY;
    const float plotWidth = kWidth - kLeft - kRight, plotHeight = kHeight - kBottom - kTop;
    auto yOf = [&](double share) { return kBottom + static_cast<float>(share) * plotHeight; };
    eng::Ptr<eng::Node> labels = eng::Node::create();
    auto add = [&](eng::Ptr<eng::Label> label) {
        if (label) labels->addChild(label);
    };
    for (int tenth = 0; tenth <= 10; ++tenth) {
        const float y = yOf(tenth / 10.0);
        renderer->drawLine(same, eng::Vec2(kLeft, y), eng::Vec2(kWidth - kRight, y), tenth % 5 == 0 ? kInk : kGrid);
        if (tenth % 5 == 0)
            add(text(std::to_string(tenth * 10) + " %", 16, eng::Vec2(kLeft - 10, y), eng::Vec2(1, 0.5f)));
    }
    const size_t n = played.size();
    const float slot = n > 0 ? plotWidth / static_cast<float>(n) : plotWidth;
    auto xOf = [&](size_t i) { return kLeft + slot * (static_cast<float>(i) + 0.5f); };
    const size_t labelEvery = std::max<size_t>(1, (n + 19) / 20);
    for (size_t i = 0; i < n; ++i) {
        const PersonaStats& casual = played[i]->casual;
        const float barWidth = std::max(2.0f, slot * 0.6f);
        renderer->fillWorldRect(eng::Rect(xOf(i) - barWidth / 2, kBottom, barWidth, yOf(casual.starShare[3]) - kBottom),
                                kStars);
        // The last level is always named; a regular label too close to it would overlap.
        const bool regular = i % labelEvery == 0 && n - 1 - i >= (labelEvery + 1) / 2;
        if (regular || i + 1 == n)
            add(text(std::to_string(played[i]->level), 15, eng::Vec2(xOf(i), kBottom - 8), eng::Vec2(0.5f, 1)));
    }
    for (size_t i = 0; i < n; ++i) {
        const eng::Vec2 at(xOf(i), yOf(played[i]->casual.winRate()));
        if (i + 1 < n)
            renderer->drawLine(same, at, eng::Vec2(xOf(i + 1), yOf(played[i + 1]->casual.winRate())), kWins, 3);
        renderer->fillCircle(same, at, 5, kWins);
    }
    add(text("Difficulty curve: the casual player by level", 24, eng::Vec2(kLeft, kHeight - 22), eng::Vec2(0, 1)));
    renderer->fillCircle(same, eng::Vec2(kLeft + 8, kHeight - 64), 6, kWins);
    add(text("wins", 17, eng::Vec2(kLeft + 22, kHeight - 64), eng::Vec2(0, 0.5f)));
    renderer->fillWorldRect(eng::Rect(kLeft + 100, kHeight - 71, 14, 14), kStars);
    add(text("three-star games", 17, eng::Vec2(kLeft + 122, kHeight - 64), eng::Vec2(0, 0.5f)));
    add(text("level", 16, eng::Vec2(kLeft + plotWidth / 2, 14), eng::Vec2(0.5f, 0)));
    if (n == 0) add(text("no level was played", 22, eng::Vec2(kWidth / 2, kHeight / 2), eng::Vec2(0.5f, 0.5f)));
    renderer->renderScene(labels.get());
    renderer->endFrame();
    std::string why;
    if (!renderer->savePng(path, &why)) return reason = "could not write '" + path + "': " + why, false;
    return true;
}
