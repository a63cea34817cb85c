#pragma once
// UTM on WGS 84 (series formulas), with the Norway and Svalbard zone exceptions.
// The letter is only the hemisphere: 'S' south, anything else north.

// Room for "%d%c" of any zone number.
inline constexpr int kUtmZoneTextSize = 16;

// Returns the zone; zoneText receives "%d%c" (zone, 'N' or 'S').
int geodeticToUtm(double lat, double lon, double& northing, double& easting, char (&zoneText)[kUtmZoneTextSize]);
void utmToGeodetic(double northing, double easting, int zone, int letter, double& lat, double& lon);
