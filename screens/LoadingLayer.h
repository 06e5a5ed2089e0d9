#pragma once
// LoadingLayer: the loading bar before play. While it fills it loads the play sheets (and the
// chosen pet's), one a frame, and builds the result's advertisement ahead; when it is full it
// loads what is left and opens the play scene, which gives the sheets back when it is destroyed.

#include "engine/scene/Layer.h"
#include "screens/PlayResources.h"

#include <vector>

class LoadingLayer : public eng::Layer {
public:
    static eng::Ptr<LoadingLayer> create();
    bool init() override;
    void onExit() override;

    void onFinish();
    // Sheets loaded so far (tests).
    size_t sheetsLoaded() const { return sheetsLoaded_; }

private:
    // Loads the next sheet, or builds the advertisement once they all are; false when done.
    bool loadAhead();

    std::vector<PlayResources::Atlas> sheets_;
    size_t sheetsLoaded_ = 0;
    bool advertisementLoaded_ = false;
    bool finished_ = false;
};
