// The DIS receiver: the model map, the PDU text, and the socket in a private network
// namespace feeding a recording entity list.

#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shared/DisSection.h"
#include "shared/ModelSection.h"
#include "core/DisModelMap.h"
#include "core/rtDis.h"
#include "dis6/CreateEntityPdu.h"
#include "dis6/DataStream.h"
#include "dis6/DetonationPdu.h"
#include "foundation/StringHelpers.h"
#include "net/UdpSocket.h"
#include "net/tests/NamespaceFixture.h"

namespace {

// Checks three layers of DIS reception: choosing a model from a PDU's seven type numbers, printing
// a PDU as text, and reading datagrams from a multicast socket. The link tests marshal PDUs into
// one byte vector and send it to the group. A poll of the link then decodes it and calls a
// recording handler, whose strings are compared. A link is bound to its section and handler before
// it is opened, and opened before anything is sent, because a datagram that arrives before the
// group is joined is lost.
DIS::EntityType type(int kind, int domain, int country, int category, int sub, int specific, int extra)
{
    DIS::EntityType t;
    t.setEntityKind(static_cast<std::uint8_t>(kind));
    t.setDomain(static_cast<std::uint8_t>(domain));
    t.setCountry(static_cast<std::uint16_t>(country));
    t.setCategory(static_cast<std::uint8_t>(category));
    t.setSubcategory(static_cast<std::uint8_t>(sub));
    t.setSpecific(static_cast<std::uint8_t>(specific));
    t.setExtra(static_cast<std::uint8_t>(extra));
    return t;
}

// One map line: the seven numbers in the order kind, domain, country, category, subcategory,
// specific, extra. They are signed so that a row can hold -1 as a wildcard. The model may be null,
// which binds the type to nothing.
struct Entry {
    int16_t f[7];
    luModel* model;
};

// Adds the entries in the order of the row. The order matters, because it decides between two
// wildcard or two exact entries that both match.
void fillMap(luDis& dis, const std::vector<Entry>& entries)
{
    for (const Entry& e : entries) {
        auto* t = new EntityType;
        t->kind = e.f[0];
        t->domain = e.f[1];
        t->country = e.f[2];
        t->category = e.f[3];
        t->subcategory = e.f[4];
        t->specific = e.f[5];
        t->extra = e.f[6];
        t->model = e.model;
        dis.map.add(t, 0);
    }
}

TEST(DisModelMap, FindModelTable)
{
    // The models stay empty, since the lookup result is compared by address alone.
    luModel tank, tank3, wild, kindOnly, other, air;
    struct Row {
        const char* name;
        std::vector<Entry> map;
        DIS::EntityType pdu;
        // Null stands for two outcomes: no entry matched, or the matching entry has no model. In
        // the row bound to nothing, the later wildcard entry would give air, so null there shows
        // that an exact match ends the search even without a model.
        luModel* expected;
    } rows[] = {
        {"a later exact entry beats an earlier wildcard one",
         {{{1, 1, 225, 0, 0, 0, 0}, &tank}, {{1, 1, 225, 1, 1, 3, 0}, &tank3}},
         type(1, 1, 225, 1, 1, 3, 0),
         &tank3},
        {"the earlier wildcard entry when no exact one",
         {{{1, 1, 225, 0, 0, 0, 0}, &tank}, {{1, 1, 225, 1, 1, 3, 0}, &tank3}},
         type(1, 1, 225, 1, 1, 4, 0),
         &tank},
        {"a negative field is a wildcard", {{{1, 1, 225, 1, 1, -1, 0}, &wild}}, type(1, 1, 225, 1, 1, 7, 0), &wild},
        {"a wildcard leaves the other fields exact",
         {{{1, 1, 225, 1, 1, -1, 0}, &wild}},
         type(1, 1, 225, 1, 2, 7, 0),
         nullptr},
        {"the kind is never a wildcard", {{{0, 0, 0, 0, 0, 0, 0}, &kindOnly}}, type(1, 1, 225, 1, 1, 3, 0), nullptr},
        {"entries of another kind are skipped",
         {{{2, 1, 225, 1, 1, 3, 0}, &other}, {{1, 0, 0, 0, 0, 0, 0}, &kindOnly}},
         type(1, 1, 225, 1, 1, 3, 0),
         &kindOnly},
        {"an entry bound to nothing matches with a null model",
         {{{1, 2, 225, 20, 2, 10, 0}, nullptr}, {{1, 2, 0, 0, 0, 0, 0}, &air}},
         type(1, 2, 225, 20, 2, 10, 0),
         nullptr},
        {"fields compare as unsigned numbers",
         {{{1, 1, 225, 1, 1, -1, 0}, &wild}, {{1, 1, 225, 1, 1, 255, 0}, &tank}},
         type(1, 1, 225, 1, 1, 255, 0),
         &tank},
        {"the first of two exact duplicates",
         {{{1, 1, 1, 1, 1, 1, 1}, &tank}, {{1, 1, 1, 1, 1, 1, 1}, &other}},
         type(1, 1, 1, 1, 1, 1, 1),
         &tank},
        {"an empty map", {}, type(1, 1, 225, 1, 1, 3, 0), nullptr},
    };
    for (const Row& r : rows) {
        luDis dis;
        fillMap(dis, r.map);
        // Zero and negative fields match any number, except in the kind. For 1-1-225-1-1-4-0 the
        // entry with specific 3 fails on 3 against 4, so the earlier 1-1-225-0-0-0-0 answers with
        // tank.
        EXPECT_EQ(findDisModel(dis, r.pdu), r.expected) << r.name;
    }
}

TEST(DisModelMap, PduTextTable)
{
    // The widest row gives the longest text these fields can form: 23 digits and 6 dashes, 3
    // characters of separator and 11 of marking, 43 in all before the terminating NUL.
    struct Row {
        const char* name;
        DIS::EntityType type;
        const char* marking;
        const char* expected;
    } rows[] = {
        {"dis_tester's helicopter", type(1, 2, 225, 20, 2, 10, 0), "helo1", "1-2-225-20-2-10-0 : helo1"},
        {"widest numbers and eleven characters", type(255, 255, 65535, 255, 255, 255, 255), "ABCDEFGHIJK",
         "255-255-65535-255-255-255-255 : ABCDEFGHIJK"},
        {"no marking", type(1, 1, 222, 1, 2, 2, 0), "", "1-1-222-1-2-2-0 : "},
    };
    for (const Row& r : rows) {
        DIS::EntityStatePdu pdu;
        pdu.setEntityType(r.type);
        pdu.getMarking().setByStringCharacters(r.marking);
        EXPECT_STREQ(pduText(pdu), r.expected) << r.name;
    }
}

// What the processors hand on, one line per call.
class RecordingEntities : public rtDisHandler {
public:
    // Keeps one field from each part of the PDU: the entity number, the marking, x cut to a whole
    // number, and the count of articulation parameters that follow the fixed part.
    void onEntityState(const DIS::EntityStatePdu& pdu) override
    {
        calls.push_back("state " + std::to_string(pdu.getEntityID().getEntity()) + " " +
                        std::string(pdu.getMarking().text()) + " x " +
                        std::to_string(static_cast<int>(pdu.getEntityLocation().getX())) + " params " +
                        std::to_string(pdu.getArticulationParameters().size()));
    }
    void removeFromDis(const DIS::RemoveEntityPdu& pdu) override
    {
        calls.push_back("remove " + std::to_string(pdu.getOriginatingEntityID().getEntity()));
    }
    // Both callbacks write to this one list, so it also shows the order of states and removals
    // relative to each other.
    std::vector<std::string> calls;
};

// Builds a state with a fixed site, application and helicopter type, so tests vary just the
// number, marking, x and parameter count. The parameters are default-made, as the recorder counts
// them without reading them.
DIS::EntityStatePdu statePdu(int number, const char* marking, double x, int params = 0)
{
    DIS::EntityStatePdu pdu;
    DIS::EntityID id;
    id.setSite(0);
    id.setApplication(1);
    id.setEntity(static_cast<std::uint16_t>(number));
    pdu.setEntityID(id);
    pdu.setEntityType(type(1, 2, 225, 20, 2, 10, 0));
    pdu.getMarking().setByStringCharacters(marking);
    pdu.getEntityLocation().setX(x);
    std::vector<DIS::ArticulationParameter> ap(static_cast<std::size_t>(params));
    pdu.setArticulationParameters(ap);
    return pdu;
}

// Marshals into a stream of its own and adds the bytes at the end, so repeated calls bundle
// several PDUs into one datagram. The byte order is chosen per call and must agree with the
// section's endianness for the link to decode it.
template <typename P>
void append(std::vector<char>& datagram, const P& pdu, DIS::Endian e = DIS::BIG)
{
    DIS::DataStream s(e);
    pdu.marshal(s);
    datagram.insert(datagram.end(), s.data(), s.data() + s.size());
}

class DisLink : public InPrivateNetwork {
protected:
    static constexpr int kPort = 47411;
    static constexpr const char* kGroup = "239.7.7.7";

    void SetUp() override
    {
        // The base set-up runs first because a socket belongs to the network namespace it was
        // created in. A sender opened earlier would stay outside the private one.
        InPrivateNetwork::SetUp();
        section.setIp(kGroup);
        section.port = kPort;
        section.disabled = 0;
        ASSERT_TRUE(sender.open());
    }
    // Opens the link and returns what it wrote on standard error.
    std::string openLink(rtDis& link)
    {
        // The link is given pointers to fixture members. Tests make the link as a local of the
        // test body, so it is destroyed before them.
        link.bind(&section, &entities);
        testing::internal::CaptureStderr();
        opened = link.open();
        return testing::internal::GetCapturedStderr();
    }
    void send(const std::vector<char>& datagram)
    {
        // A fatal assertion in a helper returns from the helper alone, so after a failed send the
        // test body still runs on to its own checks.
        ASSERT_EQ(sender.sendTo(kGroup, kPort, datagram.data(), datagram.size()), static_cast<int>(datagram.size()));
    }
    // Polls once and returns the standard output of the poll.
    std::string pollOnce(rtDis& link)
    {
        testing::internal::CaptureStdout();
        link.poll();
        return testing::internal::GetCapturedStdout();
    }

    luDis section;
    RecordingEntities entities;
    UdpSocket sender;  // outside the nl layer, which the link shuts down
    // Starts at -1 so that a link not yet opened differs from both results of open(), 1 for
    // success and 0 for failure.
    int opened = -1;
};

TEST_F(DisLink, OpensOnTheGroupAndDispatchesEveryPduOfADatagramInOrder)
{
    rtDis link;
    EXPECT_EQ(openLink(link), "DIS Socket OK to 239.7.7.7:47411\n");
    ASSERT_EQ(opened, 1);

    std::vector<char> datagram;
    append(datagram, statePdu(2, "helo1", 70, 0));
    DIS::CreateEntityPdu create;
    // 65000 fits an unsigned 16-bit number but not a signed one, so the printed text also shows
    // that the number is read as unsigned.
    create.getReceivingEntityID().setEntity(65000);
    append(datagram, create);
    append(datagram, DIS::DetonationPdu());  // ignored: no processor for it
    DIS::RemoveEntityPdu remove;
    // The two ids differ so that a mix-up would show: the record must read 2, the originating
    // entity, and not 9.
    remove.getOriginatingEntityID().setEntity(2);
    remove.getReceivingEntityID().setEntity(9);
    append(datagram, remove);
    append(datagram, statePdu(1, "tank", 5, 4));
    send(datagram);

    EXPECT_EQ(pollOnce(link), "CreateEntity: 65000\n");
    // Five PDUs go in and three calls come out. The creation is just printed and the detonation is
    // passed over, yet the PDUs behind them are still found at their right offsets.
    EXPECT_EQ(entities.calls,
              (std::vector<std::string>{"state 2 helo1 x 70 params 0", "remove 2", "state 1 tank x 5 params 4"}));
    entities.calls.clear();
    EXPECT_EQ(pollOnce(link), "");
    EXPECT_TRUE(entities.calls.empty()) << "nothing waits: the poll returns at once";
}

TEST_F(DisLink, LittleEndianSectionDecodesLittleEndianPdus)
{
    section.endianness = 1;
    rtDis link;
    openLink(link);
    ASSERT_EQ(opened, 1);
    std::vector<char> datagram;
    // 300 is 0x012C, so reading it in the wrong byte order would give 0x2C01, or 11265, and the
    // record would differ.
    append(datagram, statePdu(300, "le", 1234, 2), DIS::LITTLE);
    send(datagram);
    pollOnce(link);
    EXPECT_EQ(entities.calls, (std::vector<std::string>{"state 300 le x 1234 params 2"}));
}

TEST_F(DisLink, DrainsAtMostItsBoundPerPoll)
{
    rtDis link;
    openLink(link);
    ASSERT_EQ(opened, 1);
    std::vector<char> datagram;
    append(datagram, statePdu(5, "m", 0));
    // Six more than one poll takes, so the first poll stops at its bound and the second gets the
    // last six. Nothing is read during sending, so the receiving socket's buffer has to hold them
    // all.
    const int waiting = rtDis::kMaxDatagramsPerPoll + 6;
    for (int i = 0; i < waiting; ++i)
        send(datagram);
    EXPECT_EQ(pollOnce(link), "") << "nothing is printed at the bound";
    EXPECT_EQ(entities.calls.size(), static_cast<std::size_t>(rtDis::kMaxDatagramsPerPoll));
    pollOnce(link);
    EXPECT_EQ(entities.calls.size(), static_cast<std::size_t>(waiting));
}

TEST_F(DisLink, RegistrationFailureIsReportedAndTheRegisteredProcessorsStay)
{
    rtDis link;
    openLink(link);
    ASSERT_EQ(opened, 1);
    // A second open finds the processors registered already.
    testing::internal::CaptureStdout();
    // The standard output capture is already running here, and openLink captures standard error
    // inside it. The two may overlap because they are different streams. The socket itself opens
    // again, so the success line still appears although open() then returns 0.
    EXPECT_EQ(openLink(link), "DIS Socket OK to 239.7.7.7:47411\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Cannot register PDU_CREATE_ENTITY\n");
    EXPECT_EQ(opened, 0);
    std::vector<char> datagram;
    append(datagram, statePdu(5, "m", 0));
    send(datagram);
    pollOnce(link);
    EXPECT_EQ(entities.calls, (std::vector<std::string>{"state 5 m x 0 params 0"})) << "each PDU once";
}

TEST_F(DisLink, AStaticLinkClosesAtExitAfterTheSocketLayersOwnStatics)
{
    // The application object is static and made before the socket layer's first use, so it
    // is destroyed after the socket layer's own statics: its shut-down must still be sound.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Statics are destroyed in the reverse order of their construction. This one is complete
        // before open() first uses the socket layer, so it goes last.
        static rtDis link;
        // The handler may be null because the child opens the link and exits without polling.
        link.bind(&section, nullptr);
        fclose(stderr);
        // exit() runs the destructors of statics, which _exit() would skip. They run in the forked
        // child, so a crash there ends the child and not the test program. Code 3 means that the
        // open failed.
        exit(link.open() == 1 ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(DisLink, DisabledSectionOpensNothing)
{
    section.disabled = 1;
    rtDis link;
    EXPECT_EQ(openLink(link), "");
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(link.socket, NL_INVALID);
    std::vector<char> datagram;
    append(datagram, statePdu(5, "m", 0));
    // The send succeeds without a receiver, as UDP reports no missing listener. The poll then has
    // to cope with a link that has no socket.
    send(datagram);
    pollOnce(link);
    EXPECT_TRUE(entities.calls.empty());
}

TEST_F(DisLink, FailuresAreReportedOnStandardError)
{
    struct Row {
        const char* name;
        const char* group;
        int port;
        const char* begins;
    } rows[] = {
        {"a group text that is no address", "239.1.2", kPort, "Can't connect to socket: "},
        {"a port another socket holds without reuse", kGroup, kPort + 1, "Can't open socket port: 47412\nError: "},
    };
    // The second row's port is held by a plain socket that does not allow reuse.
    UdpSocket holder;
    ASSERT_TRUE(holder.open());
    // The holder stays in scope for the whole loop, so its port is still taken when the second row
    // tries 47412.
    ASSERT_TRUE(holder.bind("0.0.0.0", kPort + 1));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        section.setIp(r.group);
        section.port = r.port;
        rtDis link;
        const std::string err = openLink(link);
        EXPECT_EQ(opened, 0);
        // rfind from position 0 can match just at the start, so this is a prefix test. The rest of
        // the message is system text and is left open.
        EXPECT_EQ(err.rfind(r.begins, 0), 0u) << err;
        EXPECT_EQ(err.find("DIS Socket OK"), std::string::npos);
        EXPECT_EQ(link.socket, NL_INVALID);
        testing::internal::CaptureStdout();
        link.poll();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    }
}

TEST_F(DisLink, OpenFailureShowsBothErrorTexts)
{
    UdpSocket holder;
    ASSERT_TRUE(holder.open());
    ASSERT_TRUE(holder.bind("0.0.0.0", kPort + 2));
    // A third port, 47413, keeps this case apart from the ports of the other tests.
    section.port = kPort + 2;
    rtDis link;
    const std::string err = openLink(link);
    const std::size_t error = err.find("\nError: ");
    const std::size_t system = err.find("\nSystem: ");
    ASSERT_NE(error, std::string::npos) << err;
    ASSERT_NE(system, std::string::npos) << err;
    // Just the labels, their order and the final newline are checked, since the wording of the
    // error texts depends on the platform.
    EXPECT_LT(error, system);
    EXPECT_EQ(err.back(), '\n');
}

}  // namespace
