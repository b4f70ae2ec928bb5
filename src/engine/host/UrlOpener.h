#pragma once
// Opens an address in the user's browser or mail program. The phone's host
// does this for the game; on the desktop the window layer installs an opener
// that hands the address to the system (SDL_OpenURL). Without one (headless
// runs, tests) the default recorder keeps what was asked, so nothing is
// launched behind a test's back.

#include <mutex>
#include <string>
#include <vector>

namespace engine {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False when the address could not be handed over.
    virtual bool Open(const std::string& url) = 0;

    // The installed opener, or the process-wide recorder when none is.
    static UrlOpener& Current();
    // Not owned; nullptr goes back to the recorder.
    static void Install(UrlOpener* opener);

    // Only addresses of these kinds leave the game: http, https, file and
    // mailto, with no blanks or control characters in them (the address may
    // come from a setting, and the system opener treats other schemes as
    // commands of their own).
    static bool IsSafe(const std::string& url);
    // A file:// address for an absolute path, every byte outside the
    // unreserved set percent-encoded.
    static std::string FileUrl(const std::string& absolutePath);
};

class RecordingUrlOpener : public UrlOpener {
public:
    static constexpr size_t kKept = 64;  // the newest requests
    static RecordingUrlOpener& Default();
    bool Open(const std::string& url) override;
    std::vector<std::string> Opened() const;
    void Clear();

private:
    mutable std::mutex mutex;
    std::vector<std::string> opened;
};

}  // namespace engine
