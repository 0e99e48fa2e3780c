/*
 * Keeps one process-wide loop function pointer and calls it synchronously for blocking dialogues.
 */
#include "ui/ModalLoop.h"

namespace
{
	ui::ModalLoop installed = nullptr;
}

void ui::SetModalLoop(ModalLoop loop)
{
	installed = loop;
}

bool ui::RunModalLoop(const std::function<bool()>& stop)
{
	if (!installed)
		return false;
	installed(stop);
	return true;
}
