// Shown after an upload: the new save's id in a box that copies it to the clipboard when
// pressed. "OK", Escape and a press outside close it; Return does not.
//
// Layout: 244 x 90 at (184, 147); "Save ID" in InformationTitle; "Saved Successfully!"; the
// hint "Click the box below to copy the save id" centred at y = 35 in (150, 150, 150), which the
// box (centred at y = 50, 18 high) turns into "Copied!"; "OK" (0, H - 16, W, 16).
#pragma once
#include "ui/Dialog.h"

class SaveIDMessage : public ui::Dialog
{
public:
	explicit SaveIDMessage(int saveId);

	// Every request to close (a press outside, Escape) closes it.
	void OnTryExit(ui::ExitCause cause) override;

	// Off the stack, then DeleteLater.
	void Dismiss();
};
