// The options list's rows, top to bottom, as item numbers: the ten items every screen has in
// their own order, the volumes after them, the vibration where the device has one, and the high
// resolution item last where it is listed.
#pragma once
#include "options/option_texts.h"

struct OptionRows {
    int item[kOptionItems] = {};  // the item of each row
    int count = 0;

    // The row an item stands on; -1 for an item not listed.
    int row_of(int item) const;
};

OptionRows option_rows(bool high_res_listed, bool vibration_listed = false);
