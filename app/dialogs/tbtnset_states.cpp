// The button settings form: the dialog's own list of states, their texts and pictures.
#include "app/dialogs/tbtnset.h"

#include "app/dialogs/statetable.h"
#include "app/dialogs/updown.h"
#include "app/model/projectstate.h"
#include "app/ui/prompt.h"
#include "objects/addrmode.h"
#include "objects/digtest.h"
#include "platform/codepage.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

// This is the message number shown whenever no state is selected.
constexpr int kMsgNoState = 89;
// This is the upper bound for a typed count and for the word kind's up-down wrap.
constexpr int kMaxStates = 255;

} // namespace

int TBtnSet::SelectedState() const { return State_Box->currentIndex(); }

void TBtnSet::SyncStateLists()
{
    // Clearing leaves currentIndex at -1 until setCurrentIndex(0) below.
    State_Box->clear();
    kes::SetEnabled({State_Box, State_Lab}, true);
    // Value types hold exactly one state whatever count_ held.
    if (kes::IsValueBtnType(Action->Type()))
        count_ = 1;
    const auto n = static_cast<std::size_t>(count_);
    // Shrinking drops trailing pictures and texts, and growing appends empty 0x0 pictures and
    // empty texts. States below the new count keep their entries.
    if (pics_.size() > n)
        pics_.resize(n);
    while (pics_.size() < n)
        pics_.emplace_back(0, 0);
    while (texts_.size() > count_)
        texts_.removeLast();
    while (texts_.size() < count_)
        texts_.append(QString());
    for (int i = 0; i < count_; ++i)
        State_Box->addItem(QString::number(i));
    State_Box->setCurrentIndex(0);
    // The up-down position mirrors the count so the next arrow click wraps from it.
    StaNum_UD->Position = count_;
}

void TBtnSet::ApplyStateCount()
{
    const QString text = StaNum_Txt->text();
    // Nothing typed yet: the count stays until a number is there.
    if (text.isEmpty())
        return;
    const std::string digits = kes::QStringToAnsi(text);
    // The text must pass IsDecimalText and have at most nine characters, so toInt cannot overflow.
    // A rejected or out-of-range count resets to 1, e.g. "0" or "300" gives one state.
    bool ok = IsDecimalText(digits) && digits.size() <= 9;
    const int n = ok ? text.toInt() : 0;
    if (!ok || n > kMaxStates || n < 1) {
        count_ = 1;
        SetStateCountText(1);
    } else {
        count_ = n;
    }
    SyncStateLists();
    State_BoxChange();
}

void TBtnSet::StaNum_TxtKeyUp() { ApplyStateCount(); }

void TBtnSet::StaNum_UDClick(bool)
{
    // Each access kind wraps round within its own range; no kind reaches 0 states.
    int top = kMaxStates;
    // The bit kind wraps at 2, kEitherFlags at 16, and any other kind at kMaxStates.
    if (Action->KindRadioChecked(kes::kBitFlags))
        top = 2;
    else if (Action->KindRadioChecked(kes::kEitherFlags))
        top = 16;
    int& pos = StaNum_UD->Position;
    pos = kes::WrapPosition(pos, 1, top);
    SetStateCountText(pos);
    ApplyStateCount();
}

void TBtnSet::State_BoxChange()
{
    // A single-state button always shows state 0, even when the box has no selection.
    const int sel = count_ == 1 ? 0 : SelectedState();
    if (sel < 0) {
        kes::ShowMsg(Ctx().Ask, kMsgNoState);
        return;
    }
    Btn_Txt->setText(texts_.value(sel));
    ShowStatePicture();
}

void TBtnSet::StoreStateText()
{
    const int sel = SelectedState();
    // An index past texts_ is refused as well as -1.
    if (sel < 0 || sel >= texts_.size()) {
        kes::ShowMsg(Ctx().Ask, kMsgNoState);
        return;
    }
    texts_[sel] = Btn_Txt->text();
}

void TBtnSet::Btn_TxtKeyUp(int key)
{
    // With one state, each key stores the whole field into slot 0, appending the slot if texts_ is
    // empty.
    if (count_ == 1) {
        if (texts_.isEmpty())
            texts_.append(Btn_Txt->text());
        else
            texts_[0] = Btn_Txt->text();
        return;
    }
    const int sel = SelectedState();
    // Up and Down move the selection one state within 0 to count_-1 and show it. Any other key
    // stores the field into the selected state.
    if (key == Qt::Key_Up) {
        if (sel > 0) {
            State_Box->setCurrentIndex(sel - 1);
            State_BoxChange();
        }
    } else if (key == Qt::Key_Down) {
        if (sel < count_ - 1) {
            State_Box->setCurrentIndex(sel + 1);
            State_BoxChange();
        }
    } else {
        StoreStateText();
    }
}

void TBtnSet::Btn_TxtMouseUp()
{
    if (count_ > 1)
        StoreStateText();
}

void TBtnSet::Btn_TxtClick()
{
    if (count_ < 2)
        return;
    // The table edits texts_ in place through the pointer. On success, the field reshows the
    // selected state's possibly changed text.
    kes::StateTable t;
    t.Kind = kes::ObjKind::LxBtn;
    t.Count = count_;
    t.Texts = &texts_;
    t.TextHeading = BtnTxt_Lab->text();
    t.TextWidth = Btn_Txt->width();
    if (kes::RunStateTable(Ctx(), this, t))
        Btn_Txt->setText(texts_.value(std::max(0, SelectedState())));
}

// ---- Pictures

void TBtnSet::ShowStatePicture()
{
    // A selection outside pics_ shows nothing new and leaves the panel as it was.
    const int sel = count_ == 1 ? 0 : SelectedState();
    if (sel >= 0 && sel < static_cast<int>(pics_.size()))
        picture_->Show(pics_[static_cast<std::size_t>(sel)]);
}

void TBtnSet::BmpRdBtnClick()
{
    const int sel = count_ == 1 ? 0 : SelectedState();
    if (sel < 0 || sel >= static_cast<int>(pics_.size())) {
        kes::ShowMsg(Ctx().Ask, kMsgNoState);
        return;
    }
    kes::ChooseStatePicture(Ctx(), this, pics_[static_cast<std::size_t>(sel)]);
    ShowStatePicture();
}

void TBtnSet::BtnBmpClearClick()
{
    const int sel = count_ == 1 ? 0 : SelectedState();
    if (sel < 0 || sel >= static_cast<int>(pics_.size())) {
        kes::ShowMsg(Ctx().Ask, kMsgNoState);
        return;
    }
    // A 0x0 size is the same empty picture SyncStateLists creates for a new state.
    pics_[static_cast<std::size_t>(sel)].SetSize(0, 0);
    ShowStatePicture();
}
