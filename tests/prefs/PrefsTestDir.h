/*
 * Gives a test its own place on disk: the constructor makes the folder, the destructor deletes it
 * with its content, and the free functions read and write whole files as raw bytes.
 */
#pragma once
// A fresh temporary folder per test, removed afterwards.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct PrefsTestDir {
    std::filesystem::path dir;
    PrefsTestDir() {
        // mkdtemp writes the chosen name over the six X, so it needs this writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "sd-prefs-XXXXXX").string();
        dir = ::mkdtemp(pattern.data());
    }
    ~PrefsTestDir() {
        // With an error code a failed removal does not throw, which in a destructor would end the
        // program.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path operator/(const std::string& name) const { return dir / name; }

    // Every entry of the folder except `keep`, by file name.
    std::vector<std::string> Others(const std::string& keep = "prefs.json") const {
        std::vector<std::string> names;
        for (auto& e : std::filesystem::directory_iterator(dir))
            if (e.path().filename() != keep) names.push_back(e.path().filename().string());
        return names;
    }
};

inline std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteAll(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}
