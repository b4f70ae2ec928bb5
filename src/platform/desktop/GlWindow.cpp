/*
 * Opens an SDL window with a current OpenGL context and takes both down again. Open stores each
 * piece in a member as it succeeds, so the destructor can undo a start that stopped halfway.
 */
#include "platform/desktop/GlWindow.h"

#include <algorithm>

GlWindow::~GlWindow() {
    // The context goes before the window it was made for.
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    if (sdlStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void GlWindow::FitToDisplay(int& w, int& h) {
    SDL_Rect usable{0, 0, kDesignWidth, kDesignHeight};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, kDesignWidth, kDesignHeight};
    // Room for the title bar and the window frame.
    float scale = std::min({1.0f, (usable.h - 60) / static_cast<float>(kDesignHeight),
                            (usable.w - 20) / static_cast<float>(kDesignWidth)});
    // The floor keeps the size positive on tiny displays. With 1366 by 753 usable, height decides:
    // 693 / 1386 = 0.5, giving 426 by 693.
    scale = std::max(scale, 0.25f);
    w = static_cast<int>(kDesignWidth * scale);
    h = static_cast<int>(kDesignHeight * scale);
}

bool GlWindow::Open(int w, int h, bool hidden, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no window can be opened (") + SDL_GetError() + ")";
        return false;
    }
    sdlStarted = true;
    // SDL reads these attributes when it creates the window and context, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags =
        SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE);
    window = SDL_CreateWindow("slotdrift", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window || !(context = SDL_GL_CreateContext(window))) {
        error = std::string("no OpenGL 3.3 context (") + SDL_GetError() + ")";
        return false;
    }
    SDL_GL_MakeCurrent(window, context);
    // A hidden window does not wait for the display's refresh.
    SDL_GL_SetSwapInterval(hidden ? 0 : 1);
    return true;
}
