// The evaluation of a finished play, run once when the result screen is created: the experience
// earned, a new best score of the chart, the statistics, and the save file written at the end.
#pragma once

struct result_evaluation {
    double exp_up = 0;        // experience earned; worked out under autoplay too, but not added
    double oldEXP = 0;        // PLAYEREXP before this play
    double dEXP = 0;          // the experience the bar shows; starts at oldEXP
    double hiscore_flag = 0;  // 1 when the play was stored as the chart's new best
};

// floor(q x f) + floor(rank x score x 0.01) with q = hits div 10 and f = 0.7 + game_dif x 0.3,
// evaluated left to right in doubles: f under game difficulty 2 lies just below 1.3, so some
// products that are whole on paper floor one lower, and that is the game's rule. A gain too large
// for a double stops at the largest finite one.
double experience_gain(double hit, double game_dif, double song_rank, double score);

// Evaluates the play the global state holds (HIT, ONPU_CNT, SCORE, the song, GAME_DIF, AUTOPLAY):
// stores a strictly better score, adds the experience unless autoplay is on, counts the play in
// the statistics and saves every persisted global.
result_evaluation evaluate_play();
