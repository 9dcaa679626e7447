// The nickname entry of the boot and of the options screen: asks with the prompt of a language
// until an answer of 1 to 16 characters comes. An empty answer (a dismissed dialog gives one)
// brings message 1, a longer one messages 2 and 3 around its length; each is asked again once
// its message is dismissed. The dialog stands over the game meanwhile; poll once a frame.
#pragma once
#include <optional>
#include <string>

#include "state/language.h"

class name_entry {
public:
    // Asks for the first time, in the given language.
    void start(Language language);
    // Nothing while the player is still being asked; the name once one fits (the entry then ends).
    std::optional<std::string> poll();
    bool asking() const { return asking_; }

private:
    Language language_ = Language::en;
    bool asking_ = false;
};
