// The ground altitudes sampled along the road network's route strips, and their cache
// file. Sampling guards against zero terrain answers and sudden ridges and smooths
// single-sample spikes; a cache file that no longer matches the network (or is damaged)
// is dropped, the roads are sampled again and, in altitude mode 2, the file is rewritten.
#include "simobjects/RoadAltitudeCache.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>

#include "environment/RoadMgr.h"
#include "foundation/StringSearch.h"
#include "simobjects/ScnRoads.h"
#include "simobjects/ScnTerrain.h"

namespace {

// Metres allowed between neighbouring samples, whatever the step; prepareAltitudes() reaches the
// sampler through computeAltitudes(), which passes both constants.
constexpr float kSmoothing = 0.3f;
constexpr float kRidgeLimit = 2.0f;
// A count far beyond any road keeps the float-to-int conversion defined.
constexpr double kMostSamples = 1e9;

// A view into the caller's bytes; '\r' is cut at the end only, and a blank line comes back empty.
std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// The integer at the front of s; the rest stays in s.
bool takeInt(std::string_view& s, int* value)
{
    // from_chars skips no leading blanks itself, so they must go first.
    s = trimmed(s);
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), *value);
    // No digits or a number too large for int both fail here, and *value keeps its old content.
    // Text after the number is no error: "12abc" gives 12 and leaves "abc" for the caller to
    // judge.
    if (error != std::errc())
        return false;
    s.remove_prefix(static_cast<std::size_t>(end - s.data()));
    return true;
}

}  // namespace

// Both the sampler and the cache reader's length check use this count, so a change here makes
// existing cache files mismatch. Length 10 at step 3 gives 3.33, cut to 3, plus 1 for the far end:
// 4 samples.
int roadSampleCount(float length, float step)
{
    // Written as a negation so that a NaN step is caught too; the same holds for the quotient
    // below.
    if (!(step > 0.0f))
        step = 1.0f;
    const double q = static_cast<double>(length) / step;
    if (!(q >= 0.0))
        return 1;
    return static_cast<int>(std::min(q, kMostSamples)) + 1;
}

void writeStripAltitudes(FILE* file, const RoadStrip* strip)
{
    if (!file || !strip || !strip->altitudes)
        return;
    // The count leads the block because the reader needs it to know how many lines follow.
    std::fprintf(file, "%d\t%d\n", strip->altitudeCount, strip->id);
    for (int i = 0; i < strip->altitudeCount; ++i)
        std::fprintf(file, "%f\n", static_cast<double>(strip->altitudes[i]));
}

int readStripAltitudes(FILE* file, RoadStrip* strip)
{
    if (!file || !strip)
        return 0;
    // Dropped before anything is parsed, so each later failure leaves the strip without samples.
    strip->altitudes.reset();
    strip->altitudeCount = 0;
    // Reads byte by byte, so the stream stops right behind this strip's last line and the next
    // call finds the following block. At the end of the stream it gives an empty text, which the
    // number readers refuse.
    auto line = [file]() {
        std::string text;
        for (int c = std::fgetc(file); c != EOF && c != '\n'; c = std::fgetc(file))
            text += static_cast<char>(c);
        return text;
    };
    int count = 0, id = 0;
    const std::string head = line();
    if (!RoadAltitudeText(head).readIntPair(&count, &id) || count < 0)
        return 0;
    // The samples grow as they are read, so a count beyond the stream allocates nothing.
    std::vector<float> samples;
    for (int i = 0; i < count; ++i) {
        float value = 0;
        const std::string text = line();
        if (!RoadAltitudeText(text).readFloat(&value))
            return 0;
        samples.push_back(value);
    }
    // Reached only when all values were read; a count of 0 still succeeds, with an empty array.
    strip->altitudes = std::make_unique<float[]>(samples.size());
    std::copy(samples.begin(), samples.end(), strip->altitudes.get());
    strip->altitudeCount = count;
    return 1;
}

std::string RoadAltitudeText::slurp(FILE* file)
{
    std::string out;
    char buffer[4096];
    std::size_t n;
    while (file && (n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        out.append(buffer, n);
    return out;
}

// The result points into the scanned bytes and is valid as long as they are. At the end it is
// empty, just like a blank line, so a truncated file fails in the number readers.
std::string_view RoadAltitudeText::nextLine()
{
    if (at >= text.size())
        return {};
    const std::size_t end = text.find('\n', at);
    const std::size_t stop = end == std::string_view::npos ? text.size() : end;
    std::string_view line = text.substr(at, stop - at);
    at = end == std::string_view::npos ? text.size() : end + 1;
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

int RoadAltitudeText::readInt(int* value)
{
    std::string_view line = nextLine();
    // The line is used up even when this fails, and *value may already be set: "12 x" stores 12
    // and answers 0.
    return takeInt(line, value) && trimmed(line).empty() ? 1 : 0;
}

int RoadAltitudeText::readIntPair(int* first, int* second)
{
    std::string_view line = nextLine();
    return takeInt(line, first) && takeInt(line, second) && trimmed(line).empty() ? 1 : 0;
}

int RoadAltitudeText::readIntAndName(int* value, std::string* name)
{
    std::string_view line = nextLine();
    if (!takeInt(line, value))
        return 0;
    // The writer puts one tab before the name; everything after it is the name.
    if (!line.empty() && line.front() == '\t')
        line.remove_prefix(1);
    else
        while (!line.empty() && line.front() == ' ')
            line.remove_prefix(1);
    // Blanks after the tab belong to the name, so "3\tMain St" gives 3 and "Main St"; an empty
    // name is accepted.
    name->assign(line);
    return 1;
}

int RoadAltitudeText::readFloat(float* value)
{
    const std::string_view line = trimmed(nextLine());
    if (line.empty())
        return 0;
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), *value);
    // The number must fill the trimmed line: "1.5" passes, "1.5 2" does not.
    return error == std::errc() && end == line.data() + line.size() ? 1 : 0;
}

// Without terrain this gives 0, a value stripAltitudes() also takes for a missing answer.
float ScnRoads::groundAt(const WCoord& at) const
{
    return terrain ? static_cast<float>(terrain->groundAltitude(at)) : 0.0f;
}

// The terrain runtime's second opinion, else its first, else its query.
float ScnRoads::recheckAt(const WCoord& at) const
{
    if (terrain && terrain->secondAltitudeCallback())
        return terrain->secondAltitude(at);
    return groundAt(at);
}

// Needed before sampling again, since stripAltitudes() passes over a strip that still has samples.
void ScnRoads::freeAltitudes()
{
    if (!manager)
        return;
    for (int r = 0; r < manager->roads.count; ++r) {
        RoadRep* road = manager->roads.items[r];
        for (int k = 0; k < road->routeStrips.count; ++k) {
            road->routeStrips.items[k]->altitudes.reset();
            road->routeStrips.items[k]->altitudeCount = 0;
        }
    }
}

// Works once: altitudesReady_ turns later calls away. Mode 0 does nothing, mode 2 goes through the
// cache file, and other modes sample without touching a file.
void ScnRoads::prepareAltitudes(const std::string& cachePath)
{
    if (!manager || manager->altitudeMode == 0 || altitudesReady_)
        return;
    if (manager->altitudeMode == 2) {
        bool filled = false;
        if (FILE* in = std::fopen(cachePath.c_str(), "rb")) {
            filled = readAltitudes(in) == 1;
            std::fclose(in);
            // A failed read may have filled some strips already; left in place, they would be
            // skipped by the sampling below and keep the file's values.
            if (!filled)
                freeAltitudes();
        }
        if (!filled) {
            computeAltitudes();
            // If the file cannot be opened for writing, the fresh altitudes are still used from
            // memory.
            if (FILE* out = std::fopen(cachePath.c_str(), "wb")) {
                writeAltitudes(out);
                std::fclose(out);
            }
        }
    } else {
        computeAltitudes();
    }
    altitudesReady_ = 1;
}

void ScnRoads::computeAltitudes()
{
    if (!manager)
        return;
    float step = manager->altitudeStep;
    if (!(step > 0.0f)) {
        say("Road altitude step %.2f is not positive: sampling at 1.0 m\n", static_cast<double>(step));
        step = 1.0f;
    }
    const int roadCount = manager->roads.count;
    for (int r = 0; r < roadCount; ++r) {
        RoadRep* road = manager->roads.items[r];
        const int stripCount = road->routeStrips.count;
        for (int k = 0; k < stripCount; ++k) {
            say("%s (%d/%d) strips: %d/%d...\n", road->getName(), r + 1, roadCount, k + 1, stripCount);
            stripAltitudes(road->routeStrips.items[k], step, kSmoothing, kRidgeLimit);
        }
    }
    say("done!\n");
}

void ScnRoads::stripAltitudes(RoadStrip* strip, float step, float smoothing, float ridgeLimit)
{
    // Samples already present are kept, and a strip lacking an end point gets none.
    if (!strip || strip->altitudes || !strip->from || !strip->to)
        return;
    const char* name = strip->road ? strip->road->getName() : "";
    const int count = roadSampleCount(strip->length, step);
    auto samples = std::make_unique<float[]>(static_cast<std::size_t>(count));
    const float z1 = static_cast<float>(strip->from->position.z);
    const float z2 = static_cast<float>(strip->to->position.z);
    // Affects only the log text below: a distance along the strip for this geometry, a fraction
    // from 0 to 1 otherwise.
    const bool arc = strip->geometry == 1;
    // The first sample is therefore tested for a ridge against the height of the strip's first
    // point.
    float previous = z1;
    for (int i = 0; i < count; ++i) {
        // A single sample lies at the strip's first point.
        const double t = count > 1 ? std::clamp(static_cast<double>(i) / (count - 1), 0.0, 1.0) : 0.0;
        const WCoord at = strip->positionAt(t * strip->length);
        float altitude = groundAt(at);
        // Zero counts as a missing answer unless both ends lie at 0. The replacement is
        // interpolated: ends at 10 and 20 give 12.5 at t = 0.25. The clamp keeps rounding from
        // leaving that range.
        if (altitude == 0.0f && (z1 != 0.0f || z2 != 0.0f)) {
            altitude = std::clamp(static_cast<float>(z1 + (z2 - z1) * t), std::min(z1, z2), std::max(z1, z2));
            say("%s: Altitude error, strip %d at %.1f. Rounding to %.1f\n", name, strip->id,
                arc ? t * strip->length : t, static_cast<double>(altitude));
        }
        // With previous 10 and ground 13, the jump of 3 exceeds 2 and the terrain is asked again.
        // An answer of 11.5 is stored; another 13 is rejected and 10 is kept. A limit of 0 turns
        // the test off.
        if (ridgeLimit != 0.0f && std::fabs(altitude - previous) > ridgeLimit) {
            altitude = recheckAt(at);
            const float jump = std::fabs(altitude - previous);
            if (jump > ridgeLimit) {
                say("%s: alt=%.1f, Skipping ridge of %.1fm, strip %d. Keeping %.1f\n", name,
                    static_cast<double>(altitude), static_cast<double>(jump), strip->id, static_cast<double>(previous));
                altitude = previous;
            }
        }
        samples[i] = altitude;
        // This is the stored height, not the raw one, so after a skipped ridge the next sample is
        // measured against the kept value.
        previous = altitude;
    }
    // A zero can still come from the recheck or, at the far end, from a kept previous value; it is
    // logged and stays.
    if (samples[0] == 0.0f && z1 != 0.0f)
        say("%s: Altitude problem, pt1 of strip %d\n", name, strip->id);
    if (samples[count - 1] == 0.0f && z2 != 0.0f)
        say("%s: Altitude problem, pt2 of strip %d\n", name, strip->id);
    if (smoothing != 0.0f) {
        // The end samples are never altered, and fewer than three samples skip the loop. The pass
        // works in place, so the left neighbour may already be smoothed.
        for (int i = 1; i + 1 < count; ++i) {
            const float a = samples[i - 1], b = samples[i], c = samples[i + 1];
            const bool spike = (b > a && b > c) || (b < a && b < c);
            const float mean = (a + c) / 2.0f;
            if (spike && smoothing > std::fabs(mean))
                samples[i] = mean;
        }
    }
    strip->altitudes = std::move(samples);
    strip->altitudeCount = count;
}

int ScnRoads::readAltitudes(FILE* file)
{
    if (!manager || !file)
        return 0;
    // Must outlive the cursor, which only views these bytes.
    const std::string bytes = RoadAltitudeText::slurp(file);
    RoadAltitudeText in(bytes);
    auto damaged = [&]() {
        say("Warning in Road Altitude Cache: the file is damaged, the roads are sampled again\n");
        return 0;
    };
    int roadCount = 0;
    if (!in.readInt(&roadCount) || roadCount < 0)
        return damaged();
    // A mismatch does not stop the reading, so further differences are logged too; the verdict
    // falls at the end.
    bool matches = true;
    if (roadCount != manager->roads.count) {
        say("Warning in Road Altitude Cache: Expecting %d roads, found %d!\n", roadCount, manager->roads.count);
        matches = false;
    }
    say("Loading road altitudes...\n");
    // May be 0 or less; roadSampleCount() then counts at 1.0, just as computeAltitudes() samples.
    const float step = manager->altitudeStep;
    const int shared = std::min(roadCount, manager->roads.count);
    std::string fileName;
    for (int r = 0; r < shared; ++r) {
        RoadRep* road = manager->roads.items[r];
        say("Road %s...\n", road->getName());
        int stripCount = 0;
        // The shortest strip header, "0\t0" and its newline, takes 4 bytes, so 40 remaining bytes
        // cannot hold more than 10 strips.
        if (!in.readIntAndName(&stripCount, &fileName) || stripCount < 0 ||
            static_cast<std::size_t>(stripCount) > in.remaining() / 4)
            return damaged();
        if (stripCount != road->routeStrips.count) {
            say("Warning: %s Altitude File mismatch in strip count!\n", road->getName());
            matches = false;
        }
        if (!strEqual(fileName.c_str(), road->getName())) {
            say("Warning: road %s expected, found %s!\n", fileName.c_str(), road->getName());
            matches = false;
        }
        for (int k = 0; k < stripCount; ++k) {
            int sampleCount = 0, stripId = 0;
            // A sample line takes at least 2 bytes: with 100 left, a count above 50 is damage,
            // refused before the allocation below.
            if (!in.readIntPair(&sampleCount, &stripId) || sampleCount < 0 ||
                static_cast<std::size_t>(sampleCount) > in.remaining() / 2)
                return damaged();
            RoadStrip* strip = k < road->routeStrips.count ? road->routeStrips.items[k] : nullptr;
            auto samples = std::make_unique<float[]>(static_cast<std::size_t>(sampleCount));
            for (int i = 0; i < sampleCount; ++i)
                if (!in.readFloat(&samples[i]))
                    return damaged();
            // A surplus strip is parsed and dropped, which keeps the cursor in step with the file.
            if (!strip)
                continue;
            // A strip whose length changed since the file was written samples again.
            if (sampleCount != roadSampleCount(strip->length, step)) {
                say("Warning: %s Altitude File mismatch in sample count!\n", road->getName());
                matches = false;
            }
            // Stored even after a mismatch; the 0 returned below makes prepareAltitudes() free it.
            strip->altitudes = std::move(samples);
            strip->altitudeCount = sampleCount;
        }
    }
    if (!matches) {
        say("Warning in Road Altitude Cache: the file does not match the roads, they are sampled again\n");
        return 0;
    }
    say("All done!\n");
    return 1;
}

// The order of roads, strips and samples must stay that of readAltitudes(), which pairs them by
// position.
void ScnRoads::writeAltitudes(FILE* file) const
{
    if (!manager || !file)
        return;
    std::fprintf(file, "%d\n", manager->roads.count);
    for (int r = 0; r < manager->roads.count; ++r) {
        const RoadRep* road = manager->roads.items[r];
        std::fprintf(file, "%d\t%s\n", road->routeStrips.count, road->getName());
        for (int k = 0; k < road->routeStrips.count; ++k)
            writeStripAltitudes(file, road->routeStrips.items[k]);
    }
    say("done!\n");
}

std::string ScnRoads::cachePathFor(const std::string& databasePath)
{
    const std::size_t slash = databasePath.find_last_of("/\\");
    const std::size_t dot = databasePath.find_last_of('.');
    // A dot inside a directory name is no extension: "db/v1.2/town" becomes "db/v1.2/town.alts",
    // while "db/town.dat" becomes "db/town.alts".
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? databasePath.substr(0, dot) : databasePath) + ".alts";
}
