#pragma once
// The scene library's readers of its text forms (".osgt", ".osg") crash, or never return,
// on a file cut short, and some read a file cut between two blocks as a smaller model.
// A file is handed to them only once its quoted texts and its blocks are seen closed.

#include <cstddef>
#include <span>
#include <string>

class SceneTextScan {
public:
    // The next bytes of the file, in order; a file may come in pieces of any size.
    void feed(std::span<const char> bytes);
    // Every quoted text closed, every block closed after it opened, none closed before.
    bool whole() const { return !inQuote_ && depth_ == 0 && !closedTooSoon_; }

private:
    bool inQuote_ = false;
    bool escaped_ = false;  // the last byte in a quoted text was a '\'
    bool closedTooSoon_ = false;
    std::size_t depth_ = 0;
};

// 1 when the file that the scene library's reader would read for `name` (found as the
// reader finds it) may go to that reader: a file of another form, one not found (the
// reader says so itself), or a text form found whole. 0, with "Cannot read model file
// <path>: it is cut short\n", otherwise.
int sceneTextIsWhole(const std::string& name);
