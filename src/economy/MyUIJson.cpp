/*
 * Loads the economy document into shared static tables in two stages, a type-checking parse and
 * then, only if that found nothing, a consistency check, and marks the tables usable only when
 * neither reports a problem.
 */
#include "economy/MyUIJson.h"

#include "economy/ConfigCheck.h"
#include "engine/core/Log.h"
#include "engine/resources/StreamingAssets.h"

void MyUIJson::Init() {
    LoadFromText(ReadFromStreamAssets(kFileName), kFileName);
}

bool MyUIJson::LoadFromText(std::string_view text, const std::string& source) {
    problems.clear();
    UIConfigData parsed;
    if (text.empty()) {
        problems.push_back({ConfigRule::Readable, "(document)", "missing or empty"});
    } else if (UIConfigData::Parse(text, parsed, problems)) {
        problems = ConfigCheck::Check(parsed);
    }
    // A Readable problem found while loading enters an empty list and ends the parse, so the first
    // entry is enough to tell. Other problems keep the parsed tables.
    bool readable = problems.empty() || problems.front().rule != ConfigRule::Readable;
    config = readable ? std::move(parsed) : UIConfigData{};
    isUsable = problems.empty();
    for (const auto& p : problems) engine::Log::Error(source + ": " + p.Text());
    if (!isUsable) engine::Log::Error(source + ": the reward features stay off for this run");
    return isUsable;
}

std::string MyUIJson::ReadFromStreamAssets(const std::string& jsonFilePath) {
    return engine::StreamingAssets::ReadText(jsonFilePath);
}

std::string MyUIJson::GetFilePathOfStreamingAssetsPath(const std::string& filePath) {
    return engine::StreamingAssets::FullPath(filePath);
}
