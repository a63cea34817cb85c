/*
 * Holds constant tables of DIS numbers with their display names and turns them into the name lists
 * of luDis. The free functions pick a table by kind and, for some kinds, by domain, and answer a
 * view of it, or an empty view when there is no table. The luDis queries pass that view to one
 * helper, which rebuilds the shared `names` array with heap copies. Every query writes that same
 * array, so a second query changes what a reference from the first one shows.
 */
#include "shared/DisNames.h"

#include "foundation/StringHelpers.h"
#include "shared/DisSection.h"

namespace {

// These numbers drive the switches in disDomainNames and disCategoryNames, so a new row here
// offers a kind that has neither domains nor categories until those switches know it.
constexpr DisName kKinds[] = {
    {0, "Other"},         {1, "Platform"},         {2, "Munition"}, {3, "Life form"},
    {4, "Environmental"}, {5, "Cultural feature"}, {6, "Supply"},   {7, "Radio"},
    {8, "Expendable"},    {9, "Sensor/Emitter"},
};

// Six kinds share this list. Its numbers 1 to 5 are also the case labels for platforms in
// disCategoryNames, and 2 to 4 those for expendables, so renumbering a row would pair a domain
// with another domain's categories.
constexpr DisName kPlatformDomains[] = {
    {0, "Other"}, {1, "Land"}, {2, "Air"}, {3, "Surface"}, {4, "Subsurface"}, {5, "Space"},
};

// Munitions have a numbering of their own: 2 is Anti-Armor here but Air in the list above, so a
// domain number can only be named together with its kind.
constexpr DisName kMunitionDomains[] = {
    {0, "Other"},
    {1, "Anti-Air"},
    {2, "Anti-Armor"},
    {3, "Anti-Guided Weapon"},
    {4, "Antiradar"},
    {5, "Antisatellite"},
    {6, "Antiship"},
    {7, "Antisubmarine"},
    {8, "Antipersonnel"},
    {9, "Battlefield Support"},
    {10, "Strategic"},
    {11, "Tactical"},
    {12, "Directed Energy Weapon"},
};

// Values run from 0 to 40 without a gap, so here a row's index equals its value. The air and
// surface tables break this, so a lookup must not index by value.
constexpr DisName kLandCategories[] = {
    {0, "Other"},
    {1, "Tank"},
    {2, "Armored Fighting Vehicle"},
    {3, "Armored Utility Vehicle"},
    {4, "Self-propelled Artillery"},
    {5, "Towed Artillery"},
    {6, "Small Wheeled Utility Vehicle"},
    {7, "Large Wheeled Utility Vehicle"},
    {8, "Small Tracked Utility Vehicle"},
    {9, "Large Tracked Utility Vehicle"},
    {10, "Mortar"},
    {11, "Mine plow"},
    {12, "Mine rake"},
    {13, "Mine roller"},
    {14, "Cargo trailer"},
    {15, "Fuel trailer"},
    {16, "Generator trailer"},
    {17, "Water trailer"},
    {18, "Engineer equipment"},
    {19, "Heavy equipment transport trailer"},
    {20, "Maintenance equipment trailer"},
    {21, "Limber"},
    {22, "Chemical decontamination trailer"},
    {23, "Warning System"},
    {24, "Train - Engine"},
    {25, "Train - Car"},
    {26, "Train - Caboose"},
    {27, "Civilian Vehicle"},
    {28, "Air/Missile Defense Unit Equipment"},
    {29, "C3I System"},
    {30, "Operations Facility"},
    {31, "Intelligence Facility"},
    {32, "Surveillance Facility"},
    {33, "Communications Facility"},
    {34, "Command Facility"},
    {35, "C4I Facility"},
    {36, "Control Facility"},
    {37, "Fire Control Facility"},
    {38, "Missile Defense Facility"},
    {39, "Field Command Post"},
    {40, "Observation Post"},
};

// Values jump from 8 to 20, 25 to 40, 40 to 50 and 50 to 57. Unmanned, value 50, sits at index 16
// of the 18 rows, so a row has to be found by comparing values.
constexpr DisName kAirCategories[] = {
    {0, "Other"},
    {1, "Fighter/Air Defense"},
    {2, "Attack/Strike"},
    {3, "Bomber"},
    {4, "Cargo/Tanker"},
    {5, "ASW/Patrol/Observation"},
    {6, "Electronic Warfare"},
    {7, "Reconnaissance"},
    {8, "Surveillance/C2"},
    {20, "Attack Helicopter"},
    {21, "Utility Helicopter"},
    {22, "Antisubmarine Helicopter"},
    {23, "Cargo Helicopter"},
    {24, "Observation Helicopter"},
    {25, "Special Operations Helicopter"},
    {40, "Trainer"},
    {50, "Unmanned"},
    {57, "Non-Combattant Aircraft"},
};

// Nothing stands between 18 and 50, so a value such as 30 has no name, and Frigate/Corvette, value
// 50, is at index 19.
constexpr DisName kSurfaceCategories[] = {
    {0, "Other"},
    {1, "Carrier"},
    {2, "Command Ship/Cruiser"},
    {3, "Guided Missile Cruiser"},
    {4, "Guided Missile Destroyer"},
    {5, "Destroyer"},
    {6, "Guided Missile Frigate"},
    {7, "Light/Patrol Craft"},
    {8, "Mine Countermeasure Ship/Craft"},
    {9, "Dock Landing Ship"},
    {10, "Tank Landing Ship"},
    {11, "Landing Craft"},
    {12, "Light Carrier"},
    {13, "Cruiser/Helicopter Carrier"},
    {14, "Hydrofoil"},
    {15, "Air Cushion/Surface Effect"},
    {16, "Auxiliary"},
    {17, "Auxiliary, Merchant Marine"},
    {18, "Utility"},
    {50, "Frigate/Corvette"},
    {51, "Battleship"},
    {52, "Heavy Cruiser"},
    {53, "Destroyer Tender"},
    {54, "Amphibious Assault Ship"},
    {55, "Amphibious Cargo Ship"},
    {56, "Amphibious Transport Dock"},
    {57, "Ammunition Ship"},
    {58, "Combat Stores Ship"},
    {59, "Surveillance Towed Array Sonar"},
    {60, "Fast Combat Support Ship"},
    {61, "Non-Combatant Ship"},
};

constexpr DisName kSubsurfaceCategories[] = {
    {0, "Other"},
    {1, "SSBN (Nuclear Ballistic Missile)"},
    {2, "SSGN (Nuclear Guided Missile)"},
    {3, "SSN (Nuclear Attack - Torpedo)"},
    {4, "SSG (Conventional Guided Missile)"},
    {5, "SS (Conventional Attack - Torpedo, Patrol)"},
    {6, "SSAN (Nuclear Auxiliary)"},
    {7, "SSA (Conventional Auxiliary)"},
};

constexpr DisName kSpaceCategories[] = {
    {0, "Other"},
    {1, "Manned"},
    {2, "Unmanned"},
    {3, "Booster"},
};

// disCategoryNames answers this list for kind 2 whatever the domain is, so Guided is 1 under
// Anti-Air and under Strategic alike.
constexpr DisName kMunitionCategories[] = {
    {0, "Other"},
    {1, "Guided"},
    {2, "Ballistic"},
    {3, "Fixed"},
};

constexpr DisName kRadioCategories[] = {
    {0, "Other"},
    {1, "Voice Transmission/Reception"},
    {2, "Data Link Transmission/Reception"},
    {3, "Voice and Data Link Transmission/Reception"},
    {4, "ILS Glideslope Transmitter"},
    {5, "ILS Localizer Transmitter"},
    {6, "ILS Outer Marker Beacon"},
    {7, "ILS Middle Marker Beacon"},
    {8, "ILS Inner Marker Beacon"},
    {9, "ILS Receiver (Platform Radio)"},
    {10, "TACAN Transmitter (Ground Fixed)"},
    {11, "TACAN Receiver (Moving Platform)"},
    {12, "TACAN Transmitter/Receiver (Moving Platform)"},
    {13, "VOR Transmitter (Ground Fixed)"},
    {14, "VOR with DME Transmitter (Ground Fixed)"},
    {15, "Combined VOR/ILS Receiver (Moving Platform)"},
    {16, "VORTAC Transmitter"},
    {17, "NDB Transmitter"},
    {18, "NDB Receiver"},
    {19, "NDB with DME Transmitter"},
    {20, "DME"},
};

// The three expendable tables keep the same number for the same name and leave gaps where a domain
// lacks one: 5 is Passive decoy in air, surface and subsurface, while 1, Chaff, is in the air list
// only.
constexpr DisName kAirExpendableCategories[] = {
    {0, "Other"},          {1, "Chaff"},         {2, "Flare"}, {3, "Combined chaff and flare"},
    {4, "Active emitter"}, {5, "Passive decoy"},
};

constexpr DisName kSurfaceExpendableCategories[] = {
    {0, "Other"},
    {2, "Flare"},
    {4, "Active emitter"},
    {5, "Passive decoy"},
};

constexpr DisName kSubsurfaceExpendableCategories[] = {
    {0, "Other"},
    {4, "Active emitter"},
    {5, "Passive decoy"},
};

constexpr DisName kSensorCategories[] = {
    {0, "Other"},
    {1, "Multi-spectral"},
    {2, "RF Active"},
    {3, "RF Passive"},
    {4, "Optical (direct viewing)"},
    {5, "Electro-Optical"},
    {6, "Seismic"},
    {7, "Chemical, point detector"},
    {8, "Chemical, standoff"},
    {9, "Thermal (temperature sensing)"},
    {10, "Acoustic, Active"},
    {11, "Acoustic, Passive"},
    {12, "Contact/Pressure"},
    {13, "Electro-Magnetic Radiation"},
    {14, "Particle Radiation"},
    {15, "Magnetic"},
    {16, "Gravitational"},
};

// Rows follow the names, with a few out of place, such as St. Kitts and Nevis after St. Vincent,
// and the numbers jump: Argentina 10, Armenia 244, Aruba 11. Neither column supports a binary
// search. For a code with two names a scan from the top meets the first one, so 23 gives Benin
// (Dahomey), not Dahomey (Benin). Some codes, 103 for example, have no row.
constexpr DisName kCountries[] = {
    {0, "Other"},
    {1, "Afghanistan"},
    {2, "Albania"},
    {3, "Algeria"},
    {4, "American Samoa"},
    {5, "Andorra"},
    {6, "Angola"},
    {7, "Anguilla"},
    {8, "Antarctica"},
    {9, "Antigua and Barbuda"},
    {10, "Argentina"},
    {244, "Armenia"},
    {11, "Aruba"},
    {12, "Ashmore/Cartier Islands"},
    {13, "Australia"},
    {14, "Austria"},
    {245, "Azerbaijan"},
    {15, "Bahamas"},
    {16, "Bahrain"},
    {17, "Baker Island"},
    {18, "Bangladesh"},
    {19, "Barbados"},
    {20, "Bassas da India"},
    {246, "Belarus"},
    {21, "Belgium"},
    {22, "Belize"},
    {23, "Benin (Dahomey)"},
    {24, "Bermuda"},
    {25, "Bhutan"},
    {26, "Bolivia"},
    {247, "Bosnia and Hercegovina"},
    {27, "Botswana"},
    {28, "Bouvet Island"},
    {29, "Brazil"},
    {30, "British Indian Territory"},
    {31, "British Virgin Islands"},
    {32, "Brunei"},
    {33, "Bulgaria"},
    {34, "Burkina Faso"},
    {35, "Burma (Myanmar)"},
    {36, "Burundi"},
    {37, "Cambodia"},
    {38, "Cameroon"},
    {39, "Canada"},
    {40, "Cape Verde"},
    {41, "Cayman Islands"},
    {42, "Central African Republic"},
    {43, "Chad"},
    {44, "Chile"},
    {45, "China"},
    {46, "Christmas Island"},
    {248, "Clipperton Island"},
    {47, "Cocos (Keeling) Islands"},
    {48, "Colombia"},
    {222, "Commonwealth of States"},
    {49, "Comoros"},
    {50, "Congo, Republic of"},
    {51, "Cook Islands"},
    {52, "Coral Sea Islands"},
    {53, "Costa Rica"},
    {107, "Cote D'Ivoire (Ivory Coast)"},
    {249, "Croatia"},
    {54, "Cuba"},
    {55, "Cyprus"},
    {56, "Czechoslovakia"},
    {23, "Dahomey (Benin)"},
    {57, "Denmark"},
    {58, "Djibouti"},
    {59, "Dominica"},
    {60, "Dominican Republic"},
    {61, "Ecuador"},
    {62, "Egypt"},
    {63, "El Salvador"},
    {64, "Equatorial Guinea"},
    {250, "Estonia"},
    {65, "Ethiopia"},
    {66, "Europa Island"},
    {67, "Falkland Islands"},
    {68, "Faroe Islands"},
    {69, "Fiji"},
    {70, "Finland"},
    {71, "France"},
    {72, "French Guiana"},
    {73, "French Polynesia"},
    {74, "French Southern Islands"},
    {75, "Gabon"},
    {76, "Gambia"},
    {77, "Gaza Strip"},
    {251, "Georgia"},
    {78, "Germany"},
    {79, "Ghana"},
    {80, "Gibraltar"},
    {81, "Glorioso Islands"},
    {82, "Greece"},
    {83, "Greenland"},
    {84, "Grenada"},
    {85, "Guadaloupe"},
    {86, "Guam"},
    {87, "Guatemala"},
    {88, "Guernsey"},
    {89, "Guinea"},
    {90, "Guinea- Bissau"},
    {91, "Guyana"},
    {92, "Haiti"},
    {93, "Heard and McDonald Islands"},
    {94, "Honduras"},
    {95, "Hong Kong"},
    {96, "Howland Island"},
    {97, "Hungary"},
    {98, "Iceland"},
    {99, "India"},
    {100, "Indonesia"},
    {101, "Iran"},
    {102, "Iraq"},
    {104, "Ireland"},
    {105, "Israel"},
    {106, "Italy"},
    {107, "Ivory Coast (Cote D'Ivoire)"},
    {108, "Jamaica"},
    {109, "Jan Mayen"},
    {110, "Japan"},
    {111, "Jarvis Island"},
    {112, "Jersey"},
    {113, "Johnston Atoll"},
    {114, "Jordan"},
    {115, "Juan de Nova Island"},
    {252, "Kazakhstan"},
    {116, "Kenya"},
    {117, "Kingman Reef"},
    {118, "Kiribati"},
    {119, "Korea (North)"},
    {120, "Korea (South)"},
    {121, "Kuwait"},
    {253, "Kyrgyzstan"},
    {122, "Laos"},
    {254, "Latvia"},
    {123, "Lebanon"},
    {124, "Lesotho"},
    {125, "Liberia"},
    {126, "Libya"},
    {127, "Liechtenstein"},
    {255, "Lithuania"},
    {128, "Luxembourg"},
    {130, "Macau"},
    {256, "Macedonia"},
    {129, "Madagascar"},
    {131, "Malawi"},
    {132, "Malaysia"},
    {133, "Maldives"},
    {134, "Mali"},
    {135, "Malta"},
    {136, "Man, Isle of"},
    {137, "Marshall Islands"},
    {138, "Martinique"},
    {139, "Mauritania"},
    {140, "Mauritius"},
    {141, "Mayotte"},
    {142, "Mexico"},
    {143, "Micronesia"},
    {257, "Midway Islands"},
    {258, "Moldova"},
    {144, "Monaco"},
    {145, "Mongolia"},
    {259, "Montenegro"},
    {146, "Montserrat"},
    {147, "Morocco"},
    {148, "Mozambique"},
    {35, "Myanmar (Burma)"},
    {149, "Namibia"},
    {150, "Nauru"},
    {151, "Navassa Island"},
    {152, "Nepal"},
    {153, "Netherlands"},
    {154, "Netherlands Antilles"},
    {155, "New Caledonia"},
    {156, "New Zealand"},
    {157, "Nicaragua"},
    {158, "Niger"},
    {159, "Nigeria"},
    {160, "Niue"},
    {161, "Norfolk Island"},
    {162, "Northern Mariana Islands"},
    {163, "Norway"},
    {164, "Oman"},
    {216, "Pacific Islands"},
    {165, "Pakistan"},
    {166, "Palmyra Atoll"},
    {168, "Panama"},
    {169, "Papua New Guinea"},
    {170, "Paracel Islands"},
    {171, "Paraguay"},
    {172, "Peru"},
    {173, "Philippines"},
    {174, "Pitcairn Islands"},
    {175, "Poland"},
    {176, "Portugal"},
    {177, "Puerto Rico"},
    {178, "Qatar"},
    {179, "Reunion"},
    {180, "Romania"},
    {260, "Russia"},
    {181, "Rwanda"},
    {183, "St. Helena"},
    {184, "St. Lucia"},
    {186, "St. Vincent and the Grenadines"},
    {182, "St. Kitts and Nevis"},
    {185, "St. Pierre and Miquelon"},
    {187, "San Marino"},
    {188, "Sao Tome and Principe"},
    {189, "Saudi Arabia"},
    {190, "Senegal"},
    {261, "Serbia and Montenegro"},
    {191, "Seychelles"},
    {192, "Sierra Leone"},
    {193, "Singapore"},
    {262, "Slovenia"},
    {194, "Solomon Islands"},
    {195, "Somalia"},
    {197, "South Africa"},
    {196, "South Georgia, Sandwich Islands"},
    {198, "Spain"},
    {199, "Spratly Islands"},
    {200, "Sri Lanka"},
    {201, "Sudan"},
    {202, "Suriname"},
    {203, "Svalbard"},
    {204, "Swaziland"},
    {205, "Sweden"},
    {206, "Switzerland"},
    {207, "Syria"},
    {208, "Taiwan"},
    {263, "Tajikistan"},
    {209, "Tanzania"},
    {210, "Thailand"},
    {211, "Togo"},
    {212, "Tokelau"},
    {213, "Tonga"},
    {214, "Trinidad and Tobago"},
    {215, "Tromelin Island"},
    {217, "Tunisia"},
    {218, "Turkey"},
    {264, "Turkmenistan"},
    {219, "Turks and Caicos Islands"},
    {220, "Tuvalu"},
    {221, "Uganda"},
    {265, "Ukraine"},
    {223, "United Arab Emirates"},
    {224, "United Kingdom"},
    {225, "United States"},
    {34, "Upper Volta (Burkina Faso)"},
    {226, "Uruguay"},
    {266, "Uzbekistan"},
    {227, "Vanuatu"},
    {228, "Vatican City"},
    {229, "Venezuela"},
    {230, "Vietnam"},
    {231, "Virgin Islands"},
    {232, "Wake Island"},
    {233, "Wallis and Futuna"},
    {235, "West Bank"},
    {234, "Western Sahara"},
    {236, "Western Samoa"},
    {237, "Yemen"},
    {240, "Yugoslavia"},
    {241, "Zaire"},
    {242, "Zambia"},
    {243, "Zimbabwe"},
};

// Replaces the section's name list with a table.
DArray<TypePair>& fill(DArray<TypePair>& names, std::span<const DisName> table)
{
    // Deletes the previous answer's pairs first. This also covers an empty table: the loop then
    // does nothing and the caller gets an empty list, not the old one.
    names.clear(1);
    for (const DisName& entry : table) {
        auto* pair = new TypePair;
        pair->value = entry.value;
        // The pair's destructor frees its name, so it needs a heap copy; the table's own text is a
        // string literal, which must not be freed.
        pair->name = strDup(entry.name);
        if (!names.add(pair))
            delete pair;
    }
    return names;
}

}  // namespace

// The view takes its length from the array, so a row added to the table needs no count changed
// here. The tables live as long as the program, so the view can be kept, unlike the pairs in
// `names`.
std::span<const DisName> disKindNames() { return kKinds; }

// Maps a kind to its domain table. Kinds 0, 5 and 6 and numbers outside the kind list fall to the
// default and get an empty view, which a caller can loop over without a check.
std::span<const DisName> disDomainNames(int kind)
{
    switch (kind) {
    case 1:
    case 3:
    case 4:
    case 7:
    case 8:
    case 9: return kPlatformDomains;
    case 2: return kMunitionDomains;
    default: return {};
    }
}

// Picks the table by kind first; only kinds 1 and 8 look at the domain as well. For example, kind
// 1 with domain 2 gives the 18 air rows, while kind 9 gives the 17 sensor rows under any domain.
// Kinds 3 and 4 have domains but no categories, so they end in the default.
std::span<const DisName> disCategoryNames(int kind, int domain)
{
    switch (kind) {
    case 1:
        switch (domain) {
        case 1: return kLandCategories;
        case 2: return kAirCategories;
        case 3: return kSurfaceCategories;
        case 4: return kSubsurfaceCategories;
        case 5: return kSpaceCategories;
        default: return {};
        }
    case 2: return kMunitionCategories;
    case 7: return kRadioCategories;
    case 8:
        switch (domain) {
        case 2: return kAirExpendableCategories;
        case 3: return kSurfaceExpendableCategories;
        case 4: return kSubsurfaceExpendableCategories;
        // Domains 0, 1 and 5 end here: the domain list offers them for expendables too, but no
        // categories go with them.
        default: return {};
        }
    case 9: return kSensorCategories;
    default: return {};
    }
}

std::span<const DisName> disCountryNames() { return kCountries; }

DArray<TypePair>& luDis::kinds() { return fill(names, disKindNames()); }

// Rebuilds the kind list and scans it by value. 2 stops at the third pair and answers Munition; 12
// matches nothing and answers an empty literal, not null. A found name belongs to its pair in
// `names`, so the pointer holds only until the next query or `clear`.
const char* luDis::kindName(int value)
{
    // Needed before the scan, since `names` may still hold domains or countries from an earlier
    // query, whose numbers overlap the kinds.
    kinds();
    for (int i = 0; i < names.count; ++i)
        if (names.items[i]->value == value)
            return names.items[i]->name;
    return "";
}

DArray<TypePair>& luDis::domains(int kind) { return fill(names, disDomainNames(kind)); }

// Kind and domain arrive by value, so they may be read straight from pairs of the previous answer,
// which are deleted only afterwards.
DArray<TypePair>& luDis::categories(int kind, int domain) { return fill(names, disCategoryNames(kind, domain)); }

// Allocates a pair and a name for all 267 rows on each call, so calling it inside a loop repeats
// that work.
DArray<TypePair>& luDis::countries() { return fill(names, disCountryNames()); }
