// A bundle archive as found on disk: open, list, read every entry and load
// every template it holds. A damaged archive is a logged error, never a crash.

#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/resources/BundleArchive.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto file = fuzzsupport::ScratchDir() / "bundle";
    fuzzsupport::WriteFile(file, fuzzsupport::Text(data, size));
    engine::BundleArchive archive;
    if (!archive.Open(file)) return 0;
    for (const auto& entry : archive.Entries()) {
        FUZZ_CHECK(archive.HasEntry(entry));
        archive.ReadEntry(entry);
        if (entry.size() > 5 && entry.compare(entry.size() - 5, 5, ".json") == 0)
            archive.LoadTemplate(entry.substr(0, entry.size() - 5));
    }
    archive.ReadEntry("missing.json");
    archive.Close();
    return 0;
}
