#pragma once
// Every level of the game has its file, so cases about a level without one see the built
// assets through a folder of links that holds only the first `levels` level files. While the
// object lives that folder is searched instead of the build's own assets.

#include <filesystem>
#include <string>

class FewerLevels {
public:
    FewerLevels(const std::string& name, int levels);
    ~FewerLevels();
    FewerLevels(const FewerLevels&) = delete;
    FewerLevels& operator=(const FewerLevels&) = delete;

    // Searches the folder (again: a command resets the search paths when it is done).
    void search() const;

private:
    std::filesystem::path folder_;
};
