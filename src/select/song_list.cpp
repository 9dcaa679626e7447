/*
 * Builds the rows of the song select screen: the catalogue text is read and parsed first, then the
 * best scores are written into the finished rows. Problems with the file or its lines go to the
 * log, and an unreadable catalogue ends as an empty list.
 */
#include "select/song_list.h"

#include "platform/storage.h"
#include "platform/system.h"
#include "state/game_state.h"

std::vector<catalogue::SongRow> load_catalogue() {
    std::vector<std::string> lines;
    const std::string path = pf::data_path("songlist.tsf");
    std::string why;
    if (const pf::ReadResult r = pf::read_text_lines(path, lines, why); r != pf::ReadResult::ok) {
        pf::log(r == pf::ReadResult::missing ? "the song catalogue " + path + " is missing: no songs to choose"
                                             : "the song catalogue " + path + " cannot be read (" + why +
                                                   "): no songs to choose");
        return {};
    }
    std::vector<std::string> notes;
    std::vector<catalogue::SongRow> rows = catalogue::parse_catalogue(lines, notes);
    for (const std::string& note : notes) pf::log("songlist.tsf " + note);
    return rows;
}

void lookup_best_scores(std::vector<catalogue::SongRow>& rows, const BestScores& scores) {
    for (catalogue::SongRow& row : rows)
        for (int d = 0; d < 4; ++d) row.song_hiscore[d] = scores.best(row.song_id, d);
}

std::vector<catalogue::SongRow> load_song_list() {
    std::vector<catalogue::SongRow> rows = load_catalogue();
    // The scores belong to the GAME_DIF of this moment, so rows must be loaded again to show
    // another setting's scores.
    lookup_best_scores(rows, BestScores(gs().GAME_DIF));
    return rows;
}
