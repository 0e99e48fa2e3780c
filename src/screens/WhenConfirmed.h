// A confirmation prompt's callback that runs one step when the user confirms and nothing when
// the prompt is cancelled.
#pragma once

#include "ui/ConfirmPrompt.h"

namespace screens
{
	template <typename Step>
	class ConfirmedStep : public ConfirmDialogueCallback
	{
	public:
		explicit ConfirmedStep(Step step) : step(step) {}
		void ConfirmCallback(PromptAnswer answer) override
		{
			if (answer == PromptAccepted)
				step();
		}

	private:
		Step step;
	};

	// For ConfirmPrompt, which owns what it is given.
	template <typename Step>
	ConfirmDialogueCallback* WhenConfirmed(Step step)
	{
		return new ConfirmedStep<Step>(step);
	}
}
