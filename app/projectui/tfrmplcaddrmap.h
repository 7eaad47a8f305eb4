#pragma once
// The controller address map: changes the project's controller model and carries every
// device address over. Each device of the present model is listed (bit devices, then word
// devices) beside the device of the new model that takes its addresses; the user picks the
// new model and may pair any row with another device. OK converts the whole project.
#include "app/project/docops.h"
#include "app/project/plcaddrmap.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class TAdvStringGrid;

namespace kes {
class ProjectDoc;
class Prompt;
} // namespace kes

class TFrmPLCAddrMap : public QDialog {
public:
    // lists: the controller brands and models (the new-project form's); prompt: what the form
    // asks the user through.
    // ops: the project, whose references OK converts and whose controller it sets.
    TFrmPLCAddrMap(QWidget* owner, kes::Prompt& prompt, kes::DocOps& ops, const kes::LxTypeCore& lists, int langIndex);

    QGroupBox* GB_Transfer = nullptr;
    QLabel* Lab_TrgOrvel = nullptr;
    QComboBox* CB_PLCType = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    TAdvStringGrid* StrGridPLCMap = nullptr;
    QPushButton* BtnOK = nullptr;
    QListWidget* ListEditor = nullptr;

    std::uint8_t DividerDrag = 0;
    std::uint8_t Applied = 0;

    // The dialog reads and rewrites the stored records only: its caller stores every open window
    // into its record before it opens (nothing changes them while it is up), and
    // ReloadOpenWindows shows each its record again once the references were rewritten.
    // OpenPage: the index of the page at work, whose panel-memory references are carried over
    // too; -1 when none is.
    std::function<int()> OpenPage;
    std::function<void()> ReloadOpenWindows;

    kes::PlcAddrMap& Map() { return map_; }

    void FormShow();
    void FormResize();
    void CB_PLCTypeChange();
    void BtnOKClick();
    // Opens the in-place list of the row on grid line row; commits item of it.
    void OpenListEditor(int row);
    void ListEditorClick(int item);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildRows();
    int ComboRowOf(int machineId) const;
    int RowMachineId(int comboRow) const;
    void StrGridPLCMapMouseDown(int x, int y);
    void StrGridPLCMapMouseMove(int x, int y);

    kes::Prompt& prompt_;
    kes::DocOps& ops_;
    const kes::LxTypeCore& lists_;
    int langIndex_;
    kes::PlcAddrMap map_;
    bool shown_ = false;
    int listRow_ = -1;
};
