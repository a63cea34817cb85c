/*
 * Holds one socket definition: its transport and address settings, its box on the drawing, and its
 * client and server code. The read follows many older layouts and brings their code to the present
 * form, moving it out of a snippet and renaming its scopes. A rename edits the code texts as well
 * as the name, so that code which refers to the socket by name keeps matching. The config file
 * name is a heap string that belongs to the record, so each copy needs its own.
 */
#include "network/SocketRep.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "dbmodel/UsrVariable.h"
#include "foundation/DbTextCodec.h"
#include "foundation/Identifiers.h"
#include "foundation/StringCopy.h"
#include "foundation/StringEdit.h"
#include "net/LocalAddress.h"
#include "network/CodeCopy.h"

namespace {

// Hits count within this distance on both axes, bounds included.
constexpr int kAnchorHitRange = 10;

// The field takes the text without blanks, cut to its size.
void setCompact(char* field, size_t size, const char* text)
{
    // Blanks inside the text go too, so "a b, c" becomes "ab,c"; tabs stay.
    std::string compact = text ? text : "";
    std::erase(compact, ' ');
    usrCopyField(field, size, compact.c_str());
}

}  // namespace

// A new definition starts with this machine's own address. The box coordinates are narrowed to 16
// bits.
SocketRep::SocketRep(int x, int y, const char* text) : BaseObj(kKind, text)
{
    setAddress(getLocalIp());
    boxX = static_cast<int16_t>(x);
    boxY = static_cast<int16_t>(y);
}

SocketRep::SocketRep(ForRead) : BaseObj(kKind, "") {}

SocketRep::SocketRep(const SocketRep& source) : BaseObj(kKind, nullptr) { const_cast<SocketRep&>(source).copyTo(this); }

// The string comes from strDup, so it is released with free and not with delete.
SocketRep::~SocketRep() { free(configFile); }

void SocketRep::setAddress(const char* text) { setCompact(address, sizeof address, text); }

void SocketRep::setSendEvents(const char* text) { setCompact(sendEvents, sizeof sendEvents, text); }

void SocketRep::setEntityName(const char* text) { usrCopyField(entityName, sizeof entityName, text ? text : ""); }

// The old string is freed before the new one is copied, so the text must not be the record's own
// configFile. A null text is stored as an empty string.
void SocketRep::setConfigFile(const char* text)
{
    free(configFile);
    configFile = strDup(text ? text : "");
}

void SocketRep::setBoxPosition(int px, int py)
{
    boxX = static_cast<int16_t>(px);
    // Only the vertical position is divided by the scale, and the fraction is dropped: 101 at
    // scale 2 gives 50. The scale must not be zero.
    boxY = static_cast<int16_t>(static_cast<int>(py / scale));
}

// The order and the number of values must match the newest branches of read.
void SocketRep::write(FILE* file)
{
    BaseObj::write(file);
    fprintf(file, "%d\t%d\t%d\t%d\n", transport, role, port, castMode);
    dbWriteToken(file, address);
    dbWriteToken(file, sendEvents);
    dbWriteToken(file, entityName);
    fprintf(file, "%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\n", boxX, boxY, boxWidth, boxHeight, disabled, errorReports, monitor,
            framed);
    fprintf(file, "%d\t%d\n", bindAny, reuseAddress);
    dbWriteToken(file, configFile);
    cycleRate.write(file);
    clientCode.write(file);
    serverCode.write(file);
}

void SocketRep::read(FILE* file, int version)
{
    startRead();
    BaseObj::read(file, version);
    // Older files have no castMode, which then keeps the value it had.
    if (version >= 304)
        scanned(fscanf(file, "%hd\t%hd\t%hd\t%hd\n", &transport, &role, &port, &castMode) == 4);
    else
        scanned(fscanf(file, "%hd\t%hd\t%hd\n", &transport, &role, &port) == 3);
    setAddress(dbReadToken(file));
    setSendEvents(dbReadToken(file));
    if (version >= 34)
        setEntityName(dbReadToken(file));

    // Line 6 grew one value at a time, and the config file came with its sixth value.
    bool hasConfig = true;
    // The tests depend on their order, as two version ranges overlap in time. Version 375 has five
    // values, 382 six, 360 seven ending with framed, 400 seven ending with monitor, and 420 all
    // eight.
    if (version <= 350 || (version >= 370 && version <= 380)) {
        scanned(fscanf(file, "%hd\t%hd\t%hd\t%hd\t%hd\n", &boxX, &boxY, &boxWidth, &boxHeight, &disabled) == 5);
        hasConfig = false;
    } else if (version <= 353 || (version >= 381 && version <= 383)) {
        scanned(fscanf(file, "%hd\t%hd\t%hd\t%hd\t%hd\t%hd\n", &boxX, &boxY, &boxWidth, &boxHeight, &disabled,
                       &errorReports) == 6);
    } else if (version <= 369) {
        scanned(fscanf(file, "%hd\t%hd\t%hd\t%hd\t%hd\t%hd\t%hd\n", &boxX, &boxY, &boxWidth, &boxHeight, &disabled,
                       &errorReports, &framed) == 7);
    } else if (version <= 411) {
        scanned(fscanf(file, "%hd\t%hd\t%hd\t%hd\t%hd\t%hd\t%hd\n", &boxX, &boxY, &boxWidth, &boxHeight, &disabled,
                       &errorReports, &monitor) == 7);
    } else {
        scanned(fscanf(file, "%hd\t%hd\t%hd\t%hd\t%hd\t%hd\t%hd\t%hd\n", &boxX, &boxY, &boxWidth, &boxHeight, &disabled,
                       &errorReports, &monitor, &framed) == 8);
    }
    if (version >= 560)
        scanned(fscanf(file, "%hd\t%hd\n", &bindAny, &reuseAddress) == 2);
    // The layouts with five values have no config file token; reading one anyway would swallow the
    // start of the cycle rate.
    if (hasConfig)
        setConfigFile(dbReadToken(file));

    // An unmoved file position is taken as a failed read of the cycle rate.
    const long before = ftell(file);
    cycleRate.read(file, version);
    scanned(ftell(file) != before);
    if (version >= 500) {
        clientCode.read(file, version);
        serverCode.read(file, version);
    } else {
        // Old files kept the socket's code in the third snippet.
        if (role == 0)
            moveCodeText(clientCode, snippet(3));
        else if (role == 1)
            moveCodeText(serverCode, snippet(3));
        snippet(3).releaseText();
    }
    // Runs after all code is loaded and moved, so that each block is covered. For a socket named
    // Radar, "Radar_Sck::" becomes "Skt_Radar::".
    if (version < 685)
        renameInCode(std::string(name) + "_Sck::", "Skt_" + std::string(name) + "::");
    scanned(!ferror(file));
}

// Covers the five snippets as well as the client and server code.
void SocketRep::renameInCode(const std::string& from, const std::string& to)
{
    for (int n = 1; n <= 5; ++n)
        replaceInBlock(snippet(n), from, to);
    replaceInBlock(clientCode, from, to);
    replaceInBlock(serverCode, from, to);
}

// Answers 0 when the text gives no usable identifier or, with checkUnique set, when the name is
// taken.
int SocketRep::rename(const char* text, int checkUnique)
{
    const std::string fresh = makeIdentifier(text ? text : "", nullptr);
    if (fresh.empty())
        return 0;
    // A refused name leaves the code as it was.
    if (checkUnique && !isNameFree(fresh.c_str()))
        return 0;
    if (fresh != name) {
        // The replacements need the old name, so they come before the base class changes it. From
        // Radar to Sonar, "Radar()" becomes "Sonar()" and "Radar::" becomes "Sonar::", while a
        // bare Radar is not searched for.
        const std::string old = name;
        renameInCode(old + "()", fresh + "()");
        renameInCode(old + "::", fresh + "::");
    }
    // Uniqueness was settled above, so the base class is told not to check.
    return Base::rename(fresh.c_str(), 0);
}

// Anchors are numbered from 1 but stored from 0. Another number leaves the point unchanged.
void SocketRep::getAnchor(int number, Point2i* point)
{
    if (point && number >= 1 && number <= 4)
        *point = anchors[number - 1];
}

// The first anchor in range is given, so the lowest number wins where two lie close together.
int SocketRep::hitAnchor(int px, int py)
{
    for (int number = 1; number <= 4; ++number) {
        const Point2i& at = anchors[number - 1];
        if (std::abs(at.x - px) <= kAnchorHitRange && std::abs(at.y - py) <= kAnchorHitRange)
            return number;
    }
    return -1;
}

Base* SocketRep::forget(Base* record)
{
    BaseObj::forget(record);
    // The entity is held by name only, and a record of whatever kind with exactly that name
    // empties the field.
    if (record && record->name && std::strcmp(record->name, entityName) == 0)
        entityName[0] = '\0';
    return nullptr;
}

// A destination of another type, or the record itself, gets only the base class part.
void SocketRep::copyTo(BaseObj* destRecord)
{
    auto* dest = dynamic_cast<SocketRep*>(destRecord);
    if (!dest || dest == this) {
        BaseObj::copyTo(destRecord);
        return;
    }
    BaseObj::copyTo(dest);
    cycleRate.copyTo(&dest->cycleRate);
    dest->transport = transport;
    dest->role = role;
    dest->port = port;
    dest->castMode = castMode;
    std::memcpy(dest->address, address, sizeof address);
    std::memcpy(dest->sendEvents, sendEvents, sizeof sendEvents);
    std::memcpy(dest->entityName, entityName, sizeof entityName);
    // The destination's old string is released and a separate one made; a shared pointer would be
    // freed by both destructors.
    free(dest->configFile);
    dest->configFile = configFile ? strDup(configFile) : nullptr;
    dest->boxX = boxX;
    dest->boxY = boxY;
    dest->boxWidth = boxWidth;
    dest->boxHeight = boxHeight;
    dest->disabled = disabled;
    dest->errorReports = errorReports;
    dest->monitor = monitor;
    dest->framed = framed;
    dest->bindAny = bindAny;
    dest->reuseAddress = reuseAddress;
    for (int i = 0; i < 4; ++i)
        dest->anchors[i] = anchors[i];
    clientCode.clearInto(&dest->clientCode);
    serverCode.clearInto(&dest->serverCode);
    // Marks the copy as not yet numbered; SocketList::add assigns a number when it sees -1.
    dest->id = -1;
}
