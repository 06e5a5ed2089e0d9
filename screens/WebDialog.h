#pragma once
// The game's own dialogs for a host's web offer (an advertisement, an update), for hosts without
// one of their own (the desktop window): the message, an open button that hands the page to the
// host and closes, and — unless the offer is forced — a later button, the close button and the
// back key, which only close it. A forced offer stays until the page is opened.

#include <string>

// Opens the dialog over the running scene (TAG_TOP_PANEL, z-order Z_HOST_DIALOG).
void showWebDialogPanel(const std::string& message, const std::string& url, bool forced);
// The rating prompt in the same dialog: "Rate" asks the host for the game's store page (which
// on the desktop says there is none), "Later", the close button and the back key close it.
void showRatingDialogPanel(const std::string& message);
