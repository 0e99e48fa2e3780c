// The X11 CLIPBOARD selection. Copying makes our window the selection's owner; other programs
// then ask us for the text with SelectionRequest events, which SDL hands over as native events.
// Pasting asks the owner to convert the selection into a property of our window and waits a
// short while for its answer. Our texts are Latin-1 bytes (the built-in font's), so UTF-8
// is converted both ways; characters above 255 paste as '?'.
#include "app/DesktopClipboard.h"
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <string>
#include "app/NativeWindow.h"
#include "base/Clock.h"
#include "ui/Clipboard.h"

namespace
{
	const uint64_t PasteTimeoutMs = 1000;

	std::string Latin1ToUtf8(const std::string& text)
	{
		std::string out;
		for (unsigned char c : text)
			if (c < 0x80)
				out += (char)c;
			else
			{
				out += (char)(0xC0 | (c >> 6));
				out += (char)(0x80 | (c & 0x3F));
			}
		return out;
	}

	std::string Utf8ToLatin1(const std::string& text)
	{
		std::string out;
		for (size_t i = 0; i < text.size();)
		{
			unsigned char c = (unsigned char)text[i];
			int length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
			if (i + length > text.size())
				length = 1;
			unsigned code = length == 1 ? c : c & (0x7F >> length);
			for (int k = 1; k < length; k++)
				code = (code << 6) | ((unsigned char)text[i + k] & 0x3F);
			out += code <= 0xFF && (length > 1 || c < 0x80) ? (char)code : '?';
			i += length;
		}
		return out;
	}

	class X11Clipboard : public ui::ClipboardBackend
	{
	public:
		explicit X11Clipboard(const SDL_SysWMinfo& info) : info(info)
		{
			NativeDisplayLock lock(info);
			Display* display = Xdisplay();
			clipboard = XInternAtom(display, "CLIPBOARD", False);
			utf8 = XInternAtom(display, "UTF8_STRING", False);
			targets = XInternAtom(display, "TARGETS", False);
			textAtom = XInternAtom(display, "TEXT", False);
			property = XInternAtom(display, "VANTOREL_CLIPBOARD", False);
		}

		void SetText(const std::string& text) override
		{
			privateCopy = text;
			NativeDisplayLock lock(info);
			XSetSelectionOwner(Xdisplay(), clipboard, Xwindow(), CurrentTime);
			XFlush(Xdisplay());
		}

		std::string GetText() override
		{
			std::string text;
			if (ReadSelection(utf8, text) || ReadSelection(XA_STRING, text))
				return text;
			return privateCopy;
		}

		void Answer(const XSelectionRequestEvent& request)
		{
			NativeDisplayLock lock(info);
			Display* display = Xdisplay();
			// Obsolete clients name no property: the target doubles as one.
			Atom target = request.target;
			Atom into = request.property != None ? request.property : target;
			bool answered = true;
			if (request.owner != Xwindow() || request.selection != clipboard)
				answered = false;
			else if (target == targets)
			{
				Atom offered[] = { targets, utf8, XA_STRING, textAtom };
				XChangeProperty(display, request.requestor, into, XA_ATOM, 32, PropModeReplace,
				                (unsigned char*)offered, 4);
			}
			else if (target == utf8)
			{
				std::string bytes = Latin1ToUtf8(privateCopy);
				XChangeProperty(display, request.requestor, into, utf8, 8, PropModeReplace,
				                (const unsigned char*)bytes.data(), (int)bytes.size());
			}
			else if (target == XA_STRING || target == textAtom)
				XChangeProperty(display, request.requestor, into, XA_STRING, 8, PropModeReplace,
				                (const unsigned char*)privateCopy.data(), (int)privateCopy.size());
			else
				answered = false;

			XEvent reply = {};
			reply.xselection.type = SelectionNotify;
			reply.xselection.display = display;
			reply.xselection.requestor = request.requestor;
			reply.xselection.selection = request.selection;
			reply.xselection.target = target;
			reply.xselection.property = answered ? into : None;
			reply.xselection.time = request.time;
			XSendEvent(display, request.requestor, False, NoEventMask, &reply);
			XFlush(display);
		}

	private:
		Display* Xdisplay() const { return info.info.x11.display; }
		::Window Xwindow() const { return info.info.x11.wmwindow; }

		// Asks the selection's owner for its text in the given form. False when nobody owns it,
		// the owner is us (the private copy is the text), it cannot give that form, or it does
		// not answer in time.
		bool ReadSelection(Atom form, std::string& text)
		{
			NativeDisplayLock lock(info);
			Display* display = Xdisplay();
			::Window owner = XGetSelectionOwner(display, clipboard);
			if (owner == None || owner == Xwindow())
				return false;
			XDeleteProperty(display, Xwindow(), property);
			XConvertSelection(display, clipboard, form, property, Xwindow(), CurrentTime);
			XFlush(display);

			// SDL's event pump does not run meanwhile, so the answer is still in the queue.
			XEvent event;
			uint64_t deadline = GetTicks() + PasteTimeoutMs;
			while (!XCheckTypedWindowEvent(display, Xwindow(), SelectionNotify, &event))
			{
				if (GetTicks() > deadline)
					return false;
				SDL_Delay(2);
			}
			if (event.xselection.property == None)
				return false;

			Atom type;
			int format;
			unsigned long count, remaining;
			unsigned char* data = nullptr;
			if (XGetWindowProperty(display, Xwindow(), property, 0, 1 << 24, True, AnyPropertyType, &type,
			                       &format, &count, &remaining, &data) != Success)
				return false;
			// Texts handed over in pieces (INCR, for very large selections) are not read.
			bool usable = data && format == 8 && (type == utf8 || type == XA_STRING);
			if (usable)
			{
				std::string bytes((const char*)data, count);
				text = type == utf8 ? Utf8ToLatin1(bytes) : bytes;
			}
			if (data)
				XFree(data);
			return usable;
		}

		SDL_SysWMinfo info;
		Atom clipboard, utf8, targets, textAtom, property;
		std::string privateCopy; // the last text copied here
	};

	X11Clipboard* installed = nullptr; // lives until RemoveDesktopClipboard
}

void InstallDesktopClipboard()
{
	SDL_SysWMinfo info;
	if (installed || !GetNativeWindow(info))
		return;
	installed = new X11Clipboard(info);
	SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
	ui::SetClipboardBackend(installed);
}

void RemoveDesktopClipboard()
{
	if (!installed)
		return;
	ui::SetClipboardBackend(nullptr);
	SDL_EventState(SDL_SYSWMEVENT, SDL_IGNORE);
	delete installed;
	installed = nullptr;
}

void HandleDesktopClipboardEvent(const SDL_SysWMmsg& message)
{
	if (installed && message.subsystem == SDL_SYSWM_X11 && message.event.xevent.type == SelectionRequest)
		installed->Answer(message.event.xevent.xselectionrequest);
}
