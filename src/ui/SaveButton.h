// The tile that shows one save in the browsers: a thumbnail fetched or rendered in the
// background on the first tick, the name and, for online saves, the author, a vote bar and a
// vote badge, a padlock for unpublished saves and, where the list allows it, a selection box.
// A button that is destroyed never hears of its request again.
//
// Pointer, with W x H the button's size (own coordinates):
//   right press                         -> the context menu opens there
//   other press                         -> pressed; any but the left one on a selectable
//                                          button flips the selection
//   left release in the box (W-20..W-6, 6..20) of a selectable button -> the selection flips
//   left release while pressed          -> over the history mark (shown votes, H-29 < y < H-18,
//                                          0 < x <= 8): AltAction; over the author line
//                                          (y > H-11): AltAction2; else Action
#pragma once
#include <memory>
#include <string>
#include "client/RequestBroker.h"
#include "client/RequestListener.h"
#include "ui/Component.h"

class PixelBuffer;
class SaveFile;
class SaveInfo;

namespace ui
{
	class SaveButton;

	class SaveButtonAction
	{
	public:
		virtual void ActionCallback(SaveButton* sender);     // open
		virtual void AltActionCallback(SaveButton* sender);  // "View History", or "Rename"
		virtual void AltActionCallback2(SaveButton* sender); // "More by this user", or "Delete"
		virtual void SelectedCallback(SaveButton* sender);
		virtual ~SaveButtonAction();
	};

	class SaveButton : public Component, public RequestListener
	{
	public:
		// The button owns what it is given.
		SaveButton(Point position, Point size, SaveFile* file);
		SaveButton(Point position, Point size, SaveInfo* save);
		~SaveButton() override; // detaches from the broker first

		void Tick(float dt) override;
		void Draw(const Point& screenPos) override;
		void OnMouseEnter(int x, int y) override;
		void OnMouseLeave(int x, int y) override;
		void OnMouseMovedInside(int x, int y, int dx, int dy) override;
		void OnMousePressed(int x, int y, unsigned button) override;
		void OnMouseReleased(int x, int y, unsigned button) override;
		void OnContextMenuItem(int item) override;
		void OnResponseReady(RequestResult result, int identifier) override;

		virtual void DoAction();
		virtual void DoAltAction();
		virtual void DoAltAction2();
		// Relabels the menu's entry 1 ("Select" / "Deselect"), then, when selectable, tells
		// the action.
		virtual void DoSelection();

		// Kind 0 (online save): "Open", "Select", "View History", "More by this user"; kind 1
		// (local file): "Open", "Rename", "Delete".
		void AddContextMenu(int kind);
		// Hands the action over; the previous one is deleted.
		void SetActionCallback(SaveButtonAction* newAction);

		SaveFile* GetSaveFile() const { return file.get(); }
		SaveInfo* GetSave() const { return save.get(); }
		bool GetSelected() const { return selected; }
		void SetSelected(bool value) { selected = value; }
		void SetSelectable(bool value) { selectable = value; }
		void SetShowVotes(bool value) { showVotes = value; }

		const std::string& GetName() const { return name; }
		const std::string& GetVotesText() const { return votesText; }
		const std::string& GetBadgeFrame() const { return badgeFrame; }
		const std::string& GetBadgeFill() const { return badgeFill; }
		int GetUpBar() const { return upBar; }
		int GetDownBar() const { return downBar; }
		const PixelBuffer* GetThumbnail() const { return thumbnail.get(); }
		// The thumbnail's size for this button's height, the simulation's aspect.
		Point ThumbnailSize() const;

	private:
		SaveButton(Point position, Point size, SaveFile* file, SaveInfo* save);
		void SetUpVotes();
		bool IsOnline() const { return save != nullptr; }

		std::unique_ptr<SaveFile> file; // exactly one of file and save is set
		std::unique_ptr<SaveInfo> save;
		std::unique_ptr<PixelBuffer> thumbnail; // none until delivered
		std::string name;       // shortened to fit
		std::string votesText;  // the score in the font's small digits
		std::string badgeFrame; // glyphs sized to the score
		std::string badgeFill;
		int upBar;              // pixels
		int downBar;
		bool thumbnailRequested;
		bool overAuthor;
		bool overHistory;
		bool showVotes;
		bool pressed;
		bool hovered;
		bool selected;
		bool selectable;
		std::unique_ptr<SaveButtonAction> action;
		RequestBroker::Registration registration; // ends first in the destructor
	};
}
