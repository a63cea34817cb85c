// A model's section of the model list file: text lines, then the tables as raw
// little-endian blocks, each entry written field by field.
#include <cstring>
#include <string>

#include "foundation/Color.h"
#include "foundation/DbTextCodec.h"
#include "foundation/LeField.h"
#include "terrain/ElevStream.h"
#include "terrain/OpenFltModel.h"

namespace {

// Bytes per table entry on disk, filler included. These sizes must match what writeSection emits
// and what readSection takes field by field; a face, for example, is 8+1+1+2+1+1+1+4+4+1+4+4+8 =
// 40. They are independent of sizeof the structs.
constexpr std::size_t kMaterialBytes = 64;
constexpr std::size_t kGroupBytes = 20;
constexpr std::size_t kObjectBytes = 24;
constexpr std::size_t kFaceBytes = 40;
constexpr std::size_t kPolygonBytes = 28;
constexpr std::size_t kVertexBytes = 56;
// Sections below version 116 hold only the first 128 bytes of formatInfo.
constexpr std::size_t kOldFormatInfoSize = 128;

// Collects the whole binary part in memory, so writeSection can hand it to the file in one write.
class LeWriter {
public:
    void u8(std::uint8_t v) { bytes.push_back(v); }
    // Takes a 32-bit value and keeps its low 16 bits, so signed and unsigned 16-bit fields both
    // pass through with their bits unchanged.
    void i16(std::int32_t v) { put(static_cast<std::uint16_t>(v)); }
    void i32(std::int32_t v) { put(v); }
    void f32(float v) { put(v); }
    void f64(double v) { put(v); }
    void raw(const void* p, std::size_t n)
    {
        const auto* b = static_cast<const unsigned char*>(p);
        bytes.insert(bytes.end(), b, b + n);
    }
    void zeros(std::size_t n) { bytes.insert(bytes.end(), n, 0); }

    std::vector<unsigned char> bytes;

private:
    template <class T>
    void put(T v)
    {
        const std::size_t at = bytes.size();
        bytes.resize(at + sizeof v);
        le::put<T>(bytes, at, v);
    }
};

// Reads the fields of a block in order; the caller has checked the block holds them.
class LeReader {
public:
    LeReader(const unsigned char* p, std::size_t size) : block(p, size) {}
    std::uint8_t u8() { return get<std::uint8_t>(); }
    std::int16_t i16() { return get<std::int16_t>(); }
    std::int32_t i32() { return get<std::int32_t>(); }
    float f32() { return get<float>(); }
    double f64() { return get<double>(); }
    // Copies and advances without a bounds check of its own, like skip.
    void raw(void* out, std::size_t n)
    {
        std::memcpy(out, block.data() + at, n);
        at += n;
    }
    void skip(std::size_t n) { at += n; }

private:
    template <class T>
    T get()
    {
        const T v = le::get<T>(block, at);
        at += sizeof v;
        return v;
    }
    std::span<const unsigned char> block;
    std::size_t at = 0;
};

// Stops at the first failure; the values before it are already stored in out.
int readInts(ElevStream& in, std::int32_t* out, int n)
{
    for (int i = 0; i < n; ++i)
        if (!in.integer(out[i]))
            return 0;
    return 1;
}

// An empty word counts as failure. The decoder takes a mutable buffer, hence the copy, and
// snprintf cuts the result to size - 1 characters plus the terminator: 79 for an 80-byte field.
int readToken(ElevStream& in, char* field, std::size_t size)
{
    const std::string_view token = in.word();
    if (token.empty())
        return 0;
    std::string word(token);
    std::snprintf(field, size, "%s", dbDecodeToken(word.data()));
    return 1;
}

}  // namespace

// The layout is the one readSection expects for version 116 and up, so a change to a field or its
// order has to be made in both. Matrices, translations, external references and children are not
// written.
void OpenFltModel::writeSection(std::FILE* file) const
{
    std::fprintf(file, "%d\t%d\t%d\t%d\n", hidden, reserved1, reserved2, reserved3);
    // Reading a section bounds the model by its polygons alone: the bounds are written so.
    WCoord lo, hi;
    geometryBounds(lo, hi);
    lo.write(file);
    hi.write(file);
    std::fprintf(file, "%d\t%d\t%d\t%f\n", index, color, reserved4, scale);
    dbWriteToken(file, name);
    dbWriteToken(file, folder);
    std::fprintf(file, "%d\t%d\t%d\t%d\t%d\t%d\n", static_cast<int>(vertexStore.size()),
                 static_cast<int>(materials.size()), static_cast<int>(groups.size()), static_cast<int>(objects.size()),
                 static_cast<int>(faces.size()), static_cast<int>(polygons.size()));
    LeWriter w;
    w.raw(formatInfo.data(), formatInfo.size());
    w.raw(colorPalette.data(), colorPalette.size());
    // The count of opcode 133 is left out, so it comes back as 0.
    for (int op = 0; op < kFltStoredOpcodes; ++op)
        w.i32(opcodeCounts[static_cast<std::size_t>(op)]);
    w.raw(vertexStore.data(), vertexStore.size());
    for (const FltMaterial& m : materials) {
        w.i32(m.index);
        w.u8(m.flags);
        w.zeros(3);
        for (float v : m.values)
            w.f32(v);
    }
    for (const FltGroup& g : groups) {
        w.raw(g.id, 8);
        w.i16(g.priority);
        w.u8(g.flags);
        w.u8(g.layerCode);
        w.raw(g.parentId, 8);
    }
    for (const FltObject& o : objects) {
        w.raw(o.id, 8);
        w.i32(o.flags);
        w.i16(o.priority);
        w.i16(o.transparency);
        w.raw(o.parentId, 8);
    }
    for (const FltFace& f : faces) {
        w.raw(f.id, 8);
        w.u8(f.drawType);
        // Filler that puts material at offset 10 of the entry.
        w.u8(0);
        w.i16(f.material);
        w.u8(f.lodGeneration);
        w.u8(f.flags);
        w.u8(f.lightMode);
        w.raw(f.primary, 4);
        w.raw(f.alternate, 4);
        // The fields so far take 23 bytes; this one brings primaryIndex to offset 24.
        w.u8(0);
        w.i32(f.primaryIndex);
        w.i32(f.alternateIndex);
        w.raw(f.parentId, 8);
    }
    for (const FltPolygon& p : polygons) {
        w.zeros(4);
        w.i32(p.count);
        w.i16(p.picked);
        w.i16(0);
        w.f32(p.minX);
        w.f32(p.maxX);
        w.f32(p.minY);
        w.f32(p.maxY);
    }
    // Vertices follow all the polygon entries, in polygon order; the counts in those entries are
    // the only thing that divides them.
    for (const FltPolygon& p : polygons)
        for (const FltVertex& v : p.points()) {
            w.u8(v.flags);
            // Filler after the flags byte puts x at offset 8; four more at the end bring the entry
            // to 56 bytes.
            w.zeros(7);
            w.f64(v.x);
            w.f64(v.y);
            w.f64(v.z);
            w.i32(v.sx);
            w.i32(v.sy);
            w.i32(v.sz);
            w.raw(v.color, 4);
            w.i32(v.colorIndex);
            w.zeros(4);
        }
    // The stream must not translate line ends: a 0x0A byte inside the block would grow to two
    // bytes and shift everything after it.
    std::fwrite(w.bytes.data(), 1, w.bytes.size(), file);
}

// Returns 1 on success. A return of 0 can come after some fields and tables have been filled, so
// the model's contents are then incomplete.
int OpenFltModel::readSection(ElevStream& in, int version)
{
    freeData();
    std::int32_t head[4] = {};
    if (!readInts(in, head, version >= 112 ? 4 : 3))
        return 0;
    hidden = head[0], reserved1 = head[1], reserved2 = head[2], reserved3 = version >= 112 ? head[3] : 0;
    if (version >= 112) {
        if (!in.coord(minCorner, false) || !in.coord(maxCorner, false))
            return 0;
    } else {
        // Older sections store the bounds as pairs per axis: 1 5 2 6 3 7 gives the corners (1, 2,
        // 3) and (5, 6, 7).
        double b[6];
        for (double& v : b)
            if (!in.number(v))
                return 0;
        minCorner = WCoord(b[0], b[2], b[4], 0);
        maxCorner = WCoord(b[1], b[3], b[5], 0);
    }
    double s = 1;
    // Versions up to 115 have no reserved4 in the text, so the member keeps the value it had.
    if (!in.integer(index) || !in.integer(color) || (version > 115 && !in.integer(reserved4)) || !in.number(s))
        return 0;
    scale = static_cast<float>(s);
    if (!readToken(in, name, sizeof name) || (version > 112 && !readToken(in, folder, sizeof folder)))
        return 0;
    std::int32_t counts[6] = {};
    if (!readInts(in, counts, 6))
        return 0;
    // The raw block starts right after the line of counts, so the rest of that line has to be
    // consumed first.
    in.endLine();
    // Must come before the counts are used as sizes: -1 cast to size_t would be enormous.
    for (std::int32_t c : counts)
        if (c < 0)
            return 0;
    const auto n = [&](int k) { return static_cast<std::size_t>(counts[k]); };
    const std::size_t infoSize = version < 116 ? kOldFormatInfoSize : kFltFormatInfoSize;
    // Every count must fit the bytes that remain before anything is allocated.
    const double fixed = static_cast<double>(infoSize) + kFltPaletteSize + 4.0 * kFltStoredOpcodes + n(0) +
                         static_cast<double>(n(1)) * kMaterialBytes + static_cast<double>(n(2)) * kGroupBytes +
                         static_cast<double>(n(3)) * kObjectBytes + static_cast<double>(n(4)) * kFaceBytes +
                         static_cast<double>(n(5)) * kPolygonBytes;
    if (fixed > static_cast<double>(in.left()))
        return 0;
    const auto blockSize = static_cast<std::size_t>(fixed);
    LeReader r(in.take(blockSize), blockSize);
    // For the 128-byte form this leaves the ellipsoid, UTM zone and both axes at zero.
    formatInfo.fill(0);
    r.raw(formatInfo.data(), infoSize);
    r.raw(colorPalette.data(), colorPalette.size());
    opcodeCounts.fill(0);
    for (int op = 0; op < kFltStoredOpcodes; ++op)
        opcodeCounts[static_cast<std::size_t>(op)] = r.i32();
    vertexStore.resize(n(0));
    // An empty vector may give a null data pointer, which memcpy must not receive even for zero
    // bytes.
    if (n(0))
        r.raw(vertexStore.data(), n(0));
    materials.resize(n(1));
    for (FltMaterial& m : materials) {
        m.index = r.i32();
        m.flags = r.u8();
        r.skip(3);
        for (float& v : m.values)
            v = r.f32();
    }
    groups.resize(n(2));
    for (FltGroup& g : groups) {
        r.raw(g.id, 8);
        g.priority = r.i16();
        g.flags = r.u8();
        g.layerCode = r.u8();
        r.raw(g.parentId, 8);
    }
    objects.resize(n(3));
    for (FltObject& o : objects) {
        r.raw(o.id, 8);
        o.flags = r.i32();
        o.priority = r.i16();
        // Read as signed, then cast back: 65535 is stored as FF FF, read as -1 and restored to
        // 65535.
        o.transparency = static_cast<std::uint16_t>(r.i16());
        r.raw(o.parentId, 8);
    }
    faces.resize(n(4));
    for (FltFace& f : faces) {
        r.raw(f.id, 8);
        f.drawType = r.u8();
        r.skip(1);
        f.material = r.i16();
        f.lodGeneration = r.u8();
        f.flags = r.u8();
        f.lightMode = r.u8();
        r.raw(f.primary, 4);
        r.raw(f.alternate, 4);
        r.skip(1);
        f.primaryIndex = r.i32();
        f.alternateIndex = r.i32();
        r.raw(f.parentId, 8);
    }
    polygons.resize(n(5));
    // The total is also a double, and is checked against the remaining bytes before any vertex
    // array is allocated.
    double vertexCount = 0;
    for (FltPolygon& p : polygons) {
        r.skip(4);
        p.count = r.i32();
        p.picked = r.i16();
        p.spare = r.i16();
        p.minX = r.f32(), p.maxX = r.f32(), p.minY = r.f32(), p.maxY = r.f32();
        if (p.count < 0)
            return 0;
        vertexCount += p.count;
    }
    if (vertexCount * kVertexBytes > static_cast<double>(in.left()))
        return 0;
    for (FltPolygon& p : polygons) {
        const auto k = static_cast<std::size_t>(p.count);
        // A polygon with no vertices still gets a non-null array.
        p.vertices = std::make_unique<FltVertex[]>(k ? k : 1);
        LeReader v(in.take(k * kVertexBytes), k * kVertexBytes);
        for (FltVertex& x : p.points()) {
            x.flags = v.u8();
            v.skip(7);
            x.x = v.f64(), x.y = v.f64(), x.z = v.f64();
            x.sx = v.i32(), x.sy = v.i32(), x.sz = v.i32();
            v.raw(x.color, 4);
            x.colorIndex = v.i32();
            v.skip(4);
        }
    }
    // The record starts of the store, by the stored lengths.
    for (std::size_t at = 0; at + 4 <= vertexStore.size();) {
        const std::size_t length = le::get<std::uint16_t>(vertexStore, at + 2);
        if (length < 4 || length > vertexStore.size() - at)
            break;
        vertexStarts.push_back(static_cast<std::uint32_t>(at));
        at += length;
    }
    // Needs the polygons in place, so it comes after the vertices are read.
    computeBounds();
    // colorRgb isn't stored in the section; it is derived from color.
    colorToFloat3(color, colorRgb);
    project();
    return 1;
}
