#pragma once
// Resizes a window the way its window manager or the player's drag would:
// asked of the windowing system directly, behind SDL's back.
struct SDL_Window;

// False where the windowing system cannot be asked (not X11).
bool ResizeFromOutside(SDL_Window* window, int width, int height);
