#pragma once
// The knowledge base and the behaviour tree of the sentry fixture files, as every form of
// the files must give them after the link pass, shared by the knowledge and tree tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "LogicTestSupport.h"
#include "dbmodel/PointRep.h"
#include "dbmodel/SimOutLog.h"
#include "logicdefs/BhvTreeSection.h"
#include "logicdefs/KnowledgeSection.h"

namespace kntest {

struct ExpectedRule {
    const char* name;
    float value;
    int y;
    int flag;
    const char* time;
    const char* code;  // the first code block, in the editor's files
};

// The fixture's knowledge base; split: read from the editor's files, which keep code
// text and text boxes (the runtime file keeps neither).
inline void expectSentry(KnowList* list, bool split)
{
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 1);
    KnowRep* know = list->at(0);
    EXPECT_STREQ(know->name, "Sentry");
    EXPECT_EQ(know->headerWord, 3);
    EXPECT_EQ(know->disabled, 0);
    EXPECT_EQ(know->x, 100);
    EXPECT_EQ(know->y, 150);
    EXPECT_EQ(know->knowledge, know);
    EXPECT_EQ(know->endReaction.kind, 34);
    EXPECT_STREQ(know->endReaction.eventName(), "Relieved");
    ASSERT_NE(know->userInterface->getGroup("Sentry"), nullptr);
    EXPECT_EQ(know->userInterface->getGroup("Sentry")->variables.count, 1);
    EXPECT_STREQ(know->userInterface->name, "Sentry");

    // C order: the capital letter sorts first.
    ASSERT_EQ(know->contexts.count(), 2);
    CntxtRep* patrol = know->contexts.at(0);
    CntxtRep* alert = know->contexts.at(1);
    EXPECT_STREQ(patrol->name, "Patrol");
    EXPECT_STREQ(alert->name, "alert");
    EXPECT_EQ(know->findByName(29, "alert"), alert);
    EXPECT_FLOAT_EQ(patrol->rate.rate, 15.0f);
    EXPECT_EQ(patrol->rate.active, 1);
    EXPECT_FLOAT_EQ(alert->rate.rate, 6.0f);
    EXPECT_EQ(alert->rate.phase, 2);
    EXPECT_EQ(patrol->endReaction.kind, 34);
    EXPECT_STREQ(patrol->endReaction.eventName(), "PatrolDone");
    EXPECT_EQ(alert->endReaction.kind, 35);
    EXPECT_STREQ(alert->endReaction.eventName(), "Alarmed");

    const ExpectedRule rules[2][3] = {
        {{"walk", 1.0f, 20, 1, "00:00:05", "walk();"},
         {"check", 2.5f, 60, 0, "00:01:00", "look();"},
         {"report", 1.0f, 100, 1, "00:00:00", "say();"}},
        {{"sound", 1.0f, 20, 1, "00:00:01", "horn();"},
         {"call", 3.0f, 60, 1, "00:00:30", "radio();"},
         {"hold", 0.5f, 100, 0, "00:02:00", "wait();"}},
    };
    CntxtRep* contexts[2] = {patrol, alert};
    for (int c = 0; c < 2; ++c) {
        CntxtRep* context = contexts[c];
        SCOPED_TRACE(context->name);
        EXPECT_EQ(context->knowledge, know);
        EXPECT_EQ(context->arrow, nullptr);
        ASSERT_TRUE(context->entryPoint && context->exitPoint);
        EXPECT_EQ(context->entryPoint->owner, context);
        EXPECT_EQ(context->exitPoint->owner, context);
        EXPECT_EQ(context->entryPoint->anchor, 1);
        EXPECT_EQ(context->exitPoint->anchor, 4);
        EXPECT_EQ(context->entryPoint->knowledge, know);
        // File order, not name order.
        ASSERT_EQ(context->ruleCount(), 3);
        for (int r = 0; r < 3; ++r) {
            const ExpectedRule& want = rules[c][r];
            RuleRep* rule = context->ruleAt(r);
            SCOPED_TRACE(want.name);
            EXPECT_STREQ(rule->name, want.name);
            EXPECT_FLOAT_EQ(rule->value, want.value);
            EXPECT_EQ(rule->x, 10);
            EXPECT_EQ(rule->y, want.y);
            EXPECT_EQ(rule->anchor.x, 600);
            EXPECT_EQ(rule->anchor.y, want.y + 25);
            EXPECT_EQ(rule->flag, want.flag);
            EXPECT_STREQ(rule->timeText, want.time);
            EXPECT_EQ(rule->owner, context);
            EXPECT_EQ(rule->pendingOwnerName(), nullptr);
            EXPECT_STREQ(rule->blocks[0].getText(), split ? want.code : "");
        }
    }
    ASSERT_EQ(know->texts.count, split ? 1 : 0);
    if (split) {
        EXPECT_EQ(know->texts.items[0]->text(), "two contexts\nthree rules each");
        EXPECT_EQ(know->texts.items[0]->knowledge, know);
        EXPECT_EQ(know->findByName(71, "Info"), know->texts.items[0]);
    }
}

// The fixture's behaviour tree: its database record is its BaseObj part.
inline void expectGuard(BhvTreeList* list)
{
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 1);
    BhvTreeRep* tree = list->at(0);
    EXPECT_STREQ(tree->name, "Guard");
    EXPECT_STREQ(tree->description, "watch_tower");
    EXPECT_EQ(tree->colour, 0x336699);
    EXPECT_EQ(tree->x, 100);
    EXPECT_EQ(tree->y, 100);
    ASSERT_NE(tree->root, nullptr);
    EXPECT_EQ(tree->root->kind, 138);
    EXPECT_EQ(tree->root->x, 250);
    EXPECT_EQ(tree->root->y, 100);
    EXPECT_EQ(tree->root->bhvTree, tree);
    EXPECT_EQ(tree->root->childCount(), 0);
}

// The fixture folder of the split form, copied under dir/sentry.
inline void copySplit(const std::filesystem::path& dir)
{
    namespace fs = std::filesystem;
    fs::create_directories(dir / "sentry");
    for (const auto& entry : fs::directory_iterator(lgtest::fixturePath("sentry_split/sentry")))
        fs::copy_file(entry.path(), dir / "sentry" / entry.path().filename(), fs::copy_options::overwrite_existing);
}

// Console output and log lines of what runs inside, with the log installed meanwhile.
template <class Body>
std::string captureLog(Body&& body, std::string* console = nullptr)
{
    FILE* log = tmpfile();
    FILE* before = setSimOutLog(log);
    ::testing::internal::CaptureStdout();
    body();
    const std::string out = ::testing::internal::GetCapturedStdout();
    setSimOutLog(before);
    if (console)
        *console = out;
    std::string text;
    rewind(log);
    for (int ch = fgetc(log); ch != EOF; ch = fgetc(log))
        text.push_back(static_cast<char>(ch));
    fclose(log);
    return text;
}

}  // namespace kntest
