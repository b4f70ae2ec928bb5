#pragma once
// The encrypted JSON files of the persistent-data directory, shared by Util's
// file operations and LocalStorage. Names are relative to the data directory;
// a name that is absolute or climbs out of it ("..") is refused with a logged
// error, so no caller can be steered into writing elsewhere.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "util/Crypto.h"

class PersistentFiles {
public:
    // The full path of `relative` in the data directory; empty (logged) when unsafe.
    static std::filesystem::path Resolve(const std::string& relative);
    static bool Exists(const std::string& relative);
    // The whole file; false (logged) when it is missing or unreadable.
    static bool ReadText(const std::string& relative, std::string& text);
    // Replaces the file atomically, making the directory when needed.
    static bool WriteText(const std::string& relative, const std::string& text);

    // Reads, decrypts and decodes; false (logged, `out` untouched) on any failure.
    template <class T>
    static bool TryRead(const std::string& relative, T& out) {
        std::string stored, plain;
        if (!ReadText(relative, stored)) return false;
        if (!Crypto::TryDecrypt(stored, plain)) {
            engine::Log::Error("Util: cannot decrypt " + relative);
            return false;
        }
        try {
            out = nlohmann::json::parse(plain).get<T>();
            return true;
        } catch (const nlohmann::json::exception& e) {
            engine::Log::Error("Util: " + relative + " does not hold the expected JSON: " + e.what());
            return false;
        }
    }

    // Encodes, encrypts and writes; false (logged) on any failure.
    template <class T>
    static bool Write(const std::string& relative, const T& data) {
        std::string text;
        try {
            text = nlohmann::json(data).dump();
        } catch (const nlohmann::json::exception& e) {
            engine::Log::Error("Util: cannot encode the data for " + relative + ": " + e.what());
            return false;
        }
        std::string cipher = Crypto::Encrypt(text);
        if (cipher.empty()) {
            engine::Log::Error("Util: cannot encrypt the data for " + relative);
            return false;
        }
        return WriteText(relative, cipher);
    }
};
