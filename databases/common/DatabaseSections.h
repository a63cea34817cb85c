#pragma once
// Installs, once at start, the makers of the database parts that libraries above the
// database model keep: the terrains and globe image sets, the radio-navigation block of
// old terrain sections, the navigation section, the scenarios' meshes and winds and their map features. The logic definitions are installed
// by the controller, the network section by each program that defines networks; the
// sprite section holds the sprite sets.
void installDatabaseSections();
