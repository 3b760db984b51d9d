// Each play order on 32,767 entries against std::sort of the same keys, for inputs that are
// random, sorted, reversed, sorted with every key twice, and all equal.
// Prints: BENCH order-<n>-<input> ratio=<ours / std::sort> goal=10

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "playlist/PlayList.h"
#include "playlist/PlayOrder.h"
#include "support/FakeUserInterface.h"

namespace {

constexpr int kEntries = 32767;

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

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

template <typename Key>
double TimeStdSort(std::vector<Key> keys) {
    auto start = std::chrono::steady_clock::now();
    std::sort(keys.begin(), keys.end());
    return Seconds(std::chrono::steady_clock::now() - start);
}

}  // namespace

int main() {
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
            std::mt19937 random(12345);
            rondeka::PlayList list;
            list.PlayListCount = kEntries;
            list.PlayListBound = kEntries;
            list.entries.resize(kEntries + 1);
            std::vector<int32_t> sizes;
            std::vector<std::string> dates;
            std::vector<std::string> paths;
            for (int32_t p = 0; p < kEntries; ++p) {
                int32_t value = input.value(p, random);
                rondeka::PlayListEntry& entry = list.entries[p + 1];
                entry.FullPath = PathOf(value);
                entry.DateText = DateOf(value);
                entry.FileSize = value;
                sizes.push_back(entry.FileSize);
                dates.push_back(entry.DateText);
                paths.push_back(entry.FullPath);
            }

            double anchor = order == 2 || order == 3   ? TimeStdSort(dates)
                            : order == 4 || order == 5 ? TimeStdSort(sizes)
                                                       : TimeStdSort(paths);
            auto start = std::chrono::steady_clock::now();
            rondeka::OrderPlayList(list, order, ui);
            double ours = Seconds(std::chrono::steady_clock::now() - start);

            // The result must be in the order asked for.
            bool ordered = true;
            for (int32_t p = 2; p <= kEntries && ordered; ++p) {
                const auto& a = list.entries[p - 1];
                const auto& b = list.entries[p];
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
            }
            if (!ordered) {
                std::fprintf(stderr, "order %d on %s input is not in order\n", order, input.name);
                status = 1;
            }
            std::fprintf(stderr, "order %d %s: %.3f ms, std::sort %.3f ms\n", order, input.name,
                         ours * 1e3, anchor * 1e3);
            std::printf("BENCH order-%d-%s ratio=%.2f goal=10\n", order, input.name, ours / anchor);
        }
    }
    return status;
}
