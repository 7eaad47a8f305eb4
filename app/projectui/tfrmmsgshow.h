#pragma once
// The check-result window: one line per finding of the project check; a double click opens
// the page the line names and selects the object it names.
#include "app/project/prjcheck.h"

#include <QWidget>

#include <optional>
#include <string>
#include <vector>

class QDockWidget;
class QListWidget;

namespace kes {

// What a result line names: "[Error]<name> [<x>,<y>] (<page word> <page>) : <message>".
struct CheckLineTarget {
    bool System = false; // a line about the system settings: the first page opens
    int Page = -1;
    bool HasObject = false;
    std::vector<ObjKind> Kinds; // the kinds the line's name names
    int X = 0, Y = 0;
};
// Reads a line as the double click does, with the words it was written with: the page word
// and the number behind it open that page; a kind's name and a place behind "[Error]" name the
// object; a line holding the system keys' finding opens the first page. Nothing when the line
// names none of these or its page number is not a number.
std::optional<CheckLineTarget> ParseCheckLine(const std::string& line, const CheckWords& words);

class PageWindows;
class ProjectDoc;

} // namespace kes

class TFrmMsgShow : public QWidget {
public:
    // The lines name pages of doc; a double click opens them in pages.
    TFrmMsgShow(QWidget* owner, const kes::ProjectDoc& doc, kes::PageWindows& pages);

    QListWidget* lsbChk = nullptr;
    bool Closing = false;
    // Where a double click opens its page and selects its object.
    kes::PageWindows* Pages;

    // The lines and the words they were written with.
    void SetLines(const std::vector<std::string>& lines, const kes::CheckWords& words);
    void FormShow();
    void lsbChkDblClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    const kes::ProjectDoc& doc_;
    kes::CheckWords words_;
};

namespace kes {
// Shows the check's lines in the check-result window, docked in the bottom panel dock or
// floating as the project's layout says: the one the dock holds, or a new one owned by owner;
// the window, or null when there are no lines (the window the dock holds then shows none).
TFrmMsgShow* ShowCheckResult(QWidget* owner, QDockWidget* dock, const ProjectDoc& doc, PageWindows& pages,
                             const CheckResult& check);
} // namespace kes
