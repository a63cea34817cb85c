#pragma once
// The scenario's navigation runtime, bound to the navigation data of the database.
// Interim form: there are no flight plans or navaids to project yet; the navigation
// runtime replaces it.
class DbSection;

class ScnRNav {
public:
    void bind(DbSection* navigationData) { navigation = navigationData; }
    void project() {}

    DbSection* navigation = nullptr;  // not owned
};
