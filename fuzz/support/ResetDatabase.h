#pragma once
// A database made once for every input of a harness and reset as a fresh one for each:
// making one builds every section and the default classes, which took more of an input's
// time than reading a small file.

#include "FuzzSupport.h"
#include "dbmodel/Database.h"

namespace fuzz {

// For one input: the database as a fresh one made where this stands (cleared, the
// process's counters put back, then reset, which takes ids and random draws as the
// constructor takes them), and cleared again at the end, so that what the input read is
// freed within it and the fuzzer's count of allocations and frees still matches.
class FreshDatabase {
public:
    explicit FreshDatabase(Database& db) : db_(db)
    {
        db_.clear();
        resetProcessState();
        db_.reset();
    }
    ~FreshDatabase() { db_.clear(); }
    FreshDatabase(const FreshDatabase&) = delete;
    FreshDatabase& operator=(const FreshDatabase&) = delete;

private:
    Database& db_;
};

}  // namespace fuzz
