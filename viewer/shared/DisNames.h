#pragma once
// The names of the DIS enumerations that the editor offers: entity kinds, domains,
// categories and countries, with the editor's own short names. Only these lists exist;
// anything else has no name.

#include <span>

struct DisName {
    int value;
    const char* name;
};

// The ten entity kinds.
std::span<const DisName> disKindNames();
// The domains of a kind; empty for a kind without domains.
std::span<const DisName> disDomainNames(int kind);
// The categories of a kind and domain; empty when there are none.
std::span<const DisName> disCategoryNames(int kind, int domain);
// The 267 country entries: "Other" first, then by name; four codes stand under two names.
std::span<const DisName> disCountryNames();
