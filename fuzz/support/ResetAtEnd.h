#pragma once
// A whole database made once for every input of a harness, fresh for each input that uses
// it, and reset at that input's end.

#include "ResetDatabase.h"
#include "dbmodel/Database.h"
#include "foundation/IdCounter.h"
#include "foundation/Random.h"

namespace fuzz {

// The draws of the random generator while it is counted.
inline int g_countedDraws = 0;
inline int countedDraw()
{
    randSetSource(nullptr);
    const int draw = randNext();
    randSetSource(countedDraw);
    ++g_countedDraws;
    return draw;
}

// A database made once and fresh for each input that uses it. It is reset (the process's
// counters put back first) at the end of that input rather than at the start of the next,
// where FreshDatabase resets it, so that what the input read, and what the sections and
// lists keep of it after a clear, is freed within the input: the fuzzer then sees as many
// frees as allocations, and runs an input a second time to look for a leak only where it
// does not. The next input finds the database fresh and the process's counters as that
// reset left them (the random draws and the id counter it took), as if the database had
// been reset at its start.
class ResetAtEnd {
public:
    ResetAtEnd() { reset(); }
    ResetAtEnd(const ResetAtEnd&) = delete;
    ResetAtEnd& operator=(const ResetAtEnd&) = delete;
    Database& db() { return db_; }

    // For one input: the database as a fresh one reset where this stands, and reset again
    // when the input is done with it.
    class Use {
    public:
        explicit Use(ResetAtEnd& owner) : owner_(owner)
        {
            resetDatabaseProcessState();
            for (int i = 0; i < owner_.draws_; ++i)
                (void)randNext();
            idSet(owner_.ids_);
        }
        ~Use() { owner_.reset(); }
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

    private:
        ResetAtEnd& owner_;
    };

private:
    // Database::reset clears the database first, under the counters put back: a clear makes
    // the same default records whatever it frees (the check against a fresh database of
    // each new first write would show otherwise).
    void reset()
    {
        resetDatabaseProcessState();
        g_countedDraws = 0;
        randSetSource(countedDraw);
        db_.reset();
        randSetSource(nullptr);
        draws_ = g_countedDraws;
        ids_ = idCurrent();
    }

    Database db_;
    int draws_ = 0;
    int ids_ = 0;
};

}  // namespace fuzz
