#pragma once
// The player's data folder in the browser: an IndexedDB file system (IDBFS)
// mounted at the data directory. It is read in once before the game boots,
// and written out after every change to its files (the preference store's
// atomic saves, the local-storage files) and when the page hides, so a
// reload finds the record of the last save. The files are the desktop's:
// prefs.json, ls_<key>.json, storage-key.

#include <string>

class WebDataFolder {
public:
    explicit WebDataFolder(std::string dir) : dir(std::move(dir)) {}

    // Mounts the folder and fills it from IndexedDB; then calls the exported
    // C function `readyFunction` (also when IndexedDB is unavailable: the game
    // then runs with a folder that lasts only as long as the page).
    static void MountAndLoad(const char* dir, const char* readyFunction);

    // Takes the folder as IndexedDB gave it (nothing to write back yet).
    void Remember();
    // Writes the folder to IndexedDB when a file in it changed since the last
    // write (checked by name, size and modification time).
    void SyncIfChanged();
    // Writes it now (one write at a time; a request during a write runs after it).
    void SyncOut();

    // Writes finished so far, and whether one is running (the browser test waits on them).
    static int WritesDone();
    static bool Writing();

private:
    std::string Signature() const;

    std::string dir;
    std::string lastSignature;
};
