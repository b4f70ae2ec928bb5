/*
 * Turns the ad configuration JSON into Ads records, keeping whatever is usable. The first Instance
 * call constructs the object, which loads the file and passes its root to Parse; Parse walks it
 * with a Reader that adds each fault to one shared text. The constructor logs that text as a
 * single error. Faults do not throw out of Parse: a bad member keeps its default, and a bad record
 * is dropped.
 */
#include "sdk/game/AdsData.h"

#include <climits>
#include <cstdint>
#include <memory>

#include "engine/core/Log.h"
#include "engine/resources/StreamingAssets.h"
#include "nlohmann/json.hpp"
#include "util/Util.h"

using nlohmann::json;

namespace {
std::unique_ptr<AdsData>& Slot() {
    static std::unique_ptr<AdsData> instance;
    return instance;
}

// Refers to the caller's string, so faults from nested reads gather in one text in the order they
// are met. The string must outlive the Reader.
struct Reader {
    std::string& problems;
    void Problem(const std::string& text) {
        if (!problems.empty()) problems += "; ";
        problems += text;
    }
    // A member of the wrong type is reported and reads as absent.
    template <class T>
    bool Get(const json& obj, const char* key, const std::string& where, T& out) {
        // On a false return `out` is left untouched, so the caller's default stands. A JSON null
        // counts as absent and is not reported.
        auto it = obj.find(key);
        if (it == obj.end() || it->is_null()) return false;
        bool ok;
        // 2147483648 parses as unsigned and exceeds INT_MAX, so it is refused; -5 takes the signed
        // branch and passes. The unsigned case is tested first because a huge unsigned value read
        // as int64_t could turn negative. 5.0 is a floating-point number in JSON terms and is
        // refused too.
        if constexpr (std::is_same_v<T, int>)
            // A whole number the int cannot hold (2^31) would wrap into another value.
            ok = it->is_number_integer() &&
                 (it->is_number_unsigned()
                      ? it->template get<uint64_t>() <= INT_MAX
                      : it->template get<int64_t>() >= INT_MIN && it->template get<int64_t>() <= INT_MAX);
        else
            ok = it->is_string();
        if (!ok) {
            Problem(where + "." + key + " is not " +
                    (std::is_same_v<T, int> ? "a 32-bit integer" : "a string"));
            return false;
        }
        out = it->get<T>();
        return true;
    }
    // `ok` tells the caller whether to keep the record. Only a non-object, or a named ad without a
    // usable id, clears it; faults in the other members or in the filters are reported but the
    // record stays.
    AdsInfo Info(const json& j, const std::string& where, bool& ok) {
        AdsInfo info;
        ok = j.is_object();
        if (!ok) {
            Problem(where + " is not an object");
            return info;
        }
        Get(j, "adsName", where, info.adsName);
        // An unnamed record may lack an id, since an empty name switches the ad off. For
        // fullAds[0] with a name and "adsId": "5", two faults are reported, the wrong type and
        // then the missing integer, and the record is dropped.
        if (!Get(j, "adsId", where, info.adsId) && !info.adsName.empty()) {
            Problem(where + " has no integer \"adsId\"");
            ok = false;
        }
        Get(j, "adsServerId", where, info.adsServerId);
        auto f = j.find("adsFiletr");
        if (f != j.end() && !f->is_null()) {
            if (!f->is_array()) {
                Problem(where + ".adsFiletr is not a list");
            } else {
                for (size_t i = 0; i < f->size(); ++i) {
                    const json& fj = (*f)[i];
                    std::string fw = where + ".adsFiletr[" + std::to_string(i) + "]";
                    if (!fj.is_object()) {
                        Problem(fw + " is not an object");
                        // Skips just this filter; the ones after it are still read, in file order.
                        continue;
                    }
                    AdsFilter filter;
                    Get(fj, "type", fw, filter.type);
                    Get(fj, "abKey", fw, filter.abKey);
                    Get(fj, "defaultValue", fw, filter.defaultValue);
                    // Added even when a member was unreadable; a filter without a valid type keeps
                    // type 0, which is ignored.
                    info.adsFiletr.push_back(filter);
                }
            }
        }
        return info;
    }
    // A missing list is not a fault, unlike a missing "bannerAds" or "openAds".
    void List(const json& root, const char* key, std::vector<AdsInfo>& out) {
        auto it = root.find(key);
        if (it == root.end() || it->is_null()) return;
        if (!it->is_array()) {
            Problem(std::string("\"") + key + "\" is not a list");
            return;
        }
        for (size_t i = 0; i < it->size(); ++i) {
            bool ok;
            AdsInfo info = Info((*it)[i], std::string(key) + "[" + std::to_string(i) + "]", ok);
            // Dropped records close up the list, so an index in a problem text refers to the file
            // and not to the resulting vector.
            if (ok) out.push_back(std::move(info));
        }
    }
};
}  // namespace

AdsData& AdsData::Instance() {
    auto& s = Slot();
    // Plain new, because the constructor is private and make_unique could not reach it.
    if (!s) s.reset(new AdsData());
    return *s;
}

void AdsData::ResetForTests() {
    // The next Instance call reads the file again; references obtained earlier are no longer
    // valid.
    Slot().reset();
}

// Text that does not parse gives an empty Ads and one problem; otherwise the overload below does
// the work.
Ads AdsData::Parse(const std::string& text, std::string& problems) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& e) {
        // Also out_of_range: a number too large for a double fails the parse that way.
        Reader{problems}.Problem(std::string("not valid JSON (") + e.what() + ")");
        return Ads{};
    }
    return Parse(root, problems);
}

Ads AdsData::Parse(const json& root, std::string& problems) {
    Ads ads;
    Reader r{problems};
    if (!root.is_object()) {
        r.Problem("the root is not an object");
        return ads;
    }
    r.Get(root, "serverIdKey", "root", ads.serverIdKey);
    r.Get(root, "adsIntervalKey", "root", ads.adsIntervalKey);
    // Pairs each key with the address of its record, so both go through the same steps. A missing
    // or refused record leaves the default one, whose empty name means off.
    for (auto [key, slot] : {std::pair{"bannerAds", &ads.bannerAds}, std::pair{"openAds", &ads.openAds}}) {
        auto it = root.find(key);
        if (it == root.end() || it->is_null()) {
            r.Problem(std::string("lacks \"") + key + "\"");
            continue;
        }
        bool ok;
        AdsInfo info = r.Info(*it, key, ok);
        if (ok) *slot = std::move(info);
    }
    r.List(root, "fullAds", ads.fullAds);
    r.List(root, "rewardAds", ads.rewardAds);
    return ads;
}

AdsData::AdsData() {
    // Checked first, so that a missing file gets its own message with the full path.
    if (!engine::StreamingAssets::Exists(Path)) {
        engine::Log::Error(std::string("SDK>>>>") + Path + ": cannot be read (" +
                           engine::StreamingAssets::FullPath(Path) +
                           "); the game runs without ads, and buttons that ask for one act at once");
        return;
    }
    // Read through the app's file helper, which names the file and the fault
    // in its one error line when the text does not decode, and answers null.
    json root = Util::Instance().ReadFromStreamAssets<json>(Path);
    // Only a warning, since the helper has already logged the error. A file whose whole content is
    // the JSON word null ends here as well.
    if (root.is_null()) {
        engine::Log::Warning(std::string("SDK>>>>") + Path +
                             ": the game runs without ads, and buttons that ask for one act at once");
        return;
    }
    std::string problems;
    ads = Parse(root, problems);
    if (!problems.empty())
        engine::Log::Error(std::string("SDK>>>>") + Path + ": " + problems +
                           "; only the ads that could be read are used, the others act at once");
}
