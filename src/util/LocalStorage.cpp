#include "util/LocalStorage.h"

std::map<std::string, std::any> LocalStorage::m_Cache;

std::string LocalStorage::JsonFilePath(const std::string& localStorageKey) {
    // The key becomes part of a file name: it may not carry a directory.
    if (localStorageKey.find_first_of(std::string("/\\\0", 3)) != std::string::npos) {
        engine::Log::Error("LocalStorage: the key \"" + localStorageKey +
                           "\" cannot be a file name (no slashes or NUL bytes)");
        return "";
    }
    return "ls_" + localStorageKey + ".json";
}
