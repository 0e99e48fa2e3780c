// Text on the clipboard. The toolkit reads and writes it through one replaceable backend: a
// private in-process copy until the shell installs the desktop's clipboard (tests install fakes).
#pragma once
#include <string>

namespace ui
{
	class ClipboardBackend
	{
	public:
		virtual ~ClipboardBackend() = default;
		virtual void SetText(const std::string& text) = 0;
		virtual std::string GetText() = 0;
	};

	void SetClipboardText(const std::string& text);
	std::string GetClipboardText();

	// Installs a backend, not owned: it must outlive its use. Null restores the private copy.
	void SetClipboardBackend(ClipboardBackend* backend);
}
