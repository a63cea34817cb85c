// Entity records of every older layout: each row writes one record by hand in
// the layout of its version and checks the fields that version decides.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "EntityTestSupport.h"
#include "dbmodel/EntHTrack.h"
#include "dbmodel/PlanDef.h"
#include "foundation/DbTextCodec.h"

using namespace dbtest;

namespace {

// The reader swaps kOld for kNew in code1 at version 349, in both places where the row puts it. At
// 350 the same text must come through untouched.
const char* const kOld = "ovOsg::sim2osg(0, 0, db->sim_3d.dt_offz)";
const char* const kNew = "osg::Vec3f(0,0,db->sim_3d.dt_offz)";

// A row pairs a version with a record: setup changes the default fields before the text is built,
// and check looks at the entity that comes back.
struct LegacyRow {
    const char* name;
    int version;
    std::function<void(LegacyEntity&)> setup;
    // Gets the entity as read, before any relink, so member names are still pending and trails are
    // not yet trimmed.
    std::function<void(const EntRep&)> check;
};

// gtest finds this overload by argument lookup when it prints the parameter; without it a row
// would show up as raw bytes.
void PrintTo(const LegacyRow& row, std::ostream* os) { *os << row.name; }

// For rows whose default fields already show the difference between layouts.
void none(LegacyEntity&) {}

// Rows run in ascending order of version. A layout change is pinned down by a row on either side
// of it; with only one of them, a limit that moved by a version could go unnoticed.
std::vector<LegacyRow> rows()
{
    return {
        // Icon line and colour.
        {"v24_no_colour", 24, none,
         [](const EntRep& e) {
             // The icon line's colour counts from 25 on, so 24 leaves 0 where the next row gets
             // 0x0a0b0c.
             EXPECT_EQ(e.placement->colour(), 0);
             EXPECT_EQ(e.symbolKind, 3);
             EXPECT_EQ(e.editorX, 100);
             EXPECT_FLOAT_EQ(e.placement->heading(), 90.0f);  // stored as read
             EXPECT_EQ(e.slct_modl.count, 0);
         }},
        {"v25_colour_from_icon_line", 25, none,
         [](const EntRep& e) {
             EXPECT_EQ(e.placement->colour(), 0x0a0b0c);
             EXPECT_EQ(e.symbolId, 0);
             // Read as a whole record, version 25 still ends with 90. The change to radians
             // appears when the placed part is read by itself, as EntityLegacyPlaced does below.
             EXPECT_FLOAT_EQ(e.placement->heading(), 90.0f);
             EXPECT_EQ(e.placement->active(), 0);
             EXPECT_EQ(e.recordWord2, 5);
         }},
        {"v29_symbol_id_no_flags_line", 29, none,
         [](const EntRep& e) {
             EXPECT_EQ(e.symbolId, 11);
             // Without a flag in the record an entity is shown. The row for 43 proves that the
             // flag is read there, because the record's 0 replaces this 1.
             EXPECT_EQ(e.placement->shown(), 1);
             EXPECT_EQ(e.placement->onGround(), 0);
             EXPECT_FLOAT_EQ(e.placement->heading(), 90.0f);  // radians from 26 on: no conversion
             EXPECT_FLOAT_EQ(e.placement->speed(), 6.0f);
         }},
        {"v30_flags_line_without_shown", 30, none, [](const EntRep& e) { EXPECT_EQ(e.placement->shown(), 1); }},
        {"v43_shown_without_on_ground", 43, none,
         [](const EntRep& e) {
             EXPECT_EQ(e.placement->shown(), 0);
             EXPECT_EQ(e.placement->onGround(), 0);
             EXPECT_EQ(e.editorX, 33);
         }},
        {"v44_on_ground", 44, none, [](const EntRep& e) { EXPECT_EQ(e.placement->onGround(), 1); }},
        {"v47_no_unit_part", 47, [](LegacyEntity& l) { l.isUnit = 1; },
         [](const EntRep& e) {
             // The setup asks for a unit, but the layout of 47 has no place for one, so the entity
             // must stay a plain one.
             EXPECT_EQ(e.placement->isUnit(), 0);
             EXPECT_EQ(e.placement->unitId(), 0);
         }},
        {"v48_unit_part", 48,
         [](LegacyEntity& l) {
             l.isUnit = 1;
             l.unitId = 3;
             l.unitKind = 2;
             l.members = {"M1", "M2", "M1"};
         },
         [](const EntRep& e) {
             EXPECT_EQ(e.placement->isUnit(), 1);
             EXPECT_EQ(e.placement->unitId(), 3);
             EXPECT_EQ(e.placement->unitKind(), 2);
             // Reading only collects the names, in file order and with the second M1 kept. They
             // become entity pointers later, in relink.
             ASSERT_EQ(e.pendingMembers().count, 3);
             EXPECT_STREQ(e.pendingMembers().items[2], "M1");
             EXPECT_EQ(e.trail, nullptr);
         }},
        {"v52_trail_always_present", 52, [](LegacyEntity& l) { l.trail = 0; },
         [](const EntRep& e) {
             // Setup cleared the trail, yet one is made, because the record carries no trail flag
             // before 62. At 62 the same setup leaves a null pointer.
             ASSERT_NE(e.trail, nullptr);
             EXPECT_EQ(e.trail->duration, 20);
             EXPECT_EQ(e.trail->setting1, 2);
         }},
        {"v61_trail_without_flag", 61, none, [](const EntRep& e) { ASSERT_NE(e.trail, nullptr); }},
        {"v62_trail_flag_0", 62, [](LegacyEntity& l) { l.trail = 0; },
         [](const EntRep& e) { EXPECT_EQ(e.trail, nullptr); }},
        {"v62_trail_duration_0_is_off", 62, [](LegacyEntity& l) { l.trailDuration = 0; },
         [](const EntRep& e) {
             // The flag is set, so the trail object exists, but its duration of 0 switches it off.
             ASSERT_NE(e.trail, nullptr);
             EXPECT_EQ(e.trail->on, 0);
         }},
        {"v79_no_icon_path", 79, none, [](const EntRep& e) { EXPECT_EQ(e.iconPath, nullptr); }},
        {"v80_icon_path", 80, none,
         [](const EntRep& e) {
             // The word NULL in this field gives a null pointer instead, the same result as at 79,
             // where the path is absent.
             EXPECT_STREQ(e.iconPath, "icons/tank.png");
             EXPECT_STREQ(e.className, "Tank_Class");
         }},
        {"v80_icon_path_NULL", 80, [](LegacyEntity& l) { l.iconPath = "NULL"; },
         [](const EntRep& e) { EXPECT_EQ(e.iconPath, nullptr); }},
        {"v86_scale_and_param", 86, none,
         [](const EntRep& e) {
             EXPECT_FLOAT_EQ(e.iconScale, 2.5f);
             EXPECT_EQ(e.symbolParam, 6);
             EXPECT_EQ(e.recordWord3, 1);
         }},
        {"v136_no_plan_flag", 136, [](LegacyEntity& l) { l.planFlag = 1; },
         [](const EntRep& e) { EXPECT_EQ(e.plan, nullptr); }},
        {"v137_plan_flag", 137, [](LegacyEntity& l) { l.planFlag = 1; },
         [](const EntRep& e) {
             ASSERT_NE(e.plan, nullptr);
             // The flag alone makes the plan, which starts empty. At 136 the flag is not part of
             // the layout and the plan stays null.
             EXPECT_EQ(e.plan->points.count, 0);
         }},
        {"v142_first_model_word_and_scale", 142, none,
         [](const EntRep& e) {
             EXPECT_EQ(e.modelRef1.modelWord1, 1);
             EXPECT_FLOAT_EQ(e.modelRef1.scale, 1.5f);
             // The model reference grows in steps: word and scale are there at 142, two numbers of
             // tripleA at 145, the third at 150, and a second reference at 151. Whatever a version
             // lacks must read as 0 or null.
             EXPECT_FLOAT_EQ(e.modelRef1.tripleA[0], 0.0f);
             EXPECT_STREQ(e.modelRef1.path, "models/tank.3ds");
             EXPECT_EQ(e.modelRef2.path, nullptr);
         }},
        {"v145_two_of_triple_a", 145, none,
         [](const EntRep& e) {
             EXPECT_FLOAT_EQ(e.modelRef1.tripleA[1], 2.0f);
             EXPECT_FLOAT_EQ(e.modelRef1.tripleA[2], 0.0f);
         }},
        {"v150_triple_a_no_second_ref", 150, none,
         [](const EntRep& e) {
             EXPECT_FLOAT_EQ(e.modelRef1.tripleA[2], 3.0f);
             EXPECT_EQ(e.modelRef2.path, nullptr);
         }},
        {"v151_second_ref", 151, none,
         [](const EntRep& e) {
             EXPECT_STREQ(e.modelRef2.path, "models/tank.ive");
             EXPECT_FLOAT_EQ(e.modelRef2.tripleA[2], 9.0f);
             EXPECT_FLOAT_EQ(e.modelRef1.tripleB[2], 0.0f);
         }},
        {"v167_triple_b_third_only", 167, none,
         [](const EntRep& e) {
             EXPECT_FLOAT_EQ(e.modelRef1.tripleB[0], 0.0f);
             // The lone number on file belongs at index 2, not 0: 6 for the first reference and 12
             // for the second.
             EXPECT_FLOAT_EQ(e.modelRef1.tripleB[2], 6.0f);
             EXPECT_FLOAT_EQ(e.modelRef2.tripleB[2], 12.0f);
         }},
        {"v213_colour_from_icon_line", 213, none,
         [](const EntRep& e) {
             // The default fields hold two different colours so that their source can be told
             // apart: at 213 the icon line still decides, and from 214 the placed part does.
             EXPECT_EQ(e.placement->colour(), 0x0a0b0c);
             EXPECT_EQ(e.recordWord3, 2);
         }},
        {"v214_colour_from_placed_part", 214, none,
         [](const EntRep& e) {
             EXPECT_EQ(e.placement->colour(), 0x112233);
             EXPECT_EQ(e.iconWord2, 0);
         }},
        {"v217_icon_word2", 217, none,
         [](const EntRep& e) {
             EXPECT_EQ(e.iconWord2, 8);
             // iconWord1 arrives later than iconWord2: it is still 0 here and reads 9 at 233.
             EXPECT_EQ(e.iconWord1, 0);
             EXPECT_EQ(e.extraText, nullptr);
         }},
        {"v221_extra_text", 221, none, [](const EntRep& e) { EXPECT_STREQ(e.extraText, "extra"); }},
        {"v233_icon_word1", 233, none, [](const EntRep& e) { EXPECT_EQ(e.iconWord1, 9); }},
        {"v234_no_display_flag", 234, none, [](const EntRep& e) { EXPECT_EQ(e.displayFlag, 1); }},
        {"v235_display_flag", 235, none, [](const EntRep& e) { EXPECT_EQ(e.displayFlag, 3); }},
        {"v299_no_view_line", 299, none, [](const EntRep& e) { EXPECT_EQ(e.viewWord, 20); }},
        {"v300_view_line_kind7_scale8", 300,
         [](LegacyEntity& l) {
             // Some old scales are replaced according to kind: kind 7 with scale 3 ends at 8 here,
             // and at 567 kinds 6 and 2 end at 15 and 5. At 568 a kind 7 record keeps its 3.
             l.symbolKind = 7;
             l.iconScale = 3.0f;
         },
         [](const EntRep& e) {
             // Comes from the view line; 299 has no such line and leaves 20.
             EXPECT_EQ(e.viewWord, 9);
             EXPECT_FLOAT_EQ(e.viewAngle, 0.5f);
             EXPECT_EQ(e.boxWidth, 100);
             EXPECT_FLOAT_EQ(e.iconScale, 8.0f);
         }},
        {"v349_code_rewritten", 349, [](LegacyEntity& l) { l.code1 = std::string("a=") + kOld + ";b=" + kOld; },
         [](const EntRep& e) { EXPECT_EQ(std::string(e.code1.getText()), std::string("a=") + kNew + ";b=" + kNew); }},
        {"v350_code_kept", 350, [](LegacyEntity& l) { l.code1 = std::string("a=") + kOld; },
         [](const EntRep& e) { EXPECT_EQ(std::string(e.code1.getText()), std::string("a=") + kOld); }},
        {"v381_source_name", 381, none,
         [](const EntRep& e) {
             // The word "default" gives a null pointer here, matching the writer, which puts that
             // word out for a null source name.
             EXPECT_STREQ(e.sourceName, "BaseTank");
             EXPECT_EQ(e.recordWord1, 0);
         }},
        {"v381_source_default", 381, [](LegacyEntity& l) { l.sourceName = "default"; },
         [](const EntRep& e) { EXPECT_EQ(e.sourceName, nullptr); }},
        {"v402_no_attitude", 402, [](LegacyEntity& l) { l.hasAttitude = 1; },
         [](const EntRep& e) { EXPECT_EQ(e.placement->hasAttitude(), 0); }},
        {"v403_attitude", 403,
         [](LegacyEntity& l) {
             // The row for 402 sets this flag too and expects it to be ignored.
             l.hasAttitude = 1;
             l.attitude[1] = 0.25f;
         },
         [](const EntRep& e) {
             EXPECT_EQ(e.placement->hasAttitude(), 1);
             EXPECT_FLOAT_EQ(e.placement->attitude(1), 0.25f);
         }},
        {"v452_record_word1", 452, none, [](const EntRep& e) { EXPECT_EQ(e.recordWord1, 13); }},
        {"v460_embedded_tree_skipped", 460, none, [](const EntRep& e) { EXPECT_EQ(e.slct_bhvt.count, 0); }},
        {"v486_triple_b_full", 486, none, [](const EntRep& e) { EXPECT_FLOAT_EQ(e.modelRef1.tripleB[0], 4.0f); }},
        {"v500_triple_b_third_only", 500, none,
         [](const EntRep& e) {
             // tripleB does not grow steadily: the third number alone at 167, more of it at 486,
             // the third alone again at 500, and more again at 512. A single version limit cannot
             // describe this, so all four rows are needed.
             EXPECT_FLOAT_EQ(e.modelRef1.tripleB[0], 0.0f);
             EXPECT_FLOAT_EQ(e.modelRef1.tripleB[2], 6.0f);
         }},
        {"v512_triple_b_full", 512, none, [](const EntRep& e) { EXPECT_FLOAT_EQ(e.modelRef2.tripleB[1], 11.0f); }},
        {"v514_no_box", 514, none, [](const EntRep& e) { EXPECT_EQ(e.boxHeight, 50); }},
        {"v515_box", 515, none,
         [](const EntRep& e) {
             // Before 515 the box is not on file and keeps 100 by 50, as the rows for 300 and 514
             // show.
             EXPECT_EQ(e.boxWidth, 70);
             EXPECT_EQ(e.boxHeight, 40);
             EXPECT_EQ(e.modelRef1.modelWord2, 1);
         }},
        {"v520_model_word2", 520, none,
         [](const EntRep& e) {
             EXPECT_EQ(e.modelRef1.modelWord2, 2);
             EXPECT_EQ(e.modelRef2.modelWord2, 4);
         }},
        {"v553_lead_0_sets_label_flag", 553, [](LegacyEntity& l) { l.lead = 0; },
         [](const EntRep& e) { EXPECT_EQ(e.labelStyle.option0, 1); }},
        {"v553_lead_5_clears_label_flag", 553, [](LegacyEntity& l) { l.lead = 5; },
         [](const EntRep& e) { EXPECT_EQ(e.labelStyle.option0, 0); }},
        {"v554_label_style_read", 554,
         [](LegacyEntity& l) {
             // At 553 the label flag is derived from lead: 0 gives 1, and 5 gives 0. With lead at
             // 5 again, a 7 can only come from the record's own label style.
             l.lead = 5;
             l.labelOption0 = 7;
         },
         [](const EntRep& e) {
             EXPECT_EQ(e.labelStyle.option0, 7);
             EXPECT_EQ(e.recordWord3, 2);
         }},
        {"v562_trail_without_colour", 562, none,
         [](const EntRep& e) {
             ASSERT_NE(e.trail, nullptr);
             // The colour is not in the layout yet. The 0 stays until relink, which replaces it
             // with the entity's own colour.
             EXPECT_EQ(e.trail->colour, 0);
         }},
        {"v563_trail_colour", 563, none,
         [](const EntRep& e) {
             ASSERT_NE(e.trail, nullptr);
             EXPECT_EQ(e.trail->colour, 0x445566);
             EXPECT_EQ(e.trail->fade, 0);
         }},
        {"v565_no_future_track", 565, none, [](const EntRep& e) { EXPECT_EQ(e.futureTrack, nullptr); }},
        {"v566_future_track", 566, none,
         [](const EntRep& e) {
             ASSERT_NE(e.futureTrack, nullptr);
             EXPECT_EQ(e.futureTrack->span, 30);
             EXPECT_EQ(e.futureTrack->colour, 0x778899);
         }},
        {"v567_kind6_scale15", 567, [](LegacyEntity& l) { l.symbolKind = 6; },
         [](const EntRep& e) { EXPECT_FLOAT_EQ(e.iconScale, 15.0f); }},
        {"v567_kind2_scale5", 567, [](LegacyEntity& l) { l.symbolKind = 2; },
         [](const EntRep& e) { EXPECT_FLOAT_EQ(e.iconScale, 5.0f); }},
        {"v568_kind7_keeps_scale", 568,
         [](LegacyEntity& l) {
             l.symbolKind = 7;
             l.iconScale = 3.0f;
         },
         [](const EntRep& e) { EXPECT_FLOAT_EQ(e.iconScale, 3.0f); }},
        {"v600_nan_scale", 600, [](LegacyEntity& l) { l.scaleText = "nan"; },
         [](const EntRep& e) { EXPECT_FLOAT_EQ(e.iconScale, 1.0f); }},
    };
}

// Holds no state; gtest needs the type to tie the test body to the rows.
class EntityLegacy : public ::testing::TestWithParam<LegacyRow> {};

TEST_P(EntityLegacy, ReadsItsLayout)
{
    const LegacyRow& row = GetParam();
    LegacyEntity fields;
    row.setup(fields);
    // Takes what the reader leaves in the stream, which exposes a field too many or too few even
    // when the checked values happen to be right.
    std::string rest;
    // The version is used twice, to lay out the text and to read it; the two must agree or the
    // fields shift.
    auto entity = readEntity(legacyEntity(row.version, fields), row.version, &rest);
    // The whole record is consumed and nothing past it.
    EXPECT_EQ(rest, "END\n");
    row.check(*entity);
    EXPECT_EQ(entity->placement->spareByte(), 0);
    EXPECT_EQ(entity->placement->spareByte2(), 0);
}

// The row name becomes part of the test name, so it must be unique and consist of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Versions, EntityLegacy, ::testing::ValuesIn(rows()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EntityLegacyPlaced, Version25HeadingInDegreesBecomesRadians)
{
    LegacyEntity fields;
    // The placed-entity section alone, as version 25 lays it out.
    std::string text = legacyBase(25, "Tank", 7, 14) + "1.0\t2.0\t3.0\t90.0\n";
    EntRep entity(nullptr, 14);
    // The text ends after the heading and gives no speed, so this 9 shows that the read resets the
    // field to 0.
    entity.placement->setSpeed(9);
    FILE* file = streamOf(text);
    // The qualified call runs the placed part's reader alone; EntRep's own read would expect the
    // rest of the record too.
    entity.EntScnRep::read(file, 25);
    fclose(file);
    // 90 degrees times pi / 180 is 1.5707964.
    EXPECT_FLOAT_EQ(entity.placement->heading(), 1.5707964f);
    EXPECT_FLOAT_EQ(entity.placement->speed(), 0.0f);
    EXPECT_DOUBLE_EQ(entity.placement->y(), 2.0);
}

TEST(EntityLegacyPlaced, LongMemberNameIsCutAndTheStreamStaysAligned)
{
    LegacyEntity fields;
    fields.isUnit = 1;
    // The first name is 100 characters over the token limit. The short one after it shows whether
    // the excess was discarded or spilled into the next field.
    fields.members = {std::string(kDbTokenMax + 100, 'm'), "Next"};
    std::string rest;
    auto entity = readEntity(legacyEntity(600, fields), 600, &rest);
    EXPECT_EQ(rest, "END\n");
    ASSERT_EQ(entity->pendingMembers().count, 2);
    EXPECT_EQ(strlen(entity->pendingMembers().items[0]), static_cast<size_t>(kDbTokenMax));
    EXPECT_STREQ(entity->pendingMembers().items[1], "Next");
}

}  // namespace
