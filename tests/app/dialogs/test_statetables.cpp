// The state table of every dialog that opens it, in each of its modes: a double click on the
// field shows every state's value and text that the dialog holds, typed or loaded, an OK in the
// table without a change hands the same back, and the dialog's OK then stores them.
#include "pageobjtest.h"

#include "app/dialogs/tbmpset.h"
#include "app/dialogs/tbtnset.h"
#include "app/dialogs/tfrmgridtable.h"
#include "app/dialogs/tmsgset.h"
#include "app/dialogs/tvrgset.h"
#include "objects/tactbmp.h"
#include "objects/tlight.h"
#include "objects/tlxbtn.h"
#include "objects/tmsgtxt.h"
#include "objects/tvrgbmp.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <functional>

namespace kes::test {
namespace {

// A dialog's lists of its states, in the order it shows them.
struct States {
    QStringList values;
    QStringList texts;
};

// Reads at most count entries and stops early if stored is shorter. Trailing blanks are trimmed:
// "pump on   " gives "pump on". An all-blank entry becomes empty, since find_last_not_of returns
// npos and npos + 1 wraps to 0.
QStringList Texts(const std::vector<std::string>& stored, std::size_t count)
{
    QStringList out;
    for (std::size_t i = 0; i < count && i < stored.size(); ++i) {
        const std::string& s = stored[i];
        // Message texts are stored padded with blanks to the object's width.
        out << QString::fromStdString(s.substr(0, s.find_last_not_of(' ') + 1));
    }
    return out;
}

// Formats each of the first count numbers in decimal, bounded by the container's size as in Texts.
// T is any indexable container with size(), such as StateVal or StateBound.
template <class T> QStringList Values(const T& stored, std::size_t count)
{
    QStringList out;
    for (std::size_t i = 0; i < count && i < stored.size(); ++i)
        out << QString::number(stored[i]);
    return out;
}

class StateTableOpeners : public PageObjTest {
public:
    // The cases' own steps use them.
    using PageObjTest::OpenOn;
    using PageObjTest::Put;
    using PageObjTest::ReadBack;

    // Puts an object of type T with as many states as the longer of values and texts. Mode 0
    // addresses the bit M4 (code 0x3004) and any other mode the word D10 (code 0x100A).
    // SetStateNum runs first because the loops below assign by index without growing StateVal or
    // TxtList.
    template <class T> T& Stated(std::uint8_t mode, std::vector<std::uint32_t> values, std::vector<std::string> texts)
    {
        T& o = Put<T>();
        o.StateMode = mode;
        o.DevAddrCode = mode == 0 ? 0x3004 : 0x100A;
        o.DevText = mode == 0 ? "M4" : "D10";
        o.SetStateNum(static_cast<std::uint8_t>(std::max(values.size(), texts.size())));
        for (std::size_t i = 0; i < values.size(); ++i)
            o.StateVal[i] = values[i];
        for (std::size_t i = 0; i < texts.size(); ++i)
            o.TxtList[i] = texts[i];
        return o;
    }
    // Like Stated, but for a 160 by 16 message text. StateVal and Messages are replaced whole and
    // then resized to TotalState, so a case may pass no values and the missing entries are filled
    // with zeros or empty strings.
    TMsgTxt& Message(std::uint8_t mode, std::vector<std::uint32_t> values, std::vector<std::string> texts)
    {
        TMsgTxt& m = Put<TMsgTxt>();
        m.SetWidth(160);
        m.SetHeight(16);
        m.StateMode = mode;
        m.DevAddrCode = mode == 0 ? 0x3004 : 0x100A;
        m.DevText = mode == 0 ? "M4" : "D10";
        m.SetStateNum(static_cast<std::uint8_t>(std::max(values.size(), texts.size())));
        m.StateVal = values;
        m.StateVal.resize(m.TotalState);
        m.Messages = texts;
        m.Messages.resize(m.TotalState);
        return m;
    }
    // Types text into state i's field, as the user does.
    static void Type(QComboBox* states, QLineEdit* field, int i, const QString& text)
    {
        // The state is selected before the field is cleared, so the typed text lands on state i.
        // It is sent as key events, the way a user types.
        states->setCurrentIndex(i);
        field->clear();
        QTest::keyClicks(field, text);
    }
    // The object the current case put. Its stored reader reads this object back after the dialog's
    // OK.
    TLxObj* object = nullptr;
};

TEST_F(StateTableOpeners, TheTableShowsAndHandsBackWhatTheDialogHolds)
{
    using T = StateTableOpeners;
    // Each case is one dialog in one mode. shown is what the table must list, and it is also what
    // held and stored must give back afterwards.
    struct Case {
        const char* name;
        // Puts the object, opens its dialog and types what the user types.
        std::function<SettingsDialog&(T&)> open;
        // The field whose double click opens the table.
        std::function<QLineEdit*(SettingsDialog&)> field;
        States shown;
        std::function<States(SettingsDialog&)> held;
        // What the object holds after the dialog's OK, read back from its record.
        std::function<States(T&)> stored;
    };
    // Reads both columns through StatesDialog, for modes that show values as well as texts.
    const auto statesOf = [](SettingsDialog& d) {
        auto& s = static_cast<StatesDialog&>(d);
        return States{s.StateValues(), s.StateTexts()};
    };
    // For bit modes, which show only texts; values stays empty to match shown.
    const auto texts = [](SettingsDialog& d) { return States{{}, static_cast<StatesDialog&>(d).StateTexts()}; };
    // values selects whether the stored values are read back; for bit modes they stay empty, as in
    // shown.
    const auto message = [](bool values) {
        return [values](T& t) {
            const TMsgTxt& m = t.ReadBack<TMsgTxt>(*t.object);
            return States{values ? Values(m.StateVal, m.TotalState) : QStringList(), Texts(m.Messages, m.TotalState)};
        };
    };
    const auto lamp = [](bool values) {
        return [values](T& t) {
            const TLight& l = t.ReadBack<TLight>(*t.object);
            return States{values ? Values(l.StateVal, l.TotalState) : QStringList(), Texts(l.TxtList, l.TotalState)};
        };
    };
    // Sixteen states numbered 15 down to 0, the order in which the low-byte case puts them.
    const QStringList lsb = {"15", "14", "13", "12", "11", "10", "9", "8", "7", "6", "5", "4", "3", "2", "1", "0"};
    const Case cases[] = {
        {"message on a bit, typed",
         [](T& t) -> SettingsDialog& {
             // Two blank texts make two states, which are then filled by typing.
             t.object = &t.Message(0, {}, {"", ""});
             auto& d = t.OpenOn<TMsgSet>(static_cast<TMsgTxt&>(*t.object));
             Type(d.State_Box, d.Msg_Txt, 0, "pump on");
             Type(d.State_Box, d.Msg_Txt, 1, "pump off");
             return d;
         },
         [](SettingsDialog& d) { return static_cast<TMsgSet&>(d).Msg_Txt; },
         {{}, {"pump on", "pump off"}},
         texts,
         message(false)},
        {"message on a bit, saved before",
         [](T& t) -> SettingsDialog& {
             // The same texts as the typed case, but loaded from the object, so they must reach
             // the table without any typing.
             t.object = &t.Message(0, {}, {"pump on", "pump off"});
             return t.OpenOn<TMsgSet>(static_cast<TMsgTxt&>(*t.object));
         },
         [](SettingsDialog& d) { return static_cast<TMsgSet&>(d).Msg_Txt; },
         {{}, {"pump on", "pump off"}},
         texts,
         message(false)},
        {"message on a value",
         [](T& t) -> SettingsDialog& {
             t.object = &t.Message(0x10, {30, 20, 10}, {"high", "mid", "low"});
             return t.OpenOn<TMsgSet>(static_cast<TMsgTxt&>(*t.object));
         },
         [](SettingsDialog& d) { return static_cast<TMsgSet&>(d).Msg_Txt; },
         {{"30", "20", "10"}, {"high", "mid", "low"}},
         statesOf,
         message(true)},
        {"message on a word's low byte",
         [](T& t) -> SettingsDialog& {
             // Values 15 down to 0 paired with "bit 15" down to "bit 0", matching lsb and the
             // texts built from it below.
             std::vector<std::uint32_t> v;
             std::vector<std::string> m;
             for (int i = 15; i >= 0; --i) {
                 v.push_back(static_cast<std::uint32_t>(i));
                 m.push_back("bit " + std::to_string(i));
             }
             t.object = &t.Message(0x20, v, m);
             return t.OpenOn<TMsgSet>(static_cast<TMsgTxt&>(*t.object));
         },
         [](SettingsDialog& d) { return static_cast<TMsgSet&>(d).Msg_Txt; },
         {lsb,
          [&lsb] {
              QStringList m;
              for (const QString& v : lsb)
                  m << "bit " + v;
              return m;
          }()},
         statesOf,
         message(true)},
        {"lamp on a bit",
         [](T& t) -> SettingsDialog& {
             t.object = &t.Stated<TLight>(0, {}, {"stop", "run"});
             return t.OpenOn<TBmpSet>(static_cast<TLight&>(*t.object));
         },
         [](SettingsDialog& d) { return static_cast<TBmpSet&>(d).BmpTxt; },
         {{}, {"stop", "run"}},
         texts,
         lamp(false)},
        {"lamp on a value",
         [](T& t) -> SettingsDialog& {
             t.object = &t.Stated<TLight>(0x10, {20, 10}, {"hot", "cold"});
             return t.OpenOn<TBmpSet>(static_cast<TLight&>(*t.object));
         },
         [](SettingsDialog& d) { return static_cast<TBmpSet&>(d).BmpTxt; },
         {{"20", "10"}, {"hot", "cold"}},
         statesOf,
         lamp(true)},
        {"picture states on a value",
         [](T& t) -> SettingsDialog& {
             // Picture states carry values only, so the table's texts column is neither read nor
             // expected.
             t.object = &t.Stated<TActBmp>(0x10, {50, 40, 5}, {});
             return t.OpenOn<TBmpSet>(static_cast<TActBmp&>(*t.object));
         },
         [](SettingsDialog& d) { return static_cast<TBmpSet&>(d).Comp_Txt; },
         {{"50", "40", "5"}, {}},
         [](SettingsDialog& d) {
             return States{static_cast<TBmpSet&>(d).StateValues(), {}};
         },
         [](T& t) {
             const TActBmp& a = t.ReadBack<TActBmp>(*t.object);
             return States{Values(a.StateVal, a.TotalState), {}};
         }},
        {"value-range picture",
         [](T& t) -> SettingsDialog& {
             // The five bounds are read back with a fixed count of 5, because this object is given
             // no state count.
             auto& v = t.Put<TVrgBmp>();
             v.DevAddrCode = 0x100A;
             v.DevText = "D10";
             v.StateBound = {400, 300, 200, 100, 0};
             t.object = &v;
             return t.OpenOn<TVrgSet>(v);
         },
         [](SettingsDialog& d) { return static_cast<TVrgSet&>(d).Comp_Txt; },
         {{"400", "300", "200", "100", "0"}, {}},
         [](SettingsDialog& d) {
             return States{static_cast<TVrgSet&>(d).StateValues(), {}};
         },
         [](T& t) {
             return States{Values(t.ReadBack<TVrgBmp>(*t.object).StateBound, 5), {}};
         }},
        {"button states",
         [](T& t) -> SettingsDialog& {
             auto& b = t.Put<TLxBtn>();
             b.BtnType = kes::BtnType::SetOn;
             b.WriteDev.DevAddrCode = 0x3005;
             b.WriteDev.DevText = "M5";
             b.SetStateNum(2);
             b.TxtList = {"off", "on"};
             t.object = &b;
             auto& d = t.OpenOn<TBtnSet>(b);
             // The state is switched through State_BoxChange before typing, so "ON!" replaces only
             // state 1's text and "off" stays.
             d.State_Box->setCurrentIndex(1);
             d.State_BoxChange();
             d.Btn_Txt->clear();
             QTest::keyClicks(d.Btn_Txt, "ON!");
             return d;
         },
         [](SettingsDialog& d) { return static_cast<TBtnSet&>(d).Btn_Txt; },
         {{}, {"off", "ON!"}},
         [](SettingsDialog& d) {
             return States{{}, static_cast<TBtnSet&>(d).StateTexts()};
         },
         [](T& t) {
             const TLxBtn& b = t.ReadBack<TLxBtn>(*t.object);
             return States{{}, Texts(b.TxtList, b.TotalState)};
         }},
    };
    // The hook reads current to learn which columns to collect, and it fills inTable and opened
    // for the case being run.
    const Case* current = nullptr;
    States inTable;
    bool opened = false;
    // Runs in place of the table's own exec. Column 1 holds the values and the last column the
    // texts. Button2Click then closes the table without any change.
    OnExec("FrmGridTable", [&](QDialog& dlg) {
        opened = true;
        auto& table = static_cast<TFrmGridTable&>(dlg);
        const int columns = table.StrGridTable->columnCount();
        // Row 0 is skipped, so states start at row 1.
        for (int r = 1; r < table.RowCount(); ++r) {
            if (!current->shown.values.isEmpty())
                inTable.values << table.Cell(1, r);
            if (!current->shown.texts.isEmpty())
                inTable.texts << table.Cell(columns - 1, r);
        }
        table.Button2Click();
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        current = &c;
        inTable = {};
        opened = false;
        SettingsDialog& d = c.open(*this);
        // The double click must reach the table's exec; otherwise opened stays false and the case
        // stops here.
        QTest::mouseDClick(c.field(d), Qt::LeftButton);
        ASSERT_TRUE(opened);
        EXPECT_EQ(inTable.values, c.shown.values);
        EXPECT_EQ(inTable.texts, c.shown.texts);
        // After the table closes, the dialog must still hold exactly what the table showed.
        const States held = c.held(d);
        EXPECT_EQ(held.values, c.shown.values) << "after the table";
        EXPECT_EQ(held.texts, c.shown.texts) << "after the table";
        ExpectStored(d);
        const States stored = c.stored(*this);
        // Values are compared only where the table shows a values column.
        if (!c.shown.values.isEmpty()) {
            EXPECT_EQ(stored.values, c.shown.values);
        }
        EXPECT_EQ(stored.texts, c.shown.texts);
    }
}

} // namespace
} // namespace kes::test
