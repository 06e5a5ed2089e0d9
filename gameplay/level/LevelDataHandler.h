#pragma once
// LevelDataHandler: told synchronously, in registration order, after LevelData changed.

class LevelDataHandler {
public:
    virtual void dataChangeHandler() = 0;

protected:
    ~LevelDataHandler() = default;
};
