/*
 * Lets a derived record shape its code through the virtual templates and getters, while the file
 * format in write and read is fixed for all. Numbers from outside run from 1 to 5, the array from
 * 0 to 4.
 */
#pragma once
// Five named pieces of user code of a diagram record, each with a default
// template that derived records supply.
#include <cstdint>
#include <cstdio>

#include "dbmodel/BWin.h"
#include "dbmodel/CodeBlock.h"

class Root;

class BaseCode {
public:
    BaseCode() = default;
    // Written by hand because the display tie cannot be copied; it goes through copyTo, which
    // resets the tie.
    BaseCode(const BaseCode& source);
    BaseCode& operator=(const BaseCode&) = delete;
    virtual ~BaseCode();

    virtual void clear();
    virtual void copyTo(BaseCode* dest) const;
    virtual const char* getSnippet1();
    virtual const char* getSnippet2();
    virtual const char* getSnippet3();
    virtual const char* getSnippet4();
    virtual const char* getSnippet5();
    // Null means that the record has no template for this piece.
    virtual const char* defaultSnippet1() { return nullptr; }
    virtual const char* defaultSnippet2() { return nullptr; }
    virtual const char* defaultSnippet3() { return nullptr; }
    virtual const char* defaultSnippet4() { return nullptr; }
    virtual const char* defaultSnippet5() { return nullptr; }

    void write(FILE* file);
    void read(FILE* file, int version);

    void resetSnippet1();
    void resetSnippet2();
    void resetSnippet3();
    void resetSnippet4();
    void resetSnippet5();
    int replaceInCode(const char* oldName, const char* newName);
    const char* className() const;

    // Snippet n, 1 to 5.
    CodeBlock& snippet(int n) { return snippets[n - 1]; }
    const CodeBlock& snippet(int n) const { return snippets[n - 1]; }

    // Copies point to the same class record, which must outlive them or be reset; className gives
    // an empty text without one.
    Root* classDef = nullptr;  // not owned
    BWin win;
    // Stays -1 until a read or a caller sets it.
    int32_t option = -1;
    // Snippet n is at index n - 1.
    CodeBlock snippets[5];
};
