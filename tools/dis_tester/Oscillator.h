#pragma once
// Drives the tank's articulated parts: an endless ramp and two outputs swinging
// through their ranges with one sine phase.

class Oscillator {
public:
    Oscillator(double rampRate, double phaseRate) : rampRate_(rampRate), phaseRate_(phaseRate) {}

    // Advances ramp and phase by dt seconds; returns sin(phase) + 1.
    double step(double dt);

    float ramp() const { return ramp_; }
    double rampRate() const { return rampRate_; }
    float firstOutput() const { return firstOutput_; }
    float secondOutput() const { return secondOutput_; }
    float phase() const { return phase_; }

    static constexpr float kFirstMin = 0.0f;
    static constexpr float kFirstMax = 0.7853982f;   // pi/4
    static constexpr float kSecondMin = 4.712389f;   // 3pi/2
    static constexpr float kSecondMax = 6.2831855f;  // 2pi

private:
    float ramp_ = 0;
    double rampRate_;
    float firstOutput_ = 0;
    float secondOutput_ = 0;
    float firstMin_ = kFirstMin, firstMax_ = kFirstMax;
    float secondMin_ = kSecondMin, secondMax_ = kSecondMax;
    float phase_ = 0;
    double phaseRate_;
};
