#pragma once
// EditorSession: what the editor keeps while its scenes come and go — the draft and its
// history, the folder of sources, the chosen kind, the running check and the last message.
// The editor scene shows it; a test-play leaves it alone and comes back to it.

#include "editor/LevelCheck.h"
#include "editor/LevelDraft.h"
#include "editor/LevelFolder.h"

#include <functional>
#include <memory>
#include <string>

class EditorSession {
public:
    static constexpr int kEraser = 0;

    struct Settings {
        std::string levelsDir;  // the sources
        int level = 1;          // opened first
        std::string program;    // the `bubble` executable the check's workers run
        int checkGames = 20;    // per persona
        int checkJobs = 4;
        // Where the folder is not the sources a build reads (the page): after each save it is
        // handed the saved file's name and text, and the message says so.
        std::function<void(const std::string& name, const std::string& text)> offerSaved;
    };

    explicit EditorSession(const Settings& settings);
    ~EditorSession();

    LevelDraft& draft() { return *draft_; }
    const LevelFolder& folder() const { return folder_; }
    int kind() const { return kind_; }
    void setKind(int kind) { kind_ = kind; }
    const std::string& message() const { return message_; }
    void say(const std::string& message) { message_ = message; }

    // Opens level `number` of the folder (a blank one when it has no file yet). With unsaved
    // changes the first call only warns; a second call for the same level drops them.
    bool open(int number);
    // Saves the draft; the message says where (and that the file is offered), or why not.
    bool save();

    // Test-play: the draft on the real play screen; the level map's route comes back here.
    bool play();
    // Where the play screen's way out leads (installed by the editor's app).
    void returnFromPlay();

    // The check's games in worker processes of `program` (else between the editor's frames).
    void useCheckWorkers(const std::string& program, int games, int jobs) {
        settings_.program = program;
        settings_.checkGames = games;
        settings_.checkJobs = jobs;
    }
    // Starts the personas on the draft; the message says why when it could not start.
    bool startCheck();
    LevelCheck* check() const { return check_.get(); }
    void closeCheck() { check_.reset(); }
    int checkGames() const { return settings_.checkGames; }
    // The casual win rate the proposal aims at (0-1); defaults to the curve's value.
    double target() const { return target_; }
    void setTarget(double rate);
    // Puts the proposal's budget and three-star score into the draft (one undo step).
    bool applyProposal();

private:
    Settings settings_;
    LevelFolder folder_;
    std::unique_ptr<LevelDraft> draft_;
    std::unique_ptr<LevelCheck> check_;
    std::string playAssets_;
    int kind_ = 1;
    int pendingOpen_ = 0;
    double target_ = 0.75;
    std::string message_;
};
