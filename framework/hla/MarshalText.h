#pragma once
// The text rewriters that turn the short notation of a class entry's code blocks (member
// names in double quotes, received values marked with "<-") into calls of the run-time
// infrastructure's value containers, for the kind of infrastructure the federate is
// written for. Text only; what they do not recognise passes unchanged.
#include <string>

class SomEntry;

// Whole code blocks: comments removed, blank and comment lines dropped, each kept line
// followed by "\n".
std::string attributeText(const char* code, const SomEntry& entry, int rtiKind);
std::string parameterText(const char* code, const SomEntry& entry, int rtiKind);
std::string receiveText(const char* code, const SomEntry& entry, int rtiKind);

// One line each.
std::string rewriteAttributeLine(const std::string& line, const SomEntry& entry, int rtiKind);
std::string rewriteParameterLine(const std::string& line, const SomEntry& entry, int rtiKind);
std::string rewriteReceiveLine(const std::string& line, const SomEntry& entry, int rtiKind);
