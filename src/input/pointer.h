// Pointer queries over the ten devices, the screen-to-field mapping and the lower-half rule.
// Rectangles are left, top, right, bottom; every test is strict: a point on an edge is outside.
#pragma once

double dmx(int device);
double dmy(int device);
bool dmc(int device);   // held
bool dmcp(int device);  // pressed this frame
bool dmcr(int device);  // released this frame
// When the device was last pressed, in milliseconds of the program clock, to within a
// millisecond of the touch (earlier than the frame that reports it); 0 before the first press.
double dmcp_ms(int device);
// Where the device's last press in this frame began; false when it was not pressed this frame.
bool press_point(int device, double& x, double& y);

// Device 0 inside the rectangle; its buttons are not looked at.
bool mouse_in(double left, double top, double right, double bottom);
// Some device 0..9 inside and held / released this frame / pressed this frame / at all.
bool press_in_all(double left, double top, double right, double bottom);
bool release_in_all(double left, double top, double right, double bottom);
bool touch_in_all(double left, double top, double right, double bottom);
bool mouse_in_all(double left, double top, double right, double bottom);
// The given device inside.
bool mouse_in_device(int device, double left, double top, double right, double bottom);

// Field x of a screen x: the offset from the screen centre rescaled to the 1920 design width,
// with 928 design pixels either side of the centre covering the field's 800-unit half width.
double screen_to_field_x(double screen_x);
// A pointer counts for the field only strictly below the middle line of the screen.
bool in_field_half(double screen_y);

// The release-inside rule: device 0 released this frame inside the rectangle.
bool released_inside(double left, double top, double right, double bottom);
// The pressed look of a release-inside control: device 0 held inside.
bool held_inside(double left, double top, double right, double bottom);
