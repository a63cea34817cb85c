/*
 * Builds the table of real GL, GLU and GLUT entry points and holds the pointer that says which
 * table is in use. The real table is filled once, on first request, by expanding the function list
 * into assignments. Installing another table merely swaps the pointer and hands back the old one,
 * so a caller can put it back afterwards. GLUT's start-up is wrapped in a function of the same
 * call style, so that it can sit in the table like the library functions.
 */
#include "gl/GlDispatch.h"

#include <cstdio>
#include <mutex>

// glutReady is ours, not a library function; the table binds it like the others.
void glutReady(const char* displayName);

namespace {

// The first call decides the display for the whole process; a later call with another name returns
// without effect. Threads that arrive together wait until the first has finished glutInit.
void readyGlut(const char* displayName)
{
    static std::once_flag once;
    std::call_once(once, [displayName] {
        // glutInit takes writable char pointers and may rearrange argv, so the arguments are
        // arrays instead of string literals.
        char program[] = "orvist";
        char option[] = "-display";
        static char name[256];
        char* argv[4] = {program, nullptr, nullptr, nullptr};
        int argc = 1;
        if (displayName && *displayName) {
            // Cuts the name to 255 characters plus the terminator.
            snprintf(name, sizeof name, "%s", displayName);
            argv[1] = option;
            argv[2] = name;
            // Program, option and name make three arguments; the fourth slot stays null as the
            // customary end of argv. Without a name argc stays 1 and glutInit picks the display
            // itself.
            argc = 3;
        }
        glutInit(&argc, argv);
    });
}

GlDispatch makeReal()
{
    GlDispatch t;
// Assigning the address checks the list against the library headers: an entry whose return type or
// parameters differ from the real declaration does not compile.
#define ORV_GL_BIND(ret, name, params, args) t.name = &::name;
    ORV_GL_FUNCTIONS(ORV_GL_BIND)
#undef ORV_GL_BIND
    return t;
}

}  // namespace

void glutReady(const char* displayName) { readyGlut(displayName); }

const GlDispatch& realGlDispatch()
{
    // A function-local static is built on first use, so the initialiser of current below gets a
    // finished table whatever the order in which globals are set up.
    static const GlDispatch table = makeReal();
    return table;
}

namespace gldetail {
const GlDispatch* current = &realGlDispatch();
}

// The table is not copied, so it must outlive its time in use. A test keeps the result, draws,
// then passes that result back to restore the earlier table; nested installs must be undone in
// reverse order.
const GlDispatch* setGlDispatch(const GlDispatch* table)
{
    const GlDispatch* previous = gldetail::current;
    gldetail::current = table ? table : &realGlDispatch();
    return previous;
}
