/*
 * Turns a typed value into four bytes and floods them into one particle field. The constructor
 * builds the children and pushes the window; OK pops it, runs SetProperty and schedules its
 * deletion. SetProperty sends the text through Parse, and a result without an error goes on to the
 * simulation, while any other opens an ErrorMessage. The drop-down's option numbers are indices
 * into properties, which the key handling and SetProperty both rely on.
 */
#include "game/PropertyWindow.h"
#include <sstream>
#include "simulation/Particle.h"
#include "simulation/Simulation.h"
#include "ui/Button.h"
#include "ui/ButtonAction.h"
#include "ui/DropDown.h"
#include "ui/DropDownAction.h"
#include "ui/ErrorMessage.h"
#include "ui/Input.h"
#include "ui/Label.h"
#include "ui/Textbox.h"
#include "ui/WindowManager.h"

namespace
{
	const char* const ErrorTitle = "Could not set property";
	const char* const InvalidValue = "Invalid value provided";

	// Formatted extraction: the text must begin with a number of the kind; the rest is ignored.
	template <typename T> bool Read(const std::string& text, T& out, bool hex)
	{
		// Extraction stops at the first character that does not fit, so "12abc" gives 12.
		std::istringstream in(text);
		if (hex)
			in >> std::hex;
		in >> out;
		// Tests fail and not eof, because reading a number up to the end of the text sets eof on
		// success. A number too large for T also fails: "0xFFFFFFFF" is refused for an int but
		// fits an unsigned int.
		return !in.fail();
	}

	// "0x..." (at least one digit after it) and "#..." are hexadecimal: the digits after the
	// prefix, or empty when the text has no prefix.
	bool HexDigits(const std::string& text, std::string& digits)
	{
		// Only the prefix is checked, and only in lower case. "0x10" leaves "10", read later as
		// 16; "0xZZ" leaves "ZZ", which Read then rejects.
		if (text.size() >= 3 && text.compare(0, 2, "0x") == 0)
			digits = text.substr(2);
		else if (text.size() >= 2 && text[0] == '#')
			digits = text.substr(1);
		else
			return false;
		return true;
	}
}

class PropertyWindow::OkayAction : public ui::ButtonAction
{
public:
	explicit OkayAction(PropertyWindow* window) : window(window) {}
	void ActionCallback(ui::Button*) override
	{
		// Popped first, because SetProperty may push an error message, and a later pop would take
		// that off instead.
		ui::WindowManager::Ref().PopWindow();
		if (!window->valueBox->GetText().empty())
			window->SetProperty();
		// Deferred because this action belongs to a button of the window; deleting it here would
		// destroy the object whose method is still running.
		window->DeleteLater();
	}

private:
	PropertyWindow* window; // owns the button that owns this action
};

class PropertyWindow::PropertyChanged : public ui::DropDownAction
{
public:
	explicit PropertyChanged(PropertyWindow* window) : window(window) {}
	void OptionChangedCallback(ui::DropDown*, std::pair<std::string, int>) override
	{
		// Lets the user type the value straight after picking a field.
		window->SetFocus(window->valueBox);
	}

private:
	PropertyWindow* window; // owns the drop-down that owns this action
};

PropertyWindow::PropertyWindow(PropertyTool*, Simulation* sim, ui::Point position) :
	ui::Dialog(ui::Centred, ui::Point(200, 87)),
	sim(sim),
	clickedAt(position),
	properties(Particle::GetPropertyList())
{
	ui::Label* title = new ui::Label(ui::Point(4, 5), ui::Point(size.x - 8, 14), "Edit property");
	title->Style().horizontalAlign = ui::AlignLeft;
	title->Style().verticalAlign = ui::AlignTop;
	title->Style().text.normal = ui::InformationTitle;
	AddComponent(title);

	okayButton = AddButton("OK", ui::Point(0, size.y - 17), ui::Point(size.x, 17), new OkayAction(this));
	okayButton->Style().border.normal = ui::Colour(200, 200, 200);

	propertyList = new ui::DropDown(ui::Point(8, 25), ui::Point(size.x - 16, 17));
	propertyList->SetActionCallback(new PropertyChanged(this));
	for (size_t i = 0; i < properties.size(); i++)
		propertyList->AddOption({ properties[i].Name, int(i) });
	propertyList->SetOption(0);
	AddComponent(propertyList);

	valueBox = new ui::Textbox(ui::Point(8, 46), ui::Point(size.x - 16, 16), "", "[value]");
	valueBox->Style().horizontalAlign = ui::AlignLeft;
	valueBox->Style().verticalAlign = ui::AlignMiddle;
	AddComponent(valueBox);
	SetFocus(valueBox);

	// Comes last, so that the window is complete when it reaches the stack.
	ui::WindowManager::Ref().PushWindow(this);
}

PropertyWindow::~PropertyWindow() = default;

void PropertyWindow::OnKeyPress(int key, uint16_t, bool, bool, bool)
{
	// The selection stops at both ends instead of wrapping, and a negative one, meaning no choice,
	// is left alone.
	const int selected = propertyList->GetOption().second;
	if (key == ui::KeyUp && selected > 0)
		propertyList->SetOption(selected - 1);
	else if (key == ui::KeyDown && selected >= 0 && selected + 1 < int(properties.size()))
		propertyList->SetOption(selected + 1);
}

PropertyWindow::Parsed PropertyWindow::Parse(Simulation& sim, const PropertyDescriptor& property,
                                             const std::string& text)
{
	Parsed parsed;
	// Gives all four bytes a defined value even when parsing fails.
	parsed.value.uinteger = 0;
	const std::string name = property.Name;
	std::string digits;
	bool read;
	switch (property.Type)
	{
	case StructProperty_ParticleType:
	case StructProperty_Integer:
	{
		int& value = parsed.value.integer;
		// Prefixed hexadecimal is tried first, then an element name, then a decimal number. A
		// failed name search leaves a negative value, which the decimal read overwrites.
		if (HexDigits(text, digits))
			read = Read(digits, value, true);
		else if (property.Type == StructProperty_ParticleType && (value = sim.FindElementByName(text)) >= 0)
			read = true;
		else
			read = Read(text, value, false);
		// The range is tested before value indexes elements. The check goes by the field's name,
		// so other element-number fields accept any integer.
		if (read && name == "type" && (value < 0 || value >= PT_NUM || !sim.elements[value].Enabled))
			parsed.error = "Invalid Particle Type";
		break;
	}
	case StructProperty_UInteger:
		read = HexDigits(text, digits) ? Read(digits, parsed.value.uinteger, true)
		                               : Read(text, parsed.value.uinteger, false);
		break;
	case StructProperty_Float:
	{
		float& value = parsed.value.real;
		read = Read(text, value, false);
		// A position must round to a pixel of the field, or the particle would leave the maps.
		if (read && ((name == "x" && !(value >= 0 && value < XRES - 0.5f)) ||
		             (name == "y" && !(value >= 0 && value < YRES - 0.5f))))
			read = false;
		break;
	}
	default:
		parsed.error = "Invalid property";
		// Returns at once because read has not been set on this path.
		return parsed;
	}
	if (!read)
		parsed.error = InvalidValue;
	return parsed;
}

void PropertyWindow::SetProperty()
{
	const int selected = propertyList->GetOption().second;
	const std::string text = valueBox->GetText();
	if (selected < 0 || selected >= int(properties.size()) || text.empty())
		return;
	const PropertyDescriptor& property = properties[selected];
	Parsed parsed = Parse(*sim, property, text);
	if (!parsed.error.empty())
	{
		new ErrorMessage(ErrorTitle, parsed.error); // pushes itself and deletes itself when dismissed
		return;
	}
	// The bytes are handed over untyped: Offset says where in the particle they go and Type how to
	// read them.
	sim->FloodProperty(clickedAt.x, clickedAt.y, property.Offset, &parsed.value, property.Type);
}
