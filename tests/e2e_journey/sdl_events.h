// Input as a player gives it: real SDL events put into the game's queue, as the window system
// would deliver them. The text and key events may come from any thread (SDL_PushEvent is
// thread-safe); the touches map logical screen points through the window's letterbox and must
// come from the game's thread.
#pragma once
#include <SDL.h>

#include <string>

namespace journey {

// At most 31 bytes as one text input event, once text input is on. False when it was not taken.
bool push_text(const std::string& utf8);
void push_key(SDL_Keycode key);          // a key press and its release
void push_quit();

// A finger event (SDL_FINGERDOWN, SDL_FINGERMOTION or SDL_FINGERUP) at a logical screen point.
void push_finger(Uint32 type, SDL_FingerID finger, double x, double y);

// The X window id of the game's window (0 when it cannot be had); call it from the game's thread.
unsigned long game_x_window();
// Makes the game's connection to the X server send what it has queued and wait for it to be
// handled, so another connection reads the window as last presented.
void sync_game_display();

}  // namespace journey
