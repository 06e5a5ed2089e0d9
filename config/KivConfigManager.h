#pragma once
// KivConfigManager: the remote configuration document and the prompts it switches on
// (rating, share, update). Interim: no document is fetched yet, so every check declines.

class KivConfigManager {
public:
    static KivConfigManager* getInstance();
    static void releaseInstance();

    // Called by the result panel after each finished level; true when it opened a prompt.
    bool gameOverAndCheck();
    // Called by the main menu when it enters the stage; true when an update prompt is shown.
    bool checkUpgrade();

private:
    KivConfigManager() = default;
};
