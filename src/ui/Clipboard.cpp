/*
 * Routes clipboard text to the installed backend, or to an in-process copy while none is
 * installed.
 */
#include "ui/Clipboard.h"

namespace
{
	// What the toolkit uses when no desktop clipboard is there.
	class PrivateClipboard : public ui::ClipboardBackend
	{
	public:
		void SetText(const std::string& newText) override { text = newText; }
		std::string GetText() override { return text; }

	private:
		std::string text;
	};

	PrivateClipboard& Private()
	{
		static PrivateClipboard clipboard;
		return clipboard;
	}

	ui::ClipboardBackend* installed = nullptr;

	ui::ClipboardBackend& Backend()
	{
		// Chosen on each call; switching backends moves no text, so the private copy's old text is
		// back after a null install.
		return installed ? *installed : Private();
	}
}

void ui::SetClipboardText(const std::string& text)
{
	Backend().SetText(text);
}

std::string ui::GetClipboardText()
{
	return Backend().GetText();
}

void ui::SetClipboardBackend(ClipboardBackend* backend)
{
	installed = backend;
}
