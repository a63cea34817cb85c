#pragma once
// Where an index over a list stands against that list: the list's count and change
// counter when the index was last in step with it. The list's own appends and removals
// move the index one step; any other change of the table (a direct write, a clear), or a
// change the index is told of, makes it stale until it builds itself again.
#include "foundation/Array.h"

class ListStep {
public:
    explicit ListStep(bool stale) : stale_(stale) {}

    // The index has just been brought in step with the list.
    template <class T>
    void stamp(const KArray<T>& list)
    {
        count_ = list.count;
        changes_ = list.changes;
        stale_ = false;
    }
    // Whether the list changed by exactly this one append (grown 1) or removal (grown -1)
    // since the last step; anything else is a change from outside, and the index is stale.
    template <class T>
    bool follows(const KArray<T>& list, int grown)
    {
        if (stale_ || count_ + grown != list.count || changes_ + 1 != list.changes)
            stale_ = true;
        return !stale_;
    }
    // Whether the index answers for the list as it is now.
    template <class T>
    bool inStep(const KArray<T>& list) const
    {
        return !stale_ && count_ == list.count && changes_ == list.changes;
    }
    void invalidate() { stale_ = true; }

private:
    int count_ = 0;
    int changes_ = 0;
    bool stale_;
};
