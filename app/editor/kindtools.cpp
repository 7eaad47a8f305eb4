#include "app/editor/kindtools.h"

#include "app/ui/msgtable.h"
#include "app/ui/prompt.h"
#include "objects/btntype.h"
#include "objects/tactbmp.h"
#include "objects/tlight.h"
#include "objects/tlxadvdevbmp.h"
#include "objects/tlxbtn.h"
#include "objects/tlxdevbmp.h"
#include "objects/tlxgetval.h"
#include "objects/tlxval.h"
#include "objects/tmsgtxt.h"
#include "objects/tstbmp.h"
#include "objects/tsttxt.h"
#include "objects/tvrgbmp.h"
#include "platform/codepage.h"

#include <type_traits>

namespace kes {
namespace {

constexpr int kMsgNoStateChosen = 64;
constexpr int kMsgButtonTypes = 229;  // + button type: the type's name
constexpr int kMaxMessageWidth = 250; // screen pixels of one message text

// An edit over the kind's class, called for an object of the kind: an object whose class is
// not its kind's is left alone (the edit's empty result).
template <auto Edit> struct Typed;
template <typename Kind, typename R, typename... Args, R (*Edit)(Kind&, Args...)> struct Typed<Edit> {
    using Obj = std::conditional_t<std::is_const_v<Kind>, const TLxObj, TLxObj>;
    static R Call(Obj& obj, Args... args)
    {
        auto* o = dynamic_cast<Kind*>(&obj);
        if constexpr (std::is_void_v<R>) {
            if (o)
                Edit(*o, args...);
        } else {
            return o ? Edit(*o, args...) : R{};
        }
    }
};
template <auto Edit> constexpr auto On = &Typed<Edit>::Call;

// ---- Texts of states and lines

// The list index of state s of a list kept in reversed order when reversed is set.
int StateIndex(int s, int total, bool reversed) { return reversed ? total - 1 - s : s; }

// Entry i of a list, "" when the list has none for it.
AnsiString TextAt(const std::vector<AnsiString>& list, int i)
{
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)] : AnsiString();
}

// Stores text at index i, growing the list to hold it.
void StoreAt(std::vector<AnsiString>& list, int i, const AnsiString& text)
{
    if (i < 0)
        return;
    if (static_cast<int>(list.size()) < i + 1)
        list.resize(static_cast<std::size_t>(i) + 1);
    list[static_cast<std::size_t>(i)] = text;
}

// The text of the state shown, from a list kept last state first when reversed; a state
// outside the list shows no text. The box takes typing while a state is chosen.
void FillStateText(TextBox& box, int state, const std::vector<AnsiString>& texts, int total, int current, bool reversed)
{
    box.Enabled = state != -1;
    if (!texts.empty())
        box.Text = AnsiToQString(TextAt(texts, reversed ? total - current - 1 : current));
}

// ---- States

template <typename T> ShownStates StatesOf(const T& o)
{
    return {static_cast<int>(o.TotalState), static_cast<int>(o.CurPt)};
}
// The bit picture shows OFF or ON.
ShownStates OnOffStates(const TLxDevBmp& o) { return {2, o.CurPt == 1 ? 1 : 0}; }

bool SelectOnOff(TLxDevBmp& o)
{
    const int on = o.CurPt == 1 ? 1 : 0;
    if (o.CurPt == on)
        return false;
    o.SetCurPt(on);
    return true;
}

template <typename T> void ShowRange(T& o, int s) { o.SetCurPt(s); }

void ShowActState(TActBmp& o, int s) { o.SetBmpPt(s); }

void ShowLampState(TLight& o, int s) { o.SetBmpPt(s); }

void ShowButtonState(TLxBtn& o, int s) { o.SetBtnPt(s); }

void ShowMessageState(TMsgTxt& o, int s) { o.SetMsgPt(s); }

// ---- The static text's lines

void FillLines(const TStTxt& o, int, int line, TextBox& box)
{
    box.Text = AnsiToQString(TextAt(o.Lines, line));
    box.ScrollBars = true;
}

// A line past the last adds one line, and that line is the one the text box edits from then
// on: the keys typed into it change it rather than add a line each. A text without lines showed
// its line 0 in the box, empty: the line past it is line 1, added after it.
bool ChooseLine(TStTxt& o, int& i)
{
    if (static_cast<int>(o.Lines.size()) >= i + 1)
        return false;
    if (o.Lines.empty() && i > 0)
        o.Lines.emplace_back();
    o.Lines.emplace_back();
    i = static_cast<int>(o.Lines.size()) - 1;
    return true;
}

bool StoreLine(TStTxt& o, TypedText& text)
{
    const AnsiString typed = QStringToAnsi(text.Typed);
    if (static_cast<int>(o.Lines.size()) < text.Line + 1) {
        o.Lines.push_back(typed);
        text.Line = static_cast<int>(o.Lines.size()) - 1;
    } else {
        o.Lines[static_cast<std::size_t>(text.Line)] = typed;
    }
    return true;
}

// ---- State texts

// An input value button that reads the value it shows.
bool ShowsReadValue(const TLxBtn& o) { return o.BtnType == BtnType::InputValue && o.ReadUsed == 1; }

// A button of one state shows state 0 (Select), and takes no text while it shows a value it
// reads.
bool SelectButton(TLxBtn& o)
{
    if (o.TotalState >= 2 || o.CurPt == 0)
        return false;
    o.SetBtnPt(0);
    return true;
}

void FillButtonTexts(const TLxBtn& o, int state, int, TextBox& box)
{
    box.Enabled = state != -1 || o.TotalState < 2;
    if (o.TxtList.empty())
        return;
    if (o.TotalState < 2) {
        box.Text = AnsiToQString(TextAt(o.TxtList, 0));
        if (ShowsReadValue(o))
            box.Enabled = false;
    } else {
        box.Text = AnsiToQString(TextAt(o.TxtList, o.CurPt));
    }
}

void FillMessageTexts(const TMsgTxt& o, int state, int, TextBox& box)
{
    FillStateText(box, state, o.Messages, o.TotalState, o.CurPt, o.StateReverse != 0);
}

void FillLampTexts(const TLight& o, int state, int, TextBox& box)
{
    FillStateText(box, state, o.TxtList, o.TotalState, o.CurPt, o.StateReverse != 0);
}

// A message is no wider than 250 pixels (the character that makes it wider goes again), and
// a short one is padded with spaces to the object's width, as the panel shows it.
bool StoreMessage(TMsgTxt& o, TypedText& text)
{
    if (text.State < 0)
        return false;
    TCanvas& c = *o.Picture.Canvas();
    AnsiString stored = QStringToAnsi(text.Typed);
    if (c.TextWidth(stored) > kMaxMessageWidth && !stored.empty()) {
        QString shown = text.Typed;
        shown.chop(1);
        text.Retyped = shown;
        stored = QStringToAnsi(shown);
    }
    const int limit = o.Picture.Width() / std::max(text.GridWidth, 1) - c.TextWidth(" ");
    if (!stored.empty())
        while (c.TextWidth(stored) < limit)
            stored += ' ';
    StoreAt(o.Messages, StateIndex(text.State, o.TotalState, o.StateReverse != 0), stored);
    return true;
}

// A lamp's text is one line.
bool StoreLampText(TLight& o, TypedText& text)
{
    if (text.State < 0)
        return false;
    const AnsiString typed = QStringToAnsi(text.Typed);
    const AnsiString line = o.TxtList.empty() ? typed : typed.substr(0, typed.find('\n'));
    StoreAt(o.TxtList, StateIndex(text.State, o.TotalState, o.StateReverse != 0), line);
    return true;
}

// A button of one state takes the text without a state chosen.
bool StoreButtonText(TLxBtn& o, TypedText& text)
{
    const AnsiString typed = QStringToAnsi(text.Typed);
    if (text.State < 0) {
        if (o.TotalState > 1)
            return false;
        o.TxtList = {typed};
    } else {
        StoreAt(o.TxtList, text.State, typed);
    }
    return true;
}

// The button's print caption names its type.
void ButtonCaption(TLxBtn& o, const QString& menuCaption)
{
    QString print = menuCaption;
    if (o.BtnType != BtnType::None)
        print += QLatin1Char('[') + Msg(kMsgButtonTypes + BtnCode(o.BtnType)) + QLatin1Char(']');
    o.PrintText = QStringToAnsi(print);
}

// ---- Text positions

bool PlaceStaticText(TStTxt& o, const TextPlace& p)
{
    p.Vertical ? o.SetVPos(p.Code) : o.SetHPos(p.Code);
    return true;
}

// A kind that places both a text and a picture (the lamp, the button): the one the tool
// bar's text or picture mode names.
template <typename T> bool PlaceTextOrPicture(T& o, const TextPlace& p)
{
    if (!p.Text && !p.Picture)
        return false;
    if (p.Text)
        p.Vertical ? o.SetTxtVPos(p.Code) : o.SetTxtHPos(p.Code);
    else
        p.Vertical ? o.SetBmpVPos(p.Code) : o.SetBmpHPos(p.Code);
    return true;
}

// The value display is aligned horizontally only.
bool PlaceValue(TLxVal& o, const TextPlace& p)
{
    if (p.Vertical)
        return false;
    o.HPos = p.Code;
    return true;
}

bool PlaceEntry(TLxGetVal& o, const TextPlace& p)
{
    (p.Vertical ? o.VPos : o.HPos) = p.Code;
    return true;
}

// ---- Pictures

PictureLoad Loaded(bool loaded) { return loaded ? PictureLoad::Loaded : PictureLoad::Failed; }

// Into the state chosen, which there must be.
PictureLoad LoadStatePicture(TActBmp& o, const PictureFile& f)
{
    if (f.State == -1) {
        ShowMsg(f.Ask, kMsgNoStateChosen);
        return PictureLoad::NotTaken;
    }
    o.SetBmpPt(f.State);
    return Loaded(o.BmpLoad(f.File, f.Width, f.Height));
}

PictureLoad LoadStaticPicture(TStBmp& o, const PictureFile& f)
{
    if (!o.BmpLoad(f.File, f.Width, f.Height))
        return PictureLoad::Failed;
    o.FileName = f.File;
    return PictureLoad::Loaded;
}

PictureLoad LoadLampPicture(TLight& o, const PictureFile& f) { return Loaded(o.BmpLoad(f.File, f.Width, f.Height)); }

// A button of one state takes it into state 0, else into the state chosen; the state shown
// stays.
PictureLoad LoadButtonPicture(TLxBtn& o, const PictureFile& f)
{
    const int state = o.TotalState <= 1 ? 0 : f.State;
    if (state < 0 || state >= o.TotalState)
        return PictureLoad::NotTaken;
    const int shown = o.CurPt;
    o.CurPt = state;
    const bool loaded = o.BmpLoad(f.File);
    if (loaded)
        if (TBitmap* pic = o.StateBmp(state))
            TLxObj::BmpModify(*pic);
    o.CurPt = shown;
    return Loaded(loaded);
}

// ---- Each kind's edits

constexpr KindEdits kNone{};
constexpr KindEdits kStTxt{
    .FillTextBox = On<FillLines>,
    .ChooseLine = On<ChooseLine>,
    .StoreText = On<StoreLine>,
    .PlaceText = On<PlaceStaticText>,
};
constexpr KindEdits kLxVal{.PlaceText = On<PlaceValue>};
constexpr KindEdits kLxDevBmp{
    .States = On<OnOffStates>,
    .ChooseState = On<ShowRange<TLxDevBmp>>,
    .Select = On<SelectOnOff>,
};
constexpr KindEdits kVrgBmp{.States = On<StatesOf<TVrgBmp>>, .ChooseState = On<ShowRange<TVrgBmp>>};
constexpr KindEdits kStBmp{.LoadPicture = On<LoadStaticPicture>};
constexpr KindEdits kActBmp{
    .States = On<StatesOf<TActBmp>>,
    .ChooseState = On<ShowActState>,
    .LoadPicture = On<LoadStatePicture>,
};
constexpr KindEdits kMsgTxt{
    .States = On<StatesOf<TMsgTxt>>,
    .ChooseState = On<ShowMessageState>,
    .FillTextBox = On<FillMessageTexts>,
    .StoreText = On<StoreMessage>,
};
constexpr KindEdits kLxBtn{
    .States = On<StatesOf<TLxBtn>>,
    .ChooseState = On<ShowButtonState>,
    .Select = On<SelectButton>,
    .FillTextBox = On<FillButtonTexts>,
    .StoreText = On<StoreButtonText>,
    .PlaceText = On<PlaceTextOrPicture<TLxBtn>>,
    .LoadPicture = On<LoadButtonPicture>,
    .ShowsReadValue = On<ShowsReadValue>,
    .PrintCaption = On<ButtonCaption>,
};
constexpr KindEdits kLight{
    .States = On<StatesOf<TLight>>,
    .ChooseState = On<ShowLampState>,
    .FillTextBox = On<FillLampTexts>,
    .StoreText = On<StoreLampText>,
    .PlaceText = On<PlaceTextOrPicture<TLight>>,
    .LoadPicture = On<LoadLampPicture>,
};
constexpr KindEdits kLxGetVal{.PlaceText = On<PlaceEntry>};
constexpr KindEdits kLxAdvDevBmp{.ChooseState = On<ShowRange<TLxAdvDevBmp>>};

using P = ToolPanel;
using S = StateTool;
using T = TextTool;
constexpr DoubleClick Dialog = DoubleClick::Dialog;
constexpr Drawing Box = Drawing::Box;

// kind, tool panel, state box, text box, vertical alignment, start-up screen, double click,
// drawing, edits
constexpr KindTools kTools[] = {
    {ObjKind::StTxt, P::Lines, S::None, T::Lines, true, true, Dialog, Box, kStTxt},
    {ObjKind::LxVal, P::Value, S::None, T::None, false, false, Dialog, Box, kLxVal},
    {ObjKind::LxDevBmp, P::None, S::OnOff, T::None, true, false, Dialog, Box, kLxDevBmp},
    {ObjKind::VrgBmp, P::None, S::States, T::None, true, false, Dialog, Box, kVrgBmp},
    {ObjKind::StBmp, P::Picture, S::None, T::None, true, true, DoubleClick::LoadPicture, Box, kStBmp},
    {ObjKind::ActBmp, P::Picture, S::States, T::None, true, false, Dialog, Box, kActBmp},
    {ObjKind::Scale, P::None, S::None, T::None, true, false, Dialog, Box, kNone},
    {ObjKind::ProgBar, P::None, S::None, T::None, true, false, Dialog, Box, kNone},
    {ObjKind::CirMeter, P::None, S::None, T::None, true, false, Dialog, Box, kNone},
    {ObjKind::RectMeter, P::None, S::None, T::None, true, false, Dialog, Box, kNone},
    {ObjKind::LxPage, P::None, S::None, T::None, true, false, Dialog, Box, kNone},
    {ObjKind::MsgTxt, P::Message, S::States, T::StateTexts, true, false, Dialog, Box, kMsgTxt},
    {ObjKind::LxBtn, P::StateTexts, S::States, T::StateTexts, true, false, Dialog, Box, kLxBtn},
    {ObjKind::LxCurve, P::None, S::None, T::None, true, false, Dialog, Box, kNone},
    {ObjKind::LxXyCurve, P::None, S::None, T::None, true, false, Dialog, Box, kNone},
    {ObjKind::Rtc, P::None, S::None, T::None, true, false, Dialog, Box, kNone},
    {ObjKind::Geom, P::None, S::None, T::None, true, false, Dialog, Drawing::Figure, kNone},
    {ObjKind::Light, P::StateTexts, S::States, T::StateTexts, true, false, Dialog, Box, kLight},
    {ObjKind::Metrol, P::None, S::None, T::None, true, false, Dialog, Box, kNone},
    {ObjKind::LxGetVal, P::Value, S::None, T::None, true, false, Dialog, Box, kLxGetVal},
    {ObjKind::LxAdvDevBmp, P::None, S::None, T::None, true, false, Dialog, Box, kLxAdvDevBmp},
};
static_assert(CoversEveryKind(kTools));

// The figure tool bar draws one kind.
constexpr std::size_t FigureEntries()
{
    std::size_t n = 0;
    for (const KindTools& t : kTools)
        n += t.Drawn == Drawing::Figure ? 1 : 0;
    return n;
}
static_assert(FigureEntries() == 1);

} // namespace

const KindTools& KindToolsOf(ObjKind kind) { return EntryOf(kTools, kind); }

const KindTools* KindToolsOf(const TLxObj& obj) { return EntryOfObj(kTools, obj); }

ObjKind FigureKind()
{
    for (const KindTools& t : kTools)
        if (t.Drawn == Drawing::Figure)
            return t.Kind;
    return kTools[0].Kind; // not reached: one kind is drawn as a figure
}

bool IsFigureTool(int kindCode)
{
    const std::optional<ObjKind> kind = KindOfCode(kindCode);
    return kind && KindToolsOf(*kind).Drawn == Drawing::Figure;
}

bool IsFigure(const TLxObj& obj)
{
    const KindTools* tools = KindToolsOf(obj);
    return tools && tools->Drawn == Drawing::Figure;
}

TextOrPicture FirstTextOrPicture(const TLxObj& obj, Editing mode)
{
    const KindTools* tools = KindToolsOf(obj);
    // A user-menu screen is only looked at; the start-up screen has texts and pictures only.
    if (!tools || mode == Editing::UserMenu || (mode == Editing::StartScreen && !tools->OnStartScreen))
        return TextOrPicture::None;
    switch (tools->Panel) {
    case ToolPanel::Lines:
    case ToolPanel::Message:
    case ToolPanel::StateTexts:
        return TextOrPicture::Text;
    case ToolPanel::Picture:
        return TextOrPicture::Picture;
    case ToolPanel::Value:
    case ToolPanel::None:
        break;
    }
    return TextOrPicture::None;
}

} // namespace kes
