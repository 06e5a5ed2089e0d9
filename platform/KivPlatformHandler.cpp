/*
 * Passes toolkit calls to whichever host is current at that moment, so a host set later is picked
 * up without setup here. The leaderboard calls do nothing.
 */
#include "platform/KivPlatformHandler.h"

#include "platform/Host.h"

void KivPlatformHandler::initGameCenter() {}
void KivPlatformHandler::submitScore(int, const std::string&) {}
void KivPlatformHandler::submitScoreAndShowLB(int, const std::string&) {}
void KivPlatformHandler::showLeadboard(const std::string&) {}

void KivPlatformHandler::purchaseItemByIndex(int index) { Host::current()->purchaseItemByIndex(index); }
std::string KivPlatformHandler::getAppVersion() { return Host::current()->getAppVersion(); }

void KivPlatformHandler::showCommentDialog(const std::string& text) {
    // The check sits here, so hosts need none of their own for calls coming this way; showToast
    // has no such check.
    if (!text.empty()) Host::current()->showCommentDialog(text);
}

void KivPlatformHandler::showShareDialog(const std::string& text) {
    if (!text.empty()) Host::current()->showShareDialog(text);
}

void KivPlatformHandler::simpleShareGame() { Host::current()->simpleShareGame(); }
void KivPlatformHandler::showToast(const std::string& message) { Host::current()->showToast(message); }
// The address goes on unchecked; which ones open is the host's decision.
void KivPlatformHandler::openWebUrl(const std::string& url) { Host::current()->openWebUrl(url); }

void KivPlatformHandler::showWebDialog(const std::string& message, const std::string& url, bool forced) {
    Host::current()->showWebDialog(message, url, forced);
}
