// How a prompt was answered.
#pragma once

enum PromptAnswer
{
	PromptCancelled = 0,
	PromptAccepted = 1, // confirmed, or "Okay"
};
