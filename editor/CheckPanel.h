#pragma once
// CheckPanel: the check over the board — a progress bar and Cancel while the personas play;
// then per persona the win rate, median shots and seconds, score p10 / p50 / p90, the share
// of wins with three stars and the wins with none; the target win rate (− / +) and the budget
// and three-star score that would meet it, which Apply puts into the draft.

#include "editor/EditorWidgets.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"

#include <functional>

class EditorSession;

class CheckPanel : public eng::Layer {
public:
    static constexpr float kWidth = 720;
    static constexpr float kHeight = 800;

    // `closed` runs when the panel goes (Close, or Apply).
    static eng::Ptr<CheckPanel> create(EditorSession* session, std::function<void()> closed);
    bool init(EditorSession* session, std::function<void()> closed);
    void update(float dt) override;

    bool showsResults() const { return showingResults_; }
    // The panel's frame (where its pages are drawn).
    eng::Node* frame() const { return content_; }
    eng::MenuItem* buttonNamed(const std::string& caption) const { return buttons_.find(caption); }

private:
    void showProgress();
    void showResults();
    void close();

    EditorSession* session_ = nullptr;
    std::function<void()> closed_;
    eng::Node* content_ = nullptr;
    eng::Node* bar_ = nullptr;
    eng::Label* count_ = nullptr;
    bool showingResults_ = false;
    EditorWidgets::ButtonIndex buttons_;
};
