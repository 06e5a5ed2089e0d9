#pragma once
// What the picture tests check on a drawn screen: where a node lies on the screen, whether
// one rectangle holds or overlaps another, that a panel's writing fits inside it, and where the
// pictures for review are written.

#include "tests/screens/ScreenTestSupport.h"

#include "engine/scene/Label.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace shotchecks {

// The node's rectangle on screen.
inline eng::Rect screenRect(const eng::Node* node) {
    const eng::Vec2 low = node->convertToWorldSpace(eng::Vec2::ZERO);
    const eng::Vec2 high = node->convertToWorldSpace(eng::Vec2(node->getContentSize().width, node->getContentSize().height));
    return eng::Rect(std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x), std::abs(high.y - low.y));
}

inline bool inside(const eng::Rect& inner, const eng::Rect& outer) {
    return inner.getMinX() >= outer.getMinX() - 0.5f && inner.getMaxX() <= outer.getMaxX() + 0.5f &&
           inner.getMinY() >= outer.getMinY() - 0.5f && inner.getMaxY() <= outer.getMaxY() + 0.5f;
}

inline bool overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.getMinX() < b.getMaxX() - 0.5f && b.getMinX() < a.getMaxX() - 0.5f && a.getMinY() < b.getMaxY() - 0.5f &&
           b.getMinY() < a.getMaxY() - 0.5f;
}

inline std::vector<eng::Label*> visibleLabels(eng::Node* root) {
    std::vector<eng::Label*> labels;
    root->visitInDrawOrder([&](eng::Node* node) {
        auto* label = dynamic_cast<eng::Label*>(node);
        if (label && !label->getString().empty()) labels.push_back(label);
    });
    return labels;
}

// Every visible text inside `frame`, and no two of them over each other.
inline void expectWritingFits(eng::Node* root, eng::Node* frame, const std::string& what) {
    const std::vector<eng::Label*> labels = visibleLabels(root);
    EXPECT_FALSE(labels.empty()) << what;
    for (size_t i = 0; i < labels.size(); ++i) {
        EXPECT_TRUE(inside(screenRect(labels[i]), screenRect(frame))) << what << ": '" << labels[i]->getString() << "'";
        for (size_t j = i + 1; j < labels.size(); ++j)
            EXPECT_FALSE(overlap(screenRect(labels[i]), screenRect(labels[j])))
                << what << ": '" << labels[i]->getString() << "' over '" << labels[j]->getString() << "'";
    }
}

inline std::string shotPath(const std::string& name) {
    const std::string dir = std::string(BUBBLE_BINARY_DIR) + "/screens-shots/";
    std::filesystem::create_directories(dir);
    return dir + name;
}

} // namespace shotchecks
