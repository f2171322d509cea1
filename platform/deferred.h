// Screen updates held back while a command runs.
//
// A command that writes many log lines or rebuilds a large outline would spend most of
// its time updating widgets one piece at a time. Such objects collect their changes and
// bring the screen up to date once: when the command ends, before a modal box opens, or
// from the event loop if a change was made outside any command.
#pragma once

class TDeferred {
public:
    TDeferred() = default;
    TDeferred(const TDeferred&) = delete;
    TDeferred& operator=(const TDeferred&) = delete;

    // Brings the screen up to date with the held-back changes.
    virtual void Flush() = 0;

protected:
    ~TDeferred();
    // Marks this object as holding changes; cheap when it already is.
    void Schedule();
    // Called by Flush once the changes are on the screen.
    void Done();

private:
    friend void FlushDeferred();
    bool scheduled = false;
};

// Flushes every object holding changes.
void FlushDeferred();
