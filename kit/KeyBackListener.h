#pragma once
// KeyBackListener: a panel that handles the device's back key while it is the top-most one
// under its slot's tag (as a rule it does what its close button does).

class KeyBackListener {
public:
    virtual ~KeyBackListener() = default;
    virtual void keyBackHandler() = 0;
};
