#pragma once
// The test sender: three Entity State PDUs (two helicopters flying circles, a tank
// turning its articulated parts) in one datagram per pass, with a Detonation PDU
// whenever ten seconds have built up. The program's loop only calls pass() with the
// real clock and sleep; tests call it with their own.

#include <cstdint>
#include <functional>
#include <iosfwd>

#include "CircleMover.h"
#include "DatagramSender.h"
#include "Oscillator.h"
#include "PeriodTimer.h"
#include "dis6/DataStream.h"
#include "dis6/DetonationPdu.h"
#include "dis6/EntityStatePdu.h"

class DisTester {
public:
    using Clock = std::function<double()>;  // seconds
    using Sleep = std::function<void(int ms)>;

    static constexpr int kSleepMs = 10000;

    // Sets up the four PDUs and takes the clock's time as the previous time.
    DisTester(DatagramSender& link, std::ostream& out, const Clock& clock);

    // One pass: move, print, marshal, send one datagram, then sleep.
    void pass(const Clock& clock, const Sleep& sleep);

    std::uint32_t passNumber() const { return pass_; }
    const DIS::EntityStatePdu& tank() const { return tank_; }
    const DIS::EntityStatePdu& helicopter1() const { return helo1_; }
    const DIS::EntityStatePdu& helicopter2() const { return helo2_; }
    const DIS::DetonationPdu& detonation() const { return detonation_; }
    const Oscillator& oscillator() const { return oscillator_; }

private:
    void printEntity(const char* label, const DIS::EntityStatePdu& pdu);

    DatagramSender& link_;
    std::ostream& out_;
    DIS::DataStream stream_{DIS::BIG};
    DIS::EntityStatePdu tank_;
    DIS::EntityStatePdu helo1_;
    DIS::EntityStatePdu helo2_;
    DIS::DetonationPdu detonation_;
    CircleMover mover1_{0.3490658f, 20.0f, 50.0f, 50.0f, 50.0f};
    CircleMover mover2_{0.6981317f, 40.0f, 75.0f, 75.0f, 75.0f};
    Oscillator oscillator_{0.1745329, 0.3490658};
    PeriodTimer detonationTimer_{10.0};
    PeriodTimer reportTimer_{5.0};
    double previous_ = 0;
    std::uint32_t pass_ = 0;
};

// The clock of the real program: nlTime as seconds plus milliseconds x 0.001.
double networkClock();
