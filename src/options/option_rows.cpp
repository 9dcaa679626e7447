/*
 * Builds the list's row order by appending item numbers, and finds an item's row again by
 * searching that order.
 */
#include "options/option_rows.h"

int OptionRows::row_of(int it) const {
    for (int r = 0; r < count; ++r)
        if (item[r] == it) return r;
    return -1;
}

OptionRows option_rows(bool high_res_listed, bool vibration_listed) {
    OptionRows rows;
    for (int i = 0; i < kHighResItem; ++i) rows.item[rows.count++] = i;
    for (int i : {kMusicVolumeItem, kNoteSoundsItem, kNoteVolumeItem, kScreenVolumeItem}) rows.item[rows.count++] = i;
    if (vibration_listed) rows.item[rows.count++] = kVibrationItem;
    // Appended last, so listing it never moves another row.
    if (high_res_listed) rows.item[rows.count++] = kHighResItem;
    return rows;
}
