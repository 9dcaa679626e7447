// The select screen's rows: the catalogue file of the data folder and the player's best scores.
#pragma once
#include <vector>

#include "select/catalogue.h"
#include "state/save_data.h"

// Reads "songlist.tsf" from the data folder; every skipped line is logged. A missing file gives
// no rows.
std::vector<catalogue::SongRow> load_catalogue();

// Fills every row's best percentage for the four chart difficulties from records already read.
void lookup_best_scores(std::vector<catalogue::SongRow>& rows, const BestScores& scores);

// The catalogue and its best scores under the current GAME_DIF, the save file opened once.
std::vector<catalogue::SongRow> load_song_list();
