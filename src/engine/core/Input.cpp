/*
 * Gathers fed input in `pending` and hands it over to `current`, which the getters read.
 * BeginFrame does the handover, so input fed after it shows up one frame later. Both structs are
 * static and unlocked, so feeding and reading belong on one thread.
 */
#include "engine/core/Input.h"

namespace engine {

Input::State Input::current;
Input::Pending Input::pending;
bool Input::multiTouchEnabled = true;
Input::FeedObserver* Input::feedObserver = nullptr;

bool Input::GetMouseButtonDown(int button) {
    return button == 0 && current.pressed;
}
bool Input::GetMouseButton(int button) {
    return button == 0 && current.down;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && current.released;
}
Vector3 Input::mousePosition() {
    return {current.position.x, current.position.y, 0};
}
int Input::touchCount() {
    return current.down ? 1 : 0;
}
bool Input::GetKeyDown(Key key) {
    return current.keys.count(key) > 0;
}
std::string Input::inputString() {
    return current.text;
}

void Input::FeedPointer(bool down, Vector2 position) {
    if (feedObserver) feedObserver->OnFeedPointer(down, position);
    // A press and release inside one frame still reports both edges.
    if (down && !pending.pointerDown) pending.pressedThisFrame = true;
    // Edges come from comparing with the last fed state, so repeated calls with the same `down`
    // just move the pointer.
    if (!down && pending.pointerDown) pending.releasedThisFrame = true;
    pending.pointerDown = down;
    pending.position = position;
}

void Input::FeedKey(Key key) {
    if (feedObserver) feedObserver->OnFeedKey(key);
    pending.keys.insert(key);
}
void Input::FeedText(const std::string& text) {
    if (feedObserver) feedObserver->OnFeedText(text);
    pending.text += text;
}

void Input::FeedScroll(Vector2 notches) {
    if (feedObserver) feedObserver->OnFeedScroll(notches);
    pending.scroll = pending.scroll + notches;
}

Vector2 Input::mouseScrollDelta() {
    return current.scroll;
}

void Input::BeginFrame() {
    current.pressed = pending.pressedThisFrame;
    current.released = pending.releasedThisFrame;
    // A tap that begins and ends between two frames sets pressed and released but leaves down
    // false, so touchCount is 0 for it.
    current.down = pending.pointerDown || (pending.pressedThisFrame && !pending.releasedThisFrame);
    current.position = pending.position;
    current.keys = std::move(pending.keys);
    current.text = std::move(pending.text);
    current.scroll = pending.scroll;
    pending.scroll = {};
    // pointerDown and position are kept, so a held button stays down without being fed again.
    pending.pressedThisFrame = pending.releasedThisFrame = false;
    // A moved-from set or string has unspecified contents, so both are cleared explicitly.
    pending.keys.clear();
    pending.text.clear();
}

void Input::Reset() {
    current = {};
    pending = {};
}

}  // namespace engine
