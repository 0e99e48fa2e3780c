// The waiting half of a blocking dialogue: runs the nested frame loop (ui/ModalLoop.h) until
// the dialogue is answered, deleted, or taken off the window stack unanswered (closing the
// program's window pops the top window when fast quit is off). A dialogue left open when the
// loop ends unanswered (popped, quit, an outside Interrupt) is closed as cancelled.
//
// The dialogue owns its private callback, which derives from Link; the two are tied for the
// wait's life, so a callback that outlives the wait (its dialogue still covered when a quit
// ended the loop) never writes into the caller's finished frame.
#pragma once

namespace ui
{
	class Dialog;

	class DialogWait
	{
	public:
		class Link
		{
		public:
			virtual ~Link(); // the dialogue is being deleted
		protected:
			Link() = default;
			// True while a wait listens: the callback may store its answer, then calls Answered.
			bool Waiting() const { return wait != nullptr; }
			void Answered();
		private:
			friend class DialogWait;
			DialogWait* wait = nullptr;
		};

		// dialog has been pushed and owns link.
		DialogWait(Dialog* dialog, Link* link);
		~DialogWait();
		DialogWait(const DialogWait&) = delete;
		DialogWait& operator=(const DialogWait&) = delete;

		// Waits; true when the dialogue was answered.
		bool Run();

	private:
		bool Finished() const;
		void Unlink();

		Dialog* dialog; // null once deleted
		Link* link;     // null once deleted or untied
		bool answered;
	};
}
