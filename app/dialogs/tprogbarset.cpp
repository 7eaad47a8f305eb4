/*
 * Edits a bar graph object: its device word, value type and length, fill direction, and the
 * maximum and minimum it draws between. LoadFields copies the object into the controls, Validate
 * checks the address, its length, each limit and then their order, and Store writes everything
 * back and repaints the object. The AddressField ref_ owns the device text and its picker button.
 * Changing the type or the length replaces both limits with the full range of the new type, so
 * stored limits appear only on load.
 */
#include "app/dialogs/tprogbarset.h"

#include "app/dialogs/objdialogs.h"
#include "app/model/lxtypecore.h"
#include "objects/addrmode.h"
#include "objects/digtest.h"
#include "objects/tprogbar.h"
#include "objects/valformat.h"
#include "platform/codepage.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using kes::FailMsg;

namespace {

// Message numbers handed to FailMsg, one for each check Validate can fail: address, length,
// maximum, minimum, and maximum against minimum.
constexpr int kMsgMaxError = 0;
constexpr int kMsgMinError = 1;
constexpr int kMsgMaxMinError = 2;
constexpr int kMsgAddress = 17;
constexpr int kMsgLength = 104;

} // namespace

TProgBarSet::TProgBarSet(kes::DialogContext& ctx, QWidget* owner, TProgBar& bar)
    : SettingsDialog(ctx, owner, "ProgBarSet"), bar_(bar)
{
    setWindowTitle(QStringLiteral("Bar Graph"));
    DevRefGp = NewGroup(this, "DevRefGp", QStringLiteral("Device"));
    auto* dev = new QVBoxLayout(DevRefGp);
    dev->addLayout(NewAddressRow(DevRefGp, "DevRefTxt", DevRefTxt, "RefBtn", RefBtn));

    ValType_Lab = NewLabel(this, "ValType_Lab", QStringLiteral("Value Type"));
    ValType_Box = NewCombo(this, "ValType_Box", kes::ValTypeItems());
    ValLen_Lab = NewLabel(this, "ValLen_Lab", QStringLiteral("Length"));
    ValLen_Box = NewCombo(this, "ValLen_Box", kes::ValLenItems());
    Pos_Lab = NewLabel(this, "Pos_Lab", QStringLiteral("Direction"));
    Pos_Box = NewCombo(this, "Pos_Box", {"Bottom to Top", "Top to Bottom", "Right to Left", "Left to Right"});
    Max_Lab = NewLabel(this, "Max_Lab", QStringLiteral("Maximum"));
    Max_Txt = NewEdit(this, "Max_Txt");
    Min_Lab = NewLabel(this, "Min_Lab", QStringLiteral("Minimum"));
    Min_Txt = NewEdit(this, "Min_Txt");
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(DevRefGp);
    lay->addLayout(kes::LabelledRows({{ValType_Lab, ValType_Box},
                                      {ValLen_Lab, ValLen_Box},
                                      {Pos_Lab, Pos_Box},
                                      {Max_Lab, Max_Txt},
                                      {Min_Lab, Min_Txt}}));
    lay->addLayout(NewOkCancel(ValStOK, "ValStOK", ValStCancel, "ValStCancel"));

    // The address field wraps the edit and button that NewAddressRow created above, so it must
    // come after them and before any handler that uses ref_.
    ref_ = std::make_unique<kes::AddressField>(ctx, DevRefTxt, RefBtn);
    OnClicked(RefBtn, [this] { RefBtnClick(); });
    OnActivated(ValType_Box, [this] { ValType_BoxChange(); });
    // Both boxes share one handler, since either the type or the length changes the range the
    // limits and the address must fit.
    OnActivated(ValLen_Box, [this] { ValType_BoxChange(); });
}

TProgBarSet::~TProgBarSet() = default;

// An empty type box (index -1, as LoadFields leaves it for a stored format that is not a number)
// counts as item 0.
int TProgBarSet::Type() const { return std::max(0, ValType_Box->currentIndex()); }

// Only item 1 gives 1; item 0 or an empty box gives 0.
std::uint8_t TProgBarSet::Len() const { return ValLen_Box->currentIndex() == 1 ? 1 : 0; }

void TProgBarSet::LoadFields()
{
    const TProgBar& b = bar_;
    ref_->LoadCompanion(b);
    // Any stored ValLen but 1 is read as 0, and the address, length box and limit texts all use
    // this same value.
    const std::uint8_t len = b.ValLen == 1 ? 1 : 0;
    ref_->Show(b.DevAddrCode, kes::kWordFlags, len, b.RefBitNo);
    // A direction above 3 leaves the box empty; Store then writes direction 0.
    Pos_Box->setCurrentIndex(b.ProgBarDirect <= 3 ? b.ProgBarDirect : -1);
    ValType_Box->setCurrentIndex(kes::IsNumberFormat(b.ValType) ? b.ValType : -1);
    ValLen_Box->setCurrentIndex(len);
    // The stored limits, not the type's full range.
    Max_Txt->setText(kes::ValueQText(static_cast<std::uint32_t>(b.BarMax), Type(), len));
    Min_Txt->setText(kes::ValueQText(static_cast<std::uint32_t>(b.BarMin), Type(), len));
}

void TProgBarSet::RefBtnClick() { ref_->Pick(this, kes::DevWant::Word, Len()); }

void TProgBarSet::ValType_BoxChange()
{
    Max_Txt->setText(QString::fromStdString(RangeLimitText(Type(), Len(), 1)));
    Min_Txt->setText(QString::fromStdString(RangeLimitText(Type(), Len(), 0)));
    // Where the length picks the device range, the address starts again from the model's
    // default word (its bit 0, as the default text is) for the new length.
    const kes::LxTypeCore& m = Ctx().Model;
    if (m.LengthSelectsAccess)
        ref_->SetText(ref_->Format(m.DefWordCode, kes::kWordFlags, Len(), 0));
}

kes::Check TProgBarSet::Validate()
{
    DevRefTxt->setText(DevRefTxt->text().toUpper());
    const auto access = ref_->Validate(kes::kWordFlags, Len());
    if (!access)
        return FailMsg(kMsgAddress);
    // The address needs a wider access than the chosen length allows, e.g. Len() 0 with an access
    // of 1 fails here.
    if (Len() < *access)
        return FailMsg(kMsgLength);
    // Trimmed in the edits themselves, so the range checks and TextToValue in Store read the same
    // text.
    Max_Txt->setText(Max_Txt->text().trimmed());
    Min_Txt->setText(Min_Txt->text().trimmed());
    if (!kes::ValueInRange(Max_Txt->text(), Type(), Len()))
        return FailMsg(kMsgMaxError);
    if (!kes::ValueInRange(Min_Txt->text(), Type(), Len()))
        return FailMsg(kMsgMinError);
    // The order check runs only after both limits are in range, and compares them as Type().
    if (!ValueTextNotBelow(kes::TrimmedAnsi(Max_Txt), kes::TrimmedAnsi(Min_Txt), Type(), 0))
        return FailMsg(kMsgMaxMinError);
    return std::nullopt;
}

void TProgBarSet::Store()
{
    TProgBar& b = bar_;
    ref_->StoreTo(b, kes::kWordFlags);
    // An empty direction box stores 0; the direction goes through SetBarDir rather than the field.
    b.SetBarDir(static_cast<std::uint8_t>(std::max(0, Pos_Box->currentIndex())));
    b.ValType = static_cast<std::uint8_t>(Type());
    b.ValLen = Len();
    // The limits are parsed in the chosen type and kept as signed 32-bit numbers, the same numbers
    // LoadFields casts back to unsigned for display.
    b.BarMax = static_cast<std::int32_t>(TextToValue(kes::TrimmedAnsi(Max_Txt), Type()));
    b.BarMin = static_cast<std::int32_t>(TextToValue(kes::TrimmedAnsi(Min_Txt), Type()));
    // Repaints after all fields are set, so the image reflects the new values.
    b.BmpRePaint();
}

bool kes::RunProgBarSet(DialogContext& ctx, TProgBar& obj, QWidget* owner, const QString& caption)
{
    return RunObjDialog<TProgBarSet>(ctx, obj, owner, caption);
}
