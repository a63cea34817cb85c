#pragma once
// The sky around the globe: atmosphere, stars, moon and sun, each shown or hidden, the
// sun's light placed by the date and time.

#include <osg/Group>
#include <osg/LightSource>
#include <osg/MatrixTransform>
#include <osg/Vec4>

namespace globe {

struct DateTime {
    int year = 2000, month = 1, day = 1;
    double hours = 12;  // UTC
};

class SkyNode : public osg::Group {
public:
    SkyNode();

    void setDateTime(const DateTime& when);
    const DateTime& getDateTime() const { return when_; }
    void setAtmosphereVisible(bool on) { atmosphere_->setNodeMask(on ? ~0u : 0u); }
    void setStarsVisible(bool on) { stars_->setNodeMask(on ? ~0u : 0u); }
    void setMoonVisible(bool on) { moon_->setNodeMask(on ? ~0u : 0u); }
    void setSunVisible(bool on) { sun_->setNodeMask(on ? ~0u : 0u); }
    bool getAtmosphereVisible() const { return atmosphere_->getNodeMask() != 0; }
    bool getStarsVisible() const { return stars_->getNodeMask() != 0; }
    bool getMoonVisible() const { return moon_->getNodeMask() != 0; }
    bool getSunVisible() const { return sun_->getNodeMask() != 0; }
    void setMinimumAmbient(const osg::Vec4& ambient);
    const osg::Vec4& getMinimumAmbient() const { return minimumAmbient_; }
    osg::Light* sunLight() const { return light_->getLight(); }

    // The first sky node at or under node; null when there is none.
    static SkyNode* find(osg::Node* node);

private:
    DateTime when_;
    osg::Vec4 minimumAmbient_{0, 0, 0, 1};
    osg::ref_ptr<osg::LightSource> light_;
    osg::ref_ptr<osg::Node> atmosphere_, stars_;
    osg::ref_ptr<osg::MatrixTransform> moon_, sun_;
};

}  // namespace globe
