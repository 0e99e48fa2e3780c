// A message with a blue title and "Dismiss" (pressed by Return and by Escape). The small form
// shows one line; the large one wraps the message in a scrolling panel. It pushes itself when
// made and deletes itself when dismissed.
//
// Layout: small 200 x 75, the message (4, 24, W - 8, 60); large 400 x 250, a scroll panel
// (4, 24, W - 8, 206) holding the message wrapped to W - 28. Title (4, 5, W - 8, 16) in
// InformationTitle; "Dismiss" (0, H - 16, W, 16). Centred on the screen.
#pragma once
#include <string>
#include "ui/Dialog.h"

class InformationMessage : public ui::Dialog
{
public:
	InformationMessage(const std::string& title, const std::string& message, bool large);

	// Off the stack, then DeleteLater.
	void Dismiss();
};
