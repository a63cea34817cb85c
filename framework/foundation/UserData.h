#pragma once
// The two narrow ends through which coordinates exchange parameter blocks with the
// outside GUI. The simulation objects implement the source on their user-data
// interfaces; the run-time controller installs its user-data ring as the sink.

// One named group of values set by the GUI.
class UserDataGroup {
public:
    // The value text of the variable named key, "" (never null) when there is none.
    virtual const char* getValue(const char* key) = 0;

protected:
    ~UserDataGroup() = default;
};

// A user-data interface: its groups by name and its own name for messages.
class UserDataSource {
public:
    // The first group named name (null or "" gives the first group); null when none.
    virtual UserDataGroup* getGroup(const char* name) = 0;
    virtual const char* interfaceName() const = 0;

protected:
    ~UserDataSource() = default;
};

// The ring the GUI reads: one record per call, in call order.
class UserDataSink {
public:
    virtual void push(int code, const char* text, const char* key, const char* extra) = 0;

protected:
    ~UserDataSink() = default;
};

// The process-wide sink; getUserData operations push nothing while none is installed.
void setUserDataSink(UserDataSink* sink);
UserDataSink* userDataSink();

// Pushes the header of a getUserData block: 83 (object name), 14, 69, 82 (type name).
void userDataBegin(UserDataSink& sink, const char* objectName, const char* typeName);
// Pushes one field (code 84, value text, key).
void userDataField(UserDataSink& sink, const char* key, const char* value);
// Pushes the closing record (code 0).
void userDataEnd(UserDataSink& sink);
