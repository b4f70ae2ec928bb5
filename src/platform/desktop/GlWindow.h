#pragma once
// The SDL window with its OpenGL 3.3 core context. The game window is
// resizable; a hidden one of a fixed size serves screenshots and the render
// tests (with SDL_VIDEODRIVER=offscreen it needs no X server).

#include <SDL2/SDL.h>

#include <string>

class GlWindow {
public:
    static constexpr int kDesignWidth = 852;
    static constexpr int kDesignHeight = 1386;

    GlWindow() = default;
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // false with `error` set when SDL or the GL context cannot start.
    bool Open(int width, int height, bool hidden, std::string& error);

    // The portrait design size shrunk to fit the usable part of the display.
    static void FitToDisplay(int& width, int& height);

    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;

private:
    bool sdlStarted = false;
};
