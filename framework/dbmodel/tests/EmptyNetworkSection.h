/*
 * A table of line shapes, one entry per network list, drives all the work. Reading takes as many
 * lines as the shapes name and checks the lines marked as counts, writing prints the kept lines
 * back, and clearing refills them from the default text inside the shapes. The kept lines sit in
 * table order, so an index means the same list in both, and the constructor fills them before
 * anything can be written. A failed read leaves the kept lines as they were, because they are
 * replaced after the last list has been read.
 */
#pragma once
// The network section of a database without network definitions, for the programs and
// tests of the libraries below the network definitions library: it reads and writes the
// form that library gives a database without definitions at version 687 (inline, or a
// token and a side file per list), keeps every settings line as read, and refuses any
// record, code text or other version with a message naming the section.
#include <cstdio>
#include <string>
#include <vector>

#include "dbmodel/BaseObj.h"
#include "dbmodel/DbSection.h"
#include "dbmodel/Root.h"
#include "dbmodel/SimOutLog.h"

namespace dbtest {

class EmptyNetworkSection : public DbSection {
public:
    // Clearing here gives the kept lines one entry per list from the start; write indexes them
    // without a check.
    EmptyNetworkSection() : DbSection("Networks") { clear(); }

    int read(FILE* file, int version, const char* folder) override
    {
        // The current version is read by the full shapes and versions up to 233 by the old ones.
        // From 234 on, any version but the current one is refused before a line is consumed.
        const bool current = version == kDbFormatVersion;
        if (!current && version >= kPduFrom)
            return refuse("only the empty form of version 687 or below 234 can be read in this build");
        // Lines gather here first, so a refusal at a later list does not leave a half-replaced
        // section.
        std::vector<std::vector<std::string>> read;
        for (const List& list : lists()) {
            // The table rises by first version, so the first list that is too new ends the
            // section. Version 20 reads one list, version 100 two. The lists without an old shape
            // start at 234 or later, so this break also keeps their null function pointer from
            // being called.
            if (!current && version < list.from)
                break;
            // Without a folder, all lists share the caller's stream and each one starts where the
            // one before it stopped.
            FILE* body = file;
            if (folder) {
                std::string token;
                if (!readLine(file, &token) || token != list.fileName)
                    return refuse("a side file token is missing");
                body = std::fopen(joinSidePath(folder, token.c_str()).c_str(), "r");
                std::string head;
                // The null test must come first, since the header is read through this pointer.
                // The expected header is the list's number, a tab and the version, such as 54,
                // tab, 687 for the sockets list.
                if (!body || !readLine(body, &head) || head != std::to_string(list.kind) + "\t687") {
                    if (body)
                        std::fclose(body);
                    return refuse("a side file is missing or of another version");
                }
            }
            std::vector<std::string> lines;
            // The current version takes the table's shape; an older one has its shape built for
            // that exact version.
            const int ok = readBody(body, current ? list.shape : list.oldShape(version), &lines);
            // The side file is closed before the result is looked at, so a refused body does not
            // leave it open. The caller's own stream stays open.
            if (folder)
                std::fclose(body);
            if (!ok)
                return 0;
            read.push_back(lines);
        }
        // An old file's settings are not carried into the current form.
        if (current)
            kept = read;
        else
            clear();
        return 1;
    }

    void write(FILE* file, const char* folder) override
    {
        // The index is needed because kept runs parallel to the table.
        for (size_t i = 0; i < lists().size(); ++i) {
            const List& list = lists()[i];
            FILE* body = file;
            if (folder) {
                std::fprintf(file, "%s\n", list.fileName);
                body = std::fopen(joinSidePath(folder, list.fileName).c_str(), "w");
                if (!body)
                    continue;
                // This header has the layout that read compares with when it opens the side file.
                std::fprintf(body, "%d\t%d\n", list.kind, kDbFormatVersion);
            }
            for (const std::string& line : kept[i])
                std::fprintf(body, "%s\n", line.c_str());
            if (folder)
                std::fclose(body);
        }
    }

    // The settings go back to those of a database without definitions.
    void clear() override
    {
        kept.clear();
        for (const List& list : lists()) {
            std::vector<std::string> lines;
            // Dropping the first character removes the mark: "k0\t0\t0" becomes the line
            // "0\t0\t0", and "z0" becomes "0".
            for (const std::string& shape : list.shape)
                lines.push_back(shape.substr(1));
            kept.push_back(lines);
        }
    }

    DbSection* clone() const override
    {
        // The constructor fills in the defaults, which the assignment then replaces with deep
        // copies of the lines. The two sections share nothing afterwards.
        auto* copy = new EmptyNetworkSection;
        copy->kept = kept;
        return copy;
    }

private:
    // Each line of a list: 'k' a settings line kept as read, 'z' a count or a code
    // length that must be 0; the rest of the line is what a new database writes.
    struct List {
        const char* fileName;
        int kind;
        int from;  // the first version whose files hold the list
        // The number of entries fixes how many lines are read, so one entry too many would swallow
        // a line of whatever follows in an inline database.
        std::vector<std::string> shape;
        // The lines of an older version; the lists from 234 on are read at 687 only.
        std::vector<std::string> (*oldShape)(int version) = nullptr;
    };

    // Equal to the first version of the third list, so versions below it involve the first two
    // lists alone, the ones with an old shape.
    static constexpr int kPduFrom = 234;

    // The lines of one empty code text. Version 233 has just the zero length; 550 has three lines,
    // and 687 has four, because the line added at 557 comes ahead of the two added at 546.
    static std::vector<std::string> code(int v)
    {
        std::vector<std::string> lines = {"z0"};
        if (v >= 557)
            lines.push_back("k***");
        if (v >= 546)
            lines.insert(lines.end(), {"k0\t0\t0", "k***"});
        return lines;
    }

    // The order of the steps is the order of the lines in the file. Version 20 gives two lines,
    // both zero counts; version 100 gives four, with two settings lines in front; version 233
    // gives 21.
    static std::vector<std::string> oldSockets(int v)
    {
        std::vector<std::string> lines;
        if (v > 72)
            lines.push_back("k0");
        if (v >= 26)
            lines.push_back("k0");
        lines = join({lines, code(v)});
        if (v > 256)
            lines.push_back("k1");
        lines.push_back("z0");
        if (v >= 115) {
            lines.push_back("k***");
            if (v >= 211)
                lines.push_back("k0");
            lines.push_back("z0");
            if (v >= 118)
                lines = join({lines, {"k***", "kFOM", "k1.0"}, repeat({"k***"}, 9)});
            if (v >= 209)
                lines.push_back("kHLA");
            if (v >= 222)
                lines.push_back("k***");
        }
        return lines;
    }

    // For reading, the marks and the number of lines matter, while the text after a 'k' is not
    // compared. Version 60 gives 18 lines: four settings, the port line, seven texts, two more
    // settings, three empty codes and the closing count. Version 40 gives 17, with five texts,
    // five codes and one settings line fewer.
    static std::vector<std::string> oldFederates(int v)
    {
        std::vector<std::string> lines;
        if (v > 72)
            lines.push_back("k0");
        lines.insert(lines.end(), {"k0\t0\t1\t0.100000", "k***", "k***", "klocalhost"});
        if (v >= 230)
            lines.push_back("kOrvist");
        lines.push_back(v >= 231 ? "k8989\t0\t0\t0" : v == 230 ? "k8989\t0\t0" : "k8989\t0");
        if (v >= 262)
            lines.push_back("k0.001000\t0.010000");
        lines = join({lines, repeat({"k***"}, v >= 53 ? 7 : 5)});
        if (v >= 54)
            lines.push_back(v >= 429 ? "k1\t2.000000\t0\t30" : "k1\t2.000000");
        lines.push_back(v >= 84 ? "k0\t0\t0" : "k0\t0");
        lines = join({lines, repeat(code(v), v < 53 ? 5 : 3)});
        if (v >= 85 && v <= 229)
            lines.push_back("k***");
        if (v >= 91)
            lines = join({lines, repeat(code(v), 3), {"k1\t1\t1\t1\t1", "k0\t1\t1\t0", "k***"}});
        if (v >= 92)
            lines = join({lines,
                          code(v),
                          {v >= 223  ? "k1\t0\t0\t1\t1"
                           : v >= 95 ? "k1\t0\t0\t1"
                           : v == 94 ? "k1\t0"
                                     : "k1"}});
        lines.push_back("z0");
        return lines;
    }

    static std::vector<std::string> code() { return code(687); }

    static std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts)
    {
        std::vector<std::string> all;
        for (const auto& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    }

    // A count of zero gives an empty list, which join then passes over.
    static std::vector<std::string> repeat(const std::vector<std::string>& lines, int n)
    {
        std::vector<std::string> all;
        for (int i = 0; i < n; ++i)
            all.insert(all.end(), lines.begin(), lines.end());
        return all;
    }

    // Built on the first call and shared by all instances. Keep the entries in order of their
    // first version: read stops at the first one that is too new, and write emits them in this
    // order.
    static const std::vector<List>& lists()
    {
        static const std::vector<List> all = {
            {"sockets.db", 54, 0, join({{"k0"}, code(), {"k1\t0", "k0\t0\t0", "z0"}}), oldSockets},
            {"feditems.db", 53, 26,
             join({{"k0", "k0\t0\t1\t0.100000", "k***", "k***", "klocalhost", "kOrvist", "k8989\t0\t0\t0",
                    "k0.001000\t0.010000"},
                   repeat({"k***"}, 7),
                   {"k1\t2.000000\t0\t30", "k0\t0\t0"},
                   repeat(code(), 6),
                   {"k1\t1\t1\t1\t1", "k0\t1\t1\t0", "k***"},
                   code(),
                   {"k1\t0\t0\t1\t1", "z0", "k***", "k0", "z0", "k***", "kFOM", "k1.0"},
                   repeat({"k***"}, 9),
                   {"kHLA", "k***", "z0", "z0"}}),
             oldFederates},
            {"PduReps.db", 55, 234,
             join({{"k0"},
                   repeat(code(), 4),
                   {"k239.1.2.3", "k63000\t6\t123\t88\t1\t0", "k0\t4\t0.000000", "k0.000000\t0.000000\t0.000000",
                    "k2\t24\t78", "k0.000000", "k12.000000\t1.000000\t3.000000\t5.000000", "k0\t1", "z0", "k0", "k0",
                    "z0", "z0", "z0", "z0"}})},
            {"stanag4586.db", 125, 319,
             join({{"k0", "k0\t1.000000\t0\t30", "k0\t0\t45125", "k238.255.60.20"},
                   repeat({"k***"}, 9),
                   {"k0\t0\t0", "z0", "z0", "k0", "z0", "z0", "z0"}})},
            {"cigipkts.db", 127, 392,
             join(
                 {{"k0"},
                  repeat(code(), 3),
                  {"k0", "k8004\t8005\t0\t33", "k0\t1\t0\t0\t1\t2\t1\t0", "k224.0.0.1"},
                  repeat(code(), 2),
                  {"k***", "k***", "k***", "k0\t0\t0\t0", "k***", "k0\t1", "z0", "k0", "k0", "z0", "z0", "z0", "z0"}})},
            {"dds.db", 145, 526, join({{"k0"}, code(), {"k0\t1", "z0", "k0", "k0", "z0", "z0", "z0", "z0"}})},
            {"mqtt.db", 164, 658,
             join({{"k0"}, code(), {"kovsMQTT", "klocalhost", "k1883\t60\t1\t0", "k0", "z0", "z0", "z0"}})},
        };
        return all;
    }

    // Fails just when the stream is at its end before the first character, so an empty line
    // succeeds and a last line without a newline still counts. A trailing carriage return is
    // dropped, which lets "0\r\n" pass as the zero count "0".
    static bool readLine(FILE* file, std::string* line)
    {
        line->clear();
        int ch = std::fgetc(file);
        if (ch == EOF)
            return false;
        for (; ch != EOF && ch != '\n'; ch = std::fgetc(file))
            line->push_back(static_cast<char>(ch));
        if (!line->empty() && line->back() == '\r')
            line->pop_back();
        return true;
    }

    // Consumes exactly one line per shape, so on success an inline stream stands at the first line
    // after the list. A count must be the exact text "0"; "00" or "0 " is refused.
    int readBody(FILE* file, const std::vector<std::string>& shapes, std::vector<std::string>* lines) const
    {
        for (const std::string& shape : shapes) {
            std::string line;
            if (!readLine(file, &line))
                return refuse("the file ends in the section");
            if (shape[0] == 'z' && line != "0")
                return refuse("only an empty section can be read in this build");
            lines->push_back(line);
        }
        return 1;
    }

    // Returns 0, the failure result of read and readBody, so that callers can report and leave in
    // one statement. The message goes to standard output, and also to the log if one is open.
    int refuse(const char* why) const
    {
        std::printf("Section <%s>: %s\n", title, why);
        if (FILE* log = simOutLog())
            std::fprintf(log, "Section <%s>: %s\n", title, why);
        return 0;
    }

    // One entry per list in table order, each holding its lines without the mark and without a
    // newline.
    std::vector<std::vector<std::string>> kept;
};

inline DbSection* makeEmptyNetworkSection() { return new EmptyNetworkSection; }

inline void installEmptyNetworkSection() { dbSectionSetMaker(DbSectionKind::Networks, makeEmptyNetworkSection); }

}  // namespace dbtest
