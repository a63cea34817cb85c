/*
 * Keeps one catalogue for the process and moves its rows between text files and memory.
 * featureList fills it on demand through readFeatureFile, which opens a file and hands the stream
 * to readFeatureRows for parsing. The read flag decides whether the next call goes to disk again.
 * On writing, the userFile mark of a row selects its file, so the rows of both files can share one
 * array.
 */
#include "features/FeatureConfig.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "foundation/InstallFolders.h"
#include "foundation/StringSplit.h"

namespace {

constexpr int kLineMax = 255;
constexpr int kFields = 5;

struct Catalogue {
    DArray<FeatureConfig> rows;
    int read = 0;
};

Catalogue& catalogue()
{
    static Catalogue c;
    return c;
}

std::string featureFolderPath(const char* fileName)
{
    const char* install = getInstallDir();
    return std::string(install ? install : "") + "/Feature/" + fileName;
}

// One line of at most kLineMax characters, the rest of a longer line dropped; the line
// end (LF or CRLF) removed. 0 at the end of the input.
int readLine(FILE* file, char (&line)[kLineMax + 1])
{
    int n = 0;
    int ch = 0;
    // The loop goes on to the line end even when the buffer is full, so the tail of a long line is
    // not taken for a new row: of 300 characters the first 255 are kept.
    while ((ch = std::fgetc(file)) != EOF && ch != '\n')
        if (n < kLineMax)
            line[n++] = static_cast<char>(ch);
    // A last line without a line end still counts; only an end with nothing read answers 0.
    if (ch == EOF && n == 0)
        return 0;
    while (n > 0 && line[n - 1] == '\r')
        --n;
    line[n] = '\0';
    return 1;
}

int isComment(const char* line)
{
    while (*line == ' ' || *line == '\t')
        ++line;
    return line[0] == '/' && line[1] == '/';
}

template <std::size_t N>
void copyField(char (&field)[N], const char* text)
{
    std::snprintf(field, N, "%s", text ? text : "");
}

void writeRows(const char* fileName, const Array<FeatureConfig>& rows, int userFile)
{
    FILE* file = std::fopen(featureFolderPath(fileName).c_str(), "w");
    if (!file)
        return;
    // The heading begins with "//", so isComment skips it when the file is read back.
    std::fputs("//0/1\tName\t\t\tDLL\t\tLib\t\tInclude\n", file);
    for (int i = 0; i < rows.count; ++i) {
        const FeatureConfig* row = rows.items[i];
        if (row->userFile == userFile)
            std::fprintf(file, "%d\t\t%s\t\t%s\t\t%s\t\t%s\n", row->inUse, row->name, row->dll, row->lib, row->include);
    }
    std::fclose(file);
}

}  // namespace

int readFeatureRows(FILE* file, int userFile, Array<FeatureConfig>& rows)
{
    int added = 0;
    char line[kLineMax + 1];
    while (readLine(file, line)) {
        if (isComment(line))
            continue;
        std::unique_ptr<FArray<char>> fields(strSplitList(line, '\t', 1));
        // A line with another number of fields is passed over, and reading goes on.
        if (!fields || fields->count != kFields)
            continue;
        auto* row = new FeatureConfig;
        row->inUse = std::atoi(fields->items[0]);
        row->userFile = userFile;
        copyField(row->name, fields->items[1]);
        copyField(row->dll, fields->items[2]);
        copyField(row->lib, fields->items[3]);
        copyField(row->include, fields->items[4]);
        // A row the array refuses still belongs to this function, so it is deleted; the rows added
        // before it stay.
        if (!rows.add(row)) {
            delete row;
            break;
        }
        ++added;
    }
    return added;
}

int readFeatureFile(const char* fileName, int userFile)
{
    Catalogue& c = catalogue();
    FILE* file = std::fopen(featureFolderPath(fileName ? fileName : "").c_str(), "r");
    if (!file) {
        c.read = 0;
        return 0;
    }
    // Rows are appended, so a caller who wants a fresh list clears it first.
    readFeatureRows(file, userFile, c.rows);
    std::fclose(file);
    c.read = 1;
    return 1;
}

Array<FeatureConfig>& featureList()
{
    Catalogue& c = catalogue();
    if (c.read)
        return c.rows;
    // Needed because a retry appends: if just the second file failed to open, the rows of the
    // first are still here and would be doubled.
    c.rows.clear(1);
    readFeatureFile("features.lst", 0);
    readFeatureFile("features_user.lst", 1);
    return c.rows;
}

void writeFeatureList(const Array<FeatureConfig>& rows)
{
    writeRows("features.lst", rows, 0);
    writeRows("features_user.lst", rows, 1);
}

void resetFeatureList()
{
    Catalogue& c = catalogue();
    c.rows.reset(1);
    c.read = 0;
}
