// The page sent away from the player: hidden (another tab, the phone's home screen), frozen by
// the browser, left (pagehide), or its window lost the focus; or its sound taken by the system.
// The page's frame loop stops while it is hidden or frozen, so the game learns of it only in
// the first frame back; the sound is held meanwhile, so that nothing plays on unseen, and comes
// back only after that frame has run (the play has paused its music by then). On hiding, a
// save still on its way to IndexedDB is sent at once.
#pragma once

namespace pf::web {

// Marks the next sampled frame interrupted (the audio context was suspended or interrupted by
// the system, say). Safe to call from the page's main thread at any time.
void note_interruption();

// Starts listening to the page's events (once, before the first frame).
void watch_interruptions();
// The frame's interrupted and away flags; the next frame counts afresh.
void take_interruption(bool& interrupted, bool& away);
// After a frame has run: the sound held while the page was hidden or frozen plays again once the
// page is back.
void interruption_frame_done();

}  // namespace pf::web
