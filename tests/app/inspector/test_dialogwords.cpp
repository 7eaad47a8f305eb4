// The inspector names a value as the object's dialog names it, in every language: a row's
// caption is the words of the dialog's label (or group, check box, button) of that value, and
// a choice row's texts are the dialog's items of that list, in the same order. The pairs are
// listed here; each side is read from what the program shows (the property database of the
// language, the message table the dialog loads, the dialog translated into the language).
// Letter case aside: the inspector's captions are written in title case.
//
// Not paired, on purpose: the address rows (the dialog shows an address group as one line of
// controls), rows named with their group's word where the dialog's word alone would name two
// rows alike ("Number Position" beside the position group, "Notify State" beside "State",
// "ON Picture"), and two dialogs' own words the inspector's shared texts can not take for
// every kind: the clock picture's "Val" and the numeric input's "Float".
#include "kindrowstest.h"

#include "app/inspector/propdb.h"
#include "app/ui/translate.h"

#include <QComboBox>

#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace kes;
using kes::test::KindDialogTest;

namespace {

// A row's caption and the dialog's key of the same value (after "<Section>.").
struct Caption {
    int Row;
    const char* Key;
};
// A message of the row's choices and the dialog's key of the same choice.
using Choice = std::pair<int, std::string>;

struct KindWords {
    ObjKind Kind;
    std::vector<Caption> Captions;
    std::vector<Choice> Choices;
};

// The count choices from message base on, as the items of the dialog's list or radio group.
std::vector<Choice> Items(int base, const char* list, int count)
{
    std::vector<Choice> out;
    for (int i = 0; i < count; ++i)
        out.emplace_back(base + i, std::string(list) + ".Items[" + std::to_string(i) + "]");
    return out;
}
// The choices from base on, as the captions of the dialog's radio buttons in order.
std::vector<Choice> Buttons(int base, std::initializer_list<const char*> buttons)
{
    std::vector<Choice> out;
    for (const char* b : buttons)
        out.emplace_back(base + static_cast<int>(out.size()), std::string(b) + ".Caption");
    return out;
}
std::vector<Choice> operator+(std::vector<Choice> a, const std::vector<Choice>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<Choice> kAddressKinds = Buttons(kMsgAddrKind, {"Bit_Rdo", "Val_Rdo", "Lsb_Rdo"});

const KindWords kWords[] = {
    {ObjKind::StTxt,
     {{5, "Frame_Lab.Caption"},
      {6, "TxtDir_Lab.Caption"},
      {7, "TxtHPos_Lab.Caption"},
      {8, "TxtVPos_Lab.Caption"},
      {9, "FontTypeBtn.Caption"}},
     Items(kMsgFrame, "Frame_Box", 6) + Items(kMsgTextDir, "TxtDir_Box", 4) + Items(kMsgHPos, "TxtHPos_Box", 3) +
         Items(kMsgVPos, "TxtVPos_Box", 3)},
    {ObjKind::LxVal,
     {{9, "Frame_Lab.Caption"},
      {10, "Font_Lab.Caption"},
      {11, "Pos_Lab.Caption"},
      {12, "HZeroBtn.Caption"},
      {13, "ValType_Lab.Caption"},
      {14, "ValLen_Lab.Caption"},
      {15, "Int_Lab.Caption"},
      {16, "Dec_Lab.Caption"}},
     Items(kMsgFrame, "Frame_Box", 6) + Items(kMsgPanelFont, "Font_Box", 4) + Items(kMsgHPos, "HPos_Box", 3) +
         Items(kMsgFormat, "ValType_Box", 7) + Items(kMsgWidth, "ValLen_Box", 2)},
    {ObjKind::LxAdvDevBmp, {}, Items(kMsgAddrKind, "RG_BitVal", 1)},
    {ObjKind::VrgBmp,
     {{9, "ValType_Lab.Caption"},
      {10, "ValLen_Lab.Caption"},
      {11, "State_Lab.Caption"},
      {13, "Bmp_Lab.Caption"},
      {14, "Rg_ValSetWay.Caption"}},
     Items(kMsgFormat, "ValType_Box", 4) + Items(kMsgWidth, "ValLen_Box", 2) + Items(kMsgOrder, "Rg_ValSetWay", 2)},
    {ObjKind::ActBmp,
     {{10, "ValType_Lab.Caption"},
      {11, "ValLen_Lab.Caption"},
      {12, "RgNum_Lab.Caption"},
      {13, "State_Lab.Caption"},
      {15, "BmpRdBtn.Caption"},
      {16, "Rg_ValSetWay.Caption"}},
     kAddressKinds + Items(kMsgFormat, "ValType_Box", 4) + Items(kMsgWidth, "ValLen_Box", 2) +
         Items(kMsgOrder, "Rg_ValSetWay", 2)},
    {ObjKind::Light,
     {{10, "ValType_Lab.Caption"},
      {11, "ValLen_Lab.Caption"},
      {12, "RgNum_Lab.Caption"},
      {13, "State_Lab.Caption"},
      {15, "BmpRdBtn.Caption"},
      {16, "Txt_Lab.Caption"},
      {17, "FontTypeBtn.Caption"},
      {18, "Rg_ValSetWay.Caption"}},
     kAddressKinds + Items(kMsgFormat, "ValType_Box", 4) + Items(kMsgWidth, "ValLen_Box", 2) +
         Items(kMsgOrder, "Rg_ValSetWay", 2)},
    {ObjKind::Scale,
     {{5, "Side_Lab.Caption"},
      {7, "Font_Lab.Caption"},
      {8, "Main_Lab.Caption"},
      {9, "Sub_Lab.Caption"},
      {10, "ValLen_Lab.Caption"},
      {11, "Max_Lab.Caption"},
      {12, "Min_Lab.Caption"}},
     Items(kMsgScaleDir, "Side_Box", 2) + Items(kMsgNumberPos, "Dir_Box", 4) + Items(kMsgPanelFont, "Font_Box", 4) +
         Items(kMsgWidth, "ValLen_Box", 2)},
    {ObjKind::ProgBar,
     {{9, "Pos_Lab.Caption"},
      {10, "ValType_Lab.Caption"},
      {11, "ValLen_Lab.Caption"},
      {12, "Max_Lab.Caption"},
      {13, "Min_Lab.Caption"}},
     Items(kMsgTextDir, "Pos_Box", 4) + Items(kMsgFormat, "ValType_Box", 4) + Items(kMsgWidth, "ValLen_Box", 2)},
    {ObjKind::CirMeter,
     {{9, "StyleGp.Caption"},
      {10, "Font_Lab.Caption"},
      {11, "MainS_Lab.Caption"},
      {12, "SubS_Lab.Caption"},
      {13, "ValType_Lab.Caption"},
      {14, "Int_Lab.Caption"},
      {15, "Dec_Lab.Caption"},
      {16, "Max_Lab.Caption"},
      {17, "Min_Lab.Caption"}},
     Items(kMsgDial, "StyleGp", 2) + Items(kMsgPanelFont, "Font_Box", 4) + Items(kMsgFormat, "ValType_Box", 4)},
    {ObjKind::MsgTxt,
     {{10, "GroupBox3.Caption"},
      {11, "Dir_Lab.Caption"},
      {12, "Int_Lab.Caption"},
      {13, "ValType_Lab.Caption"},
      {14, "ValLen_Lab.Caption"},
      {15, "RgNum_Lab.Caption"},
      {16, "State_Lab.Caption"},
      {18, "Msg_Lab.Caption"},
      {19, "FontTypeBtn.Caption"},
      {20, "Rg_ValSetWay.Caption"}},
     kAddressKinds + Buttons(kMsgDisplay, {"Static_Rdo", "Shine_Rdo", "RunLight_Rdo"}) +
         Items(kMsgTextDir, "Dir_Box", 4) + Items(kMsgSpeed, "Int_Box", 5) + Items(kMsgFormat, "ValType_Box", 4) +
         Items(kMsgWidth, "ValLen_Box", 2) + Items(kMsgOrder, "Rg_ValSetWay", 2)},
    {ObjKind::LxBtn,
     {{5, "BtnType_Lab.Caption"},  {23, "RefKey_Chk.Caption"},  {24, "UserLevel_Lab.Caption"},
      {25, "SurFace_Lab.Caption"}, {26, "Font_Lab.Caption"},    {28, "StateToGp.Caption"},
      {29, "NormalGp.Caption"},    {30, "AddVal_Lab.Caption"},  {31, "Bound_Lab.Caption"},
      {32, "PgChgGp.Caption"},     {33, "ValType_Lab.Caption"}, {34, "ValLen_Lab.Caption"},
      {35, "Int_Lab.Caption"},     {36, "Dec_Lab.Caption"},     {37, "Min_Lab.Caption"},
      {38, "Max_Lab.Caption"},     {39, "StaNum_Lab.Caption"},  {40, "State_Lab.Caption"},
      {41, "BtnTxt_Lab.Caption"},  {42, "BmpRdBtn.Caption"}},
     Items(kMsgBtnType, "BtnType_Box", 13) + Items(kMsgTiming, "CallOrderGp", 2) +
         Items(kMsgResetSet, "CallStateGp", 2) + Items(kMsgKey, "RefKey_Box", 14) +
         Items(kMsgSurface, "BtnSurFace_Box", 5) + Items(kMsgPanelFont, "Font_Box", 4) + kAddressKinds +
         Items(kMsgNextPrev, "StateToGp", 2) + Items(kMsgFormat, "ValType_Box", 4) +
         std::vector<Choice>{{kMsgFormat + 6, "ValType_Box.Items[4]"}} + Items(kMsgWidth, "ValLen_Box", 2)},
    {ObjKind::LxCurve, {{9, "VMax_Lab.Caption"}, {10, "VMin_Lab.Caption"}}, {}},
    {ObjKind::LxXyCurve,
     {{9, "VMax_Lab.Caption"}, {10, "VMin_Lab.Caption"}, {11, "HMax_Lab.Caption"}, {12, "HMin_Lab.Caption"}},
     {}},
    {ObjKind::Rtc,
     {{9, "Frame_Lab.Caption"},
      {10, "Pos_Lab.Caption"},
      {11, "Font_Lab.Caption"},
      {12, "TimeRefGp.Caption"},
      {14, "TimeTypeGp.Caption"}},
     Items(kMsgFrame, "Frame_Box", 6) + Items(kMsgHPos, "HPos_Box", 3) + Items(kMsgPanelFont, "Font_Box", 4) +
         Items(kMsgClockSource, "TimeRefGp", 2) + Items(kMsgClockItem, "TimeTypeGp", 3)},
    {ObjKind::Metrol,
     {{5, "MetrolType_Lab.Caption"}, {6, "MetrolName_Lab.Caption"}},
     Items(kMsgUnitType, "MetrolType_Box", 7)},
    {ObjKind::LxGetVal,
     {{22, "RefKey_Chk.Caption"},
      {23, "Label8.Caption"},
      {24, "Frame_Lab.Caption"},
      {25, "Font_Lab.Caption"},
      {26, "HPos_Lab.Caption"},
      {27, "VPos_Lab.Caption"},
      {28, "ValType_Lab.Caption"},
      {29, "ValLen_Lab.Caption"},
      {30, "Int_Lab.Caption"},
      {31, "Dec_Lab.Caption"},
      {32, "Max_Lab.Caption"},
      {33, "Min_Lab.Caption"}},
     Items(kMsgKey, "RefKey_Box", 14) + Items(kMsgTiming, "CallOrderGp", 2) + Items(kMsgResetSet, "CallStateGp", 2) +
         Items(kMsgFrame, "Frame_Box", 6) + Items(kMsgPanelFont, "Font_Box", 4) + Items(kMsgHPos, "HPos_Box", 3) +
         Items(kMsgVPos, "VPos_Box", 3) + Items(kMsgFormat, "ValType_Box", 4) + Items(kMsgWidth, "ValLen_Box", 2)},
};

const char* LangName(int lang)
{
    return lang == LangCht ? "Traditional Chinese" : lang == LangChs ? "Simplified Chinese" : "English";
}

// The words as a name: no access key, no "..." of a button that opens a dialog.
QString Words(const QString& text) { return CaptionText(text).trimmed(); }

class DialogWords : public KindDialogTest {
protected:
    // What the dialog of obj shows in lang, by key ("<Section>.<component>.<suffix>" without
    // the section), and the choice texts msgs as the message table of lang holds them.
    std::map<std::string, QString> DialogIn(TLxObj& obj, int lang, const std::vector<Choice>& msgs,
                                            std::map<int, QString>& texts)
    {
        std::map<std::string, QString> shown;
        OpenDialog(obj, [&](QDialog& d) {
            TranslateForm(&d, lang);
            const std::string section = FormSectionName(d.objectName().toStdString()) + ".";
            for (const CaptionLine& line : FormCaptionLines(&d))
                if (line.key.starts_with(section))
                    shown[line.key.substr(section.size())] = line.text;
            // The lists no language changes (panel fonts, intervals) show their items too.
            for (const QComboBox* box : d.findChildren<QComboBox*>())
                for (int i = 0; i < box->count(); ++i)
                    shown.emplace(box->objectName().toStdString() + ".Items[" + std::to_string(i) + "]",
                                  box->itemText(i));
            for (const Choice& c : msgs)
                texts[c.first] = Msg(c.first);
            d.reject();
        });
        return shown;
    }
};

} // namespace

TEST_F(DialogWords, EveryRowSaysWhatItsDialogSaysInEveryLanguage)
{
    for (const KindWords& kind : kWords) {
        SCOPED_TRACE(PropTableName(kind.Kind));
        TLxObj& obj = Real<TLxObj>(kind.Kind, [](TLxObj&) {});
        for (int lang : {LangCht, LangChs, LangEng}) {
            SCOPED_TRACE(LangName(lang));
            std::map<int, QString> texts;
            const auto dialog = DialogIn(obj, lang, kind.Choices, texts);
            ASSERT_FALSE(dialog.empty()) << "no dialog opened";
            const auto said = [&](const std::string& key) {
                const auto it = dialog.find(key);
                EXPECT_NE(it, dialog.end()) << "the dialog has no " << key;
                return it == dialog.end() ? QString() : Words(it->second);
            };

            std::vector<PropRecord> rows;
            DbError error;
            ASSERT_TRUE(
                ReadPropTable(kes::test::BinDir() + PropDbFileName(lang), PropTableName(kind.Kind), rows, error))
                << error.Text;
            for (const Caption& c : kind.Captions) {
                ASSERT_LT(c.Row, static_cast<int>(rows.size()));
                const QString dialogSays = said(c.Key);
                EXPECT_EQ(rows[static_cast<std::size_t>(c.Row)].Name.compare(dialogSays, Qt::CaseInsensitive), 0)
                    << "row " << c.Row << " \"" << rows[static_cast<std::size_t>(c.Row)].Name.toStdString()
                    << "\", the dialog's " << c.Key << " \"" << dialogSays.toStdString() << "\"";
            }
            for (const auto& [msg, key] : kind.Choices) {
                const QString dialogSays = said(key);
                EXPECT_EQ(texts[msg].trimmed().compare(dialogSays, Qt::CaseInsensitive), 0)
                    << "message " << msg << " \"" << texts[msg].toStdString() << "\", the dialog's " << key << " \""
                    << dialogSays.toStdString() << "\"";
            }
        }
    }
    LoadMessageTable(LangEng);
}
