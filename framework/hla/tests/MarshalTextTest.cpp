/*
 * Checks the rewriting of short assignment lines into C++ that fills or reads a message container,
 * with the form chosen by a numeric RTI kind. Single lines are compared with exact expected text
 * first, sends through a parameter table and receives through a list of cases. Whole code blocks
 * follow, where comments and blank lines are dropped before the marked lines are rewritten. The
 * last tests paste the rewritten text into small programs, pass them to g++ and, for receives, run
 * the result under AddressSanitizer. Each test builds its own entries, so no state passes from one
 * to another.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "hla/FedRep.h"
#include "hla/MarshalText.h"
#include "os/tests/TestFiles.h"

namespace {

// The fire, tank and fireHeard pointers come from the two FedRep members, so they are used only
// while the Entries object is alive. The two sides differ in role, and the expected texts tell
// them apart: the same Fire member is reached through _pIfire for the sending entry and _sIfire
// for the receiving one.
struct Entries {
    Entries()
    {
        sender.role = 0;
        receiver.role = 1;
        fire = sender.addEntry("Fire", 2, "Fire");
        tank = sender.addEntry("Tank", 0, "Tank");
        fireHeard = receiver.addEntry("Fire", 2, "Fire");
    }
    // Default initializers run before the constructor body, so both objects already exist when
    // their roles are set and entries are added.
    FedRep sender{"Sender"};
    FedRep receiver{"Receiver"};
    SomEntry* fire;
    SomEntry* tank;
    SomEntry* fireHeard;
};

// One input line with the exact text it must become. The name is also used as the test's name, so
// it must be unique and hold only letters, digits or underscores.
struct SendCase {
    const char* name;
    bool attributes;  // else parameters
    // Matters only when attributes is false, since an attribute line is always tested against the
    // tank entry.
    bool receivingEntry;
    // Selects the container form: 2, 5 and 7 give a call of add, while 1, 3 and 4 give an indexed
    // assignment. Kind 1 wraps the value in ParameterValue or AttributeValue, 3 and 4 in
    // VariableLengthData.
    int rtiKind;
    const char* line;
    // Compared character by character. A quoted name becomes an id with a capital first letter, so
    // "speed" turns into SpeedId. A cast line ends in two semicolons because the rewritten call
    // brings one and the line's own is kept; a line with a ready argument list ends in one.
    const char* expected;
};

// Attribute lines name the members of the class Tank, parameter lines those of Fire.
const SendCase kSendCases[] = {
    {"PartExampleKind2", false, false, 2, "\"Target\" = (int) tgt;",
     "parameters->add(ov_amb->_pIfire.TargetId, &tgt, sizeof(int));;"},
    {"PartExampleKind3", false, false, 3, "\"Target\" = (int) tgt;",
     "parameters[ov_amb->_pIfire.TargetId] = VariableLengthData(&tgt, sizeof(int));;"},
    {"ParameterKind1", false, false, 1, "\"Target\" = (int) tgt;",
     "parameters[ov_amb->_pIfire.TargetId] = ParameterValue(&tgt, sizeof(int));;"},
    {"ParameterKind4", false, false, 4, "\"Target\" = (int) tgt;",
     "parameters[ov_amb->_pIfire.TargetId] = VariableLengthData(&tgt, sizeof(int));;"},
    {"ParameterKind5", false, false, 5, "\"Target\" = (int) tgt;",
     "parameters->add(ov_amb->_pIfire.TargetId, &tgt, sizeof(int));;"},
    {"ReceivingEntryKind7", false, true, 7, "\"Target\" = (int) tgt;",
     "parameters->add(ov_amb->_sIfire.TargetId, &tgt, sizeof(int));;"},
    {"Kind6AddsNoContainer", false, false, 6, "\"Target\" = (int) tgt;", "fire.Target&tgt, sizeof(int));;"},
    {"AttributeKind1", true, false, 1, "\"speed\" = (double) spd;",
     "attributes[ov_amb->_pOtank.SpeedId] = AttributeValue(&spd, sizeof(double));;"},
    {"AttributeKind4", true, false, 4, "\"speed\" = (double) spd;",
     "attributes[ov_amb->_pOtank.SpeedId] = VariableLengthData(&spd, sizeof(double));;"},
    {"AttributeSetKindsCastToChar", true, false, 2, "\"speed\" = (double) spd;",
     "attributes->add(ov_amb->_pOtank.SpeedId, (char*)&spd, sizeof(double));;"},
    {"AttributeSetKindAnyType", true, false, 5, "\"label\" = (HLAunicodeString) label;",
     "attributes->add(ov_amb->_pOtank.LabelId, (char*)&label, sizeof(HLAunicodeString));;"},
    {"AddressTakenOnce", true, false, 7, "\"speed\" = (double) &spd;",
     "attributes->add(ov_amb->_pOtank.SpeedId, (char*)&spd, sizeof(double));;"},
    {"AsciiStringUsesStrlen", false, false, 3, "\"Name\" = (HLAASCIIstring) text;",
     "parameters[ov_amb->_pIfire.NameId] = VariableLengthData(text, strlen(text)+1);;"},
    {"CharPointerUsesStrlen", true, false, 1, "\"name\" = (char*) text;",
     "attributes[ov_amb->_pOtank.NameId] = AttributeValue(text, strlen(text)+1);;"},
    {"UnicodeStringUsesCStr", false, false, 2, "\"Label\" = (HLAunicodeString) label;",
     "parameters->add(ov_amb->_pIfire.LabelId, label.c_str(), label.size()+1);;"},
    {"AnyStringTypeUsesCStr", true, false, 3, "\"label\" = (std::String) label;",
     "attributes[ov_amb->_pOtank.LabelId] = VariableLengthData(label.c_str(), label.size()+1);;"},
    {"HlaStringOnParameters", false, false, 1, "\"Label\" = (HLAstring) label;",
     "parameters[ov_amb->_pIfire.LabelId] = ParameterValue(label.c_str(), label.size()+1);;"},
    {"ExpressionKeepsArrowsAndCalls", true, false, 3, "\"speed\" = (double) car -> speed ;",
     "attributes[ov_amb->_pOtank.SpeedId] = VariableLengthData(&car->speed, sizeof(double));;"},
    {"ReceiveMarkAsOperator", true, false, 1, "\"speed\" <- (double) spd;",
     "attributes[ov_amb->_pOtank.SpeedId] = AttributeValue(&spd, sizeof(double));;"},
    {"TwoAssignmentsOnALine", true, false, 3, "\"speed\" = (double) spd; \"count\" = (int) n;",
     "attributes[ov_amb->_pOtank.SpeedId] = VariableLengthData(&spd, sizeof(double));; "
     "attributes[ov_amb->_pOtank.CountId] = VariableLengthData(&n, sizeof(int));;"},
    {"ArgumentListSetKindCastsTheAddress", true, false, 2, "\"count\" = ( &n, sizeof(n));",
     "attributes->add(ov_amb->_pOtank.CountId,(char*)&n, sizeof(n));"},
    {"ArgumentListMapKindKeepsTheAddress", false, false, 1, "\"Target\" = (&tgt, 4);",
     "parameters[ov_amb->_pIfire.TargetId] = ParameterValue(&tgt, 4);"},
    {"ArgumentListQuoteSurvivesBeforeStrlen", false, false, 3, "\"Name\" = (\"x\", strlen(\"x\"));",
     "parameters[ov_amb->_pIfire.NameId] = VariableLengthData(\"x\", strlen(\"x\"));"},
    {"ArgumentListOtherPunctuationDropped", false, false, 4, "\"Name\" = (*\"x\", 2);",
     "parameters[ov_amb->_pIfire.NameId] = VariableLengthData(x\", 2);"},
    {"NoQuotedNameStaysAsItIs", true, false, 2, "n = (int) m;", "n = (int) m;"},
    {"NoValueStaysAsItIs", true, false, 2, "\"speed\" = spd;", "\"speed\" = spd;"},
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// SendCase. A failure then shows the case name instead of the bytes of the struct.
void PrintTo(const SendCase& c, std::ostream* os) { *os << c.name; }

class SendLines : public ::testing::TestWithParam<SendCase> {};

TEST_P(SendLines, RewriteToTheContainerOfTheKind)
{
    const SendCase& c = GetParam();
    Entries e;
    // The entry must fit the rewriting function chosen below: tank declares the attributes, Fire
    // the parameters.
    const SomEntry& entry = c.attributes ? *e.tank : (c.receivingEntry ? *e.fireHeard : *e.fire);
    const std::string got =
        c.attributes ? rewriteAttributeLine(c.line, entry, c.rtiKind) : rewriteParameterLine(c.line, entry, c.rtiKind);
    EXPECT_EQ(got, c.expected);
}

// The last argument names each test after its case, so a single row can be picked with a test
// filter instead of by its index.
INSTANTIATE_TEST_SUITE_P(Table, SendLines, ::testing::ValuesIn(kSendCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Received values: the bounded forms that replace the peer-trusting ones.
std::string boundedCopy(const std::string& t)
{
    // Leaves room for the terminator. For a 16-byte array, 100 received bytes give 15 and the zero
    // goes to index 15; 2 received bytes give 2 and the zero goes to index 2. The target must be
    // an array, as sizeof of a pointer would measure the pointer.
    const std::string n = "(value.size() < sizeof(" + t + ") ? value.size() : sizeof(" + t + ") - 1)";
    return "memcpy(" + t + ", (char*)value.data(), " + n + "); " + t + "[" + n + "]='\\0'";
}

std::string guardedRead(const std::string& type)
{
    // A value shorter than the type yields a zero of that type instead of being read: 2 received
    // bytes for a double give double(), which is 0.
    return "= (value.size() >= sizeof(" + type + ") ? *(" + type + "*)value.data() : " + type + "())";
}

// Expected text for targets copied as raw bytes. A value larger than the target is reported and
// not copied; a smaller one overwrites only the leading bytes. The text ends in a line comment, so
// whatever followed the received statement on its line no longer runs.
std::string sizeChecked(const std::string& target, const std::string& comment)
{
    return "if (sizeof(" + target + ")<value.size()) printf(\"memcpy error: size differs!\\n\");\nelse memcpy(&" +
           target + ",value.data(), value.size()); // " + comment;
}

struct ReceiveCase {
    const char* name;
    int rtiKind;
    const char* line;
    // Owns its text, unlike the pointer in SendCase, because the expected strings are put together
    // at run time by the helpers above.
    std::string expected;
};

std::vector<ReceiveCase> receiveCases()
{
    // The runs of blanks are one shorter than the received statement with its semicolon: "spd <-
    // (double);" has 16 characters and leaves 15 blanks, "pos <- (Pos);" has 13 and leaves 12.
    std::vector<ReceiveCase> cases = {
        {"PartExampleKind1", 1, "spd <- (double);", "spd " + guardedRead("double") + ";"},
        {"PartExampleKind2", 2, "spd <- (double);", sizeChecked("spd", std::string(15, ' '))},
        {"AsciiStringKind1", 1, "s <- (HLAASCIIstring);",
         "if (value.size()) s.assign((char*)value.data(), value.size()); else s = \"\";"},
        {"StringDropsWhatFollows", 3, "s <- (HLAunicodeString); more();",
         "if (value.size()) s.assign((char*)value.data(), value.size()); else s = \"\";"},
        {"CharArrayKind1", 1, "name <- (char*);", boundedCopy("name") + ";"},
        {"CharArrayKind2", 2, "name <- (char*);", boundedCopy("name") + ";"},
        {"StringKind2", 2, "p <- (string);", "p = strGetNew(value.size(), (char*)value.data());"},
        {"StringKind3", 3, "p <- (string);", "p = strGetNew(value.size(), (char*)value.data());"},
        {"TabsBeforeTheCast", 4, "i <-\t(int);", "i " + guardedRead("int") + ";"},
        {"OtherTypeKind1", 1, "pos <- (Pos); done();", sizeChecked("pos", std::string(12, ' ') + " done();")},
        {"ScalarOfASetKind", 5, "i <- (int);", sizeChecked("i", std::string(10, ' '))},
        {"LeadingPunctuationDropped", 1, "*i <- (int);", "i " + guardedRead("int") + ";"},
        {"NoMarkStaysAsItIs", 1, "x = y;", "x = y;"},
    };
    return cases;
}

TEST(ReceiveLines, RewriteEveryForm)
{
    Entries e;
    for (const ReceiveCase& c : receiveCases())
        EXPECT_EQ(rewriteReceiveLine(c.line, *e.fireHeard, c.rtiKind), c.expected) << c.name;
    // The same scalar line gives two forms: kind 1 reads through the size guard, kind 7 copies
    // bytes after a size check.
    for (const char* type : {"bool", "short", "int", "long", "float", "double"}) {
        const std::string line = std::string("v <- (") + type + ");";
        EXPECT_EQ(rewriteReceiveLine(line, *e.fireHeard, 1), "v " + guardedRead(type) + ";") << type;
        EXPECT_EQ(rewriteReceiveLine(line, *e.fireHeard, 7), sizeChecked("v", std::string(line.size() - 1, ' ')))
            << type;
    }
}

// A line of several received values: the first is received and what followed its ';'
// is kept in the comment, whose arrows are not rewritten again; a line of thirty stays
// about its own length (each rewrite of a comment's arrow doubled it).
TEST(MarshalReceive, ArrowsLeftInTheCommentAreNotRewritten)
{
    Entries e;
    EXPECT_EQ(rewriteReceiveLine("a <- (int); b <- (int);", *e.fireHeard, 7),
              sizeChecked("a", std::string(10, ' ') + " b <-(int);"));
    std::string line;
    for (int i = 0; i < 30; ++i)
        line += "v <- (int); ";
    const std::string rewritten = rewriteReceiveLine(line, *e.fireHeard, 7);
    // Searching backwards from position 0 can match only at the start, so this tests that the text
    // begins with the one rewritten receive.
    EXPECT_EQ(rewritten.rfind(sizeChecked("v", ""), 0), 0u);
    // The input is 30 times 12 characters, 360 in total, so the result must stay below 560. The
    // fixed allowance covers the code added for the single rewritten value.
    EXPECT_LT(rewritten.size(), line.size() + 200);
}

TEST(MarshalBlocks, DropCommentsAndBlankLinesAndRewriteOnlyMarkedLines)
{
    Entries e;
    const char* code = "// filled every cycle\r\n"
                       "   \"Target\" = (int) tgt;  /* the aim */\n"
                       "\n"
                       "\tcount++;\n"
                       "   // nothing here\n"
                       "spd <- (double);\n";
    // The two blanks before the final line break stood in front of the removed block comment.
    // Indentation and the carriage return are gone, and the receive line passes through unchanged
    // because parameterText rewrites only send lines.
    EXPECT_EQ(parameterText(code, *e.fire, 3),
              "parameters[ov_amb->_pIfire.TargetId] = VariableLengthData(&tgt, sizeof(int));;  \n"
              "count++;\n"
              "spd <- (double);\n");
    EXPECT_EQ(attributeText("x = 1;\n", *e.tank, 2), "x = 1;\n");
    EXPECT_EQ(receiveText("// only a comment\n", *e.fireHeard, 1), "");
    // The input has no final line break, yet the result ends with one.
    EXPECT_EQ(receiveText("spd <- (double); // fast\ncount++;", *e.fireHeard, 1),
              "spd " + guardedRead("double") + "; \ncount++;\n");
    // A null code pointer counts as empty text.
    EXPECT_EQ(receiveText(nullptr, *e.fireHeard, 1), "");
}

// The compiler and the program it builds, run in the test's folder.
int run(const std::string& command) { return std::system((command + " > /dev/null 2>&1").c_str()); }

// The generated sources lie in a temporary folder, so the header is included by its path under the
// fixtures directory rather than relative to the source.
std::string stubInclude() { return std::string("#include \"") + ORV_FIXTURES_DIR + "/marshal_stub.h\"\n"; }

TEST(MarshalCompiles, SendSnippetsOfEveryContainerKind)
{
    orvtest::TempDir dir;
    Entries e;
    const char* attributeCode =
        "\"speed\" = (double) spd;\n\"count\" = (int) n;\n\"name\" = (char*) text;\n"
        "\"label\" = (HLAunicodeString) label;\n\"count\" = ( &n, sizeof(n));\n\"speed\" = (double) car->speed;\n";
    const char* parameterCode =
        "\"Target\" = (int) tgt;\n\"Name\" = (HLAASCIIstring) text;\n\"Label\" = (HLAunicodeString) label;\n"
        "\"Name\" = (\"x\", strlen(\"x\"));\n";
    // Kind 6 is left out because its rewritten text is not a complete statement, as its row in the
    // table shows. Each kind gets a source file of its own, since RTI_KIND can hold one value per
    // translation unit and must be defined before the header is included.
    for (int kind : {1, 2, 3, 4, 5, 7}) {
        const std::string source =
            "#define RTI_KIND " + std::to_string(kind) + "\n" + stubInclude() +
            "struct Car { double speed; };\n"
            "void send(double spd, int n, int tgt, const char* text, std::string label, Car* car)\n"
            "{\n" +
            attributeText(attributeCode, *e.tank, kind) + parameterText(parameterCode, *e.fire, kind) +
            parameterText(parameterCode, *e.fireHeard, kind) + "}\n";
        const std::string path = dir / ("send" + std::to_string(kind) + ".cpp");
        orvtest::writeFile(path, source);
        // The compiler only checks the syntax and types here and writes no object file. Its
        // messages are discarded by run, so a failure prints the source instead.
        EXPECT_EQ(run("g++ -std=c++20 -fsyntax-only " + path), 0) << source;
    }
}

// A peer that sends more bytes than the target holds, or fewer than a scalar needs, must
// neither overrun the target nor read past the value.
TEST(MarshalCompiles, ReceiveSnippetsStayInsideTheirBuffers)
{
    orvtest::TempDir dir;
    Entries e;
    // The names t, i, l, d, s and b must match the locals declared in the generated receive
    // functions below. Block is none of the known scalar or string types, so it takes the
    // size-checked copy.
    const char* code =
        "t <- (char*);\ni <- (int);\nl <- (long);\nd <- (double);\ns <- (HLAASCIIstring);\nb <- (Block);\n";
    std::string source = "#define RTI_KIND 1\n" + stubInclude() +
                         "struct Block { char bytes[16]; };\n"
                         "int total = 0;\nchar* p = nullptr;\n";
    for (int kind : {1, 2, 3}) {
        source += "void receive" + std::to_string(kind) +
                  "(const ReceivedValue& value)\n{\n"
                  "char t[16] = {}; int i = 0; long l = 0; double d = 0; std::string s; Block b{};\n" +
                  receiveText(code, *e.fireHeard, kind) +
                  (kind == 2 ? receiveText("p <- (string);", *e.fireHeard, kind) : "") +
                  "total += int(strlen(t)) + i + int(l) + int(d) + int(s.size()) + b.bytes[0];\n}\n";
    }
    // 100 bytes exceed every fixed-size target, and 2 bytes are fewer than an int, long or double
    // needs.
    source += "int main()\n{\n"
              "for (std::size_t size : {std::size_t(100), std::size_t(2)}) {\n"
              "ReceivedValue value;\nvalue.bytes.assign(size, 'a');\n"
              "receive1(value); receive2(value); receive3(value);\n}\n"
              "std::printf(\"total %d\\n\", total);\nreturn 0;\n}\n";
    const std::string path = dir / "receive.cpp";
    const std::string program = dir / "receive";
    orvtest::writeFile(path, source);
    // Must stop the test on failure, because the steps below need the built program.
    ASSERT_EQ(run("g++ -std=c++20 -g -fsanitize=address -o " + program + " " + path), 0) << source;
    const std::string output = dir / "receive.out";
    // Called directly instead of through run, which would throw the output away. Both streams go
    // to the file, since AddressSanitizer reports on standard error.
    EXPECT_EQ(std::system((program + " > " + output + " 2>&1").c_str()), 0) << orvtest::readFile(output);
    const std::string text = orvtest::readFile(output);
    EXPECT_EQ(text.find("AddressSanitizer"), std::string::npos) << text;
    // Shows that the oversized case was really reached: 100 bytes do not fit the 16-byte Block, so
    // the generated code must print its message instead of copying.
    EXPECT_NE(text.find("memcpy error: size differs!"), std::string::npos) << text;
}

}  // namespace
