#pragma once
// The single-finger input the game reads (mouse or first touch) and keys.
// Platforms write the next frame's state through Feed*; the engine latches it
// at the start of the frame, so "down" and "up" last exactly one frame.

#include <set>
#include <string>

#include "engine/core/Math.h"

namespace engine {

enum class Key { None, F5, F11, A, Escape, Return, Backspace, Space };

class Input {
public:
    // Read side (current frame).
    static bool GetMouseButtonDown(int button = 0);
    static bool GetMouseButton(int button = 0);
    static bool GetMouseButtonUp(int button = 0);
    static Vector3 mousePosition();  // pixels, origin bottom-left
    static int touchCount();
    static bool GetKeyDown(Key key);
    static std::string inputString();   // text typed this frame
    static Vector2 mouseScrollDelta();  // wheel notches this frame (y > 0: away from the user)
    static bool multiTouchEnabled;

    // Write side (platform or test, before Engine::Tick).
    struct Pending {
        bool pointerDown = false;  // state at the end of the coming frame
        bool pressedThisFrame = false;
        bool releasedThisFrame = false;
        Vector2 position;
        std::set<Key> keys;
        std::string text;
        Vector2 scroll;
    };
    static void FeedPointer(bool down, Vector2 position);
    static void FeedKey(Key key);
    static void FeedText(const std::string& text);
    // A mouse wheel turned by `notches` (SDL's wheel units; adds up within a frame).
    static void FeedScroll(Vector2 notches);

    // Hears every fed input as it arrives, whoever fed it (the window, a bot,
    // a replay), so a recorder captures all input sources the same way.
    struct FeedObserver {
        virtual ~FeedObserver() = default;
        virtual void OnFeedPointer(bool down, Vector2 position) = 0;
        virtual void OnFeedKey(Key key) = 0;
        virtual void OnFeedText(const std::string& text) = 0;
        virtual void OnFeedScroll(Vector2 notches) { (void)notches; }
    };
    // One observer at a time; nullptr for none. Reset leaves it in place.
    static FeedObserver* feedObserver;

    // Engine use.
    static void BeginFrame();
    static void Reset();

private:
    struct State {
        bool down = false, pressed = false, released = false;
        Vector2 position;
        std::set<Key> keys;
        std::string text;
        Vector2 scroll;
    };
    static State current;
    static Pending pending;
};

}  // namespace engine
