// The backlog of datagrams read ahead of their decoding: first in, first out across the
// ring's wrap, refusing what does not fit without losing what it holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "DatagramBacklog.h"

namespace {

// The seed shifts the whole pattern, so datagrams of one size still differ: seed 1 starts with
// bytes 31, 32, 33 and seed 2 with 62, 63, 64. A mixed-up order therefore shows in the content.
std::string datagram(size_t size, int seed)
{
    std::string d(size, '\0');
    for (size_t i = 0; i < size; ++i)
        d[i] = static_cast<char>((seed * 31 + static_cast<int>(i)) & 0xff);
    return d;
}

std::string frontOf(const DatagramBacklog& b)
{
    const auto f = b.front();
    return {f.data(), f.size()};
}

TEST(DatagramBacklog, EdgesOfTheRing)
{
    // Zero already stands for a pop, so pushing an empty datagram needs a code of its own.
    constexpr int kPop = 0, kEmpty = -1;
    struct Row {
        const char* name;
        size_t capacity;
        std::vector<int> steps;  // a datagram of that size pushed, kPop, or kEmpty pushed
        std::vector<bool> pushed;
        int count;
    };
    // Each datagram takes two bytes more than its size, for its length. In 12 bytes, sizes 3 and 3
    // take 10; the pop frees 5 at the start, but a 4 needs 6 and only 2 are left at the end, so it
    // is refused. In 20 bytes, three 4s take 18, two pops free 12, and two more 4s fill exactly
    // that, so the last 1 finds no room.
    const std::vector<Row> rows = {
        {"an exact fit fills the ring", 12, {10}, {true}, 1},
        {"one byte more is refused", 12, {11}, {false}, 0},
        {"an empty datagram is refused", 12, {kEmpty, 3}, {false, true}, 1},
        {"a full ring refuses and keeps what it holds", 12, {4, 4, 1}, {true, true, false}, 2},
        {"room freed at the start takes the next after a wrap", 12, {4, 4, kPop, 4}, {true, true, true}, 2},
        {"a wrap with no byte left for its mark", 13, {3, 6, kPop, 3}, {true, true, true}, 2},
        {"a wrap with one byte left, too few for a mark", 14, {3, 6, kPop, 3}, {true, true, true}, 2},
        {"a wrap with its mark", 16, {3, 6, kPop, 3}, {true, true, true}, 2},
        {"a wrap needs the room before the oldest", 12, {3, 3, kPop, 4}, {true, true, false}, 1},
        {"wrapped, the room between the newest and the oldest",
         20,
         {4, 4, 4, kPop, kPop, 4, 4, 1},
         {true, true, true, true, true, false},
         3},
        {"emptied, the ring starts again at its start", 12, {6, kPop, 10}, {true, true}, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        DatagramBacklog b(r.capacity);
        std::deque<std::string> model;
        std::vector<bool> pushed;
        int seed = 0;
        for (int s : r.steps) {
            if (s == kPop) {
                // A row that pops more than it pushed stops here, before front is called on an
                // empty deque.
                ASSERT_FALSE(model.empty());
                EXPECT_EQ(frontOf(b), model.front());
                b.pop();
                model.pop_front();
                continue;
            }
            // The seed advances for refused pushes too, so a refused datagram that got into the
            // ring would not pass for a later one.
            const std::string d = datagram(s == kEmpty ? 0 : static_cast<size_t>(s), ++seed);
            pushed.push_back(b.push(d.data(), d.size()));
            // The queue follows what the ring really accepted, so the contents can still be
            // checked when a push result differs from the row.
            if (pushed.back())
                model.push_back(d);
        }
        EXPECT_EQ(pushed, r.pushed);
        EXPECT_EQ(b.count(), r.count);
        // Draining the rest shows that refusals and wraps left the held datagrams whole.
        for (; !model.empty(); model.pop_front()) {
            EXPECT_EQ(frontOf(b), model.front());
            b.pop();
        }
        EXPECT_TRUE(b.empty());
        EXPECT_TRUE(b.front().empty());
    }
}

// Random sizes pushed and popped through a small ring, against a queue: every datagram
// comes out whole and in its order, and an empty ring takes whatever fits it.
TEST(DatagramBacklog, KeepsTheOrderOfAQueueThroughManyWraps)
{
    for (size_t capacity : {64u, 97u, 1502u}) {
        SCOPED_TRACE(capacity);
        DatagramBacklog b(capacity);
        std::deque<std::string> model;
        // A fixed seed for each capacity repeats the same steps on every run with the same
        // library, so a failure can be reproduced.
        std::mt19937 rng(static_cast<unsigned>(capacity));
        // With a third of the capacity as the limit, an empty ring has room for any size drawn: in
        // 64 bytes the largest is 21, or 23 with its length.
        std::uniform_int_distribution<int> size(1, static_cast<int>(capacity) / 3);
        int refused = 0;
        for (int step = 0; step < 20000; ++step) {
            if (rng() % 2) {
                const bool wasEmpty = b.empty();
                const std::string d = datagram(static_cast<size_t>(size(rng)), step);
                const bool ok = b.push(d.data(), d.size());
                ASSERT_TRUE(ok || !wasEmpty) << "an empty ring refused a datagram at step " << step;
                if (ok)
                    model.push_back(d);
                else
                    ++refused;
            } else if (!model.empty()) {
                ASSERT_EQ(frontOf(b), model.front()) << "step " << step;
                b.pop();
                model.pop_front();
            }
            ASSERT_EQ(b.count(), static_cast<int>(model.size())) << "step " << step;
        }
        // Without a refusal the run would not have reached the full ring it is meant to test.
        EXPECT_GT(refused, 0) << "the ring was full at times";
        b.clear();
        EXPECT_TRUE(b.empty());
        // This size fits only if clear also moved the ring back to its start: 62 bytes and the
        // length fill all 64.
        const std::string d = datagram(capacity - 2, 1);
        EXPECT_TRUE(b.push(d.data(), d.size())) << "a cleared ring holds a datagram of its whole room";
    }
}

TEST(DatagramBacklog, HoldsDatagramsUpToItsLengthWord)
{
    // The ring has room for either datagram, so the larger one can be refused only for its length.
    DatagramBacklog b(2 * DatagramBacklog::kMaxDatagram + 8);
    const std::string largest = datagram(DatagramBacklog::kMaxDatagram, 3);
    const std::string over = datagram(DatagramBacklog::kMaxDatagram + 1, 4);
    EXPECT_FALSE(b.push(over.data(), over.size()));
    EXPECT_TRUE(b.push(largest.data(), largest.size()));
    EXPECT_EQ(frontOf(b), largest);
}

}  // namespace
