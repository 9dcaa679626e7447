// Answers the first start's nickname prompt from a thread of its own, as a player at the
// keyboard would: while the dialog stands, the world holds still. The answers are the nickname
// script's (../support/nickname_script.h), which ends with the nickname; each refused answer
// brings a message box (a window of its own), which is closed with Return through xdotool.
#pragma once
#include <mutex>
#include <string>
#include <thread>

namespace journey {

struct Picture;

// Whether the game window shows the nickname prompt now; its picture in `shown`.
bool prompt_showing(unsigned long game_window, Picture& shown);
// Waits up to a minute for a message box of the game, saves its picture to `picture` (unless
// empty) and closes it with Return. False when none came or it stayed.
bool close_message_box(unsigned long game_window, const std::string& picture = "");

class NameDialogDriver {
public:
    // Pictures go to `folder`: dialog.png, the prompt as it first shows.
    NameDialogDriver(std::string folder, std::string nickname);
    ~NameDialogDriver();

    // `game_window`: the game's X window, which the prompt is drawn into.
    void start(unsigned long game_window);
    void join();
    // Empty once every answer went through; what went wrong otherwise.
    std::string error() const;

private:
    void run();
    bool wait_for_prompt();
    void fail(const std::string& why);

    std::string folder_, nickname_;
    unsigned long game_window_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::string error_;
};

}  // namespace journey
