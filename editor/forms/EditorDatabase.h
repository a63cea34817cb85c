#pragma once
// The one viewer database of the editor: made before the main window and kept until the
// program ends. Every frame edits it in place.

class luDatabase;

luDatabase& editorDatabase();
