#pragma once

// Told of every change to the rom list, so a view can mirror it. Inserts come in batches:
// rows [first, first + count) are new.
class RomListObserver {
public:
    virtual ~RomListObserver() = default;
    virtual void rowsInserted(int first, int count) = 0;
    virtual void rowsRemoved(int first, int count) = 0;
    virtual void rowsChanged(int first, int last) = 0;
    virtual void listReset() = 0;
};
