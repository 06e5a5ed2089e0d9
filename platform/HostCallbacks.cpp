#include "platform/HostCallbacks.h"

#include "engine/platform/UserDefault.h"
#include "platform/ConfigLink.h"
#include "platform/KivGameUtils.h"

void HostCallbacks::purchaseSuccess(int index) { KivGameUtils::purchaseItemSuccess(index); }
// A reward and the mark that it was paid commit together: a crash between them would pay it
// again at the next rating or share.
void HostCallbacks::commentEnd() {
    eng::UserDefault::Transaction change;
    ConfigLink::current()->commentEnd();
}
bool HostCallbacks::shareGame() { return ConfigLink::current()->shareGame(); }
void HostCallbacks::shareEnd() {
    eng::UserDefault::Transaction change;
    ConfigLink::current()->shareEnd(true);
}
void HostCallbacks::wxShareEnd(bool success) { KivGameUtils::wxShareHandler(success); }
