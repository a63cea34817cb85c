#pragma once
// Fires once the time accumulated since it last fired exceeds its period; the excess
// is dropped, not carried into the next period.

class PeriodTimer {
public:
    explicit PeriodTimer(double period) : period_(period) {}

    bool tick(double dt)
    {
        accumulated_ += dt;
        if (accumulated_ > period_) {
            accumulated_ = 0;
            return true;
        }
        return false;
    }

    double accumulated() const { return accumulated_; }

private:
    double period_;
    double accumulated_ = 0;
};
