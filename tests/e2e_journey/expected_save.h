// What the save file must hold after a journey, worked out from what the journey did: every
// play it started (with the settings it chose), every play it saw to the result (with the hits
// the result showed), every pause, retry and back it chose, and the settings it left in the
// options. At the end the file is read as plain text and compared key by key, both ways.
#pragma once
#include <map>
#include <string>
#include <vector>

namespace journey {

class ExpectedSave {
public:
    // The boot's first save: the nickname, the first-run date and the settings as they came up.
    void boot(const std::string& nickname, double start_date, double language);
    // A play screen was created with these settings.
    void play_started(double song_id, double hard, double speed, double game_dif);
    // A play reached the result screen.
    void play_finished(double song_id, double hard, double rank, double game_dif, bool autoplay, double hits,
                       double notes);
    void paused() { ++pause_times_; }
    void retried() { ++retry_times_; }
    void backed() { ++back_times_; }
    // A setting the player changed, under its key in the section "player" ("speed", "gamedif", ...).
    void set(const std::string& key, double value) { settings_[key] = value; }
    double setting(const std::string& key) const { return settings_.at(key); }

    // The last save was made about `seconds` after the program started.
    void saved_at(double seconds) { saved_at_ = seconds; }
    // The running time the file held as the program started (a journey's part that starts from
    // a prepared file): the saves add to it.
    void ran_before(double seconds) { ran_before_ = seconds; }

    double experience() const { return exp_; }
    // Every difference between the file and the expectation, one line each.
    std::vector<std::string> compare(const std::string& save_file) const;
    // The expectation as the game's save file, for a part that starts from it. False when it
    // cannot be written.
    bool write(const std::string& save_file) const;

private:
    using Section = std::map<std::string, std::string>;
    std::map<std::string, Section> sections() const;

    std::string nickname_;
    double start_date_ = 0, exp_ = 1, saved_at_ = 0, ran_before_ = 0;
    // A first start's settings, as the boot finds no file.
    std::map<std::string, double> settings_{{"speed", 3},     {"autoplay", 0},  {"language", 0}, {"railnumber", 3},
                                            {"autoreset", 1}, {"offsetgb", -10}, {"gamedif", 1},
                                            {"offsetvisual", 0}, {"highres", 1},
                                            {"volumemusic", 100}, {"volumenotes", 100},
                                            {"volumescreens", 100}, {"notesounds", 1}, {"vibration", 0}};
    double play_times_ = 0, clear_times_ = 0, allcombo_ = 0, allcombon_ = 0, allmiss_ = 0;
    double pause_times_ = 0, retry_times_ = 0, back_times_ = 0;
    double speed_times_[17] = {}, hard_times_[4] = {}, dif_times_[3] = {};
    std::map<int, double> song_times_;
    // "score.<g>" -> "<id>.<hard>" -> {hits, notes} of the best play
    std::map<int, std::map<std::string, std::pair<double, double>>> best_;
};

}  // namespace journey
