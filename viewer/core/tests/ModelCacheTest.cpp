// The model cache on model files of our own.

#include <string>
#include <vector>

#include <osg/Geode>
#include <osg/Group>
#include <osg/ShapeDrawable>
#include <osgDB/WriteFile>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "core/ModelCache.h"
#include "shared/ModelSection.h"
#include "foundation/StringHelpers.h"

using coretest::TempDir;

namespace {

// A model of two children: a geode and a named group holding another geode.
osg::ref_ptr<osg::Group> ownModel()
{
    osg::ref_ptr<osg::Group> root = new osg::Group;
    // The tests tell this model from the fallback sphere by the root's name.
    root->setName("own");
    osg::ref_ptr<osg::Geode> body = new osg::Geode;
    body->addDrawable(new osg::ShapeDrawable(new osg::Box(osg::Vec3(), 1)));
    root->addChild(body);
    osg::ref_ptr<osg::Group> sub = new osg::Group;
    sub->setName("sub");
    osg::ref_ptr<osg::Geode> part = new osg::Geode;
    part->addDrawable(new osg::ShapeDrawable(new osg::Sphere(osg::Vec3(), 0.5f)));
    sub->addChild(part);
    root->addChild(sub);
    return root;
}

// Adds a model and returns it for later checks. An empty file text is stored as a null pointer,
// which is the case of a model without a file.
luModel* addModel(luModels& models, const char* name, const std::string& file, int preload)
{
    auto* m = new luModel;
    m->name = strDup(name);
    m->file = file.empty() ? nullptr : strDup(file.c_str());
    m->preload = static_cast<int16_t>(preload);
    models.models.add(m, 0);
    return m;
}

// The result must be 1 even when some of the models fail to load.
std::string preloadCaptured(rtModelCache& cache)
{
    testing::internal::CaptureStdout();
    EXPECT_EQ(cache.preload(), 1);
    return testing::internal::GetCapturedStdout();
}

}  // namespace

TEST(ModelCache, PreloadTable)
{
    TempDir tmp;
    ASSERT_TRUE(osgDB::writeNodeFile(*ownModel(), tmp / "own.osgt"));
    luModels models;
    luModel* good = addModel(models, "good", tmp / "own.osgt", 1);
    // Nothing writes this file, so loading it fails.
    luModel* broken = addModel(models, "broken", tmp / "missing.osgt", 1);
    luModel* sphere = addModel(models, "sphere", tmp / "missing.osgt", 1);
    // The file is missing here too, but a disabled model gets the fallback instead, so this one
    // still ends up in the cache.
    sphere->disabled = 1;
    luModel* noFile = addModel(models, "nofile", "", 1);
    // With the preload mark at 0 this model appears neither in the output nor in the entries.
    luModel* lazy = addModel(models, "lazy", tmp / "own.osgt", 0);

    rtModelCache cache;
    cache.bind(&models);
    // "Done" is printed for the broken model as well, so the text does not tell success from
    // failure; the entries below do.
    EXPECT_EQ(preloadCaptured(cache), "Preloading good model...\nLoading model own.osgt...\nDone\n"
                                      "Preloading broken model...\nLoading model missing.osgt...\nDone\n"
                                      "Preloading sphere model...\nLoading model missing.osgt...\nDone\n"
                                      "Preloading nofile model...\nNo file defined for model nofile\n");

    // Good and sphere. The broken model and the one without a file leave no entry, so sphere has
    // index 1 although it was added third.
    ASSERT_EQ(cache.entries().count, 2);
    EXPECT_EQ(cache.entries().items[0]->model, good);
    EXPECT_EQ(cache.entries().items[0]->node->getName(), "own");
    // A disabled model caches the fallback sphere.
    EXPECT_EQ(cache.entries().items[1]->model, sphere);
    EXPECT_NE(cache.entries().items[1]->node, nullptr);
    EXPECT_NE(cache.entries().items[1]->node->getName(), "own");
    // A file that does not load clears the preload mark; so does a missing file text.
    EXPECT_EQ(good->preload, 1);
    EXPECT_EQ(broken->preload, 0);
    EXPECT_EQ(noFile->preload, 0);
    // cloneNode copies what is cached and does not load: lazy gives null although its file exists.
    EXPECT_EQ(cache.cloneNode(broken), nullptr);
    EXPECT_EQ(cache.cloneNode(lazy), nullptr);

    cache.clear();
    EXPECT_EQ(cache.entries().count, 0);
    EXPECT_EQ(cache.cloneNode(good), nullptr);
}

TEST(ModelCache, WindowsSeparatorsInTheFileText)
{
    TempDir tmp;
    ASSERT_TRUE(osgDB::writeNodeFile(*ownModel(), tmp / "own.osgt"));
    // A path such as /tmp/x/own.osgt becomes \tmp\x\own.osgt. The model must still load, and the
    // printed name must be just the part after the last separator.
    std::string windows = tmp / "own.osgt";
    for (char& c : windows)
        if (c == '/')
            c = '\\';
    luModels models;
    addModel(models, "win", windows, 1);
    rtModelCache cache;
    cache.bind(&models);
    EXPECT_EQ(preloadCaptured(cache), "Preloading win model...\nLoading model own.osgt...\nDone\n");
    EXPECT_EQ(cache.entries().count, 1);
}

TEST(ModelCache, CloneModes)
{
    TempDir tmp;
    ASSERT_TRUE(osgDB::writeNodeFile(*ownModel(), tmp / "own.osgt"));
    luModels models;
    luModel* shared = addModel(models, "shared", tmp / "own.osgt", 1);
    luModel* deep = addModel(models, "deep", tmp / "own.osgt", 1);
    // The other model keeps the default mode 0, so both modes run on the same file.
    deep->cloneMode = 1;
    rtModelCache cache;
    cache.bind(&models);
    preloadCaptured(cache);
    ASSERT_EQ(cache.entries().count, 2);

    for (const luModel* m : {shared, deep}) {
        // Entries follow the order in which the models were added: shared is 0, deep is 1.
        osg::Group* cached = cache.entries().items[m == shared ? 0 : 1]->node->asGroup();
        ASSERT_NE(cached, nullptr);
        osg::ref_ptr<osg::Node> a = cache.cloneNode(m);
        osg::ref_ptr<osg::Node> b = cache.cloneNode(m);
        ASSERT_TRUE(a && b && a->asGroup() && b->asGroup());
        EXPECT_NE(a.get(), cached);
        EXPECT_NE(a.get(), b.get());
        ASSERT_EQ(a->asGroup()->getNumChildren(), 2u);
        for (unsigned i = 0; i < 2; ++i) {
            // In mode 0 a copy is a new root over the cache's own children. In the other mode the
            // children are new too, and differ from one copy to the next.
            if (m->cloneMode == 0) {
                EXPECT_EQ(a->asGroup()->getChild(i), cached->getChild(i));
                EXPECT_EQ(b->asGroup()->getChild(i), cached->getChild(i));
            } else {
                EXPECT_NE(a->asGroup()->getChild(i), cached->getChild(i));
                EXPECT_NE(a->asGroup()->getChild(i), b->asGroup()->getChild(i));
            }
        }
        // Either way the copies draw the cache's own geometry in one state: the root's
        // state set and every drawable are the cache's.
        EXPECT_EQ(a->getStateSet(), cached->getStateSet());
        EXPECT_EQ(b->getStateSet(), cached->getStateSet());
        // Without this, the two comparisons above would also hold if there were no state sets at
        // all.
        EXPECT_NE(a->getStateSet(), nullptr);
        const osg::Geode* body = a->asGroup()->getChild(0)->asGeode();
        const osg::Geode* cachedBody = cached->getChild(0)->asGeode();
        ASSERT_TRUE(body && cachedBody);
        // In the deep mode the geode is a copy, but the drawable inside it is still the cached
        // one.
        EXPECT_EQ(body->getDrawable(0), cachedBody->getDrawable(0));
    }
}

TEST(ModelCache, EntityNodes)
{
    TempDir tmp;
    ASSERT_TRUE(osgDB::writeNodeFile(*ownModel(), tmp / "own.osgt"));
    luModels models;
    // With no preload, entityNode itself has to load the file.
    luModel* lazy = addModel(models, "lazy", tmp / "own.osgt", 0);
    luModel* missing = addModel(models, "missing", tmp / "gone.osgt", 0);
    luModel* disabled = addModel(models, "off", tmp / "own.osgt", 0);
    disabled->disabled = 1;
    luModel* noFile = addModel(models, "nofile", "", 0);
    rtModelCache cache;
    cache.bind(&models);

    testing::internal::CaptureStdout();
    osg::ref_ptr<osg::Node> own = cache.entityNode(lazy);
    osg::ref_ptr<osg::Node> fallback = cache.entityNode(missing);
    osg::ref_ptr<osg::Node> off = cache.entityNode(disabled);
    osg::ref_ptr<osg::Node> none = cache.entityNode(noFile);
    // Four calls, three loads: the model without a file prints nothing and gives null. The
    // disabled model is announced like the others, though its result is the fallback and not the
    // model in the file.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Loading model own.osgt...\nDone\nLoading model gone.osgt...\nDone\n"
              "Loading model own.osgt...\nDone\n");
    ASSERT_TRUE(own && fallback && off);
    EXPECT_EQ(own->getName(), "own");
    EXPECT_NE(fallback->getName(), "own");
    EXPECT_NE(off->getName(), "own");
    EXPECT_EQ(none, nullptr);
}

// Copies that go together leave the parent lists of the parts they share in one pass;
// the cache and a copy that stays keep theirs, and the copies go without touching the
// lists again.
TEST(ModelCache, GoingCopiesLeaveTheSharedPartsTheirOtherParents)
{
    TempDir tmp;
    ASSERT_TRUE(osgDB::writeNodeFile(*ownModel(), tmp / "own.osgt"));
    // Each mode starts with fresh models and a fresh cache, so the parent counts start anew.
    for (int cloneMode : {0, 1}) {
        SCOPED_TRACE(cloneMode);
        luModels models;
        luModel* model = addModel(models, "own", tmp / "own.osgt", 1);
        model->cloneMode = static_cast<int16_t>(cloneMode);
        rtModelCache cache;
        cache.bind(&models);
        preloadCaptured(cache);
        osg::Group* cached = cache.entries().items[0]->node->asGroup();
        ASSERT_NE(cached, nullptr);
        std::vector<osg::ref_ptr<osg::Node>> going;
        for (int i = 0; i < 3; ++i)
            going.push_back(cache.cloneNode(model));
        osg::ref_ptr<osg::Node> stays = cache.cloneNode(model);
        ASSERT_TRUE(stays);

        // The shared body: the cache's geode in clone mode 0, its drawable in clone mode 1.
        osg::Node* body = cached->getChild(0);
        // In mode 1 every copy has its own geode, and what they share is the drawable below it.
        if (cloneMode == 1)
            body = body->asGeode()->getDrawable(0);
        const osg::StateSet* state = cached->getStateSet();
        // One parent in the cache, three in the copies that go and one in the copy that stays.
        ASSERT_EQ(body->getNumParents(), 5u);
        ASSERT_EQ(state->getNumParents(), 5u);
        // Plain pointers; going still owns the nodes and must keep them until the call below is
        // over.
        std::vector<osg::Node*> roots;
        for (const osg::ref_ptr<osg::Node>& n : going)
            roots.push_back(n.get());
        forgetSharedParents(roots.data(), static_cast<int>(roots.size()));
        // Down from five to two: the cache and the copy that stays.
        EXPECT_EQ(body->getNumParents(), 2u);
        EXPECT_EQ(state->getNumParents(), 2u);
        const osg::Node* stayingBody = stays->asGroup()->getChild(0);
        // The staying copy has a geode of its own in this mode, so the shared drawable is one
        // level further down.
        if (cloneMode == 1)
            stayingBody = stayingBody->asGroup()->getChild(0);
        EXPECT_EQ(stayingBody, body);
        going.clear();  // deleted without their parts
        // Still two: deleting the three copies must not take parents off the lists a second time.
        EXPECT_EQ(body->getNumParents(), 2u);
        EXPECT_EQ(state->getNumParents(), 2u);
        // This copy was not among the roots passed above, so its ordinary deletion takes it off
        // the lists and leaves the cache as the one parent.
        stays = nullptr;
        EXPECT_EQ(body->getNumParents(), 1u);
        EXPECT_EQ(state->getNumParents(), 1u);
    }
}
