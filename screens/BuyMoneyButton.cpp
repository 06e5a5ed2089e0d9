#include "screens/BuyMoneyButton.h"

// Interim: an empty node until the coin sign is drawn.
eng::Ptr<BuyMoneyButton> BuyMoneyButton::create() { return eng::createWith<BuyMoneyButton>(); }

bool BuyMoneyButton::init() { return Node::init(); }
