// One section of the tool palette: the glyph on its button, its name for the tool tip, and the
// tools it shows, which it owns. Menus are thrown away and made again whenever the model
// rebuilds them, tools and all.
#pragma once
#include <memory>
#include <string>
#include <vector>

class Tool;

class Menu
{
public:
	Menu(char icon, const std::string& description) : icon(icon), description(description) {}
	virtual ~Menu();
	Menu(const Menu&) = delete;
	Menu& operator=(const Menu&) = delete;

	void AddTool(std::unique_ptr<Tool> tool);
	// The tools in order; the pointers stay valid until the menu goes.
	std::vector<Tool*> GetToolList() const;
	char GetIcon() const { return icon; }
	std::string GetDescription() const { return description; }

private:
	char icon;                                // first glyph of the section's icon text
	std::string description;                  // the section's name
	std::vector<std::unique_ptr<Tool>> tools; // in button order
};
