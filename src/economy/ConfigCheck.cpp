/*
 * Checks a loaded economy configuration and collects every problem found instead of stopping at
 * the first. Check runs one pass per topic over the same read-only document, and each pass appends
 * the broken rule, the key and a detail to a shared list. The passes do not depend on each other's
 * results, so each must cope with entries another pass has already reported.
 */
#include "economy/ConfigCheck.h"

#include <algorithm>
#include <limits>
#include <map>

namespace {

bool IsGrade(const std::string& g) {
    return g == "S" || g == "A" || g == "B";
}

void CheckGames(const UIConfigData& c, std::vector<ConfigProblem>& out) {
    for (const auto& [id, game] : c.SkinExchange)
        if (game.id != id)
            out.push_back({ConfigRule::KeyEqualsId, "SkinExchange/" + std::to_string(id),
                           "id is " + std::to_string(game.id)});
    // The position in the list is reported, not just the game, so a wrong entry can be found even
    // when an id is listed twice.
    for (size_t i = 0; i < c.SkinExchangeKeyList.size(); ++i) {
        int id = c.SkinExchangeKeyList[i];
        if (!c.SkinExchange.contains(id))
            out.push_back({ConfigRule::GameListed, "SkinExchangeKeyList/" + std::to_string(i),
                           "game " + std::to_string(id) + " is not in SkinExchange"});
    }
    // Every game can be chosen: the choice screen offers the key list, and the
    // automatic choice takes any game of the table by priority.
    std::map<int, int> items;
    // Items belong to a game through their type, which is compared with the game's table key. A
    // game that no item names reads as 0 from the map and is reported.
    for (const auto& [title, item] : c.SkinExchangeChild) ++items[item.type];
    for (const auto& [id, game] : c.SkinExchange)
        if (items[id] == 0)
            out.push_back({ConfigRule::GameHasItems, "SkinExchange/" + std::to_string(id), ""});
}

void CheckItems(const UIConfigData& c, std::vector<ConfigProblem>& out) {
    for (const auto& [title, item] : c.SkinExchangeChild) {
        std::string key = "SkinExchangeChild/" + title;
        if (item.title != title)
            out.push_back({ConfigRule::KeyEqualsId, key, "title is \"" + item.title + "\""});
        // Both conditions must hold: a grade C is reported even if it has a production row, and a
        // grade S is reported if its row is absent.
        if (!IsGrade(item.grade) || !c.SkinProductionWeight.contains(item.grade))
            out.push_back({ConfigRule::ItemGrade, key, "grade \"" + item.grade + "\""});
    }
}

// Checks the keys that choose a weight row by ratio, first one by one and then together for gaps,
// and finally the length of the weight lists in the rows.
void CheckWeights(const UIConfigData& c, std::vector<ConfigProblem>& out) {
    struct Range {
        float lo, hi;
        std::string key;
    };
    std::vector<Range> ranges;
    for (size_t i = 0; i < c.SkinWeightKeyList.size(); ++i) {
        const std::string& key = c.SkinWeightKeyList[i];
        std::string where = "SkinWeightKeyList/" + std::to_string(i) + " \"" + key + "\"";
        if (!c.SkinWeight.contains(key)) out.push_back({ConfigRule::WeightKeyListed, where, ""});
        float lo = 0, hi = 0;
        // Writing the test as !(lo < hi) rejects equal bounds such as 0.5,0.5 as well as reversed
        // ones. A rejected key is left out of the gap check below.
        if (!UIConfigData::ParseRange(key, lo, hi) || !(lo < hi)) {
            out.push_back({ConfigRule::WeightKeyForm, where, ""});
            continue;
        }
        ranges.push_back({lo, hi, key});
    }
    if (c.SkinWeightKeyList.empty())
        out.push_back({ConfigRule::WeightKeysCover, "SkinWeightKeyList", "empty"});
    // The keys may be listed in any order; the sweep below only works on ranges sorted by lower
    // bound.
    std::sort(ranges.begin(), ranges.end(), [](const Range& a, const Range& b) { return a.lo < b.lo; });
    // Ratio 1 and above fall back to the last key, so [0, 1) is what must be covered.
    float covered = 0;
    bool gap = false;
    for (const auto& r : ranges) {
        // Touching ranges pass because the test is strict. With 0,0.3 and 0.5,1 the first raises
        // covered to 0.3, then 0.5 > 0.3 reports a gap from 0.3. Only the first gap is reported,
        // since the sweep stops there.
        if (r.lo > covered) {
            out.push_back({ConfigRule::WeightKeysCover, "SkinWeightKeyList \"" + r.key + "\"",
                           "nothing covers the ratios from " + std::to_string(covered)});
            gap = true;
            break;
        }
        // The maximum matters when one range lies inside another: after 0,0.8 the range 0.2,0.5
        // must not pull covered back to 0.5.
        covered = std::max(covered, r.hi);
    }
    // Skipped when no key was well formed, as each of those is already reported, and after a gap,
    // where covered is not the real end.
    if (!ranges.empty() && !gap && covered < 1)
        out.push_back({ConfigRule::WeightKeysCover, "SkinWeightKeyList", "the keys end below 1"});

    // Any game may stand at any position, so each list must fit the smallest game.
    std::map<int, size_t> items;
    // Every game starts at 0, so one without items sets the limit to 0 and makes any non-empty
    // list too long. Items of unknown games are not counted.
    for (const auto& [id, game] : c.SkinExchange) items[id] = 0;
    for (const auto& [title, item] : c.SkinExchangeChild)
        if (items.count(item.type)) ++items[item.type];
    size_t fewest = std::numeric_limits<size_t>::max();
    int fewestGame = 0;
    // On a tie the lowest game id is named, because the map is sorted and the comparison is
    // strict.
    for (auto [id, n] : items)
        if (n < fewest) fewest = n, fewestGame = id;
    // Without games there is no smallest one, and fewest still holds its starting maximum.
    if (items.empty()) return;
    for (const auto& [key, row] : c.SkinWeight) {
        const std::pair<const char*, const std::vector<int>*> lists[] = {
            {"arr_int", &row.arr_int}, {"arr2_int", &row.arr2_int}, {"arr3_int", &row.arr3_int}};
        // A shorter list is accepted: with 5 items in the smallest game, 5 weights pass and 6 are
        // reported.
        for (auto [name, list] : lists)
            if (list->size() > fewest)
                out.push_back({ConfigRule::WeightListLength, "SkinWeight/" + key + "/" + name,
                               std::to_string(list->size()) + " weights, game " + std::to_string(fewestGame) +
                                   " has " + std::to_string(fewest) + " items"});
    }
}

void CheckProduction(const UIConfigData& c, std::vector<ConfigProblem>& out) {
    for (const auto& [grade, row] : c.SkinProductionWeight) {
        std::string key = "SkinProductionWeight/" + grade;
        if (row.grade != grade)
            out.push_back({ConfigRule::KeyEqualsId, key, "grade is \"" + row.grade + "\""});
        std::vector<float> bounds, amounts, weights;
        bool numbers = true;
        if (!UIConfigData::ParseNumbers(row.arrRang, bounds))
            numbers = false, out.push_back({ConfigRule::ProductionNumbers, key + "/arrRang", row.arrRang});
        if (!UIConfigData::ParseNumbers(row.arrProduce, amounts))
            numbers = false,
            out.push_back({ConfigRule::ProductionNumbers, key + "/arrProduce", row.arrProduce});
        // The shape checks compare counts, which mean nothing when one of the two lists could not
        // be read.
        if (!numbers) continue;
        if (amounts.empty()) out.push_back({ConfigRule::ProductionShape, key + "/arrProduce", "no amounts"});
        // Bounds enclose the rows, so 3 rows need 4 bounds. The separate empty test is needed
        // because 0 rows with 1 bound would satisfy the count.
        if (bounds.size() != row.arr_string.size() + 1 || row.arr_string.empty())
            out.push_back({ConfigRule::ProductionShape, key + "/arrRang",
                           std::to_string(bounds.size()) + " bounds for " +
                               std::to_string(row.arr_string.size()) + " rows"});
        for (size_t i = 0; i < row.arr_string.size(); ++i) {
            std::string where = key + "/arr_string/" + std::to_string(i);
            if (!UIConfigData::ParseNumbers(row.arr_string[i], weights))
                out.push_back({ConfigRule::ProductionNumbers, where, row.arr_string[i]});
            else if (weights.size() != amounts.size())
                out.push_back({ConfigRule::ProductionShape, where,
                               std::to_string(weights.size()) + " weights for " +
                                   std::to_string(amounts.size()) + " amounts"});
        }
    }
}

// A draw over weights below 0, or over weights that are all 0, cannot pick.
template <class W>
void CheckDrawable(const std::vector<W>& weights, const std::string& where, std::vector<ConfigProblem>& out) {
    // Stops at the first negative weight, so a list yields at most one problem: 0,-1,3 reports
    // index 1, and 0,0 reports the whole list. An empty list passes here.
    bool positive = false;
    for (size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] < 0) {
            out.push_back({ConfigRule::WeightsDraw, where + "/" + std::to_string(i),
                           "weight " + std::to_string(weights[i])});
            return;
        }
        positive = positive || weights[i] > 0;
    }
    if (!weights.empty() && !positive) out.push_back({ConfigRule::WeightsDraw, where, "every weight is 0"});
}

void CheckDraws(const UIConfigData& c, std::vector<ConfigProblem>& out) {
    for (const auto& [key, row] : c.SkinWeight) {
        CheckDrawable(row.arr_int, "SkinWeight/" + key + "/arr_int", out);
        CheckDrawable(row.arr2_int, "SkinWeight/" + key + "/arr2_int", out);
        CheckDrawable(row.arr3_int, "SkinWeight/" + key + "/arr3_int", out);
    }
    for (const auto& [grade, row] : c.SkinProductionWeight)
        for (size_t i = 0; i < row.arr_string.size(); ++i) {
            // A row that does not parse has no weights to judge and is skipped; number errors are
            // the business of CheckProduction.
            std::vector<float> weights;
            if (UIConfigData::ParseNumbers(row.arr_string[i], weights))
                CheckDrawable(weights, "SkinProductionWeight/" + grade + "/arr_string/" + std::to_string(i),
                              out);
        }
    for (const auto& [id, game] : c.SkinExchange)
        if (game.duiRat <= 0)
            out.push_back({ConfigRule::GamePays, "SkinExchange/" + std::to_string(id) + "/duiRat",
                           std::to_string(game.duiRat)});
}

void CheckQueue(const UIConfigData& c, std::vector<ConfigProblem>& out) {
    for (const auto& [day, q] : c.queue)
        if (q.day != day)
            out.push_back(
                {ConfigRule::KeyEqualsId, "queue/" + std::to_string(day), "day is " + std::to_string(q.day)});
}

}  // namespace

// The order of these calls is the order of the problems in the result.
std::vector<ConfigProblem> ConfigCheck::Check(const UIConfigData& config) {
    std::vector<ConfigProblem> out;
    CheckGames(config, out);
    CheckItems(config, out);
    CheckWeights(config, out);
    CheckProduction(config, out);
    CheckQueue(config, out);
    CheckDraws(config, out);
    return out;
}
