// pack_bundle <source-dir> <output-file>
// Packs the JSON templates of a folder into a bundle archive (see
// engine/resources/BundlePacker.h). Exit 0 also when the folder is missing or
// empty: a bundle whose content does not exist yet is not a build failure.

#include <cstdio>

#include "engine/resources/BundlePacker.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: pack_bundle <source-dir> <output-file>\n");
        return 2;
    }
    engine::BundlePackResult r = engine::BundlePacker::Pack(argv[1], argv[2]);
    std::fprintf(r.ok ? stdout : stderr, "pack_bundle: %s\n", r.message.c_str());
    return r.ok ? 0 : 1;
}
