// The look-up table of received states' keys held against a node map through long runs
// of insertions, look-ups and erasures, over the key patterns a receiver meets: one
// application's consecutive numbers, several applications' runs (which a plain modulo
// piles onto each other), keys far apart, and keys crowded onto one home slot.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

#include "DisKeyTable.h"
#include "EntityState.h"

namespace {

struct Row {
    const char* name;
    std::vector<int32_t> keys;
};

std::vector<int32_t> runsOf(int applications, int each)
{
    std::vector<int32_t> keys;
    for (int a = 0; a < applications; ++a)
        for (int e = 1; e <= each; ++e)
            keys.push_back(disEntityKey(7, static_cast<uint16_t>(100 + a), static_cast<uint16_t>(e)));
    return keys;
}

std::vector<Row> rows()
{
    std::vector<Row> r;
    r.push_back({"one application's consecutive numbers", runsOf(1, 3000)});
    r.push_back({"three applications' runs", runsOf(3, 1500)});
    std::vector<int32_t> wide;
    std::mt19937 g(5);
    for (int i = 0; i < 3000; ++i)
        wide.push_back(static_cast<int32_t>(g()));
    r.push_back({"keys far apart, negative ones among them", wide});
    // Keys whose hash has the same high bits share a home slot in every table size: a
    // run at the first slot, and one at the last that wraps around to the first.
    uint32_t inverse = 0x9E3779B1u;  // of the table's multiplier, modulo 2^32
    for (int i = 0; i < 5; ++i)
        inverse *= 2u - 0x9E3779B1u * inverse;
    std::vector<int32_t> crowded;
    for (uint32_t i = 0; i < 40; ++i) {
        crowded.push_back(static_cast<int32_t>(i * inverse));
        crowded.push_back(static_cast<int32_t>((0xFFFFFFFFu - i) * inverse));
    }
    r.push_back({"keys on the first and on the last home slot", crowded});
    return r;
}

TEST(DisKeyTable, FindsWhatANodeMapFindsThroughInsertionsAndErasures)
{
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.name);
        DisKeyTable table;
        std::unordered_map<int32_t, Ov_Entity*> want;
        std::mt19937 g(11);
        // Entity pointers are only compared: distinct non-null values.
        auto entityOf = [](size_t i) { return reinterpret_cast<Ov_Entity*>(0x1000 + 16 * i); };
        for (int op = 0; op < 40000; ++op) {
            const size_t i = g() % row.keys.size();
            const int32_t key = row.keys[i];
            switch (g() % 4) {
            case 0:
            case 1: {
                // A key held already keeps its first entity.
                DisKeyTable::Entry& e = table.tryEmplace(key, entityOf(i + op));
                const auto [at, fresh] = want.try_emplace(key, entityOf(i + op));
                ASSERT_EQ(e.entity, at->second) << key;
                (void)fresh;
                break;
            }
            case 2:
                if (DisKeyTable::Entry* e = table.find(key)) {
                    table.erase(*e);
                    ASSERT_EQ(want.erase(key), 1u) << key;
                } else {
                    ASSERT_EQ(want.count(key), 0u) << key;
                }
                break;
            default: {
                const DisKeyTable::Entry* e = table.find(key);
                const auto it = want.find(key);
                ASSERT_EQ(e != nullptr, it != want.end()) << key;
                if (e) {
                    ASSERT_EQ(e->entity, it->second) << key;
                }
            }
            }
            ASSERT_EQ(table.size(), want.size());
        }
        // Every key once more: the erasures' shifts left none unreachable.
        for (const int32_t key : row.keys) {
            const DisKeyTable::Entry* e = table.find(key);
            const auto it = want.find(key);
            ASSERT_EQ(e != nullptr, it != want.end()) << key;
            if (e) {
                EXPECT_EQ(e->entity, it->second) << key;
            }
        }
    }
}

}  // namespace
