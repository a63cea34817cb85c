#pragma once
// The one start-up installer of every program, database writer, test runtime and
// harness that reads a scenario database: the database sections of the libraries
// above the database model, the logic definitions, the network definitions and the
// decision engines' lists, so that no program reads a database with a section missing.
void installFrameworkSections();
