#pragma once
// The scenario's navigation runtime over the database's navigation data (flight plans,
// radio-navigation database, orbits): placed on the terrain's view and the orbits
// brought to the start date when a run starts, and the radio-navigation layer cleaned
// or loaded for the database's code, telling the GUI so.
class DbSection;
class GlView;
class NavigationLink;
class SnapshotStream;
class TerrainLink;

class ScnRNav {
public:
    // The GUI's layer code of the radio-navigation layer.
    static constexpr int kLayerCode = 115;

    void bind(DbSection* navigationData);
    void free() {}
    // The flight plans and radio-navigation objects onto the terrain's view.
    void project(TerrainLink* terrain);
    // Every orbit at a Julian date.
    void updateOrbits(double julianDate);
    // The view the flight plans and the radio-navigation data draw into; without one,
    // the controller's default view.
    void attachView(GlView* view = nullptr);
    // "_CleanLayer" (115, 17) to the GUI, then the radio-navigation data emptied.
    void cleanLayer();
    // "_LoadLayer" (115, 18, path at 88) to the GUI, then the data bound to the file.
    void loadLayer(const char* path);

    int save(SnapshotStream&) { return 1; }
    void load(SnapshotStream&) {}
    void relink() {}

    DbSection* navigation = nullptr;  // not owned

private:
    NavigationLink* link = nullptr;  // the section's run-time side, null without one
};
