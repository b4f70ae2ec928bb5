#pragma once
// Crash-safe replacement of a whole file. The bytes go to a temporary file in
// the target's own directory (rename is only atomic within one file system),
// which is flushed to disk and then renamed over the target; the directory is
// flushed last so the rename itself survives a power cut. A reader therefore
// sees the old content or the new, never a torn mix, whenever the writer dies.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Replaces `path` with `bytes`. On failure the previous file is left as it was,
// the temporary is removed, and false is returned: with `error` given the reason
// goes there, otherwise it is logged as an error naming the file.
bool AtomicWriteFile(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);

// Temporaries of `path` left behind by a writer that was killed mid-write
// ("<name>.tmp-XXXXXX" beside it); removes them and answers how many went.
int RemoveStaleTempFiles(const std::filesystem::path& path);

}  // namespace engine
