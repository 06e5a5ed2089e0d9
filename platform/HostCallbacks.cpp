/*
 * Passes host reports on to their receivers: purchases and WeChat results to KivGameUtils, rating
 * and share events to the current ConfigLink.
 */
#include "platform/HostCallbacks.h"

#include "platform/ConfigLink.h"
#include "platform/KivGameUtils.h"

void HostCallbacks::purchaseSuccess(int index) { KivGameUtils::purchaseItemSuccess(index); }
void HostCallbacks::commentEnd() { ConfigLink::current()->commentEnd(); }
bool HostCallbacks::shareGame() { return ConfigLink::current()->shareGame(); }
void HostCallbacks::shareEnd() { ConfigLink::current()->shareEnd(true); }
void HostCallbacks::wxShareEnd(bool success) { KivGameUtils::wxShareHandler(success); }
