#pragma once
// KivDataChangeListener: told when the player record's coins, hearts or props change. Register
// with GameData::addDataChangeListener and remove yourself before you go away.

class KivDataChangeListener {
public:
    virtual ~KivDataChangeListener() = default;
    virtual void datachangeHandler() {}
};
