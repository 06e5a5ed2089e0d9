/*
 * Shows the session's check over the board and turns its games into a settings proposal. While
 * games are played, update() polls the check each frame and moves the bar; once the check reports
 * done without being cancelled, the progress page gives way to the results page. Both pages hang
 * on the same frame under tag 1, so building one removes the other. From the results the aim can
 * be moved, the proposal applied or another check started, and every way out goes through close(),
 * which ends the check.
 */
#include "editor/CheckPanel.h"

#include "editor/EditorSession.h"
#include "editor/EditorWidgets.h"
#include "editor/SettingsProposal.h"
#include "engine/scene/Menu.h"

#include <cmath>
#include <cstdio>

namespace {

using namespace EditorWidgets;

constexpr float kBarWidth = 600, kBarHeight = 36;

std::string percent(double share) { return std::to_string(static_cast<int>(std::lround(share * 100))) + " %"; }

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

const char* budgetUnit(const EditedLevel& level) { return level.source.mode == EditedLevel::kTime ? "seconds" : "bubbles"; }

} // namespace

eng::Ptr<CheckPanel> CheckPanel::create(EditorSession* session, std::function<void()> closed) {
    eng::Ptr<CheckPanel> panel(new CheckPanel());
    if (!panel->init(session, std::move(closed))) return nullptr;
    return panel;
}

bool CheckPanel::init(EditorSession* session, std::function<void()> closed) {
    if (!eng::Layer::init()) return false;
    session_ = session;
    closed_ = std::move(closed);
    content_ = modalPanel(this, kWidth, kHeight, 850);
    showProgress();
    scheduleUpdate();
    return true;
}

void CheckPanel::showProgress() {
    showingResults_ = false;
    // "Check again" arrives here with the results page still up, so that page has to go before the
    // new one is added.
    content_->removeChildByTag(1);
    auto page = eng::Node::create();
    LevelCheck* check = session_->check();
    const std::string title = "Check of level " + std::to_string(session_->draft().level().number) + ": " +
                              std::to_string(session_->checkGames()) + " games per persona";
    auto heading = label(title, 30, kInk);
    heading->setPosition(kWidth / 2, kHeight - 50);
    page->addChild(heading);
    // An empty program in the request means the games run in this process, a slice between frames;
    // the note tells which of the two is going on.
    const bool here = check && check->request().program.empty();
    auto note = label(here ? "The strong and the casual persona play here, between the editor's frames."
                           : "The strong and the casual persona play in worker processes.",
                      20, kInk, 0.5f, 0.5f, kWidth - 60);
    note->setPosition(kWidth / 2, kHeight - 100);
    page->addChild(note);
    auto trough = eng::LayerColor::create(eng::Color4B(220, 205, 180, 255), kBarWidth, kBarHeight);
    trough->setPosition((kWidth - kBarWidth) / 2, 560);
    page->addChild(trough);
    auto bar = eng::LayerColor::create(kGreen, kBarWidth, kBarHeight);
    bar->setPosition((kWidth - kBarWidth) / 2, 560);
    bar->setScaleX(0);
    // Scaling works from the anchor, so with the left edge as anchor the bar grows to the right
    // over the trough instead of out from its middle.
    bar->setAnchorPoint(eng::Vec2(0, 0));
    // bar_ and count_ are plain pointers into the page, which owns the nodes; they must be cleared
    // before that page is removed for the results, as showResults() does.
    bar_ = bar.get();
    page->addChild(bar);
    auto count = label("", 24, kInk);
    count->setPosition(kWidth / 2, 630);
    count_ = count.get();
    page->addChild(count);
    auto menu = eng::Menu::create();
    menu->setPosition(0, 0);
    auto cancel = button("Cancel", 220, 70, kRed, [this](eng::Ref*) {
        if (session_->check()) session_->check()->cancel();
        session_->say("Check cancelled");
        close();
    });
    cancel->setPosition(kWidth / 2, 420);
    // The index has to name the buttons of the page on show, so it is emptied before the new ones
    // go in; otherwise a caption could still lead to a button of the removed page.
    buttons_.clear();
    buttons_.add("Cancel", cancel.get());
    menu->addChild(cancel);
    page->addChild(menu);
    content_->addChild(page, 2, 1);
    if (!check) close();
}

void CheckPanel::update(float) {
    LevelCheck* check = session_->check();
    // Once the results are up the check is no longer polled, so the page is not rebuilt every
    // frame; showProgress() clears the flag and polling resumes.
    if (!check || showingResults_) return;
    const bool done = check->poll();
    if (bar_) bar_->setScaleX(static_cast<float>(check->progress()));
    if (count_) count_->setString(std::to_string(static_cast<int>(std::lround(check->progress() * 100))) + " % of the games played");
    if (done && !check->cancelled()) showResults();
}

void CheckPanel::showResults() {
    showingResults_ = true;
    bar_ = nullptr;
    count_ = nullptr;
    content_->removeChildByTag(1);
    auto page = eng::Node::create();
    LevelCheck* check = session_->check();
    const EditedLevel& level = check->level();
    const PersonaStats strong = check->strongStats(), casual = check->casualStats();

    const std::string title = "Level " + std::to_string(level.number) + ": " + std::to_string(strong.games) + " + " +
                              std::to_string(casual.games) + " games, seeds from " +
                              std::to_string(check->request().firstSeed);
    auto heading = label(title, 28, kInk);
    heading->setPosition(kWidth / 2, kHeight - 45);
    page->addChild(heading);

    const float labelX = 50, strongX = 450, casualX = 610;
    // y runs down the page as a cursor: the first row sits at 695, and nine rows of 42 leave it at
    // 317 for the warning, then 267 for the aim, 212 for the budget and 172 for the stars. Another
    // row would push these towards the buttons at 60.
    float y = kHeight - 105;
    auto row = [&](const std::string& name, const std::string& a, const std::string& b, float size = 24) {
        auto left = label(name, size, kInk, 0, 0.5f);
        left->setPosition(labelX, y);
        page->addChild(left);
        auto first = label(a, size, kInk);
        first->setPosition(strongX, y);
        page->addChild(first);
        auto second = label(b, size, kInk);
        second->setPosition(casualX, y);
        page->addChild(second);
        y -= 42;
    };
    row("", "Strong", "Casual", 26);
    row("Wins", percent(strong.winRate()), percent(casual.winRate()));
    row("Median shots", number(strong.medianShots), number(casual.medianShots));
    row("Median seconds", number(strong.medianSeconds), number(casual.medianSeconds));
    row("Score p10", std::to_string(strong.scoreP10), std::to_string(casual.scoreP10));
    row("Score p50", std::to_string(strong.scoreP50), std::to_string(casual.scoreP50));
    row("Score p90", std::to_string(strong.scoreP90), std::to_string(casual.scoreP90));
    row("Three stars (of wins)", percent(strong.threeStarShareOfWins()), percent(casual.threeStarShareOfWins()));
    row("Wins with no star", std::to_string(strong.zeroStarWins), std::to_string(casual.zeroStarWins));
    if (!check->problem().empty()) {
        auto warning = label(check->problem(), 20, kWarning, 0.5f, 0.5f, kWidth - 60);
        warning->setPosition(kWidth / 2, y);
        page->addChild(warning);
    }
    y -= 50;

    // Worked out anew from the games already played each time the page is built, so moving the aim
    // changes the proposal without playing again.
    const SettingsProposal proposal =
        proposeSettings(level, check->casualGames(), check->openBudgetGames(), session_->target());
    auto aim = label("Aim: casual wins " + percent(session_->target()), 26, kInk);
    aim->setPosition(kWidth / 2, y);
    page->addChild(aim);
    auto menu = eng::Menu::create();
    menu->setPosition(0, 0);
    auto lower = button("-", 60, 50, kBlue, [this](eng::Ref*) {
        // One step is five percentage points; rebuilding the whole page brings the aim, the
        // proposal and its lines into step with the new target.
        session_->setTarget(session_->target() - 0.05);
        showResults();
    }, 32);
    lower->setPosition(kWidth / 2 - 220, y);
    buttons_.clear();
    buttons_.add("Aim -", lower.get());
    menu->addChild(lower);
    auto higher = button("+", 60, 50, kBlue, [this](eng::Ref*) {
        session_->setTarget(session_->target() + 0.05);
        showResults();
    }, 32);
    higher->setPosition(kWidth / 2 + 220, y);
    buttons_.add("Aim +", higher.get());
    menu->addChild(higher);
    y -= 55;
    std::string budgetLine;
    if (!level.hasBudget())
        budgetLine = "A descending level has no budget to propose";
    else
        budgetLine = "Budget " + std::to_string(level.budget()) + " -> " + std::to_string(proposal.budget) + " " +
                     budgetUnit(level) + " (casual wins " + percent(proposal.expectedWinRate) + ")";
    auto budget = label(budgetLine, 23, kInk);
    budget->setPosition(kWidth / 2, y);
    page->addChild(budget);
    y -= 40;
    auto stars = label("Three stars " + std::to_string(level.source.threeStars) + " -> " +
                           std::to_string(proposal.threeStars) + " (" + percent(proposal.expectedThreeStarShare) +
                           " of casual wins)",
                       23, kInk);
    stars->setPosition(kWidth / 2, y);
    page->addChild(stars);
    if (proposal.changesBudget) {
        // Scores shift with the budget (bubbles left over count at the end): measure again.
        auto note = label("Scores move with the budget: Check again after applying.", 19, kInk);
        note->setPosition(kWidth / 2, y - 38);
        page->addChild(note);
    }

    auto apply = button("Apply", 200, 70, kRed, [this](eng::Ref*) {
        // Applied before close(), which ends the check the proposal rests on.
        session_->applyProposal();
        close();
    });
    apply->setPosition(kWidth / 2 - 230, 60);
    buttons_.add("Apply", apply.get());
    menu->addChild(apply);
    auto again = button("Check again", 200, 70, kBlue, [this](eng::Ref*) {
        // A started check brings back the progress page and with it the polling in update(); when
        // none could be started the panel goes.
        if (session_->startCheck()) showProgress();
        else close();
    });
    again->setPosition(kWidth / 2, 60);
    buttons_.add("Check again", again.get());
    menu->addChild(again);
    auto shut = button("Close", 200, 70, kBlue, [this](eng::Ref*) { close(); });
    shut->setPosition(kWidth / 2 + 230, 60);
    buttons_.add("Close", shut.get());
    menu->addChild(shut);
    page->addChild(menu);
    content_->addChild(page, 2, 1);
}

void CheckPanel::close() {
    unscheduleUpdate();
    // A closed check stays closed: the editor rebuilt after a test-play would show it again.
    session_->closeCheck();
    // Taking the panel out of its parent can destroy it, closed_ included, so the callback is
    // copied first and nothing after removeFromParent() touches a member.
    std::function<void()> closed = closed_;
    removeFromParent();
    if (closed) closed();
}
