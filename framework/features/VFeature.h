#pragma once
// The base of every map feature: a named database object in the feature array of one
// feature manager, with its display numbers, its code block, its link to a data-model
// definition with its own user-data values and run-time data-model object, and the
// record part every feature file shares.
#include <cstdint>
#include <cstdio>

#include "dbmodel/CodeBlock.h"
#include "dbmodel/Root.h"
#include "dbmodel/TextBuffer.h"
#include "features/FeatureKinds.h"
#include "foundation/Coord2D.h"

class CInterface;
class DModRep;
class FeatureMgr;
class GlView;
class Ov_DataModel;
class UsrInterface;
class UsrVariable;
struct FeatureMessage;
struct GlFont;

class VFeature : public Root {
public:
    // A null or empty name gives "Fea".
    VFeature(int featureKind, const char* name, FeatureMgr* manager);
    ~VFeature() override;
    VFeature(const VFeature&) = delete;
    VFeature& operator=(const VFeature&) = delete;

    // Root operations.
    void clear() override;
    char* copyInto(Root* dest) const override { return copyRootTo(dest); }
    // The common part of the record, at the current level (301) and version (687); each
    // kind writes its own fields first, as its load reads them.
    void write(FILE* file) override;
    int rename(const char* text, int checkUnique) override;

    // Kind operations.
    virtual void draw(GlView* view) = 0;
    // Empties kmlText, builds the feature's KML into it and returns it.
    virtual const char* toKml(int mode) = 0;
    virtual const char* className() const = 0;
    // A new copy shifted by a screen offset in pixels (the caller owns it).
    virtual VFeature* cloneAt(float dx, float dy) = 0;
    virtual int canClone(float dx, float dy) = 0;
    virtual int pick(float x, float y, float tolerance) = 0;
    // The feature, else its definition, when it matches; null otherwise.
    virtual Root* findByKindId(int wantedKind, int wantedId);
    virtual Root* findByName(const char* text);
    virtual Root* findById(int wantedId);
    virtual VFeature* hitTest(const Coord2D& position) = 0;
    virtual void mouseDown(const Coord2D&) {}
    virtual void mouseMove(const Coord2D&) {}
    virtual void mouseUp() {}
    virtual int drag(float x, float y) = 0;
    virtual int endDrag(float x, float y) = 0;
    virtual int isSelected() = 0;
    virtual void setSelected(int flag) { selected = static_cast<int16_t>(flag); }
    // Reads one record's common part; kinds read their own fields first. 1 read, 0 when
    // the record is cut or damaged.
    virtual int load(FILE* file, int level, int version);
    virtual void afterLoad();
    virtual void onStart() {}
    virtual void onStop() {}
    virtual void setId(int value) { id = value; }
    virtual void deselect() { setSelected(0); }
    virtual void project() {}
    virtual void setColor(int rgb) { color = rgb; }
    virtual void setLineWidth(int width) { lineWidth = static_cast<int16_t>(width); }
    virtual DModRep* releaseDefinition(DModRep* def);
    virtual int forget(void* object);
    virtual void setOwner(FeatureMgr* owner) { manager = owner; }
    virtual void copyTo(VFeature* dest) const;
    virtual int reservedA() { return 0; }
    virtual int reservedB() { return 0; }
    virtual void* identity(void* p) { return p; }
    virtual const char* namePrefix() const { return "Fea"; }
    // Writes the shared feature file; 0 when the kind has none or the file does not open.
    virtual int exportShared(const char*, const char*) { return 0; }
    virtual const char* sharedFilter() const { return nullptr; }
    virtual void updateFromGui(const FeatureMessage& message) = 0;
    // A GUI message whose feature name matches; nothing in the base.
    virtual void onGuiMessage(const FeatureMessage&) {}
    virtual int collectIn(void*, void*, void*, void*, void*) { return 0; }

    void setNameIfNew(const char* text);
    void appendIdToName();
    int isManagerRunning() const;
    void setCreating(int flag);
    void setDefinition(DModRep* def);
    void releaseUserData();
    void freeCode() { codeBlock.releaseText(); }
    void setUserTag(uint64_t value) { userTag = value; }
    // Writes the shared feature file of the kinds that have one: "<kind>\t301\t687" and
    // the record, at path (put into dir, or "<data>/Shared/features/", when it has no
    // folder) with the extension. 1 written, 0 when it does not open.
    int writeShared(const char* path, const char* dir, const char* extension);
    // Posts a feature message on the owner manager's ring, only while the manager runs.
    int post(const char* eventName, FeatureMessage& message);

    // User-data values (nothing or null without them).
    CInterface* getGroup(int index) const;
    CInterface* getGroup(const char* name) const;
    UsrVariable* getVariable(const char* group, int index) const;
    UsrVariable* getVariable(const char* group, const char* name) const;
    int hasIndex(const char* group, int index) const;
    int hasVariable(const char* group, const char* name) const;
    void keepValues();
    void clearValues();

    int16_t creating = 0;
    int16_t editState = 0;
    int16_t visible = 1;
    int16_t hideLabel = 0;
    void* context = nullptr;        // borrowed
    FeatureMgr* manager = nullptr;  // borrowed
    GlFont* labelFont = nullptr;    // owned; made by a view's draw
    int32_t createMode = 0;
    TextBuffer kmlText;
    CodeBlock codeBlock;
    uint64_t userTag = 0;
    GlView* view = nullptr;  // borrowed: the view of the last draw
    int32_t featureKind = 0;
    int32_t color = 0;  // 0x00BBGGRR
    int16_t lineWidth = 1;
    int16_t fixed = 0;
    int16_t temporary = 0;
    int16_t listed = 1;
    int16_t selected = 0;
    int16_t status = 0;
    float scale = 1.0f;
    DModRep* definition = nullptr;      // borrowed
    UsrInterface* userData = nullptr;   // one use owned
    Ov_DataModel* dataModel = nullptr;  // owned

protected:
    // Every kind's copyTo begins here: the root words and the fields above, no code.
    void copyBaseFields(VFeature* dest) const;
    // The data-model definition of a name in the owner manager's database, or null.
    DModRep* findDefinition(const char* name) const;
    // Frees what clear frees: code text, label font, one use of the values, data model.
    void releaseRunParts();
};
