/*
 * Defines one MQTT client: when it runs, its direction, a topic prefix and an ordered list of
 * topics, each with its own handler code. The client owns its topics; currentTopic merely points
 * to one of them and is reset when that topic goes. write() produces the newest layout, and read()
 * also accepts older ones, noting damage for the client list to ask about. Entry and exit points
 * hang on the record, and relink() makes the client their owner again.
 */
#include "network/ClientRep.h"

#include <cstring>
#include <initializer_list>
#include <string>

#include "dbmodel/PointRep.h"
#include "dbmodel/UsrVariable.h"
#include "foundation/DbTextCodec.h"
#include "foundation/StringCopy.h"
#include "foundation/StringSearch.h"
#include "network/CodeCopy.h"
#include "network/DiagramAnchors.h"

namespace {

constexpr int kEntryPointKind = 2;
constexpr int kExitPointKind = 3;
// From 660 a client starts with the record part, from 667 with its box and points; the
// number line has ten values from 661.
constexpr int kRecordPartFrom = 660;
constexpr int kBoxFrom = 667;
constexpr int kTenWordsFrom = 661;

constexpr const char* kReceivedMessage = "// Process here the received message\n"
                                         "// use: msg->payload (void*)\n"
                                         "// and: msg->payloadlen (int)\n"
                                         "\n";

// Duplicates the text before the old one is released, so text may point into the block itself.
// Null and empty text both leave the block without any.
void setText(CodeBlock& block, const char* text)
{
    char* fresh = text && *text ? strDup(text) : nullptr;
    block.releaseText();
    block.text = fresh;
    block.borrowed = 0;
}

}  // namespace

ClientRep::ClientRep(int x_, int y_, const char* text) : SimpleObj(kKind, x_, y_, text), homeX(x_), homeY(y_) {}

ClientRep::ClientRep(const ClientRep& source) : SimpleObj(kKind, 0, 0, nullptr)
{
    const_cast<ClientRep&>(source).copyTo(this);
}

ClientRep::~ClientRep()
{
    // currentTopic points into topics and must not outlive them.
    currentTopic = nullptr;
    topics.clear(1);
}

void ClientRep::clear()
{
    SimpleObj::clear();
    currentTopic = nullptr;
    topics.clear(1);
}

const char* ClientRep::receivedMessageTemplate() { return kReceivedMessage; }

// Strips slashes from both ends and keeps those inside: "/plant/line1/" becomes "plant/line1". A
// text of slashes only, like null, gives an empty name.
void ClientRep::topicNameOf(char* dest, size_t size, const char* text)
{
    std::string name = text ? text : "";
    const size_t first = name.find_first_not_of('/');
    if (first == std::string::npos)
        name.clear();
    else
        name = name.substr(first, name.find_last_not_of('/') - first + 1);
    usrCopyField(dest, size, name.c_str());
}

int ClientRep::addTopic(const char* text)
{
    // The name is trimmed and fitted to the field before the lookup, so the comparison sees what
    // would be stored. As case does not count, "/Plant/a/" is refused when "plant/A" exists.
    char wanted[sizeof MqttTopic::name];
    topicNameOf(wanted, sizeof wanted, text);
    if (findTopic(wanted))
        return 0;
    auto* topic = new MqttTopic;
    std::memcpy(topic->name, wanted, sizeof wanted);
    // A new topic starts with the template as its own copy, which can be edited without touching
    // other topics.
    setText(topic->code, kReceivedMessage);
    if (!topics.add(topic)) {
        delete topic;
        return 0;
    }
    return 1;
}

int ClientRep::removeTopic(MqttTopic* topic)
{
    for (int i = 0; i < topics.count; ++i) {
        if (topics.items[i] != topic)
            continue;
        // Must happen before removeAt(), which deletes the topic that currentTopic points to.
        if (currentTopic == topic)
            currentTopic = nullptr;
        topics.removeAt(i, 1);
        return i;
    }
    return 0;
}

void ClientRep::moveTopicUp(const MqttTopic* topic)
{
    if (topics.count < 2)
        return;
    // Starts at 1 because the first topic cannot go higher. With topics a, b, c, moving c gives a,
    // c, b; a topic that is not in the list changes nothing.
    for (int i = 1; i < topics.count; ++i)
        if (topics.items[i] == topic) {
            topics.swap(i, i - 1);
            return;
        }
}

void ClientRep::moveTopicDown(const MqttTopic* topic)
{
    if (topics.count < 2)
        return;
    // Ends before the last topic, which has no neighbour below to change places with.
    for (int i = 0; i + 1 < topics.count; ++i)
        if (topics.items[i] == topic) {
            topics.swap(i, i + 1);
            return;
        }
}

// Compares the text as given, without trimming slashes, so raw text has to pass through
// topicNameOf() first, as in addTopic(). Null is looked up as the empty name.
MqttTopic* ClientRep::findTopic(const char* text) const
{
    for (int i = 0; i < topics.count; ++i)
        if (strSameNoCase(topics.items[i]->name, text ? text : ""))
            return topics.items[i];
    return nullptr;
}

// An empty prefix stays empty, so topics then go without one. Any other loses its leading slashes
// and ends with a slash: "/site/a" becomes "site/a/".
void ClientRep::setTopicPrefix(const char* text)
{
    std::string prefix = text ? text : "";
    if (prefix.empty()) {
        topicPrefix[0] = '\0';
        return;
    }
    // With slashes only, find_first_not_of() finds nothing and the whole text is erased; the step
    // that adds the slash then leaves "/".
    prefix.erase(0, prefix.find_first_not_of('/'));
    // Cut before the slash goes on, so that a long prefix still ends with one.
    if (prefix.size() > sizeof topicPrefix - 2)
        prefix.resize(sizeof topicPrefix - 2);
    // The cut above keeps two characters free, one for this slash and one for the closing zero.
    if (prefix.empty() || prefix.back() != '/')
        prefix.push_back('/');
    usrCopyField(topicPrefix, sizeof topicPrefix, prefix.c_str());
}

void ClientRep::setCompactName(const char* text)
{
    std::string compact = text ? text : "";
    std::erase(compact, ' ');
    usrCopyField(compactName, sizeof compactName, compact.c_str());
}

void ClientRep::setHome(int px, int py)
{
    homeX = px;
    homeY = py;
}

// The ten numbers and the topic pairs of name and code must keep the order in which read() takes
// them. The count goes first because nothing else marks the end of the topics.
void ClientRep::write(FILE* file)
{
    SimpleObj::write(file);
    cycleRate.write(file);
    fprintf(file, "%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\n", word1, word2, homeX, homeY, trigger, word3, direction,
            option, trace, word4);
    dbWriteToken(file, topicPrefix);
    dbWriteToken(file, compactName);
    fprintf(file, "%d\n", topics.count);
    for (int i = 0; i < topics.count; ++i) {
        dbWriteToken(file, topics.items[i]->name);
        topics.items[i]->code.write(file);
    }
}

void ClientRep::read(FILE* file, int version)
{
    startRead();
    // Empties the client first, or topics from an earlier read would stay beside the new ones.
    clear();
    const long start = ftell(file);
    // Version 659 opens with two separate base parts, 663 with the BaseObj part, and 667 or later
    // with the SimpleObj part that write() produces.
    if (version < kRecordPartFrom) {
        Base::read(file, version);
        BaseCode::read(file, version);
    } else if (version < kBoxFrom) {
        BaseObj::read(file, version);
    } else {
        SimpleObj::read(file, version);
    }
    scanned(ftell(file) != start);
    const long before = ftell(file);
    cycleRate.read(file, version);
    scanned(ftell(file) != before);
    // The older line has eight values; word3 and word4 are missing from it and are not read.
    if (version >= kTenWordsFrom)
        scanned(fscanf(file, "%d\t%d\t%d\t%d\t%d\t%d\t%hd\t%hd\t%hd\t%hd\n", &word1, &word2, &homeX, &homeY, &trigger,
                       &word3, &direction, &option, &trace, &word4) == 10);
    else
        scanned(fscanf(file, "%d\t%d\t%d\t%d\t%d\t%hd\t%hd\t%hd\n", &word1, &word2, &homeX, &homeY, &trigger,
                       &direction, &option, &trace) == 8);
    // Going through the setter gives a stored prefix without a closing slash the form that
    // setTopicPrefix() promises.
    setTopicPrefix(dbReadToken(file));
    setCompactName(dbReadToken(file));
    int n = 0;
    // Without a usable count the rest of the record cannot be followed, so reading ends here with
    // the damage noted.
    if (!scanned(fscanf(file, "%d\n", &n) == 1 && n >= 0))
        return;
    for (int i = 0; i < n; ++i) {
        // A count beyond what the file holds is damage, not a reason to build topics.
        if (!scanned(!feof(file) && !ferror(file)))
            return;
        auto* topic = new MqttTopic;
        usrCopyField(topic->name, sizeof topic->name, dbReadToken(file));
        const long at = ftell(file);
        topic->code.read(file, version);
        if (!scanned(ftell(file) != at) || !topics.add(topic)) {
            delete topic;
            // Needed for the case that the code was read well but the array did not take the
            // topic; the check above has then noted nothing.
            scanned(false);
            return;
        }
    }
    scanned(!ferror(file));
}

void ClientRep::getAnchor(int number, Point2i* point) { anchorAt(anchors, 4, number, point); }

int ClientRep::hitAnchor(int px, int py) { return hitAnchors(anchors, 4, px, py); }

void ClientRep::relink()
{
    SimpleObj::relink();
    for (PointRep* point : {entryPoint, exitPoint})
        if (point)
            point->setOwner(this, 0);
    assignId();
}

void ClientRep::deselect()
{
    selectCount = 0;
    for (BaseObj* part : {static_cast<BaseObj*>(entryPoint), static_cast<BaseObj*>(exitPoint)})
        if (part)
            part->deselect();
}

int ClientRep::createPoint(int type)
{
    // A client whose trigger is 1 gets no points. Otherwise one entry and one exit point are
    // allowed, and a second of either kind is refused.
    if (trigger == 1 || (type != kEntryPointKind && type != kExitPointKind) || getPoint(type))
        return 0;
    auto* point = new PointRep(0, 0, type, this);
    if (type == kEntryPointKind) {
        point->anchor = 1;
        point->repeat = 0;
        point->placeAtAnchor(1, -5, -40);
    } else {
        point->anchor = 3;
        point->placeAtAnchor(3, 5, 40);
    }
    // A point that was not attached has no owner, so it is deleted here.
    if (attachPoint(point) != point) {
        delete point;
        return 0;
    }
    return 1;
}

// ClientList::remove() calls this on its clients in turn, so the point may well belong to another
// client; then nothing happens.
void ClientRep::deletePointObject(const BaseObj* point)
{
    if (!point)
        return;
    if (point == static_cast<BaseObj*>(entryPoint))
        deletePoint(kEntryPointKind);
    else if (point == static_cast<BaseObj*>(exitPoint))
        deletePoint(kExitPointKind);
}

void ClientRep::copyTo(BaseObj* destRecord)
{
    auto* dest = dynamic_cast<ClientRep*>(destRecord);
    // For a record of another type, or for this one itself, only the base copy runs; going on with
    // itself would clear the topics about to be copied.
    if (!dest || dest == this) {
        SimpleObj::copyTo(destRecord);
        return;
    }
    // Has to precede the base copy; afterwards it would delete points which that copy had brought.
    dest->deletePoints();
    SimpleObj::copyTo(dest);
    cycleRate.copyTo(&dest->cycleRate);
    std::memcpy(dest->topicPrefix, topicPrefix, sizeof topicPrefix);
    std::memcpy(dest->compactName, compactName, sizeof compactName);
    dest->trigger = trigger;
    dest->word3 = word3;
    dest->direction = direction;
    dest->option = option;
    dest->trace = trace;
    dest->word4 = word4;
    dest->homeX = homeX;
    dest->homeY = homeY;
    dest->word1 = word1;
    dest->word2 = word2;
    for (int i = 0; i < 4; ++i)
        dest->anchors[i] = anchors[i];
    // The target's topics are replaced, not extended. Its currentTopic is reset first because it
    // may point to one of those being deleted.
    dest->currentTopic = nullptr;
    dest->topics.clear(1);
    for (int i = 0; i < topics.count; ++i) {
        auto* topic = new MqttTopic;
        std::memcpy(topic->name, topics.items[i]->name, sizeof topic->name);
        // The copy owns its handler text.
        setText(topic->code, topics.items[i]->code.text);
        // A topic that the array does not take is freed and left out, and the copying goes on with
        // the next.
        if (!dest->topics.add(topic))
            delete topic;
    }
    // The copy at first refers to the source's list; ClientList::copyTo() then puts its own list
    // here.
    dest->list = list;
    // The source keeps its id, so the copy has to get another from assignId() in relink().
    dest->id = -1;
}
