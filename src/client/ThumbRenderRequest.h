// ThumbRenderRequest.h: a background rendering of a save into a PixelBuffer scaled to fit the
// size asked for, with the shared save renderer (which takes its own lock and runs no scripts).
#pragma once

#include "client/RequestBroker.h"

#include <memory>

class GameSave;

class ThumbRenderRequest : public RequestBroker::Request
{
public:
	// save: the request's own copy, freed once rendered.
	ThumbRenderRequest(std::unique_ptr<GameSave> save, bool decorations, bool fire, int width, int height);
	~ThumbRenderRequest() override;

	RequestBroker::ProcessResult Process(RequestBroker& broker) override;

private:
	int width;
	int height;
	bool decorations;
	bool fire;
	std::unique_ptr<GameSave> save;
};
