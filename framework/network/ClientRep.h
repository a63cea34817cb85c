#pragma once
// The definition of one MQTT client (kind 165): the topics it subscribes to, each with the
// code that handles a received message, a topic prefix, its cycle rate and the words that
// tell the run-time component how to run.
#include <cstdint>
#include <cstdio>

#include "dbmodel/CodeBlock.h"
#include "dbmodel/CycleRate.h"
#include "dbmodel/SimpleObj.h"
#include "foundation/Array.h"
#include "logicdefs/ReadCheck.h"

class ClientList;

// One subscribed topic and the code that handles a message received on it.
struct MqttTopic {
    char name[56] = {};
    CodeBlock code;
};

class ClientRep : public SimpleObj, public ReadCheck {
public:
    static constexpr int kKind = 165;

    ClientRep(int x, int y, const char* name);
    // An empty client into which the source copies itself.
    ClientRep(const ClientRep& source);
    ClientRep& operator=(const ClientRep&) = delete;
    ~ClientRep() override;

    void clear() override;
    void write(FILE* file) override;
    void read(FILE* file, int version) override;
    void moveBy(int, int) override {}
    void moveTo(int, int) override {}
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pickAt(int, int) override { return nullptr; }
    Base* clone() override { return new ClientRep(*this); }
    void getAnchor(int number, Point2i* point) override;
    void relink() override;
    int check() override { return 1; }
    Base* forget(Base* record) override { return BaseObj::forget(record); }
    const char* getError() override { return nullptr; }
    void spareActionC() override {}
    int hitAnchor(int px, int py) override;
    void spareActionD() override {}
    void deselect() override;
    int spareQueryG() override { return 0; }
    int specialFlag() override { return 1; }
    void copyTo(BaseObj* dest) override;

    // 1 when the client sends.
    int isSent() const { return direction == 0 ? 1 : 0; }
    int getDirection() const { return direction; }
    // A topic named by the text without leading and trailing '/', with the default
    // handler; 0 when a topic of that name (ignoring case) exists.
    int addTopic(const char* text);
    // The index the topic had, 0 when it is not the client's.
    int removeTopic(MqttTopic* topic);
    void moveTopicUp(const MqttTopic* topic);
    void moveTopicDown(const MqttTopic* topic);
    // Ignoring case; null when absent.
    MqttTopic* findTopic(const char* text) const;
    // The text without leading and trailing '/', cut to the field.
    static void topicNameOf(char* dest, size_t size, const char* text);
    // The code a new topic's handler starts with.
    static const char* receivedMessageTemplate();
    // Empty, or without leading '/' and ending with one.
    void setTopicPrefix(const char* text);
    // Blanks are removed.
    void setCompactName(const char* text);
    void setHome(int px, int py);
    // An entry (2) or exit (3) point beside the box; 0 when trigger 1 forbids it or the
    // point exists.
    int createPoint(int type);
    void deletePointObject(const BaseObj* point);
    int topicCount() const { return topics.count; }
    MqttTopic* topicAt(int i) const { return topics.items[i]; }

    CycleRate cycleRate;
    char topicPrefix[80] = {};
    char compactName[80] = {};
    int32_t trigger = 0;
    int32_t word3 = 0;
    int16_t direction = 0;
    int16_t option = 0;
    int16_t trace = 1;
    int16_t word4 = 0;
    DArray<MqttTopic> topics;
    int32_t homeX = 0;
    int32_t homeY = 0;
    int32_t word1 = 0;
    int32_t word2 = 0;
    Point2i anchors[4];
    MqttTopic* currentTopic = nullptr;  // not owned: one of topics
    ClientList* list = nullptr;         // not owned
};
