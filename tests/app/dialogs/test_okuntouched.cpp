// An object's settings dialog answered OK with nothing changed in it leaves the object as it
// was: its record byte for byte, and the picture the page shows pixel for pixel, whichever
// state it showed. Every kind that has a dialog, as the page editor draws it and as a page
// reads it back.
#include "pageobjtest.h"

#include "app/dialogs/objdialogs.h"
#include "app/project/objfactory.h"
#include "objects/addrmode.h"
#include "objects/btntype.h"
#include "objects/lxstatebmp.h"
#include "objects/tlxbtn.h"
#include "objects/tmsgtxt.h"
#include "objects/tvrgbmp.h"
#include "objects/valformat.h"

#include <functional>
#include <iomanip>
#include <memory>
#include <ostream>
#include <string>

namespace kes::test {
namespace {

// What a user sees of an object and what a save keeps of it.
struct Seen {
    Bytes record;
    std::string picture;
    int left, top, width, height;
    bool operator==(const Seen&) const = default;
};

void PrintTo(const Seen& s, std::ostream* os)
{
    *os << s.width << "x" << s.height << " at " << s.left << "," << s.top << ", record";
    for (const std::uint8_t b : s.record)
        *os << ' ' << std::hex << std::setw(2) << std::setfill('0') << int(b) << std::dec;
    *os << "\n" << s.picture;
}

Seen SeenOf(TLxObj& obj)
{
    return {RecordOf(obj), PictureToText(obj.Picture), obj.Left, obj.Top, obj.Width, obj.Height};
}

class OkUntouched : public PageObjTest {
protected:
    // A new object of kind, as the page editor draws it, the page's current object.
    TLxObj& Draw(ObjKind kind)
    {
        PageEnv env(state, model);
        std::unique_ptr<TLxObj> made = NewPageObj(page, env, kind);
        made->Left = 16;
        made->Top = 8;
        made->BmpRePaint();
        TLxObj* obj = made.get();
        page.AppendObj(std::move(made));
        page.CurObj = obj;
        return *obj;
    }

    // The dialog of the object's kind opened as a double click does and answered OK at once:
    // true when it stored.
    bool OkAtOnce(TLxObj& obj)
    {
        prompt.onExec = [](QDialog& d) { static_cast<SettingsDialog&>(d).OkBtnClick(); };
        return OpenObjDialog(ctx, obj, nullptr);
    }
};

// States that each look their own (a picture, a text), the last one shown, where the kind has
// states.
void ShowLastOfDistinctStates(TLxObj& obj)
{
    auto text = [](std::size_t i) { return "S" + std::to_string(i); };
    if (auto* v = dynamic_cast<TVrgBmp*>(&obj)) {
        v->StatePic = {0, 3, 6, 9, 12};
        v->SetCurPt(TVrgBmp::kStates - 1);
    } else if (auto* s = dynamic_cast<TStateBmpObj*>(&obj)) {
        for (std::size_t i = 0; i < s->BmpList.size(); ++i) {
            s->BmpList[i]->SetSize(8, 8);
            s->BmpList[i]->Canvas()->FillRect(TRect{0, 0, 8, 8});
            s->BmpList[i]->Canvas()->SetPixel(static_cast<int>(i), 0, clBlack);
            s->TxtList[i] = text(i);
        }
        s->SetBmpPt(s->TotalState - 1);
    } else if (auto* m = dynamic_cast<TMsgTxt*>(&obj)) {
        for (std::size_t i = 0; i < m->Messages.size(); ++i)
            m->Messages[i] = text(i);
        m->SetMsgPt(m->TotalState - 1);
    } else if (auto* b = dynamic_cast<TLxBtn*>(&obj)) {
        for (std::size_t i = 0; i < b->TxtList.size(); ++i)
            b->TxtList[i] = text(i);
        b->SetBtnPt(b->TotalState - 1);
    }
}

// States chosen by a word's value, in reverse order, a middle one shown, where the kind has
// states.
void ShowAValueState(TLxObj& obj)
{
    ShowLastOfDistinctStates(obj);
    if (auto* v = dynamic_cast<TVrgBmp*>(&obj)) {
        v->StateBound = {400, 300, 200, 100, 0};
        v->RangeOrder = 1;
        v->ValType = FormatCode(ValFormat::Signed);
        v->SetCurPt(2);
        return;
    }
    auto word = [](TLxDevRef& ref) {
        ref.DevAddrCode = 0x100A;
        ref.DevText = "D10";
    };
    if (auto* s = dynamic_cast<TStateBmpObj*>(&obj)) {
        word(*s);
        s->StateMode = kWordFlags;
        s->StateReverse = 1;
        s->SetStateNum(3);
        s->StateVal = {30, 20, 10};
        s->SetBmpPt(1);
    } else if (auto* m = dynamic_cast<TMsgTxt*>(&obj)) {
        word(*m);
        m->StateMode = kWordFlags;
        m->StateReverse = 1;
        m->SetStateNum(3);
        m->Messages = {"Low", "Mid", "High"};
        m->StateVal = {30, 20, 10};
        m->SetMsgPt(1);
    } else if (auto* b = dynamic_cast<TLxBtn*>(&obj)) {
        word(b->WriteDev);
        b->BtnType = BtnType::MultiState;
        b->ValKind = kWordFlags;
        b->SetStateNum(3);
        b->TxtList = {"Low", "Mid", "High"};
        b->SetBtnPt(1);
    }
}

TEST_F(OkUntouched, EveryKindsDialogKeepsTheObjectAsItWas)
{
    struct Shown {
        const char* name;
        std::function<void(TLxObj&)> setup;
        bool readBack; // the object a page reads from its record (kinds that store one)
    };
    const Shown ways[] = {
        {"as drawn", [](TLxObj&) {}, false},
        {"showing the last of its states", ShowLastOfDistinctStates, false},
        {"showing a state of a word's value", ShowAValueState, false},
        {"read back from its record", ShowAValueState, true},
    };
    for (const ObjKind kind : AllObjKinds()) {
        if (!ObjDialogOf(kind).Open)
            continue;
        for (const Shown& way : ways) {
            if (way.readBack && KindFacts(kind).Record == RecordForm::None)
                continue;
            SCOPED_TRACE(std::string(KindFacts(kind).ClassName) + ", " + way.name);
            TLxObj& drawn = Draw(kind);
            way.setup(drawn);
            TLxObj& obj = way.readBack ? ReadBack<TLxObj>(drawn) : drawn;
            page.CurObj = &obj;
            const Seen before = SeenOf(obj);
            ASSERT_TRUE(OkAtOnce(obj)) << ShownText();
            const Seen after = SeenOf(obj);
            EXPECT_EQ(after, before);
        }
    }
}

} // namespace
} // namespace kes::test
