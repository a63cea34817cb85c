#pragma once
// The run-time calls that lower libraries make on the database's navigation section
// (whose records belong to the navigation library): the section installs its maker for
// DbSectionKind::Navigation and implements this interface beside DbSection.
class DbSection;
class GlView;
class TerrainLink;

class NavigationLink {
public:
    // The flight plans and the radio-navigation data onto a terrain's view.
    virtual void projectTerrain(TerrainLink* terrain) = 0;
    // Every orbit's ground track at a Julian date (0: no date, no tracks).
    virtual void updateOrbits(double julianDate) = 0;
    // The display view; a null view changes nothing.
    virtual void setView(GlView* view) = 0;
    // Binds the radio-navigation data to a .rnav file without reading it.
    virtual void setRadioNavFile(const char* path) = 0;
    virtual void clearRadioNav() = 0;
    // The GUI's "__FlightPlan" and "__RNav" event records, whole.
    virtual void onFlightPlanCommand(const unsigned char* record) = 0;
    virtual void onRadioNavCommand(const unsigned char* record) = 0;

protected:
    ~NavigationLink() = default;
};

// The section's run-time interface, or null when the section has none.
NavigationLink* navigationLinkOf(DbSection* section);
