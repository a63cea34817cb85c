/*
 * Keeps five pieces of user code and falls back to a template where none is stored. The getters
 * only hand out the template and do not store it, so a snippet without text follows whatever the
 * derived record supplies at that moment. write and read share one file order, which differs from
 * the numbering.
 */
#include "dbmodel/BaseCode.h"

#include <initializer_list>

#include "dbmodel/Root.h"
#include "foundation/DbTextCodec.h"
#include "foundation/DbScan.h"

BaseCode::BaseCode(const BaseCode& source) { source.copyTo(this); }

BaseCode::~BaseCode() { win.winWord = 0; }

// The class link and the option stay as they are; only the display tie and the texts go.
void BaseCode::clear()
{
    win.winWord = 0;
    for (CodeBlock& block : snippets)
        block.releaseText();
}

void BaseCode::copyTo(BaseCode* dest) const
{
    if (!dest)
        return;
    // The display tie belongs to the source's item on screen, so the copy starts without one. The
    // class link is shared, not duplicated.
    dest->win.winWord = 0;
    dest->classDef = classDef;
    dest->option = option;
    for (int i = 0; i < 5; ++i)
        snippets[i].clearInto(&dest->snippets[i]);
}

// The result is null when no text is stored and the record supplies no template.
const char* BaseCode::getSnippet1() { return snippets[0].text ? snippets[0].text : defaultSnippet1(); }
const char* BaseCode::getSnippet2() { return snippets[1].text ? snippets[1].text : defaultSnippet2(); }
const char* BaseCode::getSnippet3() { return snippets[2].text ? snippets[2].text : defaultSnippet3(); }
const char* BaseCode::getSnippet4() { return snippets[3].text ? snippets[3].text : defaultSnippet4(); }
const char* BaseCode::getSnippet5() { return snippets[4].text ? snippets[4].text : defaultSnippet5(); }

void BaseCode::write(FILE* file)
{
    dbWriteNumbers(file, {option});
    // The file order is 1, 4, 5, 2, 3. read must follow it, or the texts would land in the wrong
    // snippets.
    for (int n : {1, 4, 5, 2, 3})
        snippet(n).write(file);
}

void BaseCode::read(FILE* file, int version)
{
    // Without the option number nothing more is read, and the snippets keep their contents.
    if (dbScan(file, "%d\n", &option) != 1)
        return;
    snippet(1).read(file, version);
    snippet(4).read(file, version);
    // Files before version 20 have no fifth snippet; reading one there would swallow the second.
    if (version >= 20)
        snippet(5).read(file, version);
    snippet(2).read(file, version);
    snippet(3).read(file, version);
}

// The template is asked first and dropped, so a derived record sees the reset.
void BaseCode::resetSnippet1()
{
    (void)defaultSnippet1();
    snippets[0].releaseText();
}
void BaseCode::resetSnippet2()
{
    (void)defaultSnippet2();
    snippets[1].releaseText();
}
void BaseCode::resetSnippet3()
{
    (void)defaultSnippet3();
    snippets[2].releaseText();
}
void BaseCode::resetSnippet4()
{
    (void)defaultSnippet4();
    snippets[3].releaseText();
}
void BaseCode::resetSnippet5()
{
    (void)defaultSnippet5();
    snippets[4].releaseText();
}

int BaseCode::replaceInCode(const char*, const char*) { return 0; }

const char* BaseCode::className() const { return classDef ? classDef->name : ""; }
