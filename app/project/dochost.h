#pragma once
// What the project document needs of the program around it: the editors that hold a page or
// a screen live store it into its record before the records are read (a value still being
// typed into the inspector taken first, and every open window stored, by the commands that
// read them all), and the document's own messages reach the user. The program hands one to
// the document at start-up (the main window does); without one (headless use) nothing is
// stored, the messages are dropped and the edit mode is the page windows'.
#include "app/model/editing.h"

namespace kes {

// How a window that can not be stored is named to the user. A command names it once, however
// many of its steps try to leave or store it (DocOps::Command); the working copy, which runs
// unasked at each interval, names it once until it stores whole again, and not after a command
// named it meanwhile.
enum class StoreTelling { EachCommand, OnceUntilStored };

class DocHost {
public:
    virtual ~DocHost() = default;
    // Stores the open page window (or the start-up screen or user-menu windows, by the edit
    // mode) into its record. False, after telling the user, when it could not be stored: its
    // record keeps what it held.
    virtual bool StoreActivePage() = 0;
    // Stores the start-up screen window into StartScreenData (in the start-up screen's edit mode for the while).
    // False, after telling the user, when it could not be stored.
    virtual bool StoreStartScreen() = 0;
    // Stores every open window that holds a page or a screen into its record: the page windows,
    // current or not, the start-up screen's and the user menu's screens'. False, after telling
    // the user as telling says (each window that could not be stored named), when one could not
    // be: its record keeps what it held and the window stays open as it is.
    virtual bool StoreOpenWindows(StoreTelling telling) = 0;
    // A value typed into the inspector and not taken yet goes to its object, an edit like any
    // other: a command that reads the whole project takes it first.
    virtual void TakePendingEdit() {}
    // Shows message n of the message table.
    virtual void ShowMsg(int n) = 0;
    // The main window's edit mode: the user menu's image has its own area, and the open
    // window's record is stored only for the mode that holds it.
    virtual Editing EditMode() const { return Editing::Pages; }
    virtual void SetEditMode(Editing) {}
};

} // namespace kes
