// The images of the song select screen, looked up once when the screen is created.
#pragma once
#include "platform/types.h"

struct SelectImages {
    pf::ImageId songimage = pf::kNone;
    pf::ImageId number[4] = {pf::kNone, pf::kNone, pf::kNone, pf::kNone};  // Easy .. Ultra digits
    pf::ImageId waku[4] = {pf::kNone, pf::kNone, pf::kNone, pf::kNone};    // chosen-difficulty marks
    pf::ImageId dif = pf::kNone;
    pf::ImageId dif_title = pf::kNone;
    pf::ImageId dif_button = pf::kNone;
    pf::ImageId speed = pf::kNone;
    pf::ImageId speed_pm = pf::kNone;
    pf::ImageId start = pf::kNone;
    pf::ImageId shine = pf::kNone;
};

SelectImages load_select_images();
