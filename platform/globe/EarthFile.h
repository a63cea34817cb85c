#pragma once
// The earth file: an XML text naming the map, its image layers and its sky.
//   <map name="demo" type="geocentric">
//     <image name="world" driver="gdal"><url>world.png</url></image>
//     <sky hours="12"/>
//     <viewpoints>
//       <viewpoint name="start" lat="43.6" long="1.4" height="0" heading="0" pitch="-45" range="1500"/>
//     </viewpoints>
//   </map>
// Only whole-earth plate carree images that the scene library's plug-ins read are
// drawn; other layers and drivers are reported once and skipped.

#include <map>
#include <string>
#include <vector>

namespace globe {

struct XmlElement {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::string text;
    std::vector<XmlElement> children;

    const XmlElement* child(const std::string& childName) const;
    std::string value(const std::string& key) const;  // attribute, else child text
};

// Parses one XML document; false (and a message in error) on malformed text.
bool parseXml(const std::string& text, XmlElement& root, std::string& error);

struct EarthImageLayer {
    std::string name;
    std::string url;  // resolved against the earth file's folder
};

struct EarthSky {
    bool present = false;
    double hours = 12;
};

// A place to look at: the point looked at (degrees, metres above the ellipsoid), the
// camera's heading (degrees from north) and pitch (degrees; below 0 looks down), and its
// distance from the point (metres).
struct EarthViewpoint {
    std::string name;
    double latitude = 0, longitude = 0, height = 0;
    double heading = 0, pitch = -45, range = 1000;
};

struct EarthFile {
    std::string name;
    std::string type = "geocentric";
    std::vector<EarthImageLayer> images;
    EarthSky sky;
    std::vector<EarthViewpoint> viewpoints;  // in file order; the camera starts at the first

    // False (with a message on stderr) when the file cannot be read or is no map.
    bool read(const std::string& path);
    // The same over the file's text; path names it in messages and relative image urls
    // resolve against its folder.
    bool readText(const std::string& text, const std::string& path);
};

}  // namespace globe
