/*
 * Turns a song time into the tutorial caption frames to show.
 */
#include "play/tutorial_captions.h"

namespace play {

// At 3000 with language index 1, only caption 1 is open, giving frame 9.
std::vector<int> tutorial_caption_frames(double shindo, Language language) {
    std::vector<int> frames;
    for (int i = 0; i < static_cast<int>(kTutorialCaptions.size()); ++i)
        if (kTutorialCaptions[i].s < shindo && shindo < kTutorialCaptions[i].e)
            frames.push_back(i + 8 * index(language));
    return frames;
}

}  // namespace play
