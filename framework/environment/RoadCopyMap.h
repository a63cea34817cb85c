#pragma once
// The copies of road points made while a road or a whole network is copied, by the
// source point's id: held in ascending id order and found by bisection.
#include <cstddef>
#include <vector>

class RoadPoint;

class RoadCopyMap {
public:
    struct Entry {
        int id;
        const RoadPoint* source;
        RoadPoint* copy;
    };

    explicit RoadCopyMap(int room) { entries.reserve(room > 0 ? static_cast<std::size_t>(room) : 0); }

    // The copy recorded for the point's id; null when there is none.
    RoadPoint* find(const RoadPoint* point) const;
    // After the last entry whose id is smaller, so the order stays ascending.
    void insert(const Entry& entry);
    int size() const { return static_cast<int>(entries.size()); }

private:
    std::vector<Entry> entries;
};
