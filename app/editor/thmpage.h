#pragma once
// THmPage: the editing window of one page, the form inside a child window of the main
// window's MDI area, on the editing engine it shares with the start-up screen editor.
// While it is the page being edited it holds the page as live panel objects and paints them
// itself, in list order, into a backing image; while it is frozen it holds only a picture of
// the page and the page lives as its stored record stream in the project's page list.
#include "app/editor/teditpage.h"
#include "app/project/pgdataenc.h"

#include <QString>

#include <string>

namespace kes {
class PageEditor;

// The settings of page editing that a start-up screen takes away while it is edited and a page
// window gives back as it takes over; the modem dialler goes with the panel protocol.
inline constexpr const char* kPageSettingItems[] = {"MmHMIProto",    "MmModemSet",  "MmFunKeySet", "MmPLCSet",
                                                    "MmPLCRangeSet", "MmUserLevel", "MmAutoSave"};

// A page's caption and its node in the page tree: "index:title", the title's first 256
// characters and "..." after a longer one. A frame or tree lays out the whole text at every
// paint, and a title of 64 KiB cost each paint as much as the open of its page.
QString PageCaption(int index, const std::string& title);
} // namespace kes

class THmPage : public TEditPage {
public:
    // A page window of editor; it leaves the editor's list when it closes or is deleted.
    explicit THmPage(kes::PageEditor& editor);
    ~THmPage() override;

    kes::PageEditor& Editor() const { return editor_; }

    // ---- Life of the window
    void FormCreate();
    void FormActivate();
    // forced: another page is activated (or start-up screen editing begins): store the page
    // when the project is modified, keep its picture and free the objects and the history.
    void FormDeactivate(bool forced);
    // Stores the live page into its record of the page list; returns the bytes stored. A page
    // holding an object whose record is too long to store, or that would not read back whole,
    // keeps its record as it was (the user is told as telling says) and gives -1.
    int PgDataSave(kes::StoreTelling telling = kes::StoreTelling::EachCommand);
    void PgFreeAll();
    // Decodes the page's record (activation and window creation).
    void LoadFromRecord();
    // The record changed under the window (a command rewrote every stored page): a live window
    // reads it again, its history gone, and a frozen one draws its picture from it; the zoom
    // stays.
    void ReloadFromRecord();
    void SetCaptionFromIndex();
    // The close handler: false keeps the window (a transfer is running).
    bool FormClose();
    // The page menus' check marks: which of the page's settings are in use.
    void PgSetMenuChecks() const;
    void PgPopMmPopup() override;
    void PopPgJumpClick();
    bool IsActiveChild() const override;

    // ---- Edit state
    void ShowCommandState() const override;
    // How often the page's part of the command state was made (ShowCommandState).
    int StateRefreshes() const { return stateRefreshes_; }

    // ---- Clipboard: the pasted objects and the whole page (thmpage_clip.cpp)
    void PopPasteClick() override;
    void MmCopyAllClick();
    void MmPasteAllClick();
    void PgHideClear();
    // Which of the page's settings are in use (what the page menus' check marks show).
    struct SettingsUse {
        bool FunKeys = false;
        bool PgJumps = false;
        bool Buzzer = false;
        bool AlarmLamp = false;
        bool Hide = false;
        bool NumWrite = false;
        bool Any() const { return FunKeys || PgJumps || Buzzer || AlarmLamp || Hide || NumWrite; }
    };
    SettingsUse SettingsInUse() const;

    // ---- The page settings items of the popup (thmpage_order.cpp)
    void ChkHideSetClick();
    void PopFunKeySetClick();
    // sender: PopBuzzerSet (Tag 0) or PopLedSet (Tag 1).
    void PopBuzzerSetClick(QAction* sender);
    void PopPgPageWriteSetClick();

protected:
    void TakeCurrentObj() override;
    bool EditsObjects() const override;
    void EnterEditMode() override;
    void MakeCurrent() override;
    bool RoomFor(int bytes, bool rebuildFirst) override;
    bool RoomBeside(const UndoSnap& page, int bytes) override;
    std::optional<kes::ImageRoom> MeasureRoom() override;
    kes::Bytes EncodeObjs(const TObjList& objs, int mode, std::size_t* leftOut = nullptr) override;
    kes::PgReadResult DecodeObjs(kes::ByteSpan records, bool pasted) override;
    kes::PgReadResult DecodeTrial(kes::PageData& trial, kes::ByteSpan records) override;
    kes::PgReadResult ReadBack(kes::ByteSpan stored) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The whole-page paste of a checked record stream.
    void PastePage(kes::ByteSpan records);

    kes::PageEditor& editor_;
    mutable int stateRefreshes_ = 0;
};
