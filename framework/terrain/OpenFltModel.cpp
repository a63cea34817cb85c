// The OpenFlight record reader: a counting pass that checks the record structure and
// sizes the tables, a reading pass that fills them, and the names pass.
#include "terrain/OpenFltModel.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "foundation/LeField.h"
#include "terrain/FileBytes.h"
#include "terrain/RecordReader.h"
#include "terrain/TerrainSlots.h"
#include "terrain/TerrainReport.h"

namespace {

// Opcodes the passes act on; other records are stepped over by their length.
constexpr int kHeader = 1;
constexpr int kGroup = 2;
constexpr int kObject = 4;
constexpr int kFace = 5;
constexpr int kPush = 10;
constexpr int kPop = 11;
constexpr int kColorPalette = 32;
constexpr int kMatrix = 49;
constexpr int kExternalRef = 63;
constexpr int kVertexPalette = 67;
constexpr int kVertexList = 72;
constexpr int kTranslate = 78;
constexpr int kGeneralMatrix = 94;
constexpr int kMaterialPalette = 113;
constexpr std::size_t kPaletteHeader = 8;  // the vertex palette's own record, not stored

bool isVertex(int op) { return op >= 68 && op <= 71; }
// Opcode 0 or one above 133 ends the walk as a success, so zero padding after the last record does
// no harm.
bool endsPass(int op) { return op == 0 || op > 133; }

// The fields of one record; a field beyond the record's length reads 0.
struct Record {
    const unsigned char* p;
    std::size_t length;

    bool has(std::size_t at, std::size_t n) const { return at + n <= length; }
    std::uint8_t u8(std::size_t at) const { return field<std::uint8_t>(at); }
    std::uint16_t u16(std::size_t at) const { return field<std::uint16_t>(at); }
    std::int32_t i32(std::size_t at) const { return field<std::int32_t>(at); }
    float f32(std::size_t at) const { return field<float>(at); }
    double f64(std::size_t at) const { return field<double>(at); }
    template <class T>
    T field(std::size_t at) const
    {
        // A short record yields zeros instead of reading into the next one: in a header of 100
        // bytes, f64(284) is 0.
        return has(at, sizeof(T)) ? be::get<T>(std::span<const unsigned char>(p, length), at) : T{};
    }
    void chars(std::size_t at, char* out, std::size_t n) const
    {
        for (std::size_t i = 0; i < n; ++i)
            out[i] = static_cast<char>(u8(at + i));
    }
};

// Transposes the sixteen floats after the record's 4-byte head. Values 12, 13 and 14 of the file
// land in elements 3, 7 and 11, where the other methods look for the translation.
void readMatrix(const Record& r, FltMatrix& out)
{
    for (int k = 0; k < 16; ++k)
        out.m[(k % 4) * 4 + k / 4] = r.f32(4 + 4 * static_cast<std::size_t>(k));
}

// The record walk both passes share: stops at an end opcode or the end of the bytes.
// 0 with a reason for a record whose length is below 4 or runs past the end.
template <class Visit>
int walkRecords(std::span<const unsigned char> bytes, std::string& why, Visit&& visit)
{
    std::size_t at = 0;
    while (at < bytes.size()) {
        if (bytes.size() - at < 4) {
            why = "a truncated record at byte " + std::to_string(at);
            return 0;
        }
        const int op = be::get<std::uint16_t>(bytes, at);
        const std::size_t length = be::get<std::uint16_t>(bytes, at + 2);
        // Tested before the length, since padding of zeros also has length 0 and would otherwise
        // be refused.
        if (endsPass(op))
            return 1;
        // A length of 0 would keep the walk at the same byte for ever, and one below 4 would not
        // cover the record's own head.
        if (length < 4) {
            why = "a record length below 4 at byte " + std::to_string(at);
            return 0;
        }
        if (length > bytes.size() - at) {
            why = "a record past the end of the file at byte " + std::to_string(at);
            return 0;
        }
        if (!visit(op, Record{bytes.data() + at, length}, why))
            return 0;
        at += length;
    }
    return 1;
}

int modelBytes(const char* path, std::vector<unsigned char>& bytes)
{
    if (!path)
        return 0;
    std::string opened;
    FILE* f = openLayerFile(path, kOpenFltPlace, opened, "rb", true, false);
    if (!f)
        return 0;
    const int ok = readFileBytes(f, bytes);
    std::fclose(f);
    return ok;
}

}  // namespace

// Returns 0 so that a caller can report and fail in one statement.
int OpenFltModel::refuse(const char* source, const char* why)
{
    terrainReport((std::string(source ? source : "") + ": " + why + "\n").c_str());
    return 0;
}

int OpenFltModel::countRecords(const char* path)
{
    std::vector<unsigned char> bytes;
    if (!modelBytes(path, bytes))
        return refuse(path, "the file does not open");
    return countRecords(bytes, path);
}

int OpenFltModel::readRecords(const char* path)
{
    std::vector<unsigned char> bytes;
    if (!modelBytes(path, bytes))
        return refuse(path, "the file does not open");
    return readRecords(bytes, path);
}

int OpenFltModel::readNames(const char* path)
{
    std::vector<unsigned char> bytes;
    if (!modelBytes(path, bytes))
        return 0;
    return readNames(bytes);
}

// First pass: checks the record structure, counts opcodes and makes room for the tables. It must
// run before readRecords on the same bytes. A refused file leaves the tables as they were and
// changes only opcodeCounts.
int OpenFltModel::countRecords(std::span<const unsigned char> bytes, const char* source)
{
    opcodeCounts.fill(0);
    // Sized by the sum of the vertex records' lengths, so mixed lengths of one opcode fit.
    std::size_t storeBytes = 0;
    std::string why;
    const int ok = walkRecords(bytes, why, [&](int op, const Record& r, std::string& reason) {
        if (op == 7 || op == 8 || op == 9) {
            reason = "opcode " + std::to_string(op) + " belongs to an old format revision";
            return false;
        }
        if (isVertex(op))
            storeBytes += r.length;
        // walkRecords has already stopped at 0 and above 133, so op is an index from 1 to 133.
        ++opcodeCounts[static_cast<std::size_t>(op)];
        return true;
    });
    if (!ok)
        return refuse(source, why.c_str());
    // The spare byte keeps the store from being empty when there are no vertices; readRecords
    // leaves it out when it checks the room left.
    vertexStore.assign(storeBytes + 1, 0);
    vertexStarts.clear();
    auto reserve = [&](auto& table, int op) {
        table.clear();
        table.reserve(static_cast<std::size_t>(opcodeCounts[static_cast<std::size_t>(op)]) + 1);
    };
    reserve(materials, kMaterialPalette);
    reserve(groups, kGroup);
    reserve(extRefs, kExternalRef);
    reserve(objects, kObject);
    reserve(faces, kFace);
    reserve(polygons, kVertexList);
    reserve(translations, kTranslate);
    reserve(matrices, kMatrix);
    reserve(generalMatrices, kGeneralMatrix);
    resetBounds();
    return 1;
}

// Stores the matrix and ties it to its user. After an external reference it belongs to that
// reference, which gets a copy; otherwise the innermost context gets its index in the table.
void OpenFltModel::addMatrix(int general, const unsigned char* record, std::size_t length)
{
    std::vector<FltMatrix>& table = general ? generalMatrices : matrices;
    FltMatrix m;
    readMatrix(Record{record, length}, m);
    table.push_back(m);
    if (currentExtRef >= 0) {
        FltExtRef& e = extRefs[static_cast<std::size_t>(currentExtRef)];
        (general ? e.generalMatrix : e.matrix) = m;
    } else if (!contextStack.empty()) {
        // The contexts hold 16-bit indices, so the index of the entry just added is capped at
        // 32767.
        const auto at = static_cast<std::int16_t>(std::min<std::size_t>(table.size() - 1, INT16_MAX));
        (general ? contextStack.back().generalMatrix : contextStack.back().matrix) = at;
    }
}

// Makes a polygon from a vertex list record of 4-byte offsets: a length of 16 means (16 - 4) / 4 =
// 3 vertices. The polygon is added after the last offset has passed, so a failure leaves the table
// unchanged.
int OpenFltModel::buildPolygon(const unsigned char* record, std::size_t length)
{
    const Record r{record, length};
    const std::size_t n = (length - 4) / 4;
    FltPolygon polygon;
    polygon.vertices = std::make_unique<FltVertex[]>(n ? n : 1);
    polygon.count = static_cast<std::int32_t>(n);
    // The translations of the matrices of the groups the list is nested in.
    double tx = 0, ty = 0, tz = 0;
    // Plain matrices add up over the enclosing groups. The innermost general matrix is not handled
    // here, because fetchVertexAt adds it to the vertex.
    for (const FltContext& c : contextStack)
        if (c.kind == kGroup && c.matrix >= 0) {
            const FltMatrix& m = matrices[static_cast<std::size_t>(c.matrix)];
            tx += m.m[3], ty += m.m[7], tz += m.m[11];
        }
    for (std::size_t i = 0; i < n; ++i) {
        // Widened to 64 bits before the subtraction, so that an offset below 8 turns negative and
        // is refused: 8 gives start 0, 5 gives -3.
        const std::int64_t o = static_cast<std::uint32_t>(r.i32(4 + 4 * i));
        const std::int64_t start = o - static_cast<std::int64_t>(kPaletteHeader);
        // The search needs vertexStarts in ascending order. It holds just the vertices read so
        // far, so the vertex records must come before the lists that use them.
        if (start < 0 ||
            !std::binary_search(vertexStarts.begin(), vertexStarts.end(), static_cast<std::uint32_t>(start)))
            return 0;
        FltVertex v = fetchVertexAt(static_cast<std::size_t>(start));
        v.x += tx, v.y += ty, v.z += tz;
        polygon.vertices[i] = v;
    }
    polygons.push_back(std::move(polygon));
    return 1;
}

// Second pass: fills the tables in file order, with contextStack following the nesting. It relies
// on countRecords having sized vertexStore from the same bytes; clearing the tables again keeps
// the capacity reserved there.
int OpenFltModel::readRecords(std::span<const unsigned char> bytes, const char* source)
{
    materials.clear(), groups.clear(), objects.clear(), faces.clear(), extRefs.clear();
    translations.clear(), matrices.clear(), generalMatrices.clear(), polygons.clear();
    contextStack.clear();
    vertexStarts.clear();
    currentExtRef = -1;
    std::size_t storeAt = 0;
    std::string why;
    const int ok = walkRecords(bytes, why, [&](int op, const Record& r, std::string& reason) {
        switch (op) {
        case kHeader: {
            // The file is big-endian and formatInfo is kept little-endian, so the header fields
            // are converted one by one. Fields beyond a short header are stored as 0.
            std::span<unsigned char> f(formatInfo);
            const std::int32_t revision = r.i32(12);
            le::put<std::int32_t>(f, fltinfo::kRevision, revision);
            f[fltinfo::kUnits] = r.u8(62);
            le::put<std::uint16_t>(f, fltinfo::kProjection, static_cast<std::uint16_t>(r.i32(92)));
            for (std::size_t k = 0; k < 4; ++k)
                le::put<double>(f, fltinfo::kSwDbX + 8 * k, r.f64(132 + 8 * k));
            le::put<double>(f, fltinfo::kDeltaZ, r.f64(284));
            for (std::size_t k = 0; k < 8; ++k)
                le::put<double>(f, fltinfo::kSwLat + 8 * k, r.f64(188 + 8 * k));
            le::put<double>(f, fltinfo::kRadius, r.f64(292));
            le::put<std::uint16_t>(f, fltinfo::kNextLod, r.u16(54));
            le::put<std::uint16_t>(f, fltinfo::kNextFace, r.u16(58));
            le::put<double>(f, fltinfo::kEllipsoid, static_cast<double>(r.i32(268)));
            le::put<std::uint16_t>(f, fltinfo::kUtmZone, r.u16(276));
            le::put<double>(f, fltinfo::kMajorAxis, r.f64(308));
            le::put<double>(f, fltinfo::kMinorAxis, r.f64(316));
            // Checked after storing, so the header of a refused newer file can still be read from
            // formatInfo.
            if (revision > kFltNewestRevision) {
                reason = "format revision " + std::to_string(revision) + " is newer than " +
                         std::to_string(kFltNewestRevision);
                return false;
            }
            break;
        }
        case kGroup: {
            // A group directly on top of the stack is the preceding sibling, so its entry is
            // reused with its matrices dropped. A child group finds a push marker on top and gets
            // a new entry.
            if (!contextStack.empty() && contextStack.back().kind == kGroup)
                contextStack.back().matrix = contextStack.back().generalMatrix = -1;
            else
                contextStack.push_back({kGroup, -1, -1});
            FltGroup g;
            r.chars(4, g.id, 8);
            g.priority = static_cast<std::int16_t>(r.u16(12));
            g.flags = r.u8(16);
            g.layerCode = r.u8(26);
            groups.push_back(g);
            currentExtRef = -1;
            break;
        }
        case kObject: {
            FltObject o;
            r.chars(4, o.id, 8);
            o.flags = r.i32(12);
            o.priority = static_cast<std::int16_t>(r.u16(16));
            o.transparency = r.u16(18);
            objects.push_back(o);
            break;
        }
        case kFace: {
            FltFace f;
            r.chars(4, f.id, 8);
            f.drawType = r.u8(18);
            f.material = static_cast<std::int16_t>(r.u16(30));
            f.lodGeneration = r.u8(42);
            f.flags = r.u8(44);
            f.lightMode = r.u8(48);
            for (int k = 0; k < 4; ++k) {  // stored a, b, g, r in the file
                // k = 0 takes byte 59 and k = 3 byte 56, which turns the order into r, g, b, a.
                f.primary[k] = r.u8(59 - static_cast<std::size_t>(k));
                f.alternate[k] = r.u8(63 - static_cast<std::size_t>(k));
            }
            f.primaryIndex = r.i32(68);
            f.alternateIndex = r.i32(72);
            faces.push_back(f);
            break;
        }
        case kPush:
            contextStack.push_back({kPush, -1, -1});
            currentExtRef = -1;
            break;
        case kPop:
            // Ends one level: the group read in it goes, then the push marker. The group that
            // owned the level loses its matrices, so they do not reach what follows it. From
            // group, push, group the first group remains. A pop on an empty stack changes nothing.
            while (!contextStack.empty() && contextStack.back().kind == kGroup)
                contextStack.pop_back();
            if (!contextStack.empty() && contextStack.back().kind == kPush)
                contextStack.pop_back();
            if (!contextStack.empty() && contextStack.back().kind == kGroup)
                contextStack.back().matrix = contextStack.back().generalMatrix = -1;
            currentExtRef = -1;
            break;
        case kColorPalette:
            for (std::size_t k = 0; k < kFltPaletteSize; ++k)
                colorPalette[k] = r.u8(132 + k);
            break;
        case kMatrix: addMatrix(0, r.p, r.length); break;
        case kGeneralMatrix: addMatrix(1, r.p, r.length); break;
        case kExternalRef: {
            FltExtRef e;
            r.chars(4, e.name, 199);
            e.nameLength = static_cast<std::int16_t>(std::strlen(e.name));
            bool found = false;
            // Searches the groups from the innermost outward. The first one with a plain matrix
            // supplies it and ends the search. General matrices overwrite one another on the way,
            // until a group without one follows, so the outermost of such a run remains.
            for (auto c = contextStack.rbegin(); c != contextStack.rend(); ++c) {
                if (c->kind != kGroup)
                    continue;
                if (c->generalMatrix >= 0) {
                    e.generalMatrix = generalMatrices[static_cast<std::size_t>(c->generalMatrix)];
                    found = true;
                }
                if (c->matrix >= 0) {
                    e.matrix = matrices[static_cast<std::size_t>(c->matrix)];
                    break;
                }
                if (c->generalMatrix < 0 && found)
                    break;
            }
            extRefs.push_back(e);
            // Matrix records that follow belong to this reference until a group, push or pop
            // record resets the index.
            currentExtRef = static_cast<int>(extRefs.size()) - 1;
            break;
        }
        case kVertexPalette: break;
        case 68:
        case 69:
        case 70:
        case 71:
            // Comparing with the room left, less the spare byte, cannot overflow and keeps storeAt
            // within the store.
            if (vertexStore.empty() || r.length > vertexStore.size() - 1 - storeAt) {
                reason = "more vertex bytes than the counting pass found";
                return false;
            }
            // Opcode and length are stored little-endian while the body stays big-endian as in the
            // file. fetchVertexAt depends on this mix.
            le::put<std::uint16_t>(vertexStore, storeAt, static_cast<std::uint16_t>(op));
            le::put<std::uint16_t>(vertexStore, storeAt + 2, static_cast<std::uint16_t>(r.length));
            std::memcpy(vertexStore.data() + storeAt + 4, r.p + 4, r.length - 4);
            // storeAt grows with each vertex record, which keeps this table sorted for the binary
            // search in buildPolygon.
            vertexStarts.push_back(static_cast<std::uint32_t>(storeAt));
            storeAt += r.length;
            break;
        case kVertexList:
            if (!buildPolygon(r.p, r.length)) {
                reason = "a vertex list names an offset that starts no vertex record";
                return false;
            }
            break;
        case kTranslate: {
            FltTranslate t;
            for (std::size_t k = 0; k < 3; ++k) {
                t.from[k] = r.f64(8 + 8 * k);
                t.delta[k] = r.f64(32 + 8 * k);
            }
            translations.push_back(t);
            break;
        }
        case kMaterialPalette: {
            FltMaterial m;
            m.index = r.i32(4);
            m.flags = r.u8(20);
            for (std::size_t k = 0; k < 14; ++k)
                m.values[k] = r.f32(24 + 4 * k);
            materials.push_back(m);
            break;
        }
        default: break;
        }
        return true;
    });
    currentExtRef = -1;
    if (!ok)
        return refuse(source, why.c_str());
    computeBounds();
    return 1;
}

// Names pass: gives groups, objects and faces the id of the record they are nested under. It must
// follow readRecords on the same bytes, because it pairs the nth group, object or face record with
// the nth table entry. The names stack holds one id for each open level below the root.
int OpenFltModel::readNames(std::span<const unsigned char> bytes)
{
    enum { kInitial, kRootPending, kNormal } state = kInitial;
    std::vector<std::array<char, 8>> names;
    std::size_t group = 0, object = 0, face = 0;
    int previous = 0;
    const char* previousId = nullptr;
    std::string why;
    walkRecords(bytes, why, [&](int op, const Record&, std::string&) {
        auto setParent = [&](char* parentId) {
            if (!names.empty())
                std::memcpy(parentId, names.back().data(), 8);
        };
        if (op == kPush) {
            // Pushes ahead of the first named group open the root and put no name on the stack.
            // The first group after them gets a fixed parent text instead, and from then on each
            // push adds a name.
            if (state != kNormal) {
                state = kRootPending;
            } else {
                std::array<char, 8> id{};
                // The id counts only if its record comes directly before the push. With another
                // record in between, such as a matrix, the level is called "UNKNOWN ".
                if ((previous == kGroup || previous == kObject || previous == kFace) && previousId)
                    std::memcpy(id.data(), previousId, 8);
                else
                    std::memcpy(id.data(), "UNKNOWN ", 8);
                names.push_back(id);
            }
        } else if (op == kPop) {
            // Root pushes added no name, so their pops can find the stack empty.
            if (!names.empty())
                names.pop_back();
        } else if (op == kGroup && group < groups.size()) {
            FltGroup& g = groups[group++];
            if (state == kRootPending) {
                std::memcpy(g.parentId, "grandma ", 8);
                state = kNormal;
            } else if (state == kNormal) {
                setParent(g.parentId);
            }
            // A pointer into the table stays valid because this pass does not resize the tables.
            previousId = g.id;
        } else if (op == kObject && object < objects.size()) {
            setParent(objects[object].parentId);
            previousId = objects[object++].id;
        } else if (op == kFace && face < faces.size()) {
            setParent(faces[face].parentId);
            previousId = faces[face++].id;
        }
        previous = op;
        return true;
    });
    namesResolved = 1;
    return 1;
}

// Decodes a stored vertex from its offset in vertexStore, not in the file. An offset without room
// for the 4-byte head gives a default vertex.
FltVertex OpenFltModel::fetchVertexAt(std::size_t offset) const
{
    FltVertex v;
    if (offset + 4 > vertexStore.size())
        return v;
    const unsigned char* at = vertexStore.data() + offset;
    const int op = le::get<std::uint16_t>(vertexStore, offset);
    const std::size_t length = le::get<std::uint16_t>(vertexStore, offset + 2);
    const Record r{at, std::min(length, vertexStore.size() - offset)};
    v.flags = r.u8(6);
    v.x = r.f64(8), v.y = r.f64(16), v.z = r.f64(24);
    // While records are being read, the innermost context with a general matrix shifts the vertex;
    // contexts further out are not added.
    for (auto c = contextStack.rbegin(); c != contextStack.rend(); ++c)
        if (c->generalMatrix >= 0) {
            const FltMatrix& m = generalMatrices[static_cast<std::size_t>(c->generalMatrix)];
            v.x += m.m[3], v.y += m.m[7], v.z += m.m[11];
            break;
        }
    // The coordinates end at byte 32. Opcode 68 has its colour right there, while 69, 70 and 71
    // carry 12, 20 and 8 more bytes in front of it.
    const std::size_t colorAt = op == 68 ? 32 : op == 69 ? 44 : op == 70 ? 52 : 40;
    for (std::size_t k = 0; k < 4; ++k)
        v.color[k] = r.u8(colorAt + k);
    v.colorIndex = r.i32(colorAt + 4);
    return v;
}

// Takes an offset as vertex lists give it, counted from the palette record's 8-byte head: 8 is the
// first stored vertex, and a smaller offset gives a default one.
FltVertex OpenFltModel::fetchVertex(std::size_t offset, int) const
{
    return offset >= 8 ? fetchVertexAt(offset - 8) : FltVertex{};
}

// External references are recorded in extRefs but not followed here; the layer's loadModel does
// that.
int OpenFltModel::loadBytes(std::span<const unsigned char> bytes, const char* source)
{
    if (!countRecords(bytes, source) || !readRecords(bytes, source))
        return 0;
    place();
    computeBounds();
    return 1;
}

// Reads the file once for both passes, so that they work on the same bytes. Placement is left to
// the caller.
int OpenFltModel::readPasses(const char* path)
{
    std::vector<unsigned char> bytes;
    if (!modelBytes(path, bytes))
        return refuse(path, "the file does not open");
    return countRecords(bytes, path) && readRecords(bytes, path) ? 1 : 0;
}

int OpenFltModel::loadFile(const char* path)
{
    if (!path || !std::strstr(path, ".flt"))
        return 0;
    if (!readPasses(path))
        return 0;
    place();
    computeBounds();
    return 1;
}
