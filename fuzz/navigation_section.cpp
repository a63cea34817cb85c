// The navigation section of a database file (radio-navigation block, flight plans with their
// points, orbits and space catalogue), at the current version and, by the first byte, at a
// version without orbits. A section that reads is written, the written section read into a fresh
// section and written again: the two writes are the same bytes.

#include "FuzzSupport.h"
#include "Mutate.h"

#include "common/DatabaseSections.h"
#include "navigation/Navigation.h"
#include "navigation/OrbitTLE.h"

namespace {

std::string written(Navigation& nav)
{
    fuzz::OutputFile out;
    nav.save(out.get());
    return out.bytes();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    installDatabaseSections();
    fuzz::writeSeedsWhenAsked([] {
        Navigation empty;
        empty.clear();
        Navigation full;
        full.clear();
        full.orbits.create(0, 0, 0, "Polar")->check();
        static_cast<OrbitTLE*>(full.orbits.create(1, 2, 1, "Station"))->setTle("1 25544U\r\n2 25544");
        Navigation plans;
        plans.clear();
        FlightPlan* plan = plans.flightPlans.create(10, 20, "Route");
        const int legs[] = {kLegIF, kLegRF, kLegFD, kLegCR, kLegCA, kLegHM};
        for (int i = 0; i < 6; ++i) {
            auto* point = new FlightPoint(plan);
            point->setName(i == 1 ? "RW27" : "FIX");
            point->refKind = static_cast<std::uint32_t>(kRNavNavaid + i % 5);
            point->leg.legType = legs[i];
            point->position = WCoord(1000.5 * i, -20.25, 0, i % 2 ? 2 : 0);
            point->setComment(i == 2 ? "with a comment" : nullptr);
            plan->points.add(point);
        }
        return std::vector<fuzz::Seed>{{"empty_section", fuzz::bytesOf(written(empty))},
                                       {"orbits_section", fuzz::bytesOf(written(full))},
                                       {"plans_section", fuzz::bytesOf(written(plans))}};
    });
    fuzz::silenceStdout();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::FreshProcess fresh;
    // An input that starts with '#' is read as a section of a file of version 382.
    const int version = size > 0 && data[0] == '#' ? 382 : 687;
    if (version == 382) {
        ++data;
        --size;
    }
    Navigation first;
    int ok;
    {
        fuzz::InputFile in(data, size);
        ok = first.load(in.get(), version);
    }
    if (!ok)
        return 0;
    const std::string once = written(first);

    Navigation second;
    {
        fuzz::InputFile in(fuzz::bytesOf(once));
        FUZZ_CHECK(second.load(in.get(), 687) == 1, once);
    }
    const std::string twice = written(second);
    FUZZ_CHECK(twice == once, once + "\n-- written again --\n" + twice);
    first.link();
    return 0;
}

FUZZ_TEXT_MUTATOR(0)
