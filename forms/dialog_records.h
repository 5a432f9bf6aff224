// A dialog's own state, one record per open dialog, so that nothing of it
// outlives the dialog and two dialogs of one kind never share it.
#pragma once

#include "platform/types.h"

#include <map>
#include <memory>

// The dialog procedure makes the record at WM_INITDIALOG and drops it at
// WM_DESTROY; a new dialog always starts from a fresh record. Find gives
// nullptr for a dialog without one (before its initialisation, after its
// close), and the procedure then leaves the message alone.
template <class Record> class DialogRecords {
public:
    Record& Make(HWND dialog) {
        std::unique_ptr<Record>& slot = records_[dialog.value];
        slot = std::make_unique<Record>();
        return *slot;
    }
    Record* Find(HWND dialog) const {
        const auto found = records_.find(dialog.value);
        return found == records_.end() ? nullptr : found->second.get();
    }
    void Drop(HWND dialog) { records_.erase(dialog.value); }

private:
    std::map<WORD, std::unique_ptr<Record>> records_;
};
