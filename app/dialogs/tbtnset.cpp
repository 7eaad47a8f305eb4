// The button settings form: its controls, their layout and their handlers' connections.
#include "app/dialogs/tbtnset.h"

#include "app/dialogs/btnactionpanel.h"
#include "app/dialogs/entryfields.h"
#include "app/dialogs/updown.h"
#include "app/ui/prompt.h"
#include "app/ui/translate.h"
#include "objects/tlxbtn.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QStringList kSurfaces = {"No Frame", "Single Frame", "Double Frame", "Circular Frame", "Hidden"};

using kes::NumberItems;

} // namespace

// SetStateCountControls needs StaNum_Lab, StaNum_Txt and StaNum_UD, and these exist only after
// BuildForm. ConnectHandlers dereferences Action and every other widget pointer. So the three
// calls must stay in this order.
TBtnSet::TBtnSet(kes::DialogContext& ctx, QWidget* owner, TLxBtn& btn) : SettingsDialog(ctx, owner, "BtnSet"), btn_(btn)
{
    setWindowTitle(QStringLiteral("Button"));
    BuildForm();
    Action->SetStateCountControls({StaNum_Lab, StaNum_Txt, StaNum_UD});
    ConnectHandlers();
}

TBtnSet::~TBtnSet() = default;

void TBtnSet::BuildForm()
{
    auto* columns = new QHBoxLayout;
    // The stretch factors 3 and 2 give the action-panel column three fifths of any extra width and
    // the right column two fifths.
    columns->addWidget(BuildLeftColumn(), 3);
    columns->addWidget(BuildRightColumn(), 2);

    OkBtn = NewButton(this, "OkBtn", QStringLiteral("OK"));
    // OK is the default push button, so Enter activates it.
    OkBtn->setDefault(true);
    CancelBtn = NewButton(this, "CancelBtn", QStringLiteral("Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);

    // Passing this makes the vertical layout the dialog's top-level layout; LoadFields later calls
    // layout()->activate() on it.
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(columns);
    lay->addLayout(buttons);
}

QWidget* TBtnSet::BuildLeftColumn()
{
    auto* col = new QWidget(this);
    auto* lay = new QVBoxLayout(col);
    // Zero margins stop the column from adding a second margin inside the dialog's own margin.
    lay->setContentsMargins(0, 0, 0, 0);
    Action = new kes::BtnActionPanel(Ctx(), col);
    lay->addWidget(Action);
    // The stretch below the panel takes any spare height, so the panel stays at the top.
    lay->addStretch();
    return col;
}

QWidget* TBtnSet::BuildRightColumn()
{
    auto* col = new QWidget(this);
    auto* grid = new QGridLayout(col);
    grid->setContentsMargins(0, 0, 0, 0);
    // row is the next free grid row. In each label/control pair, the second call uses row++, so
    // both cells land on the same row before it advances.
    int row = 0;

    StaNum_Lab = NewLabel(col, "StaNum_Lab", QStringLiteral("States"));
    StaNum_Txt = NewEdit(col, "StaNum_Txt");
    StaNum_UD = kes::Named(new kes::TUpDown(col), "StaNum_UD");
    // The range set here does not bound the count. StaNum_UDClick replaces Position with
    // kes::WrapPosition(pos, 1, top), and ApplyStateCount caps a typed count at kMaxStates.
    StaNum_UD->Min = 0;
    StaNum_UD->Max = 256;
    auto* count = new QHBoxLayout;
    // Zero spacing keeps the arrows flush against the count field.
    count->setSpacing(0);
    count->addWidget(StaNum_Txt);
    count->addWidget(StaNum_UD);
    grid->addWidget(StaNum_Lab, row, 0);
    grid->addLayout(count, row++, 1);

    State_Lab = NewLabel(col, "State_Lab", QStringLiteral("State"));
    // The box starts empty; SyncStateLists fills it with one numbered item per state and selects
    // item 0.
    State_Box = NewFixedCombo(col, "State_Box", {});
    grid->addWidget(State_Lab, row, 0);
    grid->addWidget(State_Box, row++, 1);

    BtnTxt_Lab = NewLabel(col, "BtnTxt_Lab", QStringLiteral("Text"));
    Btn_Txt = NewEdit(col, "Btn_Txt");
    grid->addWidget(BtnTxt_Lab, row, 0);
    grid->addWidget(Btn_Txt, row++, 1);

    // picture_ owns the panel object, and its three widgets are kept in the dialog's fields so
    // other code can reach them directly. The picture frame and its caption label each span both
    // grid columns.
    picture_ = std::make_unique<kes::PicturePanel>(col);
    PanelPic = picture_->PanelPic;
    ImgPic = picture_->ImgPic;
    LabPic = picture_->LabPic;
    grid->addWidget(PanelPic, row++, 0, 1, 2);
    grid->addWidget(LabPic, row++, 0, 1, 2);

    BmpRdBtn = NewButton(col, "BmpRdBtn", QStringLiteral("Picture..."));
    BtnBmpClear = NewButton(col, "BtnBmpClear", QStringLiteral("Clear Picture"));
    auto* pics = new QHBoxLayout;
    pics->addWidget(BmpRdBtn);
    pics->addWidget(BtnBmpClear);
    grid->addLayout(pics, row++, 0, 1, 2);

    RefKey_Chk = NewCheck(col, "RefKey_Chk", QStringLiteral("Function Key"));
    RefKey_Box = NewCombo(col, "RefKey_Box", kes::KeyItems());
    grid->addWidget(RefKey_Chk, row, 0);
    grid->addWidget(RefKey_Box, row++, 1);

    UserLevel_Lab = NewLabel(col, "UserLevel_Lab", QStringLiteral("User Level"));
    // There are five user levels, 0 to 4. LoadFields shows 0 for a stored level outside that
    // range, and Validate and Store read an empty selection (-1) as 0.
    ComboBox_UserLevel = NewFixedCombo(col, "ComboBox_UserLevel", NumberItems(0, 4));
    grid->addWidget(UserLevel_Lab, row, 0);
    grid->addWidget(ComboBox_UserLevel, row++, 1);

    Font_Lab = NewLabel(col, "Font_Lab", QStringLiteral("Font"));
    Font_Box = NewFixedCombo(col, "Font_Box", kes::FontItems());
    grid->addWidget(Font_Lab, row, 0);
    grid->addWidget(Font_Box, row++, 1);

    SurFace_Lab = NewLabel(col, "SurFace_Lab", QStringLiteral("Frame"));
    BtnSurFace_Box = NewCombo(col, "BtnSurFace_Box", kSurfaces);
    grid->addWidget(SurFace_Lab, row, 0);
    grid->addWidget(BtnSurFace_Box, row++, 1);

    PassLab = NewLabel(col, "PassLab", QStringLiteral("Password"));
    PassTxt = NewEdit(col, "PassTxt");
    // Password echo mode masks the typed characters. The label and field start hidden, yet
    // Validate still checks PassTxt and Store writes its text into PassText.
    PassTxt->setEchoMode(QLineEdit::Password);
    PassLab->hide();
    PassTxt->hide();
    grid->addWidget(PassLab, row, 0);
    grid->addWidget(PassTxt, row++, 1);
    // The stretch row after the last control takes the spare height, so the rows stay packed at
    // the top.
    grid->setRowStretch(row, 1);
    return col;
}

void TBtnSet::ConnectHandlers()
{
    // activated and clicked wrap a member-function pointer in a lambda that calls it on this,
    // which keeps each connection below to one line. call builds the same lambda but returns it,
    // so it can fill the action panel's Handlers fields.
    auto activated = [this](QComboBox* box, void (TBtnSet::*handler)()) {
        OnActivated(box, [this, handler] { (this->*handler)(); });
    };
    auto clicked = [this](QAbstractButton* b, void (TBtnSet::*handler)()) {
        OnClicked(b, [this, handler] { (this->*handler)(); });
    };
    auto call = [this](void (TBtnSet::*handler)()) { return [this, handler] { (this->*handler)(); }; };
    kes::BtnActionPanel::Handlers action;
    action.TypeChosen = call(&TBtnSet::BtnType_BoxChange);
    action.ValueTypeChosen = call(&TBtnSet::ValType_BoxChange);
    action.LengthChosen = call(&TBtnSet::ValLen_BoxChange);
    action.PickWrite = call(&TBtnSet::RefWBtnClick);
    action.PickRead = call(&TBtnSet::RefRBtnClick);
    action.PickNotify = call(&TBtnSet::Call_BtnClick);
    action.ReadTicked = call(&TBtnSet::DevRd_ChkClick);
    action.NotifyTicked = call(&TBtnSet::Call_ChkClick);
    action.BitKind = call(&TBtnSet::Bit_RdoClick);
    action.WordKind = call(&TBtnSet::Val_RdoClick);
    action.LowByteKind = call(&TBtnSet::Lsb_RdoClick);
    // Every field of action is filled in before Connect hands the callbacks to the action panel's
    // own controls.
    Action->Connect(this, action);
    activated(State_Box, &TBtnSet::State_BoxChange);
    // The frame box reuses State_BoxChange, which only reshows the selected state's text and
    // picture.
    activated(BtnSurFace_Box, &TBtnSet::State_BoxChange);
    activated(RefKey_Box, &TBtnSet::RefKey_BoxChange);
    clicked(BmpRdBtn, &TBtnSet::BmpRdBtnClick);
    clicked(BtnBmpClear, &TBtnSet::BtnBmpClearClick);
    clicked(RefKey_Chk, &TBtnSet::RefKey_ChkClick);
    clicked(OkBtn, &TBtnSet::OkBtnClick);
    clicked(CancelBtn, &TBtnSet::CancelBtnClick);
    // Qt emits textEdited only for user edits, not for setText. So the SetStateCountText calls
    // made inside the handlers do not re-enter ApplyStateCount.
    QObject::connect(StaNum_Txt, &QLineEdit::textEdited, this, [this] { StaNum_TxtKeyUp(); });
    // StaNum_UDClick takes the direction but never uses it; it works from StaNum_UD->Position.
    StaNum_UD->OnClick = [this](bool up) { StaNum_UDClick(up); };
    // The three callbacks route Btn_Txt's key, click and mouse-up events to the state-text
    // handlers, which keep texts_ in step with the field.
    kes::WatchEdit(Btn_Txt,
                   {[this](int key) { Btn_TxtKeyUp(key); }, [this] { Btn_TxtClick(); }, [this] { Btn_TxtMouseUp(); }});
}

// picture_ is created in BuildRightColumn, so this is valid only once the constructor has run.
QString TBtnSet::PanelCaption() const { return picture_->Caption(); }

namespace kes {

bool RunBtnSet(DialogContext& ctx, TLxBtn& btn, QWidget* owner, const QString& caption)
{
    // The dialog lives on the stack for the modal run. Its own copies of the states, texts and
    // pictures are discarded on return, and stored is true only for QDialog::Accepted.
    TBtnSet dlg(ctx, owner, btn);
    dlg.SetCaption(caption);
    const bool stored = ExecModal(ctx.Ask, &dlg) == QDialog::Accepted;
    return stored;
}

} // namespace kes
