// Each play order on 32,767 entries against std::sort of the same keys, for inputs that are
// random, sorted, reversed, sorted with every key twice, and all equal.
// Prints: BENCH order-<n>-<input> ratio=<ours / std::sort> goal=5.0
//
// Both sides run several times, one after the other, each time on a fresh copy of the same
// list or keys (the copy is not timed). The ratio is that of the two best times, so that one
// run disturbed by other work on the machine does not decide it.
//
// Usage: bench_order [NAME-PART [RUNS]]: only the lines whose name holds NAME-PART (for a
// profiler), each from RUNS runs of both sides.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "playlist/PlayList.h"
#include "playlist/PlayOrder.h"
#include "support/FakeUserInterface.h"

namespace {

constexpr int kEntries = 32767;
constexpr int kRuns = 15;

struct Input {
    const char* name;
    std::function<int32_t(int32_t, std::mt19937&)> value;  // position -> key value
};

std::string PathOf(int32_t value) {
    char text[96];
    std::snprintf(text, sizeof text, "/home/user/Videos/collection/season folder/clip_%08d.avi",
                  value);
    return text;
}

std::string DateOf(int32_t value) { return std::to_string(20000101000000LL + value); }

double Seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

template <typename Key>
double TimeStdSort(std::vector<Key> keys) {
    const double start = Seconds();
    std::sort(keys.begin(), keys.end());
    return Seconds() - start;
}

double TimeOrder(rondeka::PlayList list, int16_t order, rondeka::test::FakeUserInterface& ui,
                 rondeka::PlayList& result) {
    const double start = Seconds();
    rondeka::OrderPlayList(list, order, ui);
    const double seconds = Seconds() - start;
    result = std::move(list);
    return seconds;
}

// The times of several runs of one side.
struct Times {
    std::vector<double> runs;
    double Best() const { return *std::min_element(runs.begin(), runs.end()); }
    double Median() const {
        std::vector<double> sorted = runs;
        std::sort(sorted.begin(), sorted.end());
        return sorted[sorted.size() / 2];
    }
};

// Whether entries 1..kEntries are in the order asked for.
bool InOrder(const rondeka::PlayList& list, int16_t order) {
    for (int32_t p = 2; p <= kEntries; ++p) {
        const auto& a = list.entries[p - 1];
        const auto& b = list.entries[p];
        bool ordered = true;
        switch (order) {
            case 2:
                ordered = a.DateText >= b.DateText;
                break;
            case 3:
                ordered = a.DateText <= b.DateText;
                break;
            case 4:
                ordered = a.FileSize >= b.FileSize;
                break;
            case 5:
                ordered = a.FileSize <= b.FileSize;
                break;
            case 6:
                ordered = a.FullPath <= b.FullPath;
                break;
            case 7:
                ordered = a.FullPath >= b.FullPath;
                break;
            default:
                break;
        }
        if (!ordered) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const char* only = argc > 1 ? argv[1] : "";
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : kRuns;
    const Input inputs[] = {
        {"random", [](int32_t, std::mt19937& r) { return int32_t(r() % 100000000); }},
        {"sorted", [](int32_t p, std::mt19937&) { return p * 1000; }},
        {"reversed", [](int32_t p, std::mt19937&) { return (kEntries - p) * 1000; }},
        {"pairs", [](int32_t p, std::mt19937&) { return (p / 2) * 1000; }},
        {"equal", [](int32_t, std::mt19937&) { return 500000; }},
    };
    // Ordering never shows anything unless the order is out of range.
    rondeka::test::FakeUserInterface ui;
    int status = 0;
    for (int16_t order = 0; order <= 7; ++order) {
        for (const Input& input : inputs) {
            const std::string name = "order-" + std::to_string(order) + "-" + input.name;
            if (name.find(only) == std::string::npos) continue;
            std::mt19937 random(12345);
            rondeka::PlayList found;
            found.PlayListCount = kEntries;
            found.PlayListBound = kEntries;
            found.entries.resize(kEntries + 1);
            std::vector<int32_t> sizes;
            std::vector<std::string> dates;
            std::vector<std::string> paths;
            for (int32_t p = 0; p < kEntries; ++p) {
                int32_t value = input.value(p, random);
                rondeka::PlayListEntry& entry = found.entries[p + 1];
                entry.FullPath = PathOf(value);
                entry.DateText = DateOf(value);
                entry.FileSize = value;
                sizes.push_back(entry.FileSize);
                dates.push_back(entry.DateText);
                paths.push_back(entry.FullPath);
            }

            Times anchor;
            Times ours;
            rondeka::PlayList result;
            for (int run = 0; run < runs; ++run) {
                anchor.runs.push_back(order == 2 || order == 3   ? TimeStdSort(dates)
                                      : order == 4 || order == 5 ? TimeStdSort(sizes)
                                                                 : TimeStdSort(paths));
                ours.runs.push_back(TimeOrder(found, order, ui, result));
            }

            // The result must be in the order asked for.
            if (!InOrder(result, order)) {
                std::fprintf(stderr, "%s is not in order\n", name.c_str());
                status = 1;
            }
            std::fprintf(stderr,
                         "%s: best %.3f ms, median %.3f ms; std::sort best %.3f ms, median %.3f ms\n",
                         name.c_str(), ours.Best() * 1e3, ours.Median() * 1e3,
                         anchor.Best() * 1e3, anchor.Median() * 1e3);
            std::printf("BENCH %s ratio=%.2f goal=5.0\n", name.c_str(),
                        ours.Best() / anchor.Best());
        }
    }
    return status;
}
