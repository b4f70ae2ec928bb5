/*
 * Keeps a directory of Emscripten's in-memory file system in step with IndexedDB. Mounting reads
 * the stored files in asynchronously and then calls an exported function by name, so code that
 * needs the files has to wait for that call. After that, a text signature of the folder decides
 * whether a new write is started. The write state lives in Module.sdData, which mounting creates;
 * until then sync requests are ignored.
 */
#include "platform/web/WebDataFolder.h"

#include <emscripten.h>

#include <filesystem>
#include <vector>

// clang-format off
EM_JS(void, sd_data_mount, (const char* dirPtr, const char* readyPtr), {
    const dir = UTF8ToString(dirPtr);
    const ready = '_' + UTF8ToString(readyPtr);
    Module.sdData = { done: 0, busy: false, again: false };
    try { FS.mkdir(dir); } catch (e) {}
    try {
        FS.mount(IDBFS, {}, dir);
    } catch (e) {
        console.warn('slotdrift: no IndexedDB, the record lasts only while the page is open: ' + e);
        // Emscripten exports C functions with a leading underscore, so "WebDataReady" is called as
        // Module._WebDataReady.
        Module[ready]();
        return;
    }
    FS.syncfs(true, (err) => {
        if (err) console.warn('slotdrift: the saved data could not be read from IndexedDB: ' + err);
        Module[ready]();
    });
});

// Requests made during a write collapse into one flag: three of them lead to a single further
// write, which picks up the files as they are by then.
EM_JS(void, sd_data_sync_out, (), {
    const D = Module.sdData;
    if (!D) return;
    if (D.busy) { D.again = true; return; }
    D.busy = true;
    FS.syncfs(false, (err) => {
        if (err) console.warn('slotdrift: the data folder could not be written to IndexedDB: ' + err);
        D.busy = false;
        D.done++;
        if (D.again) { D.again = false; _sd_data_again(); }
    });
});

EM_JS(int, sd_data_done, (), { return Module.sdData ? Module.sdData.done : 0; });
EM_JS(int, sd_data_busy, (), { return Module.sdData && (Module.sdData.busy || Module.sdData.again) ? 1 : 0; });
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void sd_data_again() {
    // The callback has already cleared busy, so this starts a write instead of queueing another.
    sd_data_sync_out();
}

void WebDataFolder::MountAndLoad(const char* dir, const char* readyFunction) {
    sd_data_mount(dir, readyFunction);
}

std::string WebDataFolder::Signature() const {
    namespace fs = std::filesystem;
    std::string sig;
    std::error_code ec;
    // The error_code forms keep a missing or unreadable folder from throwing; the loop just ends
    // with what it has gathered.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fe;
        if (!it->is_regular_file(fe)) continue;
        auto size = static_cast<unsigned long long>(it->file_size(fe));
        auto time = static_cast<long long>(it->last_write_time(fe).time_since_epoch().count());
        sig +=
            it->path().filename().string() + ':' + std::to_string(size) + ':' + std::to_string(time) + '\n';
    }
    return sig;
}

void WebDataFolder::Remember() {
    lastSignature = Signature();
}

void WebDataFolder::SyncIfChanged() {
    std::string sig = Signature();
    if (sig == lastSignature) return;
    // Stored before the asynchronous write ends, so later calls do not request the same content
    // again.
    lastSignature = std::move(sig);
    sd_data_sync_out();
}

void WebDataFolder::SyncOut() {
    // Recorded here as well, so the next SyncIfChanged does not repeat this write.
    lastSignature = Signature();
    sd_data_sync_out();
}

int WebDataFolder::WritesDone() {
    return sd_data_done();
}

bool WebDataFolder::Writing() {
    return sd_data_busy() != 0;
}
