// The nickname entry of the boot and of the options screen: asks with the prompt of a language
// until an answer of 1 to 16 characters comes. An empty answer (a dismissed dialog gives one)
// brings message 1, a longer one messages 2 and 3 around its length; each is asked again once
// its message is dismissed. The dialog stands over the game meanwhile; poll once a frame.
#pragma once
#include <optional>
#include <string>

class name_entry {
public:
    // Asks for the first time, in language 0, 1 or 2.
    void start(int language);
    // Nothing while the player is still being asked; the name once one fits (the entry then ends).
    std::optional<std::string> poll();
    bool asking() const { return asking_; }

private:
    int language_ = 2;
    bool asking_ = false;
};
