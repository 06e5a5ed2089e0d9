#include "config/KivBtnAdNode.h"

eng::Ptr<KivBtnAdNode> KivBtnAdNode::create() { return eng::createWith<KivBtnAdNode>(); }

bool KivBtnAdNode::init() { return Node::init(); }

void KivBtnAdNode::updateBtnNode() {}
