// The options screen's settings, read and written live: the simulation's physics switches, the
// game model's edge mode, the window manager's display flags and the preferences. Nothing is
// copied, so the screen always shows what is in effect. Every setter tells the observers.
#pragma once
#include <vector>

class GameModel;
class OptionsView;
class Simulation;

class OptionsModel
{
public:
	explicit OptionsModel(GameModel* gameModel); // takes the game model's simulation

	// Appends the view and tells it the settings at once.
	void AddObserver(OptionsView* view);

	// Physics; none of these reaches the preferences here (the game model writes ambient heat,
	// Newtonian gravity and the edge mode when it ends).
	bool GetHeatSimulation() const; // on: the legacy-heat flag is off
	void SetHeatSimulation(bool on);
	bool GetAmbientHeatSimulation() const;
	void SetAmbientHeatSimulation(bool on);
	bool GetNewtonianGravity() const; // the gravity worker runs
	void SetNewtonianGravity(bool on);
	bool GetWaterEqualisation() const;
	void SetWaterEqualisation(bool on);
	int GetAirMode() const; // 0 on, 1 pressure off, 2 velocity off, 3 off, 4 no update
	void SetAirMode(int mode);
	int GetGravityMode() const; // 0 vertical, 1 off, 2 radial
	void SetGravityMode(int mode);
	int GetEdgeMode() const; // 0 void, 1 solid
	void SetEdgeMode(int mode);

	// Window settings, written to the preferences at once. The frame loop applies a changed
	// scale or full-screen flag at the end of the frame.
	bool GetScale() const; // the window is drawn at double size
	void SetScale(bool doubleSize); // "Scale" becomes 2 or 1
	bool GetFullscreen() const;
	void SetFullscreen(bool on);
	bool GetFastQuit() const;
	void SetFastQuit(bool on);
	bool GetShowAvatars() const;
	void SetShowAvatars(bool on);

private:
	void Notify();

	GameModel* gameModel;
	Simulation* sim;
	std::vector<OptionsView*> observers; // not owned
};
