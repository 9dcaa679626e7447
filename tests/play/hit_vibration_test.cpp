// A short vibration on each hit the player makes, where the device has one and the player wants
// it; never for autoplay's hits or a miss.
#include <gtest/gtest.h>

#include <vector>

#include "judge_rig.h"

using namespace play;
using playtest::JudgeRig;
using playtest::note;

TEST(HitVibration, EachHitOfThePlayersPulsesOnceWhereTheDeviceCanAndThePlayerWantsIt) {
    struct Case {
        const char* name;
        bool device_can, wanted, autoplay;
        std::vector<int> pulses;
    };
    const Case cases[] = {
        {"a phone, wanted", true, true, false, {15, 15}},
        {"a phone, not wanted (the default)", true, false, false, {}},
        {"autoplay's hits", true, true, true, {}},
        {"a device without a motor", false, true, false, {}},
    };
    for (const Case& c : cases) {
        pf::headless::Options options;
        options.vibration = c.device_can;
        JudgeRig rig({}, options);
        gs().VIBRATION = c.wanted;
        gs().AUTOPLAY = c.autoplay;
        // Two notes hit, a third missed untouched.
        rig.load({note(1000, 5, 7, 2), note(1500, 5, 7, 2), note(2000, 1, 3, 1)});
        rig.down(0, 0);
        rig.at(1000);
        rig.up(0);
        rig.at(1200);
        rig.down(0, 0);
        rig.at(1500);
        rig.up(0);
        rig.run(1600, 2200);
        if (!c.autoplay) {
            EXPECT_EQ(rig.st.onpu[0].result, kHit) << c.name;
            EXPECT_EQ(rig.st.onpu[2].result, kMissed) << c.name;
        }
        EXPECT_EQ(rig.session().vibrations(), c.pulses) << c.name;
    }
}
