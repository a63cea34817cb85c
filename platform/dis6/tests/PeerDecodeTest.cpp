// The codec's bytes read by two independent decoders: tshark's DIS dissector (from a
// pcap written here, UDP port 3000) and the reference JavaScript library (node script
// beside this file). Both must see the fields the codec meant, and the JavaScript
// re-encoding must give back the very same bytes. A missing peer fails the test.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "SamplePdus.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// One value a peer must show, under the peer's own name for it.
struct Field {
    std::string key;
    std::string text;  // compared as text when not numeric
    bool numeric = false;
    double value = 0;
};

// Expected values in the order they were added, with repeated keys kept. The tshark check matches
// by position and so depends on that order; the JavaScript check looks keys up by name. num and
// text return the object so that calls chain.
class Fields {
public:
    Fields& num(const std::string& key, double v)
    {
        list_.push_back({key, "", true, v});
        return *this;
    }
    Fields& text(const std::string& key, const std::string& t)
    {
        list_.push_back({key, t, false, 0});
        return *this;
    }
    const std::vector<Field>& list() const { return list_; }

private:
    std::vector<Field> list_;
};

// Runs a shell command and returns what it wrote to standard output. status becomes 0 when the
// command exits with 0, and -1 when it could not be started; standard error is caught only if cmd
// redirects it.
std::string runCommand(const std::string& cmd, int& status)
{
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) {
        status = -1;
        return out;
    }
    char buf[4096];
    std::size_t n;
    // Reading to the end before pclose lets the child write everything without being cut off by a
    // closed pipe.
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    status = pclose(p);
    return out;
}

// Turns key=value lines into pairs in their order, keeping duplicates. The split is at the first
// equals sign, so a=b=c gives a and b=c; a line without one is skipped, and a last line without a
// newline still counts.
std::vector<std::pair<std::string, std::string>> parseLines(const std::string& text)
{
    std::vector<std::pair<std::string, std::string>> out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        const std::size_t eq = line.find('=');
        if (eq != std::string::npos)
            out.emplace_back(line.substr(0, eq), line.substr(eq + 1));
        start = end + 1;
    }
    return out;
}

// Compares a printed value with the expected one, as text or as a number within relTol.
bool sameValue(const Field& f, const std::string& got, double relTol)
{
    if (!f.numeric)
        return got == f.text;
    char* end = nullptr;
    const double v = std::strtod(got.c_str(), &end);
    // The whole text must be a number: an empty string or 12x is a mismatch, not 0 or 12.
    if (end == got.c_str() || *end != '\0')
        return false;
    // The tolerance is relative above 1 and absolute below it: with 1e-6, about 4 at 4000000 but
    // 0.000001 at 0.1. With 0 the values must be equal, and a NaN never matches.
    return std::fabs(v - f.value) <= relTol * std::max(1.0, std::fabs(f.value));
}

// The process ID keeps test runs in parallel apart, and the tag keeps the files within one run
// apart.
std::filesystem::path tempFile(const std::string& tag)
{
    return std::filesystem::temp_directory_path() / ("dis6_peer_" + std::to_string(getpid()) + "_" + tag);
}

// One Ethernet/IPv4/UDP frame per PDU, to 239.1.2.3:3000.
void writePcap(const std::filesystem::path& path, const Bytes& pdu)
{
    // The pcap headers are written in little-endian, the network headers in big-endian, hence the
    // two helpers.
    auto le32 = [](Bytes& b, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto be16 = [](Bytes& b, std::size_t v) {
        b.push_back(static_cast<std::uint8_t>(v >> 8));
        b.push_back(static_cast<std::uint8_t>(v));
    };
    Bytes f;
    // The pcap file header: the magic number, whose byte order tells the program reading it how to
    // take the rest, format version 2.4, two zero fields, the largest packet size and the link
    // type.
    le32(f, 0xa1b2c3d4);
    f.insert(f.end(), {2, 0, 4, 0});
    le32(f, 0);
    le32(f, 0);
    le32(f, 65535);
    le32(f, 1);  // Ethernet
    // The Ethernet header. The first six bytes are the multicast form of the IP group address: a
    // fixed prefix, then its low 23 bits. The last two say that IPv4 follows.
    Bytes frame = {0x01, 0x00, 0x5e, 0x01, 0x02, 0x03, 0x02, 0, 0, 0, 0, 0x01, 0x08, 0x00};
    Bytes ip = {0x45, 0};
    // Total length of the IP packet: 20 bytes of IP header, 8 of UDP and the PDU, so 56 for a
    // 28-byte PDU.
    be16(ip, 20 + 8 + pdu.size());
    // Bytes 10 and 11, the checksum, must be zero while the sum below is taken; 17 is the protocol
    // number of UDP.
    ip.insert(ip.end(), {0, 0, 0, 0, 1, 17, 0, 0, 127, 0, 0, 1, 239, 1, 2, 3});
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < ip.size(); i += 2)
        sum += std::uint32_t(ip[i]) << 8 | ip[i + 1];
    // Adds the carries back in, as the ones' complement sum demands. One pass can carry again:
    // 0x1FFFF becomes 0x10000 and then 1.
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    ip[10] = static_cast<std::uint8_t>(~sum >> 8);
    ip[11] = static_cast<std::uint8_t>(~sum);
    frame.insert(frame.end(), ip.begin(), ip.end());
    // The UDP header: source port, destination port, length including these 8 bytes, and checksum.
    // tshark picks its dissector by the port.
    be16(frame, 3000);
    be16(frame, 3000);
    be16(frame, 8 + pdu.size());
    // Over IPv4 a UDP checksum of 0 means that none was computed.
    be16(frame, 0);
    frame.insert(frame.end(), pdu.begin(), pdu.end());
    // The record header: seconds, microseconds, bytes captured and bytes on the wire. The last two
    // are equal, so the packet is not taken for a cut one.
    le32(f, 1);
    le32(f, 0);
    le32(f, static_cast<std::uint32_t>(frame.size()));
    le32(f, static_cast<std::uint32_t>(frame.size()));
    f.insert(f.end(), frame.begin(), frame.end());
    // The temporary stream is destroyed at the end of the statement, so the file is flushed and
    // closed before tshark opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(f.data()), f.size());
}

// Two lowercase digits per byte without separators, the form in which the node script's
// re-encoding is compared.
std::string hex(const Bytes& b)
{
    static const char* d = "0123456789abcdef";
    std::string s;
    for (std::uint8_t c : b) {
        s += d[c >> 4];
        s += d[c & 15];
    }
    return s;
}

// Formats bytes as tshark shows them: 0, 1, 2 becomes 00:01:02. The buffer holds two digits and
// the NUL.
std::string colonHex(const std::uint8_t* p, std::size_t n)
{
    std::string s;
    char buf[4];
    for (std::size_t i = 0; i < n; ++i) {
        std::snprintf(buf, sizeof buf, "%02x", p[i]);
        if (i)
            s += ':';
        s += buf;
    }
    return s;
}

// --- what each peer must see, built from the codec's own decoded object -------------

// tshark keeps the timestamp as seconds past the hour: 2^31 units per hour, bit 0 a flag.
double tsharkSeconds(std::uint32_t ts) { return (ts >> 1) * 3600.0 / 2147483648.0; }

// tshark reads the 64-bit value as a 32-bit real and padding.
double tsharkParamValue(double v)
{
    // The upper half holds the four bytes that come first on the wire. For 0.5,
    // 0x3FE0000000000000, that is 0x3FE00000, which is 1.75 as a 32-bit real.
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
    return std::bit_cast<float>(static_cast<std::uint32_t>(bits >> 32));
}

void tsharkHeader(Fields& f, const DIS::Pdu& p)
{
    // The length comes from the member, so p has to be a decoded PDU; in one that was merely
    // filled in, the member need not match the bytes.
    f.num("dis.proto_ver", p.getProtocolVersion())
        .num("dis.exer_id", p.getExerciseID())
        .num("dis.pdu_type", p.getPduType())
        .num("dis.proto_fam", p.getProtocolFamily())
        .num("dis.timestamp", tsharkSeconds(p.getTimestamp()))
        .num("dis.pdu_length", p.getLength())
        .text("dis.padding", "00:00");
}
void tsharkId(Fields& f, const DIS::EntityID& id)
{
    f.num("dis.entity_id_site", id.getSite())
        .num("dis.entity_id_application", id.getApplication())
        .num("dis.entity_id_entity", id.getEntity());
}
void tsharkType(Fields& f, const DIS::EntityType& t)
{
    f.num("dis.entityKind", t.getEntityKind())
        .num("dis.entityDomain", t.getDomain())
        .num("dis.country", t.getCountry())
        .num("dis.category", t.getCategory())
        .num("dis.subcategory", t.getSubcategory())
        .num("dis.specific", t.getSpecific())
        .num("dis.extra", t.getExtra());
}
void tsharkVec(Fields& f, const std::string& key, double x, double y, double z)
{
    f.num(key + ".x", x).num(key + ".y", y).num(key + ".z", z);
}
void tsharkParams(Fields& f, const std::vector<DIS::ArticulationParameter>& ps)
{
    for (const auto& p : ps) {
        // The designator selects how the dissector reads the record's last eight bytes, and with
        // it which keys appear.
        if (p.getParameterTypeDesignator() == 0) {
            f.num("dis.variable_parameter_type", 0)
                .num("dis.vp.change", p.getChangeIndicator())
                .num("dis.vp.part_attached_to_id", p.getPartAttachedTo())
                .num("dis.vp.artic_param_type", p.getParameterType())
                .num("dis.vp.parameter_value", tsharkParamValue(p.getParameterValue()))
                .num("dis.vp.padding", 0);
        } else {
            // An attached part: the dissector reads the value's eight bytes as an entity type.
            const std::uint64_t v = std::bit_cast<std::uint64_t>(p.getParameterValue());
            // byte(0) is the most significant byte and the first on the wire. For 1.75,
            // 0x3FFC000000000000, byte(0) is 63 and byte(1) is 252, shown as kind and domain.
            auto byte = [&](int i) { return static_cast<double>((v >> (56 - 8 * i)) & 0xFF); };
            f.num("dis.variable_parameter_type", p.getParameterTypeDesignator())
                .num("dis.vp.attached_indicator", p.getChangeIndicator())
                .num("dis.vp.part_attached_to_id", p.getPartAttachedTo())
                .num("dis.vp.artic_param_type", p.getParameterType())
                .num("dis.entityKind", byte(0))
                .num("dis.entityDomain", byte(1))
                .num("dis.country", byte(2) * 256 + byte(3))
                .num("dis.category", byte(4))
                .num("dis.subcategory", byte(5))
                .num("dis.specific", byte(6))
                .num("dis.extra", byte(7));
        }
    }
}

Fields tsharkFields(const DIS::EntityStatePdu& p)
{
    // Fields must be added in the order the dissector prints them, because expectTshark compares
    // the two lists entry by entry.
    Fields f;
    tsharkHeader(f, p);
    tsharkId(f, p.getEntityID());
    f.num("dis.force_id", p.getForceId()).num("dis.num_articulation_params", p.getNumberOfArticulationParameters());
    // Both types use the same keys; position alone tells the entity type from the alternative one.
    tsharkType(f, p.getEntityType());
    tsharkType(f, p.getAlternativeEntityType());
    const auto& v = p.getEntityLinearVelocity();
    tsharkVec(f, "dis.entity_linear_velocity", v.getX(), v.getY(), v.getZ());
    const auto& l = p.getEntityLocation();
    tsharkVec(f, "dis.entity_location", l.getX(), l.getY(), l.getZ());
    const auto& o = p.getEntityOrientation();
    f.num("dis.entity_orientation.psi", o.getPsi())
        .num("dis.entity_orientation.theta", o.getTheta())
        .num("dis.entity_orientation.phi", o.getPhi());
    // Room for 0x, eight digits and the NUL. Comparing as text makes the leading zeros count.
    char appearance[16];
    std::snprintf(appearance, sizeof appearance, "0x%08x", p.getEntityAppearance());
    f.text("dis.appearance", appearance);
    const auto& dr = p.getDeadReckoningParameters();
    // The dissector labels the algorithm byte with the marking's character-set field.
    f.num("dis.entity_marking_character_set", dr.getDeadReckoningAlgorithm())
        .text("dis.dead_reckoning_other_parameters", colonHex(dr.getOtherParameters().data(), 15));
    const auto& a = dr.getEntityLinearAcceleration();
    tsharkVec(f, "dis.entity_linear_acceleration", a.getX(), a.getY(), a.getZ());
    const auto& w = dr.getEntityAngularVelocity();
    tsharkVec(f, "dis.entity_angular_velocity", w.getX(), w.getY(), w.getZ());
    // The same key as the algorithm byte above, this time with the marking's real character set.
    f.num("dis.entity_marking_character_set", p.getMarking().getCharacterSet())
        .text("dis.entity_marking", std::string(p.getMarking().text()))
        .num("dis.capabilities", p.getCapabilities());
    tsharkParams(f, p.getArticulationParameters());
    return f;
}

Fields tsharkFields(const DIS::DetonationPdu& p)
{
    Fields f;
    tsharkHeader(f, p);
    // Three IDs under the same keys, told apart by their order.
    tsharkId(f, p.getFiringEntityID());
    tsharkId(f, p.getTargetEntityID());
    tsharkId(f, p.getMunitionID());
    f.num("dis.site", p.getEventID().getSite())
        .num("dis.application", p.getEventID().getApplication())
        .num("dis.event_number", p.getEventID().getEventNumber());
    const auto& v = p.getVelocity();
    tsharkVec(f, "dis.linear_velocity", v.getX(), v.getY(), v.getZ());
    const auto& l = p.getLocationInWorldCoordinates();
    tsharkVec(f, "dis.detonation.location", l.getX(), l.getY(), l.getZ());
    const auto& b = p.getBurstDescriptor();
    tsharkType(f, b.getMunition());
    // The quantity goes under dis.quality, the key the dissector uses for it.
    f.num("dis.warhead", b.getWarhead()).num("dis.fuse", b.getFuse()).num("dis.quality", b.getQuantity());
    f.num("dis.rate", b.getRate());
    const auto& e = p.getLocationInEntityCoordinates();
    // Here dis.entity_location is the point relative to the entity; the world position has its own
    // key above.
    tsharkVec(f, "dis.entity_location", e.getX(), e.getY(), e.getZ());
    f.num("dis.detonation.result", p.getDetonationResult())
        .num("dis.num_articulation_params", p.getNumberOfArticulationParameters())
        .text("dis.padding", "00:00");
    tsharkParams(f, p.getArticulationParameters());
    return f;
}

Fields tsharkFields(const DIS::CreateEntityPdu& p)
{
    Fields f;
    tsharkHeader(f, p);
    tsharkId(f, p.getOriginatingEntityID());
    tsharkId(f, p.getReceivingEntityID());
    f.num("dis.request_id", p.getRequestID());
    return f;
}
Fields tsharkFields(const DIS::RemoveEntityPdu& p)
{
    Fields f;
    tsharkHeader(f, p);
    tsharkId(f, p.getOriginatingEntityID());
    tsharkId(f, p.getReceivingEntityID());
    f.num("dis.request_id", p.getRequestID());
    return f;
}

void jsHeader(Fields& f, const DIS::Pdu& p)
{
    // This peer shows the raw timestamp and a numeric padding, so nothing is converted as it is
    // for tshark.
    f.num("protocolVersion", p.getProtocolVersion())
        .num("exerciseID", p.getExerciseID())
        .num("pduType", p.getPduType())
        .num("protocolFamily", p.getProtocolFamily())
        .num("timestamp", p.getTimestamp())
        .num("pduLength", p.getLength())
        .num("padding", p.getPadding());
}
// k is the path of the enclosing object: entityID gives entityID.site and so on. The path makes
// keys unique, so order does not matter for this peer.
void jsId(Fields& f, const std::string& k, const DIS::EntityID& id)
{
    f.num(k + ".site", id.getSite()).num(k + ".application", id.getApplication()).num(k + ".entity", id.getEntity());
}
void jsType(Fields& f, const std::string& k, const DIS::EntityType& t)
{
    f.num(k + ".entityKind", t.getEntityKind())
        .num(k + ".domain", t.getDomain())
        .num(k + ".country", t.getCountry())
        .num(k + ".category", t.getCategory())
        .num(k + ".subcategory", t.getSubcategory())
        .num(k + ".spec", t.getSpecific())
        .num(k + ".extra", t.getExtra());
}
void jsVec(Fields& f, const std::string& k, double x, double y, double z)
{
    f.num(k + ".x", x).num(k + ".y", y).num(k + ".z", z);
}
void jsParams(Fields& f, const std::vector<DIS::ArticulationParameter>& ps)
{
    for (std::size_t i = 0; i < ps.size(); ++i) {
        // The second parameter's fields start with articulationParameters[1], matching the
        // script's flattened names.
        const std::string k = "articulationParameters[" + std::to_string(i) + "]";
        f.num(k + ".parameterTypeDesignator", ps[i].getParameterTypeDesignator())
            .num(k + ".changeIndicator", ps[i].getChangeIndicator())
            .num(k + ".partAttachedTo", ps[i].getPartAttachedTo())
            .num(k + ".parameterType", ps[i].getParameterType())
            .num(k + ".parameterValue", ps[i].getParameterValue());
    }
}

Fields jsFields(const DIS::EntityStatePdu& p)
{
    Fields f;
    jsHeader(f, p);
    jsId(f, "entityID", p.getEntityID());
    f.num("forceId", p.getForceId()).num("numberOfArticulationParameters", p.getNumberOfArticulationParameters());
    jsType(f, "entityType", p.getEntityType());
    jsType(f, "alternativeEntityType", p.getAlternativeEntityType());
    const auto& v = p.getEntityLinearVelocity();
    jsVec(f, "entityLinearVelocity", v.getX(), v.getY(), v.getZ());
    const auto& l = p.getEntityLocation();
    jsVec(f, "entityLocation", l.getX(), l.getY(), l.getZ());
    const auto& o = p.getEntityOrientation();
    f.num("entityOrientation.psi", o.getPsi()).num("entityOrientation.theta", o.getTheta());
    f.num("entityOrientation.phi", o.getPhi()).num("entityAppearance", p.getEntityAppearance());
    const auto& dr = p.getDeadReckoningParameters();
    f.num("deadReckoningParameters.deadReckoningAlgorithm", dr.getDeadReckoningAlgorithm());
    // The array is flattened too, so each of the 15 bytes has a key of its own.
    for (int i = 0; i < 15; ++i)
        f.num("deadReckoningParameters.otherParameters[" + std::to_string(i) + "]", dr.getOtherParameters()[i]);
    const auto& a = dr.getEntityLinearAcceleration();
    jsVec(f, "deadReckoningParameters.entityLinearAcceleration", a.getX(), a.getY(), a.getZ());
    const auto& w = dr.getEntityAngularVelocity();
    jsVec(f, "deadReckoningParameters.entityAngularVelocity", w.getX(), w.getY(), w.getZ());
    f.num("marking.characterSet", p.getMarking().getCharacterSet());
    // All eleven characters are checked, padding included. The cast matters where char is signed:
    // a byte above 127 would otherwise be expected as a negative number.
    for (int i = 0; i < 11; ++i)
        f.num("marking.characters[" + std::to_string(i) + "]",
              static_cast<unsigned char>(p.getMarking().getCharacters()[i]));
    f.num("capabilities", p.getCapabilities());
    jsParams(f, p.getArticulationParameters());
    return f;
}

Fields jsFields(const DIS::DetonationPdu& p)
{
    Fields f;
    jsHeader(f, p);
    jsId(f, "firingEntityID", p.getFiringEntityID());
    jsId(f, "targetEntityID", p.getTargetEntityID());
    jsId(f, "munitionID", p.getMunitionID());
    f.num("eventID.site", p.getEventID().getSite())
        .num("eventID.application", p.getEventID().getApplication())
        .num("eventID.eventNumber", p.getEventID().getEventNumber());
    const auto& v = p.getVelocity();
    jsVec(f, "velocity", v.getX(), v.getY(), v.getZ());
    const auto& l = p.getLocationInWorldCoordinates();
    jsVec(f, "locationInWorldCoordinates", l.getX(), l.getY(), l.getZ());
    const auto& b = p.getBurstDescriptor();
    jsType(f, "burstDescriptor.munition", b.getMunition());
    f.num("burstDescriptor.warhead", b.getWarhead()).num("burstDescriptor.fuse", b.getFuse());
    f.num("burstDescriptor.quantity", b.getQuantity()).num("burstDescriptor.rate", b.getRate());
    const auto& e = p.getLocationInEntityCoordinates();
    jsVec(f, "locationInEntityCoordinates", e.getX(), e.getY(), e.getZ());
    f.num("detonationResult", p.getDetonationResult())
        .num("numberOfArticulationParameters", p.getNumberOfArticulationParameters())
        .num("pad", p.getPad());
    jsParams(f, p.getArticulationParameters());
    return f;
}

// A template because the request ID is not in the family's base class.
template <typename P>
Fields jsSimulationManagement(const P& p)
{
    Fields f;
    jsHeader(f, p);
    jsId(f, "originatingEntityID", p.getOriginatingEntityID());
    jsId(f, "receivingEntityID", p.getReceivingEntityID());
    f.num("requestID", p.getRequestID());
    return f;
}
Fields jsFields(const DIS::CreateEntityPdu& p) { return jsSimulationManagement(p); }
Fields jsFields(const DIS::RemoveEntityPdu& p) { return jsSimulationManagement(p); }

// --- the peers ------------------------------------------------------------------------

std::string normalisedTsharkKey(std::string key)
{
    // The category field is named after the domain (dis.category.air, .land...).
    if (key.rfind("dis.category.", 0) == 0)
        return "dis.category";
    return key;
}

// Writes the PDU into a capture, lets tshark dissect it to JSON, flattens that with jq to
// key=value lines and compares them with expected in order.
void expectTshark(const Bytes& bytes, const Fields& expected, const std::string& tag)
{
    const auto pcap = tempFile(tag + ".pcap");
    writePcap(pcap, bytes);
    const auto json = tempFile(tag + ".json");
    const auto program = tempFile(tag + ".jq");
    // Prints each scalar of the DIS layer under the last string in its path. Array indexes are
    // numbers and are passed over, so a merged key prints its plain name once per element.
    std::ofstream(program) << R"JQ(.[0]._source.layers.dis | paths(scalars) as $p
  | "\($p | map(select(type == "string")) | last)=\(getpath($p))")JQ";
    int status = 0;
    // The order of the redirections matters: standard error goes to the pipe first, then standard
    // output alone to the file, so out holds just messages. Merging duplicate keys into arrays
    // keeps repeated fields that many JSON parsers would drop.
    std::string out = runCommand(
        "tshark -r '" + pcap.string() + "' -T json --no-duplicate-keys 2>&1 > '" + json.string() + "'", status);
    // Removed before the ASSERT, which leaves the function at once on failure.
    std::filesystem::remove(pcap);
    ASSERT_EQ(status, 0) << "tshark (package tshark) is needed: " << out;
    out = runCommand("jq -r -f '" + program.string() + "' '" + json.string() + "' 2>&1", status);
    std::filesystem::remove(json);
    std::filesystem::remove(program);
    ASSERT_EQ(status, 0) << "jq could not read tshark's output: " << out;
    const auto got = parseLines(out);
    const auto& want = expected.list();
    // Guards the indexing below, and makes a field that the dissector shows but the test does not
    // expect a failure.
    ASSERT_EQ(got.size(), want.size()) << out;
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(normalisedTsharkKey(got[i].first), want[i].key) << "field " << i;
        // The small tolerance leaves room for rounding in the decimals tshark prints.
        EXPECT_TRUE(sameValue(want[i], got[i].second, 1e-6))
            << want[i].key << ": tshark shows " << got[i].second << ", codec has "
            << (want[i].numeric ? std::to_string(want[i].value) : want[i].text);
    }
}

// Has the node script decode and re-encode the bytes, then matches its fields by name. Matched
// fields are erased, so whatever is left at the end was shown by the peer but expected by nobody.
void expectOpenDis(const Bytes& bytes, const Fields& expected, const std::string& tag)
{
    const auto bin = tempFile(tag + ".bin");
    std::ofstream(bin, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // ORV_TESTS_DIR must be a macro for a string literal, since it is joined with its neighbours
    // at compile time.
    const std::string cmd = "node '" ORV_TESTS_DIR "/dis_peer.js' '" + bin.string() + "' 2>&1";
    int status = 0;
    const std::string out = runCommand(cmd, status);
    std::filesystem::remove(bin);
    ASSERT_EQ(status, 0) << "node and open-dis (npm ci in the tests folder) are needed: " << out;
    // A map holds one value per key, so the script's names have to be unique; a repeated one would
    // keep its last value.
    std::map<std::string, std::string> got;
    for (auto& [k, v] : parseLines(out))
        got[k] = v;
    ASSERT_EQ(got.count("pdu"), 1u) << out;
    // A missing reencode line reads as an empty string here and fails the comparison.
    EXPECT_EQ(got["reencode"], hex(bytes)) << "re-encoding differs";
    // These two lines are not fields of the PDU and would otherwise be reported as unchecked
    // below.
    got.erase("pdu");
    got.erase("reencode");
    for (const Field& f : expected.list()) {
        auto it = got.find(f.key);
        if (it == got.end()) {
            ADD_FAILURE() << "open-dis has no field " << f.key;
            continue;
        }
        // Zero tolerance works because JavaScript numbers are doubles: a 32-bit real such as 0.1f
        // widens to a double without loss and prints with enough digits to read back the same.
        EXPECT_TRUE(sameValue(f, it->second, 0.0)) << f.key << ": open-dis shows " << it->second;
        got.erase(it);
    }
    for (const auto& [k, v] : got)
        ADD_FAILURE() << "field not checked: " << k << "=" << v;
}

// Encodes a sample, decodes it and shows the bytes to both peers. tag goes into the temporary file
// names, so it should differ between tests.
template <typename P>
void checkPeers(const P& pdu, const std::string& tag)
{
    const Bytes bytes = sample::encode(pdu);
    // Expected values come from this decoded copy, whose length member holds what is on the wire.
    DIS::DataStream in(reinterpret_cast<const char*>(bytes.data()), bytes.size(), DIS::BIG);
    P decoded;
    decoded.unmarshal(in);
    ASSERT_FALSE(in.failed());
    {
        // The block ends the trace, so a later failure is not labelled with the wrong peer.
        SCOPED_TRACE("tshark");
        expectTshark(bytes, tsharkFields(decoded), tag);
    }
    {
        SCOPED_TRACE("open-dis");
        expectOpenDis(bytes, jsFields(decoded), tag);
    }
}

TEST(PeerDecode, EntityStateWithoutParameters) { checkPeers(sample::entityState(0), "es0"); }
// The largest entity number, a marking that fills all eleven characters without a NUL, and one
// parameter of each designator.
TEST(PeerDecode, EntityStateWithParameters) { checkPeers(sample::entityState(2, 65535, "abcdefghijk"), "es2"); }
TEST(PeerDecode, CreateEntity) { checkPeers(sample::simulationManagement<DIS::CreateEntityPdu>(), "create"); }
TEST(PeerDecode, RemoveEntity) { checkPeers(sample::simulationManagement<DIS::RemoveEntityPdu>(), "remove"); }
TEST(PeerDecode, DetonationWithoutParameters) { checkPeers(sample::detonation(0), "det0"); }
// Two parameters again cover both designators, this time behind the 104 fixed bytes of a
// Detonation.
TEST(PeerDecode, DetonationWithParameters) { checkPeers(sample::detonation(2), "det2"); }

}  // namespace
