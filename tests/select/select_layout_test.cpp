// The open panel's touch areas at every logical height the game runs at: each inside the screen
// and none over another, so that lifting a finger on one never acts on its neighbour.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/screen_setup.h"
#include "platform/window.h"
#include "select/select_layout.h"
#include "select/select_screen.h"

namespace {

struct Named {
    std::string name;
    select_layout::Area area;
};

bool apart(const select_layout::Area& a, const select_layout::Area& b) {
    return a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
}

std::vector<Named> panel_areas() {
    using namespace select_layout;
    const double dif_x = panel_open_x();
    std::vector<Named> out;
    for (int d = 0; d < 4; ++d) {
        const PanelPoint c = panel_button_centre(d, dif_x);
        out.push_back({"square " + std::to_string(d),
                       {c.x - kPanelButtonHalf, c.y - kPanelButtonHalf, c.x + kPanelButtonHalf, c.y + kPanelButtonHalf}});
    }
    for (int i = 0; i < 4; ++i) out.push_back({"tab " + std::to_string(i), {tab_x(i) - kTabHalfWidth, h() - kTabHeight, tab_x(i) + kTabHalfWidth, h()}});
    for (int k = 0; k < 2; ++k) {
        const double x = speed_button_x(k, dif_x);
        out.push_back({"speed " + std::to_string(k), {x - kSpeedRadius, kSpeedY - kSpeedRadius, x + kSpeedRadius, kSpeedY + kSpeedRadius}});
    }
    out.push_back({"start", start_press_area()});
    return out;
}

TEST(SelectLayout, TheOpenPanelsTouchAreasLieInsideTheScreenAndApartAtEveryHeight) {
    // From a phone held sideways (its 16:9 screen between bars) to a 4:3 tablet, and taller.
    for (const int height : {pf::kLeastLogicalHeight, 1200, 1334, 1440, 1800}) {
        pf::set_logical_screen(1920, height);
        const std::vector<Named> areas = panel_areas();
        for (size_t i = 0; i < areas.size(); ++i) {
            const select_layout::Area& a = areas[i].area;
            EXPECT_TRUE(a.left >= 0 && a.top >= 0 && a.right <= 1920 && a.bottom <= height)
                << areas[i].name << " leaves the screen at H " << height;
            for (size_t j = i + 1; j < areas.size(); ++j)
                EXPECT_TRUE(apart(a, areas[j].area)) << areas[i].name << " and " << areas[j].name << " overlap at H " << height;
        }
    }
    pf::set_logical_screen(1920, 1080);
}

}  // namespace
