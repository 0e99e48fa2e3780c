// The property editor: picks one particle field by name, takes its value as text and writes
// it into every particle of the clicked element's connected area. Bad text ends in an error
// message and writes nothing.
//
// Layout (200 x 87, centred): title (4, 5, 192, 14); field list (8, 25, 184, 17); value box
// (8, 46, 184, 16), focused; "OK" (0, 70, 200, 17), pressed by Return too.
#pragma once
#include <string>
#include <vector>
#include "simulation/Element.h"
#include "ui/Dialog.h"

class PropertyTool;
class Simulation;

namespace ui
{
	class DropDown;
	class Textbox;
}

class PropertyWindow : public ui::Dialog
{
public:
	// The four bytes a value text stands for, or why it stands for none.
	struct Parsed
	{
		std::string error; // empty when the text gave a value
		union
		{
			int integer;
			unsigned int uinteger;
			float real;
		} value;
	};

	// Builds the window and pushes it. sim must outlive the window: the game model's world
	// lives as long as the game screen.
	PropertyWindow(PropertyTool* tool, Simulation* sim, ui::Point position);
	~PropertyWindow() override;

	// Up and Down step through the fields.
	void OnKeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;

	// Parses the value box for the selected field and floods it from the clicked point; an
	// error message instead when the text is no value of the field's kind.
	void SetProperty();

	// Integers take "0x" and "#" hexadecimal, element-number fields element names too; text
	// after the number is ignored. "type" must name an enabled element, and "x" and "y" must
	// lie on the field, so no particle is sent off the maps.
	static Parsed Parse(Simulation& sim, const PropertyDescriptor& property, const std::string& text);

	ui::DropDown* GetPropertyList() const { return propertyList; }
	ui::Textbox* GetValueBox() const { return valueBox; }

private:
	class OkayAction;
	class PropertyChanged;

	ui::DropDown* propertyList;                 // child
	ui::Textbox* valueBox;                      // child
	Simulation* sim;                            // not owned
	ui::Point clickedAt;                        // simulation pixels; the window's own position is raster pixels
	std::vector<PropertyDescriptor> properties; // the particle's fields, option i is field i
};
