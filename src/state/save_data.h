// The save file "savedata": settings, the player's record and statistics, and the best score of
// every song, chart difficulty and game difficulty. Each operation opens the file, does its work
// and closes it; writes go through a temporary file renamed over the old one.
#pragma once
#include <string>

#include "platform/storage.h"

// The offset (OFFSET_GB) the file keeps stays within 10 s either way.
inline constexpr double kOffsetLimitMs = 10000;

// Path of the save file in the per-user save folder.
std::string savedata_path();

// Reads every persisted global from the file; a missing file, section or key reads its default,
// and a number outside what its global can mean reads as the nearest one inside. Run once per
// start by the boot: a file that cannot be read (a folder in its place, a read error, bytes that
// are no text) is moved aside as "savedata.unreadable-<date>-<time>" and the run starts afresh;
// where it cannot be moved, or there is no save folder, the run plays without saving.
void load_save_data();
// Writes every persisted global; keys it does not write (the scores, zero song counts) keep what
// the file holds. Writes nothing while the run plays without saving.
void save_data();

// The best records of one game difficulty, read once for many lookups.
class BestScores {
public:
    // Reads the file's records for game difficulty `game_dif`.
    explicit BestScores(double game_dif);
    // S x 100 / F of a song and chart difficulty; 0 with no record (and for a stored F of 0).
    double best(double song_id, double hard) const;

private:
    pf::IniFile file_;
    std::string section_;
};

// The best percentage of a song and chart difficulty under the current GAME_DIF.
double read_best_score(double song_id, double hard);
// Stores hits S and notes F as the record of a song and chart difficulty under the current GAME_DIF
// (nothing while the run plays without saving).
void write_best_score(double song_id, double hard, double hits, double notes);

// The data reset: deletes the file if it exists. False (and logged) when something stands at its
// place that cannot be deleted.
bool delete_save_data();
