#pragma once

// Told of every change to the rom list, so a view can mirror it. Inserts come in batches:
// rows [first, first + count) are new. Removals and resets are announced before the rows
// change as well as after, because a Qt model must begin them while the old rows still exist.
class RomListObserver {
public:
    virtual ~RomListObserver() = default;
    virtual void rowsInserted(int first, int count) = 0;
    virtual void rowsAboutToBeRemoved(int /*first*/, int /*count*/) {}
    virtual void rowsRemoved(int first, int count) = 0;
    virtual void rowsChanged(int first, int last) = 0;
    virtual void listAboutToBeReset() {}
    virtual void listReset() = 0;
};
